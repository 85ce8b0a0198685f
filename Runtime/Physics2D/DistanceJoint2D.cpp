/*
 * Turns a stored distance and a rope flag into a Box2D distance joint through the base class's
 * anchor and creation helpers. The values reach Box2D only when CreateJoint runs, so a changed
 * field takes effect at the next rebuild. One Transfer template serves writing, reading and the
 * type tree, which keeps the three layouts alike.
 */
#include "Runtime/Physics2D/DistanceJoint2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Physics2DClamp.h"

#include <box2d/b2_distance_joint.h>

namespace Orvex {

void DistanceJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    // The lower bound keeps the joint length above zero.
    m_Distance = ClampPhysics2D(m_Distance, 0.005f, kPhysics2DLargest);
}

void DistanceJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    b2DistanceJointDef definition;
    GetScaledAnchors(definition.localAnchorA, definition.localAnchorB);
    definition.length = m_Distance;
    // A rope holds at most the distance; else the distance is held rigidly.
    definition.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    // With a distance of 3 the allowed range is 0 to 3 for a rope and 3 to 3 otherwise.
    definition.maxLength = m_Distance;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    CreateBox2DJoint(definition);
}

template <class TransferFunction>
void DistanceJoint2D::Transfer(TransferFunction& transfer) {
    AnchoredJoint2D::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    // Pads after the one-byte flag so that whatever is transferred next starts aligned.
    transfer.Align();
}

void DistanceJoint2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void DistanceJoint2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void DistanceJoint2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "DistanceJoint2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(DistanceJoint2D, DistanceJoint2D::kClassID, AnchoredJoint2D::kClassID)

} // namespace Orvex
