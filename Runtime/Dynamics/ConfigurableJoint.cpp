/*
 * Carries the component's stored settings into the kit's six-degree-of-freedom joint descriptor
 * and leaves the shared work on bodies and frames to Joint. CreateJoint fills the whole
 * descriptor, while ApplySettings, SetSecondaryAxis and SetEnableCollision hand an empty one to a
 * Joint helper for a narrower change. Motions, limits, drives and targets reach the kit from here
 * through CreateJoint. OwnIndex, which depends on the swap flag, is passed along wherever frames
 * are placed. One Transfer template defines the stored form for writing, reading and the type
 * tree.
 */
#include "Runtime/Dynamics/ConfigurableJoint.h"

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/JointKitValues.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cfloat>

namespace Orvex {

void ConfigurableJoint::Reset() {
    Joint::Reset();
    SetMotions(Kit::kMotionFree, Kit::kMotionFree, Kit::kMotionFree, Kit::kMotionFree, Kit::kMotionFree,
               Kit::kMotionFree);
    // The empty braces build a default limit at the right end of the chain, which is then copied
    // leftwards through all five.
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = {};
    m_XDrive = m_YDrive = m_ZDrive = m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = JointDrive{};
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    // Kept in degrees; CreateJoint converts it to radians.
    m_ProjectionAngle = 5;
    m_RotationDriveMode = 0;
    // The target vectors and the secondary axis have no initialiser in the class, so their default
    // values are set here.
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_TargetRotation = Quaternionf::identity;
    m_SecondaryAxis = Vector3f(0, 1, 0);
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
}

void ConfigurableJoint::SetMotions(int32_t x, int32_t y, int32_t z, int32_t angularX, int32_t angularY,
                                   int32_t angularZ) {
    m_XMotion = x;
    m_YMotion = y;
    m_ZMotion = z;
    m_AngularXMotion = angularX;
    m_AngularYMotion = angularY;
    m_AngularZMotion = angularZ;
}

// The base computes the frame; this override adds what is particular to the kind, the secondary
// axis and whether the axes are fixed in the world. The results come back through the three
// references.
void ConfigurableJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const {
    CalculateFrameFrom(m_SecondaryAxis, m_ConfiguredInWorldSpace, anchor, axis, normal);
}

void ConfigurableJoint::CreateJoint() {
    Kit::D6JointDesc desc;
    // Has to come before the assignments below: they overwrite what was read from a running joint
    // with the stored settings. The frames are not assigned below, so those read back survive
    // until FinishJoint.
    ReadRunningJoint(desc);
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    // The kit names rotations by twist and swing: twist is the turn about the joint's X axis,
    // swing1 about Y and swing2 about Z. The limits below follow the same mapping.
    desc.twistMotion = m_AngularXMotion;
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    desc.linearLimit = ToKitDistance(m_LinearLimit);
    desc.swing1Limit = ToKitAngle(m_AngularYLimit);
    desc.swing2Limit = ToKitAngle(m_AngularZLimit);
    // Twist has separate low and high limits, so two stored limits merge into one pair; each swing
    // axis has a single limit.
    desc.twistLimit = ToKitTwist(m_LowAngularXLimit, m_HighAngularXLimit);
    desc.xDrive = ToKit(m_XDrive);
    desc.yDrive = ToKit(m_YDrive);
    desc.zDrive = ToKit(m_ZDrive);
    // One drive serves both swing axes, which is why Y and Z share a stored field.
    desc.swingDrive = ToKit(m_AngularYZDrive);
    desc.twistDrive = ToKit(m_AngularXDrive);
    desc.slerpDrive = ToKit(m_SlerpDrive);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    // The default of 5 degrees arrives as about 0.087 radians.
    desc.projectionAngle = Radians(m_ProjectionAngle);
    // Any mode other than 0 selects the slerp drive, which then turns the joint in place of the
    // swing and twist drives. All three are filled in regardless, so the flag alone decides. The
    // plain assignment also replaces any flags read from a running joint.
    desc.flags = m_RotationDriveMode != 0 ? uint32_t(Kit::kD6SlerpDrive) : 0u;
    desc.drivePosition = ToKit(m_TargetPosition);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    // Frames read back from a running joint already sit with their actors; only freshly computed
    // ones are placed by the swap, so a second creation leaves them where they are. A joint found
    // broken carries no running values, so its actors differ and it is made anew.
    FinishJoint(desc, OwnIndex());
}

// The descriptor must be of the joint's own kind, so an empty one is made here for the base helper
// to work with. None of the stored motions, limits or drives are copied into it; a change to those
// needs CreateJoint.
void ConfigurableJoint::ApplySettings(uint32_t flags) {
    Kit::D6JointDesc desc;
    ApplyFramesTo(desc, flags, OwnIndex());
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis) {
    // Stored first, because CalculateGlobalFrame takes the axis from this field.
    m_SecondaryAxis = axis;
    Kit::D6JointDesc desc;
    ApplyFramesTo(desc, kFrameAxes, OwnIndex());
}

void ConfigurableJoint::SetEnableCollision(bool enable) {
    Kit::D6JointDesc desc;
    ApplyCollisionTo(desc, enable);
}

// The order of these calls is the order of the stored data, and it differs from the order of the
// members in the class. Moving, adding or removing a call changes the layout for reading and
// writing alike, so data stored before would no longer line up.
template <class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer) {
    // Goes straight to Component; the fields shared by joints come from TransferHead and
    // TransferTail, which bracket the kind's own.
    Component::Transfer(transfer);
    TransferHead(transfer);
    TransferPhysicsVector(transfer, m_SecondaryAxis, "m_SecondaryAxis", kMetaNone);
    transfer.Transfer(m_XMotion, "m_XMotion", kMetaNone);
    transfer.Transfer(m_YMotion, "m_YMotion", kMetaNone);
    transfer.Transfer(m_ZMotion, "m_ZMotion", kMetaNone);
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion", kMetaNone);
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion", kMetaNone);
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion", kMetaNone);
    transfer.Transfer(m_LinearLimit, "m_LinearLimit", kMetaNone);
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit", kMetaNone);
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit", kMetaNone);
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit", kMetaNone);
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit", kMetaNone);
    TransferPhysicsVector(transfer, m_TargetPosition, "m_TargetPosition", kMetaNone);
    TransferPhysicsVector(transfer, m_TargetVelocity, "m_TargetVelocity", kMetaNone);
    transfer.Transfer(m_XDrive, "m_XDrive", kMetaNone);
    transfer.Transfer(m_YDrive, "m_YDrive", kMetaNone);
    transfer.Transfer(m_ZDrive, "m_ZDrive", kMetaNone);
    transfer.Transfer(m_TargetRotation, "m_TargetRotation", kMetaNone);
    TransferPhysicsVector(transfer, m_TargetAngularVelocity, "m_TargetAngularVelocity", kMetaNone);
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode", kMetaNone);
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive", kMetaNone);
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive", kMetaNone);
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive", kMetaNone);
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode", kMetaNone);
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance", kMetaNone);
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle", kMetaNone);
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace", kMetaNone);
    transfer.Transfer(m_SwapBodies, "m_SwapBodies", kMetaNone);
    // Two bools in a row can leave the stream off its alignment, so it is padded before the tail's
    // fields follow.
    transfer.Align();
    TransferTail(transfer);
}

void ConfigurableJoint::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ConfigurableJoint::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void ConfigurableJoint::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The type tree needs a root node around the fields, so BeginField and EndField must stay
    // paired about the Transfer call.
    transfer.BeginField("Base", "ConfigurableJoint", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(ConfigurableJoint, ConfigurableJoint::kClassID, Joint::kClassID)

} // namespace Orvex
