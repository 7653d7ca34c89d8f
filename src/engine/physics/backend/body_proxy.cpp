/*
 * Keeps a Bullet body and a game object in agreement, in both directions. Changes made by the game
 * are only flagged, and Refresh takes them in together: first the object's move, then its members'
 * moves, then a rebuild if the body is out of the simulation. BeforeStep records the pose and
 * velocities that AfterStep, VelocityBeforeStep and ShowPose work from. ShowPose writes the result
 * back to the object and remembers it, so that FollowObject can tell the game's moves from its
 * own.
 */
#include "engine/physics/backend/body_proxy.h"

#include "engine/physics/backend/simulation.h"

namespace Drevolt {
namespace {

constexpr float kRestSpinPerSpeed = 4;    ///< rad/s that count as still, for each m/s that does
constexpr float kMemberTolerance = 1e-3f; ///< m; less is rounding, far from the origin

Vec3 SizeOf(const btCollisionShape& shape, const btTransform& pose, Vec3* center = nullptr) {
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    if (center)
        *center = FromBullet(low + high) / 2.0f;
    return FromBullet(high - low);
}

// The box is measured in the shape's own axes, so turning a member does not change its weight. A
// sphere of radius 1 counts as 8.
float VolumeOf(const btCollisionShape& shape) {
    const Vec3 size = SizeOf(shape, btTransform::getIdentity());
    return size.x * size.y * size.z;
}

bool Differ(const btTransform& a, const btTransform& b) {
    float largest = a.getOrigin().distance2(b.getOrigin());
    for (int row = 0; row < 3; ++row)
        largest = std::max(largest, a.getBasis()[row].distance2(b.getBasis()[row]));
    return largest > kMemberTolerance * kMemberTolerance;
}

btVector3 Freedoms(glm::bvec3 locks) { return ToBullet(Vec3(glm::not_(locks))); }

} // namespace

BodyProxy::BodyProxy(RigidBody& owner)
    : body(owner), rigid(owner.kinematic_ ? 0.0f : 1.0f, nullptr, nullptr), simulation_(GetService<Simulation>()) {
    rigid.setUserPointer(this);
    // Otherwise Bullet would set the world's gravity in addRigidBody; BeforeStep sets it body by
    // body instead.
    rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);
    Place(body.Position(), body.Rotation());
    simulation_.AddBody(*this);
}

BodyProxy::~BodyProxy() {
    // Invalidate makes the collider call RemoveMember, which shortens the list until it is empty.
    while (!parts_.empty())
        parts_.back().collider->Invalidate();
    Invalidate();
    simulation_.RemoveBody(*this);
}

void BodyProxy::AddMember(ColliderProxy& collider) {
    Invalidate();
    parts_.push_back({&collider, btTransform::getIdentity()});
}

void BodyProxy::RemoveMember(ColliderProxy& collider) {
    // The body must leave the world first: the collider frees its shape right after this call,
    // while the old compound still points to it.
    Invalidate();
    std::erase_if(parts_, [&](const Part& part) { return part.collider == &collider; });
}

ColliderProxy& BodyProxy::Member(int index) const {
    return *parts_[std::clamp(index, 0, int(parts_.size()) - 1)].collider;
}

void BodyProxy::Invalidate() {
    if (!std::exchange(inSimulation_, false))
        return;
    simulation_.WakeAround(rigid);
    simulation_.world.removeRigidBody(&rigid);
}

void BodyProxy::Refresh() {
    if (moved_)
        FollowObject();
    // Out of the simulation, the part poses are needed for the rebuild. This can itself take the
    // body out, when a member's scale has changed, so the test below has to come last.
    if (membersMoved_ || !inSimulation_)
        FollowMembers();
    if (!inSimulation_)
        Rebuild();
}

void BodyProxy::Place(Vec3 objectPosition, Quat rotation) {
    shownPosition_ = objectPosition;
    shownRotation_ = rotation;
    // Bullet's body stands at the centre of mass: an unturned object at y = 5 with its centre at
    // 0.5 puts it at 5.5. poseBefore_ jumps along, so that ShowPose does not blend from the old
    // place.
    poseBefore_ = ToBullet(objectPosition + rotation * centerOfMass, glm::normalize(rotation));
    rigid.setCenterOfMassTransform(poseBefore_);
    showsPast_ = false;
}

