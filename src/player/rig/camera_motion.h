// The small motions of the player's view: looking around, the sway of his steps, the dip of a landing, and the widening
// of a sprint.
#pragma once

#include "engine/render/camera.h"

namespace Drevolt {

struct MouseLook {
    static inline bool paused = false; ///< by the pause menu

    float XSensitivity = 2, YSensitivity = 2; ///< degrees for each unit of the look axes
    float sensitivityMultiplier = 1;
    bool invertY = false;
    bool clampVerticalRotation = true;
    float MinimumX = -90, MaximumX = 90; ///< the clamp has a limit of its own
    bool smooth = false;
    float smoothTime = 5; ///< 1/s
    bool enabled = true;
    Quat m_CharacterTargetRot, m_CameraTargetRot;

    void Init(const Object& character, const Object& camera);
    /// Yaw and pitch both go to `camera`.
    void LookRotation(const Object& character, Object& camera);
};

struct HeadBob {
    Vec2 range{0.012f, 0.018f}; ///< m, sideways and up
    float stepInterval = 1;     ///< the distance that one step covers
    float phase = 0;            ///< in steps

    /// The head's offset after one more physics step at this speed.
    Vec3 Advance(float speed);
};

struct JumpBob {
    float depth = 0.07f;    ///< m
    float duration = 0.12f; ///< s down, and as long up again
    float offset = 0;       ///< m below rest

    Routine Dip();
};

struct FieldOfViewKick {
    float increase = 3;                           ///< degrees
    float timeToIncrease = 1, timeToDecrease = 1; ///< s
    Ref<Camera> camera;
    float original = 0;

    void SetUp(Camera& kicked);
    Routine Kick(bool up);
};

} // namespace Drevolt
