/*
 * Builds a six-degree joint with all its motions locked and leaves frames, actors and break limits
 * to the Joint base. Each method makes the same descriptor type, because the running joint's
 * settings are read into it and loaded back.
 */
#include "Runtime/Dynamics/FixedJoint.h"

#include "Platform/PhysicsKit/KitJointDescriptors.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

void FixedJoint::CreateJoint() {
    Kit::D6JointDesc desc;
    desc.xMotion = desc.yMotion = desc.zMotion = Kit::kMotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = Kit::kMotionLocked;
    // Comes before FinishJoint, which compares the actors read here with the present ones to
    // decide whether the joint can be kept.
    ReadRunningJoint(desc);
    FinishJoint(desc, 0);
}

void FixedJoint::ApplySettings(uint32_t flags) {
    Kit::D6JointDesc desc;
    ApplyFramesTo(desc, flags, 0);
}

void FixedJoint::SetEnableCollision(bool enable) {
    Kit::D6JointDesc desc;
    ApplyCollisionTo(desc, enable);
}

template <class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    // TransferHead is not used, since it would also store the anchors and the axis.
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 0x800);
    TransferTail(transfer);
}

void FixedJoint::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void FixedJoint::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void FixedJoint::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "FixedJoint", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(FixedJoint, FixedJoint::kClassID, Joint::kClassID)

} // namespace Orvex