void BodyProxy::FollowObject() {
    moved_ = false;
    // A pose put there by ShowPose is no move of the game's; copying it back could overwrite the
    // body with an in-between pose.
    if (body.Position() == shownPosition_ && body.Rotation() == shownRotation_)
        return;
    Place(body.Position(), body.Rotation());
    if (!inSimulation_)
        return;
    simulation_.WakeAround(rigid);
    simulation_.world.updateSingleAabb(&rigid);
}

void BodyProxy::FollowMembers() {
    membersMoved_ = false;
    // A collider whose scale has changed leaves the list and joins it again at the end.
    for (std::size_t i = parts_.size(); i-- > 0;)
        parts_[i].collider->RefreshPose();

    const btTransform toObject = ToBullet(body.Position(), body.Rotation()).inverse();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const btTransform pose = toObject * parts_[i].collider->pose;
        if (inSimulation_ && !Differ(pose, parts_[i].pose))
            continue;
        parts_[i].pose = pose;
        // Child transforms count from the centre of mass, which stays where the last rebuild put
        // it, as does the inertia.
        if (inSimulation_)
            shape_->updateChildTransform(int(i), ToBullet(-centerOfMass, Quat{}) * pose);
    }
}

void BodyProxy::BuildShape() {
    Vec3 middle;
    float volume = 0;
    for (const auto& [collider, pose] : parts_) {
        Vec3 center;
        SizeOf(*collider->shape, pose, &center);
        // Weighted by volume: members of volume 1 at x = 0 and volume 3 at x = 4 have their middle
        // at 3.
        middle += center * VolumeOf(*collider->shape);
        volume += VolumeOf(*collider->shape);
    }
    middle = parts_.empty() ? Vec3{} : middle / volume;

    const Vec3 oldCenter = std::exchange(centerOfMass, body.centerOfMass_.value_or(middle));
    // Bullet's origin shifts by as much as the centre of mass does, so the object itself stays
    // put.
    poseBefore_ = rigid.getWorldTransform() * ToBullet(centerOfMass - oldCenter, Quat{});
    middle_ = middle - centerOfMass;

    shape_ = std::make_unique<btCompoundShape>(true, int(parts_.size()));
    for (const auto& [collider, pose] : parts_)
        shape_->addChildShape(ToBullet(-centerOfMass, Quat{}) * pose, collider->shape.get());
    const Vec3 size = SizeOf(*shape_, btTransform::getIdentity());
    thickness_ = std::min({size.x, size.y, size.z}) / 2;
}

/// Treats every collider as a full box. Taken about the middle, so that lowering the centre of mass only steadies.
Vec3 BodyProxy::Inertia() const {
    if (parts_.empty())
        return Vec3{body.mass_};
    Vec3 spread;
    float volume = 0;
    for (const auto& [collider, pose] : parts_) {
        Vec3 center;
        const Vec3 size = SizeOf(*collider->shape, pose, &center), offset = center - centerOfMass - middle_;
        spread += (size * size / 12.0f + offset * offset) * VolumeOf(*collider->shape);
        volume += VolumeOf(*collider->shape);
    }
    spread *= body.mass_ * body.inertiaScale_ / volume;
    // A single box of 1 by 2 by 3 m and 12 kg, with an inertiaScale_ of 1, has a spread of (1, 4,
    // 9) and so an inertia of (13, 10, 5).
    return {spread.y + spread.z, spread.x + spread.z, spread.x + spread.y};
}

void BodyProxy::Rebuild() {
    BuildShape();
    rigid.setCollisionShape(shape_.get());
    rigid.setMassProps(body.kinematic_ ? 0 : body.mass_, ToBullet(body.kinematic_ ? Vec3{} : Inertia()));
    rigid.setLinearFactor(Freedoms(body.locks_.position));
    rigid.setAngularFactor(Freedoms(body.locks_.rotation));
    // Comes after setMassProps, because it also turns the inertia into world axes.
    rigid.setCenterOfMassTransform(poseBefore_);
    if (body.kinematic_) {
        rigid.setLinearVelocity({0, 0, 0});
        rigid.setAngularVelocity({0, 0, 0});
        rigid.clearForces();
    }

    LayerMask layers = colliding_ = 0;
    float friction = 0;
    for (const Part& part : parts_) {
        layers |= MaskOf(part.collider->layer);
        colliding_ |= simulation_.collidingLayers[part.collider->layer];
        friction += part.collider->collider.Friction() / float(parts_.size());
    }
    rigid.setFriction(friction);
    simulation_.world.addRigidBody(&rigid, int(layers), body.kinematic_ ? 0 : int(colliding_));
    rigid.activate();
    inSimulation_ = true;
}

