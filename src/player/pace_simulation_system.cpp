/*
 * Moves the first-person weapon and camera by adding up small motions each frame. OnFrame advances
 * the two springs, writes this object's pose from them together with the walking bob and the snap,
 * then pushes the springs with the probe's movement and blends the zoom. OnLateFrame then places
 * the camera and the weapon's parent for leaning. Recoil and shake act through spring speed and a
 * camera kick, so their effect unfolds over the following frames.
 */
#include "player/pace_simulation_system.h"

#include "core/layers.h"
#include "core/units/unit.h"
#include "engine/audio/mixer.h"
#include "engine/math/random.h"
#include "player/player_input.h"
#include "player/rig/first_person_controller.h"

namespace Drevolt {

// Speed is updated before position, and the frame is split into Count steps, which keeps a stiff
// spring steady when frames are long. Only the position is clamped. At a bound of 0.2 with
// stiffness 150 the pull back is 30 per second squared, and the weapon rests there until that pull
// has turned its speed.
void RubberMaterial::change() {
    for (int step = 0; step < Count; ++step) {
        const float dt = Time::Delta() / float(Count);
        speed -= dt * (pos * rubber + speed * drag);
        pos = glm::clamp(pos + dt * speed, low, High);
    }
}

void PaceSimulationSystem::OnCreate() {
    constexpr float kBattleVolume = 0.3f, kFovBeforeFirstFrame = 60;
    instance = this;
    getCamera->fieldOfView = kFovBeforeFirstFrame;
    fpCameraParent = getCamera->Self().Parent();
    fpsController = Self().GetInParents<FirstPersonController>();
    actor = Self().GetInParents<PlayerInput>()->unit;
    movementProbe = Self().Parent();
    weaponParent = Self().Child(0);
    weaponParentOrigin = weaponParent->LocalPosition();
    Mixer::SetListenerVolume(kBattleVolume);
}

void PaceSimulationSystem::OnStart() {
    localOrigin = Self().LocalPosition();
    // Sampled here so that the first frame sees no movement, instead of a jump from the origin.
    lastPosition = movementProbe->Position();
    lastRotation = movementProbe->Euler();
    normalFov = verticalFov;
}

// Sets only the two ends of the zoom; OnFrame blends between them.
void PaceSimulationSystem::SetFov(float normal, float zoom) {
    normalFov = normal;
    zoomFov = zoom;
}

void PaceSimulationSystem::ApplyRecoil(Vec3 impulse) {
    positionSpring.changeValue(impulse);
    // A long burst climbs: the further back the weapon already is, the harder it turns.
    const float leverage = Length(positionSpring.pos) / kTravel + 0.1f;
    const Vec3 twist{impulse.z, impulse.x, -impulse.x};
    // At rest the leverage is 0.1, so the twist is multiplied by 10; with the weapon 0.1 m out it
    // is 0.6, so by 60.
    rotationSpring.changeValue(twist * leverage * 100.0f);
    // There is a single kick at a time, so a shot during a shake would replace the shake's jolt.
    if (!screenshake)
        KickCamera(twist);
}

void PaceSimulationSystem::KickCamera(Vec3 kick) {
    // A new kick replaces the running one. LeanCamera plays it as half a sine wave, so a kick of
    // 10 degrees peaks at 7.
    kickEuler = kick * 0.7f;
    fpKickAction.Start();
}

void PaceSimulationSystem::ApplyWeaponSnap(float magnitude, float duration, float frequency) {
    weaponSnapAction.StartLifetime(duration);
    weaponSnapMagnitude = magnitude;
    weaponSnapFrequency = frequency;
}

void PaceSimulationSystem::ApplyScreenshake(float magnitude, int iterations) {
    // The old routine must not go on, or it would add its own jolts and clear the flag while the
    // new shake is running.
    screenshakeCoroutine.Stop();
    screenshakeCoroutine = StartRoutine(Shake(magnitude, iterations));
}

Routine PaceSimulationSystem::Shake(float magnitude, int iterations) {
    constexpr float kJoltInterval = 0.17f; ///< s
    screenshake = true;
    for (int left = iterations; left > 0; --left) {
        // The jolts fade evenly: magnitude 2 over 4 iterations gives 2, 1.5, 1 and 0.5.
        const float strength = magnitude * float(left) / float(iterations);
        positionSpring.changeValue(Random::InUnitSphere() * strength * 0.1f);
        KickCamera(Random::InUnitSphere() * strength);
        co_await WaitSeconds(kJoltInterval);
    }
    screenshake = false;
}

void PaceSimulationSystem::OnFrame() {
    constexpr float kSnapDrop = 0.1f, kSnapPitch = 20; // m and degrees, for a snap of 1
    const Vec3 bob = WalkBob();
    positionSpring.change();
    rotationSpring.change();
    const float snap = WeaponSnap();
    Self().SetLocalPose(localOrigin + positionSpring.pos + kDown * kSnapDrop * snap + bob,
                        FromEuler(rotationSpring.pos - kRight * kSnapPitch * snap));
    // Comes after the pose is written, so this push shows in the next frame, once change() has
    // clamped it to the bounds.
    FeedSpringsFromProbe();

    fovRatio = MoveTowards(fovRatio, aiming ? 1 : 0, fovSpeed * Time::Delta());
    getCamera->fieldOfView = Lerp(normalFov, zoomFov, fovRatio);
}

Vec3 PaceSimulationSystem::WalkBob() {
    constexpr float kSway = 0.06f, kAimedSway = 0.003f; // m
    constexpr float kFullSwaySpeedSquared = 60;
    // The sway grows with the square of speed: 3 m/s gives 9 / 60 = 0.15, and it is full from
    // about 7.7 m/s. Riding gives none.
    const float effort = actor->IsGetOn() ? 0 : Clamp01(LengthSquared(actor->GetVelocity()) / kFullSwaySpeedSquared);
    walkOffsetMagnitude =
        MoveTowards(walkOffsetMagnitude, (aiming ? kAimedSway : kSway) * effort, kSway * Time::Delta());
    const float phase = fpsController->StepCycle() * kPi;
    // Height runs at twice the sideways rate, so the weapon traces a figure of eight.
    return Vec3{std::cos(phase), 0.7f * std::sin(2 * phase), 0} * walkOffsetMagnitude;
}

float PaceSimulationSystem::WeaponSnap() const {
    if (weaponSnapAction.TrueEnd())
        return 0;
    const float progress = weaponSnapAction.normalization();
    // The sine is zero at the start and the factor 1 - progress is zero at the end, so the snap
    // begins and ends without a jump.
    return weaponSnapMagnitude * (1 - progress) * std::sin((1.1f - progress) * progress * weaponSnapFrequency);
}

void PaceSimulationSystem::FeedSpringsFromProbe() {
    constexpr float kPitchPerRise = 5, kTurnLag = 0.1f, kShiftPerDegree = 0.0001f;
    const Vec3 position = movementProbe->Position(), rotation = movementProbe->Euler();
    const float rise = Self().DirectionToLocal(position - lastPosition).y;
    // DeltaAngle takes the short way round, so going from 359 to 1 degrees counts as 2 and not
    // -358.
    const float pitched = DeltaAngle(lastRotation.x, rotation.x), turned = DeltaAngle(lastRotation.y, rotation.y);
    lastPosition = position;
    lastRotation = rotation;
    // Added to the position, not the speed, so the weapon lags at once: a turn of 10 degrees sets
    // it back by 1 degree, and the spring then pulls it home.
    rotationSpring.pos += Vec3{kPitchPerRise * rise - kTurnLag * pitched, -kTurnLag * turned, 0};
    positionSpring.pos += Vec3{-turned, pitched, 0} * kShiftPerDegree;
}

void PaceSimulationSystem::OnLateFrame() {
    LeanCamera();
    LeanWeapon();
}

void PaceSimulationSystem::LeanCamera() {
    constexpr float kReach = 0.4f, kHeadRadius = 0.3f, kRoll = 3;
    Object& camera = getCamera->Self();
    float reach = kReach * std::abs(lean);
    // Cast from the parent, because the camera itself is already displaced by the lean. A wall
    // shortens the shift but not the roll.
    const Ray sideways{fpCameraParent->Position(), camera.Right() * lean};
    if (const auto wall = Physics::CastSphere(sideways, kHeadRadius, reach, Layers::kSightBlockers))
        reach = wall->distance;
    const Vec3 kick = fpKickAction.End() ? Vec3{} : kickEuler * std::sin(kPi * fpKickAction.normalization());
    camera.SetLocalPose(kRight * Sign(lean) * reach, FromEuler(Vec3{0, 0, -kRoll * lean} + kick));
}

void PaceSimulationSystem::LeanWeapon() {
    constexpr Vec3 kRightShift{0.1f, -0.1f, 0}, kLeftShift{0.3f, 0.09f, 0};
    constexpr float kShiftSpeed = 2, kHipPitchShare = 0.1f, kRoll = 12;
    // The left shift is multiplied by a negative lean, so a full left lean gives -0.3 and -0.09:
    // the weapon drops on both sides.
    const Vec3 shift = aiming ? Vec3{} : (lean > 0 ? kRightShift : kLeftShift) * lean;
    extraPitch = MoveTowards(extraPitch, aiming ? 0 : kHipPitchShare, Time::Delta());
    weaponParent->SetLocalPose(
        MoveTowards(weaponParent->LocalPosition(), weaponParentOrigin + shift, kShiftSpeed * Time::Delta()),
        FromEuler(DeltaAngle(0, fpCameraParent->LocalEuler().x) * extraPitch, 0, -kRoll * lean));
}

} // namespace Drevolt
