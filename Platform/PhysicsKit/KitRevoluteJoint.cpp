#include "Platform/PhysicsKit/KitRevoluteJoint.h"

#include "Platform/PhysicsKit/KitBullet.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

namespace Orvex::Kit {

namespace {

// Bullet scales a limit's whole correction, its rebound included, by the bias factor: a limit of
// no hardness still closes its error at Bullet's own gentle rate, a hard one at the full rate.
// Its hinge rows never read the softness, which keeps Bullet's own value.
constexpr float kSoftLimitBias = 0.3f;
constexpr float kLimitSoftness = 0.9f;

} // namespace

RevoluteJoint::RevoluteJoint(Scene& scene, const RevoluteJointDesc& desc) : Joint(scene), m_Desc(desc) {}

RevoluteJoint::~RevoluteJoint() {
    RevoluteJoint::dropConstraint();
}

void RevoluteJoint::makeConstraint() {
    m_Constraint =
        std::make_unique<btHingeConstraint>(bodyOf(0), bodyOf(1), frameOf(0, true), frameOf(1, true));
    applyLimit();
    addConstraint(*m_Constraint);
}

void RevoluteJoint::dropConstraint() {
    if (m_Constraint == nullptr)
        return;
    removeConstraint(*m_Constraint);
    m_Constraint.reset();
}

void RevoluteJoint::refreshFrames() {
    if (m_Constraint != nullptr)
        m_Constraint->setFrames(frameOf(0, true), frameOf(1, true));
}

float RevoluteJoint::getAngle() const {
    return m_Constraint != nullptr ? m_Constraint->getHingeAngle() : 0.0f;
}

// Bullet's hinge has one bounce and hardness for both ends; the end the hinge is nearer to lends
// its own, the rebound divided by the bias so that the hinge leaves at the restitution's share of
// the speed it came in with.
void RevoluteJoint::applyLimit() {
    if ((m_Desc.flags & kRevoluteLimitEnabled) == 0)
        return;
    const JointLimitPairDesc& pair = m_Desc.limit;
    const float centre = (pair.low.value + pair.high.value) * 0.5f;
    const bool nearLow = btNormalizeAngle(m_Constraint->getHingeAngle() - centre) < 0;
    const JointLimitDesc& limit = nearLow ? pair.low : pair.high;
    const float bias = kSoftLimitBias + (1 - kSoftLimitBias) * limit.hardness;
    m_Constraint->setLimit(pair.low.value, pair.high.value, kLimitSoftness, bias, limit.restitution / bias);
}

void RevoluteJoint::applyForces(float dt) {
    if (m_Constraint == nullptr)
        return;
    applyLimit();
    const bool motor = (m_Desc.flags & kRevoluteMotorEnabled) != 0;
    m_Constraint->enableAngularMotor(motor, m_Desc.motor.velTarget, m_Desc.motor.maxForce * dt);
    if ((m_Desc.flags & kRevoluteSpringEnabled) == 0)
        return;
    btRigidBody& body0 = bodyOf(0);
    btRigidBody& body1 = bodyOf(1);
    const btVector3 axis =
        body0.getCenterOfMassTransform().getBasis() * m_Constraint->getAFrame().getBasis().getColumn(2);
    const float spin = (body0.getAngularVelocity() - body1.getAngularVelocity()).dot(axis);
    const float angle = m_Constraint->getHingeAngle();
    const btVector3 torque =
        axis * (-m_Desc.spring.spring * (angle - m_Desc.spring.targetValue) - m_Desc.spring.damper * spin);
    body1.applyTorque(-torque);
    body0.applyTorque(torque);
    body0.activate();
    body1.activate();
}

} // namespace Orvex::Kit