void BodyProxy::BeforeStep() {
    poseBefore_ = rigid.getWorldTransform();
    if (IsAwake()) {
        // Dividing instead of subtracting keeps the factor above 0 however large the drag: where
        // drag times step is 1, half the speed is left.
        const auto kept = [](float drag) { return 1 / (1 + std::max(drag, 0.0f) * Time::kPhysicsStep); };
        const Vec3 spin = FromBullet(rigid.getAngularVelocity() * rigid.getAngularFactor()) * kept(body.angularDrag);
        rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor() * kept(body.drag));
        rigid.setAngularVelocity(ToBullet(ClampLength(spin, body.maxAngularVelocity)));
        rigid.setGravity(ToBullet(body.useGravity ? kGravity : Vec3{}));
        rigid.setSleepingThresholds(body.restSpeed, body.restSpeed * kRestSpinPerSpeed);
    }
    velocityBefore_ = FromBullet(rigid.getLinearVelocity());
    spinBefore_ = FromBullet(rigid.getAngularVelocity());
}

Vec3 BodyProxy::VelocityBeforeStep(Vec3 point) const {
    // A spin of 2 rad/s about y adds (0, 0, -6) m/s at a point 3 m along x.
    return velocityBefore_ + Cross(spinBefore_, point - FromBullet(poseBefore_.getOrigin()));
}

// Both rescues leave the body a little inside the surface with its velocity intact, so that the next step makes an
// ordinary contact of it, friction and report included.
void BodyProxy::AfterStep() {
    if (body.continuous)
        StopAtWalls();
    StayAboveTerrain();
}

void BodyProxy::StopAtWalls() {
    const Vec3 from = FromBullet(poseBefore_ * ToBullet(middle_));
    const Vec3 to = FromBullet(rigid.getWorldTransform() * ToBullet(middle_));
    const float travel = Distance(from, to);
    // With a thickness_ of 0.5 m, a step of up to 0.25 m is left to Bullet's own contacts.
    if (travel <= thickness_ / 2)
        return;
    const auto hit =
        simulation_.Raycast({from, to - from}, travel + thickness_ / 2, QueryFilter::Blocking(colliding_, body.Self()));
    // Hits on something with a body are passed over. With a thickness_ of 0.5 m, the middle ends
    // 0.45 m in front of the wall.
    if (hit && !hit->body)
        rigid.translate(ToBullet(hit->point + hit->normal * (thickness_ * 0.9f) - to));
}

void BodyProxy::StayAboveTerrain() {
    const Vec3 middle = FromBullet(rigid.getWorldTransform() * ToBullet(middle_));
    if (const auto ground = simulation_.TerrainHeight(middle, colliding_); ground && middle.y < *ground)
        rigid.translate({0, *ground + thickness_ * 0.9f - middle.y, 0});
    if (!body.originAboveTerrain)
        return;
    constexpr float kClearance = 0.02f; // m
    // Read after the lift above, so that the second one adds only what is still lacking.
    const Vec3 origin = FromBullet(rigid.getWorldTransform() * ToBullet(-centerOfMass));
    if (const auto ground = simulation_.TerrainHeight(origin, colliding_); ground && origin.y < *ground + kClearance)
        rigid.translate({0, *ground + kClearance - origin.y, 0});
}

void BodyProxy::ShowPose(float stepsAgo) {
    Vec3 center = FromBullet(rigid.getWorldTransform().getOrigin());
    Quat rotation = FromBullet(rigid.getWorldTransform().getRotation());
    showsPast_ = stepsAgo > 0;
    if (showsPast_) {
        center = Lerp(center, FromBullet(poseBefore_.getOrigin()), stepsAgo);
        rotation = Lerp(rotation, FromBullet(poseBefore_.getRotation()), stepsAgo);
    }
    body.Self().SetPose(center - rotation * centerOfMass, rotation);
    // Read back rather than copied, because FollowObject compares exactly. Clearing moved_
    // afterwards drops any note that SetPose has raised.
    shownPosition_ = body.Position();
    shownRotation_ = body.Rotation();
    moved_ = false;
}

} // namespace Drevolt
