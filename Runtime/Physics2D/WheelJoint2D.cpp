/*
 * Holds the suspension and motor settings of a wheel joint and turns them into a Box2D joint
 * definition. CheckConsistency brings the values into range; CreateJoint does no clamping of its
 * own and reads them as they stand. The three transfer overrides all run the one Transfer
 * template, so reading, writing and the type tree share a single field order.
 */
#include "Runtime/Physics2D/WheelJoint2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <box2d/b2_wheel_joint.h>

#include <cmath>

namespace Orvex {

void WheelJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Suspension = JointSuspension2D{};
    m_Motor = JointMotor2D{};
    m_UseMotor = false;
}

void WheelJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Suspension.m_DampingRatio = ClampPhysics2D(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = ClampPhysics2D(m_Suspension.m_Frequency, 0.0f, kPhysics2DLargest);
    m_Suspension.m_Angle = ClampPhysics2D(m_Suspension.m_Angle, -kPhysics2DLargest, kPhysics2DLargest);
    m_Motor.Clamp();
}

void WheelJoint2D::CreateJoint() {
    // A wheel rides on a body of its own, never on the ground body.
    if (!CanCreate() || ResolveConnected() == nullptr)
        return;
    b2Body* bodyA = GetOwnBody();
    b2Body* bodyB = GetConnectedBody();
    b2WheelJointDef definition;
    GetScaledAnchors(definition.localAnchorA, definition.localAnchorB);
    // Degrees become radians: an angle of 90 gives 90 / 360 * 2 * 3.1415927, about 1.5708, so the
    // axis is close to (0, 1) in body A's local frame.
    const float axis = m_Suspension.m_Angle / 360.0f * 2.0f * 3.1415927f;
    definition.localAxisA.Set(std::cos(axis), std::sin(axis));
    definition.enableMotor = m_UseMotor;
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kPhysics2DDegreesToRadians;
    // Stiffness and damping depend on the masses of both bodies, so they are derived only when
    // both exist; otherwise the definition keeps its defaults.
    if (bodyA != nullptr && bodyB != nullptr)
        b2LinearStiffness(definition.stiffness, definition.damping, m_Suspension.m_Frequency,
                          m_Suspension.m_DampingRatio, bodyA, bodyB);
    CreateBox2DJoint(definition);
}

template <class TransferFunction>
void WheelJoint2D::Transfer(TransferFunction& transfer) {
    AnchoredJoint2D::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    // Pads after the one-byte flag so that m_Motor starts aligned; moving this step changes the
    // serialized layout.
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

void WheelJoint2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void WheelJoint2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void WheelJoint2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "WheelJoint2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(WheelJoint2D, WheelJoint2D::kClassID, AnchoredJoint2D::kClassID)

} // namespace Orvex
