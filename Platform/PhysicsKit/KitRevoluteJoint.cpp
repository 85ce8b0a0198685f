#include "Platform/PhysicsKit/KitRevoluteJoint.h"

#include "Platform/PhysicsKit/KitBullet.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

namespace Orvex::Kit {

RevoluteJoint::RevoluteJoint(Scene& scene, const RevoluteJointDesc& desc) : Joint(scene), m_Desc(desc) {}

RevoluteJoint::~RevoluteJoint() {
    RevoluteJoint::dropConstraint();
}

void RevoluteJoint::makeConstraint() {
    m_Constraint =
        std::make_unique<btHingeConstraint>(bodyOf(0), bodyOf(1), frameOf(0, true), frameOf(1, true));
    if ((m_Desc.flags & kRevoluteLimitEnabled) != 0)
        m_Constraint->setLimit(m_Desc.limit.low.value, m_Desc.limit.high.value);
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

void RevoluteJoint::applyForces(float dt) {
    if (m_Constraint == nullptr)
        return;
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
