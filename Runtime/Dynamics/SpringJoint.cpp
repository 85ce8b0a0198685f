/*
 * Turns the stored spring, damper and distances into a kit distance joint. CreateJoint fills a
 * descriptor and passes it to FinishJoint, while ApplySettings and SetEnableCollision lend the
 * shared Joint helpers a fresh descriptor of the right type. SetDistances only stores, so its
 * values wait for the next CreateJoint.
 */
#include "Runtime/Dynamics/SpringJoint.h"

#include "Platform/PhysicsKit/KitJointDescriptors.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr uint32_t kSpringMetaFlags = 0x800;

} // namespace

// These defaults differ from the zeros the fields are constructed with.
void SpringJoint::Reset() {
    Joint::Reset();
    m_MinDistance = 0;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::SetDistances(float minDistance, float maxDistance) {
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
}

void SpringJoint::CreateJoint() {
    Kit::DistanceJointDesc desc;
    // Called before the settings are written, so they win over anything it puts into the
    // descriptor.
    ReadRunningJoint(desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    // Sorted on the way to the kit: a stored minimum of 3 and maximum of 1 become the range 1 to
    // 3, and the fields stay as they were.
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    desc.flags |= Kit::kDistanceMaxEnabled | Kit::kDistanceMinEnabled | Kit::kDistanceSpringEnabled;
    FinishJoint(desc, 0);
}

void SpringJoint::ApplySettings(uint32_t flags) {
    Kit::DistanceJointDesc desc;
    ApplyFramesTo(desc, flags, 0);
}

void SpringJoint::SetEnableCollision(bool enable) {
    Kit::DistanceJointDesc desc;
    ApplyCollisionTo(desc, enable);
}

template <class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer) {
    // The joint's fields are listed here one by one because the spring's own sit between them and
    // the tail; this order is the stored layout.
    Component::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kSpringMetaFlags);
    TransferPhysicsVector(transfer, m_Anchor, "m_Anchor", kSpringMetaFlags);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", kSpringMetaFlags);
    // Pads after the single bool so that the following vector starts aligned.
    transfer.Align();
    TransferPhysicsVector(transfer, m_ConnectedAnchor, "m_ConnectedAnchor", kSpringMetaFlags);
    transfer.Transfer(m_Spring, "m_Spring", kSpringMetaFlags);
    transfer.Transfer(m_Damper, "m_Damper", kSpringMetaFlags);
    transfer.Transfer(m_MinDistance, "m_MinDistance", kSpringMetaFlags);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", kSpringMetaFlags);
    TransferTail(transfer);
}

void SpringJoint::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SpringJoint::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void SpringJoint::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SpringJoint", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SpringJoint, SpringJoint::kClassID, Joint::kClassID)

} // namespace Orvex
