/*
 * Builds a Box2D revolute joint from stored motor and limit values, converting degrees to radians
 * on the way. The reference angle is the state that outlives a rebuild: DestroyJoint lets the
 * saved angle see the old joint, and CreateJoint asks for it when filling the new definition.
 * Stored values stay in degrees and in the order given.
 */
#include "Runtime/Physics2D/HingeJoint2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <box2d/b2_revolute_joint.h>

namespace Orvex {

void HingeJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Motor = JointMotor2D{};
    m_AngleLimits = JointAngleLimit2D{};
    m_UseMotor = false;
    m_UseLimits = false;
}

void HingeJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Motor.Clamp();
    // Each bound is clamped by itself; a lower angle above the upper one is left so here and put
    // in order when the joint is built.
    m_AngleLimits.m_LowerAngle = ClampPhysics2D(m_AngleLimits.m_LowerAngle, -kPhysics2DLargest, kPhysics2DLargest);
    m_AngleLimits.m_UpperAngle = ClampPhysics2D(m_AngleLimits.m_UpperAngle, -kPhysics2DLargest, kPhysics2DLargest);
}

void HingeJoint2D::DestroyJoint(bool clearSavedState) {
    // Has to run before the base call, which destroys the joint and clears the pointer that
    // GetJoint returns.
    m_ReferenceAngle.BeforeDestroy(GetJoint(), clearSavedState);
    AnchoredJoint2D::DestroyJoint(clearSavedState);
}

void HingeJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    b2Body* bodyA = GetOwnBody();
    b2Body* bodyB = GetConnectedBody();
    b2RevoluteJointDef definition;
    GetScaledAnchors(definition.localAnchorA, definition.localAnchorB);
    // The angle needs both bodies; if one is missing, CreateBox2DJoint makes no joint, so the
    // default does no harm.
    if (bodyA != nullptr && bodyB != nullptr)
        definition.referenceAngle = m_ReferenceAngle.Get(*bodyA, *bodyB);
    definition.enableLimit = m_UseLimits;
    definition.lowerAngle = m_AngleLimits.m_LowerAngle * kPhysics2DDegreesToRadians;
    definition.upperAngle = m_AngleLimits.m_UpperAngle * kPhysics2DDegreesToRadians;
    // Swaps only the definition's values: stored limits of 90 and 0 become a range from 0 to 90
    // degrees, in radians.
    OrderedPair(definition.lowerAngle, definition.upperAngle);
    definition.enableMotor = m_UseMotor;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kPhysics2DDegreesToRadians;
    // On a hinge the motor's maximum force is used as a torque.
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    CreateBox2DJoint(definition);
}

template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer) {
    AnchoredJoint2D::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    // Each flag is padded separately because a record of floats follows it.
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

void HingeJoint2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void HingeJoint2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void HingeJoint2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "HingeJoint2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(HingeJoint2D, HingeJoint2D::kClassID, AnchoredJoint2D::kClassID)

} // namespace Orvex
