/*
 * Works out the player's view motions from elapsed time and input. MouseLook writes its rotation
 * straight to the camera object, while HeadBob and JumpBob only compute offsets that the
 * controller adds when it places the camera. The dip and the field-of-view kick are routines that
 * carry on over later steps or frames.
 */
#include "player/rig/camera_motion.h"

#include "engine/input/input.h"

namespace Drevolt {

void MouseLook::Init(const Object& character, const Object& camera) {
    m_CharacterTargetRot = character.LocalRotation();
    m_CameraTargetRot = camera.LocalRotation();
}

void MouseLook::LookRotation(const Object&, Object& camera) {
    // Short of 90, where the level part of the view direction, which steers the walk, would
    // vanish.
    constexpr float kSteepestPitch = 87;
    if (!enabled || paused)
        return;
    const Vec3 angles = camera.LocalEuler();
    const float yaw = angles.y + Input::Axis("Mouse X") * XSensitivity * sensitivityMultiplier;
    const float lift = Input::Axis("Mouse Y") * YSensitivity * sensitivityMultiplier;
    // DeltaAngle makes the pitch signed: 350 becomes -10, which the clamp would otherwise take for
    // far beyond 87.
    float pitch = DeltaAngle(0, angles.x) + (invertY ? lift : -lift);
    if (clampVerticalRotation)
        pitch = Clamp(pitch, -kSteepestPitch, kSteepestPitch);
    // Without roll: reading it back every frame would let rounding tilt the horizon.
    m_CameraTargetRot = FromEuler(pitch, yaw, 0);
    camera.SetLocalRotation(smooth ? Slerp(camera.LocalRotation(), m_CameraTargetRot, smoothTime * Time::Delta())
                                   : m_CameraTargetRot);
}

Vec3 HeadBob::Advance(float speed) {
    // Wraps after two steps, since the sideways sine needs two steps for a full swing and the
    // vertical one only one; both meet zero there, so there is no jump.
    phase = Wrap(phase + speed * Time::Delta() / stepInterval, 2);
    return {range.x * std::sin(kPi * phase), range.y * std::sin(2 * kPi * phase), 0};
}

Routine JumpBob::Dip() {
    for (float time = 0; time < 2 * duration; time += Time::Delta()) {
        offset = depth * std::sin(kPi * time / (2 * duration));
        co_await NextPhysicsStep();
    }
    // The loop ends on a sample just short of the full time, which would leave a small offset.
    offset = 0;
}

void FieldOfViewKick::SetUp(Camera& kicked) {
    camera = kicked;
    original = kicked.fieldOfView;
}

Routine FieldOfViewKick::Kick(bool up) {
    // Starts from the present angle, so a kick cut short turns back smoothly, but aims from
    // `original`, so repeated kicks never add up.
    const float from = camera->fieldOfView, to = up ? original + increase : original;
    const float duration = up ? timeToIncrease : timeToDecrease;
    for (float time = 0; time < duration; time += Time::Delta()) {
        camera->fieldOfView = Lerp(from, to, time / duration);
        co_await NextFrame();
    }
    camera->fieldOfView = to;
}

} // namespace Drevolt
