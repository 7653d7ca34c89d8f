/*
 * Turns Bullet's contact manifolds into one-time notices that two colliders have begun to touch.
 * `Collect` compares the touching pairs with those of the call before and returns two mirrored
 * contacts for each new pair; `Report` then hands them to the objects. The two id sets carry the
 * state from one call to the next, so this must run once after each step.
 */
#include "engine/physics/backend/contact_reporter.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/backend/body_proxy.h"

namespace Drevolt {
namespace {

const ColliderProxy& ColliderOf(const btCollisionObject& object, int childIndex) {
    if (const BodyProxy* body = BodyProxy::Of(object))
        return body->Member(childIndex);
    return *static_cast<ColliderProxy*>(object.getCollisionShape()->getUserPointer());
}

Vec3 VelocityOf(const btCollisionObject& object, Vec3 point) {
    const BodyProxy* body = BodyProxy::Of(object);
    // Uses the velocity from before the step, because by now the solver has already changed it by
    // the collision. An object without a body counts as still.
    return body ? body->VelocityBeforeStep(point) : Vec3{};
}

// Needs at least one contact. Penetration is a negative distance, so the smallest one is the
// deepest.
const btManifoldPoint& Deepest(const btPersistentManifold& manifold) {
    int deepest = 0;
    for (int i = 1; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(deepest).getDistance())
            deepest = i;
    return manifold.getContactPoint(deepest);
}

} // namespace

std::vector<Contact> ContactReporter::Collect(btDispatcher& dispatcher) {
    std::swap(touching_, touchedBefore_);
    touching_.clear();
    std::vector<Contact> begun;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0)
            continue;
        const btManifoldPoint& touch = Deepest(manifold);
        const ColliderProxy& a = ColliderOf(*manifold.getBody0(), touch.m_index0);
        const ColliderProxy& b = ColliderOf(*manifold.getBody1(), touch.m_index1);
        // Smaller id first: ids 7 and 3 give 3 << 32 | 7 whichever body Bullet lists first.
        const std::uint64_t pair = std::uint64_t{std::min(a.id, b.id)} << 32 | std::max(a.id, b.id);
        // A pair that is merely close neither begins to touch nor ceases to, so a resting body reports once.
        const bool known = touchedBefore_.contains(pair);
        if (!known && touch.getDistance() > 0 && touch.getAppliedImpulse() <= 0)
            continue;
        // A pair can have several manifolds; the failed insert keeps it from being reported twice.
        if (!touching_.insert(pair).second || known)
            continue;

        // Bullet's normal points from body 1 towards body 0, hence the negated copy for the other
        // side.
        const Vec3 point = FromBullet(touch.getPositionWorldOnB()), normal = FromBullet(touch.m_normalWorldOnB);
        const Vec3 velocity = VelocityOf(*manifold.getBody1(), point) - VelocityOf(*manifold.getBody0(), point);
        begun.push_back({a.collider, b.collider, b.body, point, normal, velocity});
        begun.push_back({b.collider, a.collider, a.body, point, -normal, -velocity});
    }
    return begun;
}

void ContactReporter::Report(btDispatcher& dispatcher) {
    for (const Contact& contact : Collect(dispatcher)) {
        Object& object = contact.collider->Self();
        RigidBody* body = contact.collider->Body();
        object.SendContact(contact);
        if (body && &body->Self() != &object)
            body->Self().SendContact(contact);
    }
}

} // namespace Drevolt
