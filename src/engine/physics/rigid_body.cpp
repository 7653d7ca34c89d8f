/*
 * Keeps a body's settings and passes them to a `BodyProxy`, which exists only while the component
 * is enabled. Setters that change mass, locks or inertia merely mark the proxy as out of date;
 * `Refreshed` brings it up to date when a force, a new velocity or the centre of mass needs it.
 * Forces and velocities go through `Pushable`, which turns away bodies that cannot be pushed.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/backend/simulation.h"

namespace Drevolt {
namespace {

// Bullet takes a mass of zero to mean an immovable body, so zero and negative masses are raised to
// this.
constexpr float kLeastMass = 1e-4f; ///< kg

bool IgnoresMass(ForceKind kind) { return kind == ForceKind::Acceleration || kind == ForceKind::VelocityChange; }
bool ActsAtOnce(ForceKind kind) { return kind == ForceKind::Impulse || kind == ForceKind::VelocityChange; }

// Colliders are bound first, so that the refresh works from the current set.
BodyProxy& Refreshed(BodyProxy& proxy) {
    GetService<Simulation>().BindColliders();
    proxy.Refresh();
    return proxy;
}

} // namespace

RigidBody::RigidBody(float mass) : mass_(std::max(mass, kLeastMass)) { WakeEarly(); }

RigidBody::~RigidBody() = default;

void RigidBody::OnCreate() { WatchMoves(); }

void RigidBody::OnEnable() {
    proxy_ = std::make_unique<BodyProxy>(*this);
    RebindColliders();
}

// The proxy goes before the colliders rebind, so that they do not attach to it again; enabling
// creates it first for the opposite reason.
void RigidBody::OnDisable() {
    proxy_.reset();
    RebindColliders();
}

void RigidBody::RebindColliders() {
    for (Collider* collider : Self().AllInTree<Collider>())
        collider->Rebind();
}

void RigidBody::OnMoved() {
    if (proxy_)
        proxy_->NoteMoved();
}

void RigidBody::OnAncestorsChanged() {
    if (proxy_)
        GetService<Simulation>().NoteBodyReparented();
}

void RigidBody::Rebuild() {
    if (proxy_)
        proxy_->Invalidate();
}

void RigidBody::SetMass(float kilograms) {
    mass_ = std::max(kilograms, kLeastMass);
    Rebuild();
}

void RigidBody::SetKinematic(bool kinematic) {
    // Setting the same value again does nothing. A real change is refreshed here at once, not left
    // for the next push, as a kinematic body is never pushed.
    if (std::exchange(kinematic_, kinematic) != kinematic && proxy_) {
        Rebuild();
        Refreshed(*proxy_);
    }
}

void RigidBody::SetLocks(AxisLocks locks) {
    locks_ = locks;
    Rebuild();
}

// Without a proxy there is nothing to work out the middle of the colliders, so an unset centre
// reads as zero.
Vec3 RigidBody::CenterOfMass() const {
    return proxy_ ? Refreshed(*proxy_).centerOfMass : centerOfMass_.value_or(Vec3{});
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    Rebuild();
}

void RigidBody::SetInertiaScale(float scale) {
    inertiaScale_ = scale;
    Rebuild();
}

BodyProxy* RigidBody::Pushable() {
    if (!proxy_ || kinematic_)
        return nullptr;
    Wake();
    return &Refreshed(*proxy_);
}

Vec3 RigidBody::Velocity() const { return proxy_ ? FromBullet(proxy_->rigid.getLinearVelocity()) : Vec3{}; }

Vec3 RigidBody::AngularVelocity() const { return proxy_ ? FromBullet(proxy_->rigid.getAngularVelocity()) : Vec3{}; }

void RigidBody::SetVelocity(Vec3 velocity) {
    if (BodyProxy* proxy = Pushable())
        proxy->rigid.setLinearVelocity(ToBullet(velocity));
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (BodyProxy* proxy = Pushable())
        proxy->rigid.setAngularVelocity(ToBullet(velocity));
}

// A zero force wakes nothing: vehicles apply theirs in every step, parked or not.
void RigidBody::AddForce(Vec3 force, ForceKind kind) {
    BodyProxy* proxy = force == Vec3{} ? nullptr : Pushable();
    if (!proxy)
        return;
    // Bullet expects forces and impulses, so accelerations are multiplied by the mass: 2 m/s² on
    // 70 kg becomes 140 N.
    const btVector3 amount = ToBullet(IgnoresMass(kind) ? force * mass_ : force);
    if (ActsAtOnce(kind))
        proxy->rigid.applyCentralImpulse(amount);
    else
        proxy->rigid.applyCentralForce(amount);
}

void RigidBody::AddForceAt(Vec3 force, Vec3 worldPoint, ForceKind kind) {
    BodyProxy* proxy = force == Vec3{} ? nullptr : Pushable();
    if (!proxy)
        return;
    const btVector3 amount = ToBullet(IgnoresMass(kind) ? force * mass_ : force);
    // Bullet wants the arm from the centre of mass, in world axes. `Pushable` has already
    // refreshed the body, so a centre that was just changed counts.
    const btVector3 arm = ToBullet(worldPoint) - proxy->rigid.getCenterOfMassPosition();
    if (ActsAtOnce(kind))
        proxy->rigid.applyImpulse(amount, arm);
    else
        proxy->rigid.applyForce(amount, arm);
}

void RigidBody::AddTorque(Vec3 torque, ForceKind kind) {
    BodyProxy* proxy = torque == Vec3{} ? nullptr : Pushable();
    if (!proxy)
        return;
    btRigidBody& rigid = proxy->rigid;
    btVector3 amount = ToBullet(torque);
    if (IgnoresMass(kind)) {
        const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
        // Inertia is known about the body's own axes. Vector times basis turns the torque into
        // them, each component is scaled, and basis times vector turns it back: 3 rad/s² about an
        // axis with inertia 2 becomes 6 N m.
        amount = basis * ((amount * basis) * rigid.getLocalInertia());
    }
    if (ActsAtOnce(kind))
        rigid.applyTorqueImpulse(amount);
    else
        rigid.applyTorque(amount);
}

void RigidBody::Wake() {
    if (proxy_)
        proxy_->rigid.activate();
}

// A body that is not running counts as asleep.
bool RigidBody::IsAsleep() const { return !proxy_ || !proxy_->IsAwake(); }

} // namespace Drevolt
