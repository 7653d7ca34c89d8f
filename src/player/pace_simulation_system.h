// The weight of the first-person view. Two springs carry the weapon in front of the camera and are pushed by walking,
// turning, recoil and hits; the camera itself is kicked, leant and zoomed.
#pragma once

#include "core/process.h"
#include "engine/render/camera.h"

namespace Drevolt {

class FirstPersonController;
class Unit;

/// A damped spring on three axes.
struct RubberMaterial {
    float rubber = 0; ///< stiffness, 1/s^2
    float drag = 0;   ///< 1/s
    Vec3 low, High;   ///< the bounds of `pos`
    int Count = 1;    ///< sub-steps in a frame
    Vec3 pos, speed;

    void change(); ///< runs one frame
    void changeValue(Vec3 delta) { speed += delta; }
};

/// Its object hangs under the camera, and its first child carries the weapon.
class PaceSimulationSystem : public Component {
public:
    static inline Ref<PaceSimulationSystem> instance;

    Ref<Camera> getCamera;
    float verticalFov = 40; ///< degrees
    float fovSpeed = 5;     ///< full zooms a second
    float lean = 0;         ///< -1..1, to the right

    void ApplyScreenshake(float magnitude, int iterations);
    void ApplyRecoil(Vec3 impulse);
    void KickCamera(Vec3 kick); ///< Euler angles
    void ApplyWeaponSnap(float magnitude, float duration, float frequency);

    void Aim() { aiming = true; }
    void StopAim() { aiming = false; }
    void SetAimFov(float zoom) { SetFov(verticalFov, zoom); }
    void SetFov(float normal, float zoom);
    void SetupVerticalFov([[maybe_unused]] float hFov) { normalFov = kNormalFov; }

private:
    static constexpr float kNormalFov = 40;
    static constexpr float kTravel = 0.2f; ///< m that the weapon can be pushed

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

    Vec3 WalkBob();
    float WeaponSnap() const;
    void FeedSpringsFromProbe();
    void LeanCamera();
    void LeanWeapon();
    Routine Shake(float magnitude, int iterations);

    Ref<Object> fpCameraParent;
    Ref<FirstPersonController> fpsController;
    Ref<Unit> actor;
    Ref<Object> movementProbe; ///< its motion drives the springs
    Ref<Object> weaponParent;
    Vec3 localOrigin, weaponParentOrigin;
    Vec3 lastPosition, lastRotation;
    RubberMaterial positionSpring{150, 10, Vec3{-kTravel}, Vec3{kTravel}, 8};
    RubberMaterial rotationSpring{70, 6, Vec3{-15}, Vec3{15}, 8};
    Vec3 kickEuler;
    Process fpKickAction{0.2f}, weaponSnapAction{0.5f};
    float weaponSnapMagnitude = 0.5f, weaponSnapFrequency = 5;
    bool aiming = false;
    float fovRatio = 0; ///< 1 when zoomed in
    float normalFov = kNormalFov, zoomFov = 45;
    bool screenshake = false;
    RoutineHandle screenshakeCoroutine;
    float walkOffsetMagnitude = 0; ///< m
    float extraPitch = 0;          ///< share of the view's pitch that the weapon adds to it
};

} // namespace Drevolt
