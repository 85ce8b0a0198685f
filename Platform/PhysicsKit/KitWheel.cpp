#include "Platform/PhysicsKit/KitWheel.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <algorithm>
#include <cmath>

namespace Orvex::Kit {

namespace {

// Slips are measured against at least this speed, so a wheel at rest is not divided by zero.
constexpr float kSlowestSlipSpeed = 0.5f;

// The nearest solid object below the wheel other than its own body and triggers.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* own)
        : ClosestRayResultCallback(from, to), m_Own(own) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != m_Own && object->hasContactResponse() &&
               ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* m_Own;
};

// The share of an impulse along an axis at a point that at most stops the point's motion along it,
// split between the body's wheels so that together they do not push it back the other way.
float CappedImpulse(const btRigidBody& body, const btVector3& axis, const btVector3& offset, float impulse,
                    float speed, int wheels) {
    const btVector3 turn = offset.cross(axis);
    const float response = body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn);
    const float limit = std::fabs(speed) / std::max(response, 1e-6f) / float(std::max(wheels, 1));
    return std::clamp(impulse, -limit, limit);
}

int WheelsOf(const Actor& actor) {
    int wheels = 0;
    for (size_t i = 0; i < actor.getNbShapes(); ++i)
        wheels += actor.getShape(i)->getType() == kShapeWheel ? 1 : 0;
    return wheels;
}

} // namespace

bool TireFunctionDesc::isValid() const {
    return extremumSlip > 0 && extremumSlip < asymptoteSlip && extremumValue > 0 && asymptoteValue > 0 &&
           stiffnessFactor >= 0;
}

float TireFunctionDesc::forceAt(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s < extremumSlip)
        value = extremumValue * s / extremumSlip;
    else if (s < asymptoteSlip)
        value = extremumValue +
                (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    else
        value = asymptoteValue;
    // Per unit of load, the extremum being a friction coefficient of one.
    return std::copysign(stiffnessFactor * value / extremumValue, slip);
}

bool WheelDesc::isValid(float radius) const {
    return std::isfinite(radius) && radius > 0 && std::isfinite(suspensionTravel) && suspensionTravel >= 0 &&
           std::isfinite(inverseWheelMass) && inverseWheelMass > 0 && std::isfinite(motorTorque) &&
           std::isfinite(brakeTorque) && brakeTorque >= 0 && std::isfinite(steerAngle) &&
           suspension.spring >= 0 && suspension.damper >= 0 && longitudalTireForceFunction.isValid() &&
           lateralTireForceFunction.isValid();
}

void WheelAction::updateAction(btCollisionWorld* world, btScalar dt) {
    btRigidBody* body = m_Shape.getActor().getBackEndBody();
    if (body == nullptr || !(dt > 0) || body->isStaticOrKinematicObject() || !body->isActive())
        return;
    const WheelDesc& wheel = m_Shape.getWheel();
    const float radius = m_Shape.getRadius();
    const btTransform pose = ToBullet(m_Shape.getGlobalPose());
    const btVector3 centre = pose.getOrigin();
    const btVector3 down = -pose.getBasis().getColumn(1);
    const float reach = wheel.suspensionTravel + radius;
    GroundRay ray(centre, centre + down * reach, body);
    world->rayTest(centre, centre + down * reach, ray);
    if (!ray.hasHit()) {
        m_Compression = 0;
        return;
    }
    const float compression =
        std::clamp(reach * (1 - ray.m_closestHitFraction), 0.0f, wheel.suspensionTravel);
    const float compressionSpeed = (compression - m_Compression) / dt;
    m_Compression = compression;
    const SuspensionDesc& spring = wheel.suspension;
    const float load =
        std::max(0.0f, spring.spring * (compression - spring.targetValue * wheel.suspensionTravel) +
                           spring.damper * compressionSpeed);
    const btVector3 normal = ray.m_hitNormalWorld.normalized();
    const btVector3 offset = ray.m_hitPointWorld - body->getCenterOfMassPosition();
    body->applyImpulse(normal * (load * dt), offset);
    applyTire(*body, ray.m_hitPointWorld, normal, load, dt);
}

void WheelAction::applyTire(btRigidBody& body, const btVector3& contact, const btVector3& normal, float load,
                            float dt) {
    const WheelDesc& wheel = m_Shape.getWheel();
    const btTransform pose = ToBullet(m_Shape.getGlobalPose());
    btVector3 forward = pose.getBasis().getColumn(2);
    forward -= normal * forward.dot(normal);
    if (forward.length2() < 1e-8f)
        return;
    forward.normalize();
    const btVector3 side = normal.cross(forward);
    // Tire forces act at the height of the centre of mass, so that they do not roll the body and
    // one wheel's pull does not undo the next one's.
    btVector3 offset = contact - body.getCenterOfMassPosition();
    offset -= normal * offset.dot(normal);
    const btVector3 velocity = body.getVelocityInLocalPoint(offset);
    const float along = velocity.dot(forward);
    const float across = velocity.dot(side);
    const float speed = std::max(std::fabs(along), kSlowestSlipSpeed);
    const float radius = m_Shape.getRadius();

    const int wheels = WheelsOf(m_Shape.getActor());

    const float lateral = -wheel.lateralTireForceFunction.forceAt(across / speed) * load;
    body.applyImpulse(side * CappedImpulse(body, side, offset, lateral * dt, across, wheels), offset);

    const float slip = (m_AxleSpeed * radius - along) / speed;
    const float longitudinal =
        CappedImpulse(body, forward, offset, wheel.longitudalTireForceFunction.forceAt(slip) * load * dt,
                      m_AxleSpeed * radius - along, wheels) /
        dt;
    body.applyImpulse(forward * (longitudinal * dt), offset);
    // The tire's pull turns the wheel back towards rolling; it never spins past rolling speed.
    const float rolling = along / radius;
    const float spun = m_AxleSpeed - longitudinal * radius * wheel.inverseWheelMass / (radius * radius) * dt;
    m_AxleSpeed = (spun - rolling) * (m_AxleSpeed - rolling) <= 0 ? rolling : spun;
}

} // namespace Orvex::Kit
