/*
 * Flies a plain rocket and a guided one. The guided one is ejected, coasts until its engine
 * lights, climbs towards its cruising height and dives once it is near its aim point on the level.
 * Each frame Steer sets speed, blast damage and rotation before the base OnFrame moves the rocket
 * and looks for a hit, so a burst uses the values of that same frame.
 */
#include "combat/projectiles/missiles.h"

#include "core/units/unit.h"
#include "engine/render/effects/particles.h"

namespace Drevolt {
namespace {

constexpr float kInheritedSpeed = 0.9f; ///< share of the owner's
constexpr float kCruisingHeight = 200;  ///< m
constexpr float kSteepestClimb = 3;     ///< m up for each m ahead
constexpr float kDiveDistance = 50;     ///< m, on the level
constexpr float kDriftCorrection = 0.3f;
constexpr float kThrust = 110;     ///< m/s a second
constexpr float kTurnRate = 300;   ///< degrees a second
constexpr float kSteepDive = 0.8f; ///< cosine with straight down

} // namespace

void Missile::OnCreate() {
    BlastBullet::OnCreate();
    GetLight = Get<Light>();
}

bool Missile::Hits(const Ray& ray, RaycastHit hitInfo) {
    const bool exploded = BlastBullet::Hits(ray, hitInfo);
    // A rocket that flies on through its owner's vehicle keeps its glow.
    if (exploded && GetLight)
        GetLight->SetEnabled(false);
    return exploded;
}

void JavelinMissile::OnStart() {
    Missile::OnStart();
    speed = Forward() * ejectSpeed + (owner ? owner->GetVelocity() * kInheritedSpeed : Vec3{});
    thrustStartAction.Start();
    inaccurateDiveAction.Start();
    GetLight->SetEnabled(false);
    if (particles1)
        particles1->Stop();
}

void JavelinMissile::OnFrame() {
    if (target)
        targetPoint = target->Position(); // so that it flies on to where a vanished target was
    if (thrustStartAction.TrueEnd()) {
        if (!thrustEnabled)
            Ignite();
        Steer();
    }
    Missile::OnFrame();
}

void JavelinMissile::Ignite() {
    thrustEnabled = true;
    GetLight->SetEnabled(true);
    if (particles1)
        particles1->Play();
    audioSource->PlayOneShot(flightSound);
}

void JavelinMissile::StartDiving() {
    diving = true;
    cannotMissDiveAction.Start();
}

void JavelinMissile::Steer() {
    const float dt = Time::Delta();
    const Vec3 toAim = targetPoint - Position();
    const Vec3 heading = diving ? DiveHeading(toAim) : ClimbHeading(toAim);
    // Thrust changes the velocity by at most 2.2 m/s in a frame of 0.02 s, so turns are wide. Once
    // `missing` is set, it gives way to gravity.
    speed = missing ? speed + kGravity * dt : MoveTowards(speed, heading * parameter.velocity, kThrust * dt);
    // Chosen anew each frame, since the higher damage needs both the dive and a nose within about
    // 37 degrees of straight down.
    blastParameter.Attack = diving && Dot(Forward(), kDown) > kSteepDive ? divingDamage : damage;
    Self().SetRotation(RotateTowards(Rotation(), LookRotation(speed), kTurnRate * dt));
}

Vec3 JavelinMissile::ClimbHeading(Vec3 toAim) {
    // The dive takes effect in the next frame; this call still returns a climbing heading.
    if (Length(Flat(toAim)) < kDiveDistance)
        StartDiving();
    // Steep until just below the cruising height: at 150 m it climbs 3 m for each m ahead, at 199
    // m one for one, and from 200 m it flies level.
    return Normalized(Normalized(Flat(toAim)) + kUp * Clamp(kCruisingHeight - Position().y, 0, kSteepestClimb));
}

Vec3 JavelinMissile::DiveHeading(Vec3 toAim) {
    // Stays set once true. The delay since StartDiving gives it time to turn before an aim point
    // behind it counts as a miss, and a bare targetPoint without a target does not count.
    missing |= target && cannotMissDiveAction.End() && Dot(toAim, speed) < 0;
    // Taking away part of the present direction steers against sideways drift: flying east with
    // the aim due north, it heads north and a little west.
    return Normalized(Normalized(toAim) - kDriftCorrection * Normalized(speed));
}

} // namespace Drevolt
