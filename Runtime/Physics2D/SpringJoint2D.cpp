#include "Runtime/Physics2D/SpringJoint2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Physics2DClamp.h"

#include <box2d/b2_distance_joint.h>

#include <cfloat>

namespace Orvex {

void SpringJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Distance = ClampPhysics2D(m_Distance, 0.005f, kPhysics2DLargest);
    m_DampingRatio = ClampPhysics2D(m_DampingRatio, 0.0f, 1.0f);
    m_Frequency = ClampPhysics2D(m_Frequency, 0.0f, kPhysics2DLargest);
}

void SpringJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    b2DistanceJointDef definition;
    GetScaledAnchors(definition.localAnchorA, definition.localAnchorB);
    definition.length = m_Distance;
    if (m_Frequency > 0.0f) {
        definition.minLength = 0.0f;
        definition.maxLength = FLT_MAX;
        b2Body* bodyA = GetOwnBody();
        b2Body* bodyB = GetConnectedBody();
        if (bodyA != nullptr && bodyB != nullptr)
            b2LinearStiffness(definition.stiffness, definition.damping, m_Frequency, m_DampingRatio, bodyA, bodyB);
    } else {
        // Without a frequency the spring is a rigid distance.
        definition.minLength = definition.maxLength = m_Distance;
    }
    CreateBox2DJoint(definition);
}

template <class TransferFunction>
void SpringJoint2D::Transfer(TransferFunction& transfer) {
    AnchoredJoint2D::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

void SpringJoint2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SpringJoint2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void SpringJoint2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SpringJoint2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SpringJoint2D, SpringJoint2D::kClassID, AnchoredJoint2D::kClassID)

} // namespace Orvex
