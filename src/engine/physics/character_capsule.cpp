#include "engine/physics/character_capsule.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/physics/backend/shape_tests.h"
#include "engine/physics/backend/simulation.h"

namespace Drevolt {
namespace {

constexpr float kSkin = 0.02f;      ///< m kept clear of every surface
constexpr float kLeastMove = 1e-4f; ///< m
constexpr int kMostSlides = 4;

/// What stays the same during one move.
struct Surroundings {
    Simulation& simulation;
    btCapsuleShape shape;
    QueryFilter filter;
    float leastGroundNormal; ///< the y of the steepest normal that can be stood on

    std::optional<RaycastHit> FirstHit(Vec3 from, Vec3 direction, float reach) const {
        const Probe probe{shape, from};
        SweptBox path = probe.Along(direction, reach, kSkin);
        std::optional<RaycastHit> first;
        simulation.VisitColliders(path, filter, [&](const ColliderProxy& target) {
            if (const auto hit = Sweep(target, probe, direction, path.reach, kSkin)) {
                first = HitOn(target, *hit);
                path.reach = hit->distance;
            }
        });
        return first;
    }

    /// The round foot meets a step's edge at a steep angle, so the surface just behind the touch has the last word.
    bool IsGround(const RaycastHit& hit) const {
        if (hit.normal.y >= leastGroundNormal)
            return true;
        constexpr float kBehind = 0.02f, kAbove = 0.1f;
        const Vec3 start = hit.point - Normalized(Flat(hit.normal)) * kBehind + kUp * kAbove;
        const auto top = simulation.Raycast({start, kDown}, kAbove + kBehind, filter);
        return top && top->normal.y >= leastGroundNormal;
    }
};

/// One attempt at a move, made in stages.
struct Walk {
    const Surroundings* around;
    Vec3 position;
    CapsuleTouches touches;
    float groundHeight = 0; ///< of the point stood on
    std::vector<RaycastHit> hits;

    /// Goes as far as it can and leaves the rest in `motion`.
    std::optional<RaycastHit> Advance(Vec3& motion) {
        const float length = Length(motion);
        if (length < kLeastMove)
            return {};
        const Vec3 direction = motion / length;
        const auto hit = around->FirstHit(position, direction, length);
        const Vec3 covered = hit ? direction * hit->distance : motion;
        position += covered;
        motion -= covered;
        return hit;
    }

    /// Out of whatever has moved into the capsule, or it was put into.
    void Escape() {
        for (int attempt = 0; attempt < kMostSlides; ++attempt) {
            const Probe probe{around->shape, position};
            std::optional<SurfacePoint> deepest;
            around->simulation.VisitColliders(probe.Along(kUp, 0), around->filter, [&](const ColliderProxy& target) {
                if (const auto point = Closest(target, probe, deepest ? deepest->distance : 0))
                    deepest = point;
            });
            if (!deepest)
                return;
            position += deepest->normal * (kSkin - deepest->distance);
        }
    }

    void Rise(float height) {
        Vec3 motion = kUp * height;
        if (const auto hit = Advance(motion)) {
            touches.above = true;
            hits.push_back(*hit);
        }
    }

    void Slide(Vec3 motion) {
        const Vec3 intent = motion;
        for (int slide = 0; slide < kMostSlides && Dot(motion, intent) > 0; ++slide) {
            const auto hit = Advance(motion);
            if (!hit)
                return;
            hits.push_back(*hit);
            const bool ramp = hit->normal.y >= around->leastGroundNormal;
            touches.sides |= !ramp;
            motion = ProjectOnPlane(motion, ramp ? hit->normal : Normalized(Flat(hit->normal)));
        }
    }

