/*
 * Runs the fused grenades, those that burst on impact, the placed charge and the fire on the
 * ground. A fused grenade is thrown at its start and tumbles each frame, while the subclass holds
 * the spin that both steps change by reference, until its timer calls Burst. The explosives call
 * GoOff first, add their marks and effects, and put off their removal so that these can play out.
 */
#include "combat/projectiles/grenades.h"

#include "core/match/unit_manager.h"
#include "core/units/unit.h"
#include "engine/math/random.h"
#include "engine/render/light.h"

namespace Drevolt {
namespace {

constexpr float kSpin = 400;        ///< degrees a second when thrown, and for each m/s lost in a bounce
constexpr float kClearance = 0.01f; ///< m left between a grenade and what it bounced off

} // namespace

void BouncingGrenade::Throw(Vec3& spinAxis, float& spin) {
    speed = Forward() * parameter.velocity;
    spinAxis = Random::Direction();
    spin = kSpin;
}

void BouncingGrenade::Tumble(Bounce bounce, Vec3& spinAxis, float& spin) {
    speed += kGravity * Time::Delta();
    const Vec3 step = speed * Time::Delta();
    if (const auto hit = Physics::CastSphere({Position(), step}, bounce.radius, 2 * Length(step), hitLayer)) {
        // Set a radius and a little more off the surface, so that the next cast does not start in
        // contact.
        Self().SetPosition(hit->point + hit->normal * (bounce.radius + kClearance));
        // With a restitution of 0.5 and a loss of 0.2, falling straight at 10 m/s gives a rebound
        // of 5 and a loss of 1: it leaves at 4 m/s and spins at 400 degrees a second. Speed along
        // the surface suffers only the loss.
        const Vec3 rebound = speed - (1 + bounce.restitution) * Project(speed, hit->normal);
        const Vec3 lost = rebound * bounce.loss;
        speed = rebound - lost;
        // A vertical bounce makes the cross product zero; the old axis added to it still gives a
        // direction.
        spinAxis = Self().DirectionToLocal(Normalized(Cross(lost, kUp) + spinAxis));
        spin = -kSpin * Length(lost);
    } else {
        Self().SetPosition(Position() + step);
    }
    // Normalized each frame, or rounding errors would pile up in the rotation.
    Self().SetRotation(glm::normalize(Rotation() * AroundAxis(spin * Time::Delta(), spinAxis)));
}

void BouncingGrenade::Burst(const BlastParameter& blast, const Refs<Renderer>& body) {
    GoOff(blast, body);
    Scorch(Layers::kGround);
    StartRoutine(ExplosionDamage());
}

void Frag::OnStart() {
    // The base OnStart is not called, so LifeTime stays unset; the timer below is the fuse.
    Throw(normalized, rotationSpeed);
    Invoke("GrenadeTrigger", parameter.survivalTime, [this] { GrenadeTrigger(); });
}

void Frag::GrenadeTrigger() {
    Burst(grenadeParameter, grenadeMesh);
    PlayOwnEffect();
    DestroyLater("DestroyThis");
}

void MolotovGrenade::OnStart() {
    Throw(rotationAxis, angularSpeed);
    Invoke("Explode", parameter.survivalTime, [this] { Explode(); });
}

void MolotovGrenade::Explode() {
    Burst(explosionConfiguration, renderers);
    if (explosion)
        explosion.Instantiate(Position(), Rotation());
    DestroyLater("Cleanup");
}

bool ImpactGrenade::Hits(const Ray&, RaycastHit hitInfo) {
    // False for the owner's own vehicle, which lets Motion carry the grenade on.
    if (!Impact(hitInfo))
        return false;
    Explode(hitInfo.point, hitInfo.normal);
    return true;
}

void ImpactGrenade::Explode(Vec3, Vec3) {
    // Goes off at the grenade's own position, so Impact must have moved it to the point struck
    // beforehand.
    GoOff(explosionConfiguration, renderers);
    Scorch(ScorchedLayers());
    PlayOwnEffect();
    DestroyLater("Cleanup");
}

void remoterBomb::Explode() {
    constexpr float kChargeLinger = 5; // s
    Self().SetParent(nullptr);         // what it is stuck to may not outlast the blast
    GoOff(explosionConfiguration, {BombRenderer});
    StartRoutine(ExplosionDamage());
    if (explosion)
        explosion.Instantiate(Position(), Rotation());
    // Leaves time for ExplosionDamage, which needs a tenth of a second for each centre.
    Self().DestroyAfter(kChargeLinger);
}

Routine GroundFire::Burn() {
    constexpr float kInterval = 0.5f, kLongestFall = 30; // s, m
    // Without ground within reach the fire burns where it started.
    if (const auto ground = Physics::Raycast({Position(), kDown}, kLongestFall, Layers::kGround))
        Self().SetPosition(ground->point);
    // The defaults give 16 rounds of 12 damage, 192 to someone who stays throughout. Units are
    // looked up anew each round, so leaving the circle ends the harm.
    for (float burnt = 0; burnt < duration; burnt += kInterval) {
        for (Unit* unit : UnitManager::AliveUnitInRange(Position(), radius))
            unit->Damage(damage, 0, false, unit->GetCenterPosition(), kUp, {}, true);
        co_await WaitSeconds(kInterval);
    }
    if (auto* crackle = Get<AudioSource>())
        crackle->Stop();
    if (auto* glow = Self().GetInTree<Light>())
        glow->SetEnabled(false);
}

} // namespace Drevolt
