/*
 * Holds two anchors within their distance limits by pushing the bodies before a step, with no
 * back-end constraint. Each call measures the anchors afresh, turns any excess into a pull along
 * the line between them, and keeps its size in m_Force, which measure hands to the base class's
 * break check.
 */
#include "Platform/PhysicsKit/KitDistanceJoint.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"

namespace Orvex::Kit {

namespace {

// A side without an actor is the world, so its anchor is already a world position.
btVector3 WorldAnchor(const Actor* actor, const Vec3& anchor) {
    return actor != nullptr ? ToBullet(actor->getGlobalPose()) * ToBullet(anchor) : ToBullet(anchor);
}

btVector3 VelocityAt(const Actor* actor, const btVector3& point) {
    if (actor == nullptr)
        return btVector3(0, 0, 0);
    const btRigidBody& body = *actor->getBackEndBody();
    // Bullet wants the offset from the centre of mass in world axes, not a point in the body's
    // frame.
    return body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
}

void Push(const Actor* actor, const btVector3& force, const btVector3& point) {
    if (actor == nullptr)
        return;
    btRigidBody& body = *actor->getBackEndBody();
    body.applyForce(force, point - body.getCenterOfMassPosition());
    // A sleeping body would not move under the force, so it is woken.
    body.activate();
}

// Without a spring the limits hold as a stiff one: the bodies' joint mass meets the stretch
// within a few steps.
float StiffSpring(const Actor* a, const Actor* b, float dt) {
    // Closes about a fifth of the stretch per step. Two bodies of mass 1 and a dt of 0.02 give 0.2
    // / (2 * 0.0004) = 250; a stretch of 0.1 then pulls with 25, a closing speed of 1, which
    // covers 0.02 in the step. Two immovable sides sum to 0 and get no stiffness.
    float inverseMass = 0;
    for (const Actor* actor : {a, b})
        if (actor != nullptr)
            inverseMass += actor->getBackEndBody()->getInvMass();
    return inverseMass > 0 ? 0.2f / (inverseMass * dt * dt) : 0.0f;
}

} // namespace

void DistanceJoint::applyForces(float dt) {
    // Cleared first so that a step within the limits reports no force left from the one before.
    m_Force = 0;
    const Actor* a = m_Desc.actor[0];
    const Actor* b = m_Desc.actor[1];
    const btVector3 pa = WorldAnchor(a, m_Desc.localAnchor[0]);
    const btVector3 pb = WorldAnchor(b, m_Desc.localAnchor[1]);
    const btVector3 line = pb - pa;
    m_Distance = line.length();
    // Positive when too far, negative when too near: a maximum of 2 at distance 2.5 gives 0.5, a
    // minimum of 1 at 0.8 gives -0.2, and the sign later turns the pull into a push apart.
    float stretch = 0;
    if ((m_Desc.flags & kDistanceMaxEnabled) != 0 && m_Distance > m_Desc.maxDistance)
        stretch = m_Distance - m_Desc.maxDistance;
    else if ((m_Desc.flags & kDistanceMinEnabled) != 0 && m_Distance < m_Desc.minDistance)
        stretch = m_Distance - m_Desc.minDistance;
    // Anchors that coincide give no direction to divide out, and StiffSpring divides by dt
    // squared.
    if (stretch == 0 || m_Distance <= SIMD_EPSILON || !(dt > 0))
        return;
    const btVector3 direction = line / m_Distance;
    const bool spring = (m_Desc.flags & kDistanceSpringEnabled) != 0;
    const float stiffness = spring ? m_Desc.spring.spring : StiffSpring(a, b, dt);
    const float speed = (VelocityAt(b, pb) - VelocityAt(a, pa)).dot(direction);
    const float pull = stiffness * stretch + m_Desc.spring.damper * speed;
    Push(a, direction * pull, pa);
    Push(b, direction * -pull, pb);
    m_Force = btFabs(pull);
}

} // namespace Orvex::Kit