    /// Slips down what is too steep to stand on, unless it is wedged.
    void Fall(float height) {
        Vec3 motion = kDown * height;
        const float startHeight = position.y;
        for (int slide = 0; slide < kMostSlides; ++slide) {
            const auto hit = Advance(motion);
            if (!hit)
                return;
            hits.push_back(*hit);
            const bool wedged = slide == kMostSlides - 1 && startHeight - position.y < kSkin;
            if (wedged || around->IsGround(*hit)) {
                touches.below = true;
                groundHeight = hit->point.y;
                return;
            }
            touches.sides = true;
            motion = ProjectOnPlane(motion, hit->normal);
        }
    }

    /// Up, across and down again. False when that does not end on ground at or below `highestGround`.
    bool StepOver(Vec3 across, float lift, float fall, float highestGround) {
        const float startHeight = position.y;
        Vec3 up = kUp * lift;
        Advance(up);
        Slide(across);
        Vec3 down = kDown * (position.y - startHeight + fall);
        const auto landing = Advance(down);
        if (!landing)
            return true;
        hits.push_back(*landing);
        touches.below = true;
        groundHeight = landing->point.y;
        return groundHeight <= highestGround && around->IsGround(*landing);
    }
};

void ReportContacts(Object& object, const std::vector<RaycastHit>& hits, Vec3 velocity) {
    for (auto hit = hits.begin(); hit != hits.end(); ++hit) {
        const auto isSame = [&](const RaycastHit& earlier) { return earlier.collider == hit->collider; };
        if (std::none_of(hits.begin(), hit, isSame))
            object.SendContact({nullptr, hit->collider, hit->body, hit->point, hit->normal,
                                (hit->body ? hit->body->Velocity() : Vec3{}) - velocity});
    }
}

} // namespace

CapsuleTouches CharacterCapsule::Move(Vec3 motion) {
    if (!IsRunning())
        return {};
    // The skin is inside the given size, so a standing capsule's lowest point is on the ground.
    const float halfHeight = std::max(height / 2, radius);
    const LayerMask layers = Physics::CollidingLayers(Self().Layer());
    const Surroundings around{GetService<Simulation>(), btCapsuleShape(radius - kSkin, 2 * (halfHeight - radius)),
                              QueryFilter::Blocking(layers, Self()), std::cos(slopeLimit * kDegToRad)};

    Walk start{&around, Position()};
    around.simulation.BindColliders();
    if (const auto ground = around.simulation.TerrainHeight(start.position, layers);
        ground && start.position.y < *ground)
        start.position.y = *ground + halfHeight;
    start.Escape();

    const float fall = std::max(-motion.y, 0.0f);
    Walk walk = start;
    walk.Rise(std::max(motion.y, 0.0f));
    walk.Slide(Flat(motion));
    const bool blocked = walk.touches.sides;
    walk.Fall(fall);
    if (std::exchange(justPlaced_, false) && !walk.touches.below && motion.y <= 0) {
        // Set down a little above the ground, out of a seat or up from a fall, it stands there: it does not drop.
        Walk settled = walk;
        settled.Fall(stepHeight);
        if (settled.touches.below)
            walk = std::move(settled);
    }
    if (blocked && IsGrounded() && motion.y <= 0) {
        Walk step = start;
        const float highestGround = start.position.y - halfHeight + footing_ + stepHeight;
        const auto progress = [&](const Walk& attempt) { return Dot(attempt.position - start.position, Flat(motion)); };
        if (step.StepOver(Flat(motion), stepHeight, fall, highestGround) && progress(step) > progress(walk))
            walk = std::move(step);
    }

    touches_ = walk.touches;
    footing_ = touches_.below ? walk.groundHeight - (walk.position.y - halfHeight) : 0;
    velocity_ = Time::Delta() > 0 ? (walk.position - start.position) / Time::Delta() : Vec3{};
    Self().SetPosition(walk.position);
    ReportContacts(Self(), walk.hits, velocity_);
    return walk.touches;
}

void CharacterCapsule::OnDisable() {
    touches_ = {};
    velocity_ = {};
    justPlaced_ = true;
}

} // namespace Drevolt
