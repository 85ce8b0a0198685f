#include "Runtime/Physics2D/SliderJoint2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <box2d/b2_prismatic_joint.h>

#include <algorithm>
#include <cmath>

namespace Orvex {

void SliderJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Angle = 0.0f;
    m_Motor = JointMotor2D{};
    m_TranslationLimits = JointTranslationLimits2D{};
    m_UseMotor = false;
    m_UseLimits = false;
}

void SliderJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Angle = ClampPhysics2D(m_Angle, -kPhysics2DLargest, kPhysics2DLargest);
    m_Motor.Clamp();
    JointTranslationLimits2D& limits = m_TranslationLimits;
    limits.m_LowerTranslation = ClampPhysics2D(limits.m_LowerTranslation, -kPhysics2DLargest, kPhysics2DLargest);
    limits.m_UpperTranslation = ClampPhysics2D(limits.m_UpperTranslation, -kPhysics2DLargest, kPhysics2DLargest);
    limits.m_UpperTranslation = std::max(limits.m_UpperTranslation, limits.m_LowerTranslation);
}

void SliderJoint2D::DestroyJoint(bool clearSavedState) {
    m_ReferenceAngle.BeforeDestroy(GetJoint(), clearSavedState);
    AnchoredJoint2D::DestroyJoint(clearSavedState);
}

void SliderJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    b2Body* bodyA = GetOwnBody();
    b2Body* bodyB = GetConnectedBody();
    b2PrismaticJointDef definition;
    GetScaledAnchors(definition.localAnchorA, definition.localAnchorB);
    const float axis = m_Angle * kPhysics2DDegreesToRadians;
    definition.localAxisA.Set(std::cos(axis), std::sin(axis));
    if (bodyA != nullptr && bodyB != nullptr)
        definition.referenceAngle = m_ReferenceAngle.Get(*bodyA, *bodyB);
    definition.enableLimit = m_UseLimits;
    definition.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    definition.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    OrderedPair(definition.lowerTranslation, definition.upperTranslation);
    definition.enableMotor = m_UseMotor;
    definition.maxMotorForce = m_Motor.m_MaximumMotorForce;
    // Stored in degrees' units like the hinge's, though the motor drives along the axis.
    definition.motorSpeed = m_Motor.m_MotorSpeed * kPhysics2DDegreesToRadians;
    CreateBox2DJoint(definition);
}

template <class TransferFunction>
void SliderJoint2D::Transfer(TransferFunction& transfer) {
    AnchoredJoint2D::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}

void SliderJoint2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SliderJoint2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void SliderJoint2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SliderJoint2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SliderJoint2D, SliderJoint2D::kClassID, AnchoredJoint2D::kClassID)

} // namespace Orvex
