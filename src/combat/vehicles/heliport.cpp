#include "combat/vehicles/heliport.h"

#include "core/layers.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kFastestTurn = 1.5f;    ///< rad/s
constexpr float kUpsideDownDamage = 30; ///< each second
constexpr float kAirborneHeight = 3;    ///< m

} // namespace

void heliport::OnCreate() {
    Vehicle::OnCreate();
    rigidbody->maxAngularVelocity = kFastestTurn;
}

void heliport::OnFrame() {
    Spin(HasDriver(), *audio);
    if (HasDriver() && Self().Up().y < 0)
        Damage(kUpsideDownDamage * Time::Delta());
    flightStatus = !IsObstructed(kDown, kAirborneHeight);
}

bool heliport::IsObstructed(Vec3 direction, float reach) const {
    // Its own hull can be the first thing along the way, as it is beneath one that lies on its back; look past it.
    constexpr float kPastTheSurface = 0.01f; ///< m
    const Vec3 along = Normalized(direction);
    Vec3 from = Position();
    while (reach > 0) {
        const auto hit = Physics::Raycast({from, along}, reach, ~MaskOf(Layers::kSeat, Layers::kLimb));
        if (!hit || hit->body != rigidbody)
            return bool(hit);
        const float travelled = hit->distance + kPastTheSurface;
        from += along * travelled;
        reach -= travelled;
    }
    return false;
}

void heliport::OnPhysicsStep() {
    Vehicle::OnPhysicsStep();
    Glide(*rigidbody);
    if (HasDriver())
        Fly(*rigidbody, Driver()->brains->HelicopterMove(), burning, kSink);
}

void heliport::StartBurning() {
    Vehicle::StartBurning();
    fireHazard = Random::InUnitSphere() * 0.005f + kUp * 0.025f;
}

void heliport::Die() {
    Vehicle::Die();
    propellers->SetActive(false);
    audio->Stop();
}

} // namespace Drevolt
