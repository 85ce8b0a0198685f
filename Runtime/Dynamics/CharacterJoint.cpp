/*
 * Builds a six-axis kit joint whose position is locked and whose twist and swing are limited, with
 * a drive towards the body's rotation at creation. CreateJoint writes the whole description and
 * needs the frame rotation that CalculateGlobalFrame stores. Later changes to the axis or the
 * collision setting go through the base class with a fresh description, and AdjustRunningDesc sets
 * the angular motions to limited.
 */
#include "Runtime/Dynamics/CharacterJoint.h"

#include "Platform/PhysicsKit/KitD6Joint.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/JointKitValues.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr float kShortRotation = 1e-5f;

void LimitAngular(Kit::D6JointDesc& desc) {
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = Kit::kMotionLimited;
}

} // namespace

void CharacterJoint::Reset() {
    Joint::Reset();
    m_DriveSpring = 50;
    m_DriveDamper = 5;
    m_DriveMaximumForce = 20;
    m_LowTwistLimit = SoftJointLimit{-20};
    m_HighTwistLimit = SoftJointLimit{70};
    m_Swing1Limit = SoftJointLimit{40};
    m_Swing2Limit = SoftJointLimit{0};
}

// Each limit is pulled to its nearest bound: a low twist of -200 becomes -180, a first swing of
// -10 becomes 0.
void CharacterJoint::CheckConsistency() {
    Joint::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::SetTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high) {
    m_LowTwistLimit = low;
    m_HighTwistLimit = high;
}

void CharacterJoint::SetSwingLimits(const SoftJointLimit& swing1, const SoftJointLimit& swing2) {
    m_Swing1Limit = swing1;
    m_Swing2Limit = swing2;
}

// Although const, this also stores the frame's rotation in a mutable member. CreateJoint turns its
// drive target with that value, so the frame has to be calculated before then.
void CharacterJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const {
    CalculateFrameFrom(m_SwingAxis, false, anchor, axis, normal);
    const Transform& transform = *GetGameObject()->GetTransformComponent();
    Matrix3x3f frame;
    frame.SetBasisTransposed(axis, normal, Cross(axis, normal));
    m_JointFrameRotation = MatrixToQuaternion(frame) * Conjugate(transform.GetRotation());
}

void CharacterJoint::CreateJoint() {
    Kit::D6JointDesc desc;
    // Comes first so that the motions, limits and drive set below have the last word.
    ReadRunningJoint(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = Kit::kMotionLocked;
    LimitAngular(desc);
    desc.twistLimit = ToKitTwist(m_LowTwistLimit, m_HighTwistLimit);
    desc.swing1Limit = ToKitAngle(m_Swing1Limit);
    desc.swing2Limit = ToKitAngle(m_Swing2Limit);
    const Kit::JointDriveDesc drive{m_DriveType, m_DriveSpring, m_DriveDamper, m_DriveMaximumForce};
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
    desc.flags = Kit::kD6SlerpDrive;
    desc.driveAngularVelocity = ToKit(m_DriveTargetAngularVelocity);
    FinishJoint(desc, 0);
    if (m_Joint == nullptr)
        return;
    const Quaternionf rotation = GetGameObject()->GetTransformComponent()->GetRotation();
    // A rotation of nearly zero length cannot be normalised, so it becomes the identity.
    m_DriveTargetRotation =
        Magnitude(rotation) < kShortRotation ? Quaternionf::identity : Normalize(rotation);
    const Quaternionf& frame = m_JointFrameRotation;
    // Expresses the inverse of the target in the joint's frame. An identity target leaves frame *
    // Conjugate(frame), which for a unit frame is the identity again.
    static_cast<Kit::D6Joint*>(m_Joint)->setDriveOrientation(
        ToKit(frame * Conjugate(m_DriveTargetRotation) * Conjugate(frame)));
}

void CharacterJoint::AdjustRunningDesc(Kit::JointDesc& desc) const {
    // The cast relies on the description being a D6 one, as it is in ApplySettings and
    // SetEnableCollision.
    LimitAngular(static_cast<Kit::D6JointDesc&>(desc));
}

void CharacterJoint::ApplySettings(uint32_t flags) {
    Kit::D6JointDesc desc;
    ApplyFramesTo(desc, flags, 0);
}

void CharacterJoint::SetEnableCollision(bool enable) {
    Kit::D6JointDesc desc;
    ApplyCollisionTo(desc, enable);
}

// Unlike the limits, a new axis is applied at once and does not wait for the next CreateJoint.
void CharacterJoint::SetSwingAxis(const Vector3f& axis) {
    m_SwingAxis = axis;
    ApplySettings(kFrameAxes);
}

// The shared joint fields are split around this class's own, so the head, the axis and limits, and
// the tail must keep this order. The drive settings are not stored.
template <class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    TransferHead(transfer);
    TransferPhysicsVector(transfer, m_SwingAxis, "m_SwingAxis", kMetaNone);
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit", kMetaNone);
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit", kMetaNone);
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit", kMetaNone);
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit", kMetaNone);
    TransferTail(transfer);
}

void CharacterJoint::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void CharacterJoint::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void CharacterJoint::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "CharacterJoint", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(CharacterJoint, CharacterJoint::kClassID, Joint::kClassID)

} // namespace Orvex
