/*
 * Copies each contact the kit reports into a record of plain vectors and component pointers, so
 * that the queue keeps no reference to the kit's pair.
 */
#include "Runtime/Dynamics/ContactMessage.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/KitConversions.h"

namespace Orvex {

namespace {

Collider* ColliderOf(const Kit::Shape* shape) {
    return shape != nullptr ? static_cast<Collider*>(shape->userData) : nullptr;
}

Vector3f VelocityOf(const Kit::Actor& actor) {
    return actor.isDynamic() ? FromKit(actor.getLinearVelocity()) : Vector3f();
}

} // namespace

void ContactMessage::onContactNotify(Kit::ContactPair& pair, uint32_t events) {
    // Filled in place. The reference holds only because nothing else is appended to the queue
    // before this returns.
    RecordedContact& record = m_Queue.emplace_back();
    record.events = events;
    for (int side = 0; side < 2; ++side) {
        const Kit::Actor* actor = pair.actors[side];
        record.bodies[side] = static_cast<Rigidbody*>(actor->userData);
        // Only the actor's first shape names the collider here; the points below carry the shapes
        // that really touched.
        record.colliders[side] = actor->getNbShapes() != 0 ? ColliderOf(actor->getShape(0)) : nullptr;
    }
    record.normalForce = FromKit(pair.sumNormalForce);
    record.frictionForce = FromKit(pair.sumFrictionForce);
    const Vector3f velocity0 = VelocityOf(*pair.actors[0]);
    const Vector3f velocity1 = VelocityOf(*pair.actors[1]);
    // Side 0 minus side 1, with zero for an actor that is not dynamic: 3 against 1 along x gives
    // 2.
    record.relativeVelocity =
        Vector3f(velocity0.x - velocity1.x, velocity0.y - velocity1.y, velocity0.z - velocity1.z);
    record.points.reserve(pair.points.size());
    for (const Kit::ContactPoint& point : pair.points)
        record.points.push_back({{ColliderOf(point.shapes[0]), ColliderOf(point.shapes[1])},
                                 FromKit(point.position),
                                 FromKit(point.normal)});
}

} // namespace Orvex
