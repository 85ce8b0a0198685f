/*
 * Pushes the Rigidbody on the same game object with four stored vectors, a force and a torque in
 * world axes and another pair in the body's own axes. The fixed-step behaviour manager drives it:
 * FixedUpdate runs while the node is registered, between AddToManager and RemoveFromManager.
 */
#include "Runtime/Dynamics/ConstantForce.h"

#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

void ConstantForce::Reset() {
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::FixedUpdate() {
    // Looked up anew at each step, so a body added or removed later is noticed. While there is
    // none, the error is logged at each step.
    auto* body = static_cast<Rigidbody*>(GetGameObject()->QueryComponentDerivedFrom(Rigidbody::kClassID));
    if (body == nullptr) {
        ReportLogMessage("ConstantForce requires a Rigidbody component, but non is present.", 0, "", 0,
                         kLogError, GetInstanceID(), 0);
        return;
    }
    // A force in this mode acts for one physics step, so a constant push means adding it again
    // each time.
    body->AddForce(m_Force, Kit::kForce);
    body->AddRelativeForce(m_RelativeForce, Kit::kForce);
    body->AddTorque(m_Torque, Kit::kForce);
    body->AddRelativeTorque(m_RelativeTorque, Kit::kForce);
}

void ConstantForce::AddToManager() {
    UpdateManagerState(true);
    if (BaseBehaviourManager* manager = GetFixedBehaviourManager())
        manager->AddBehaviour(m_FixedUpdateNode, 0);
}

void ConstantForce::RemoveFromManager() {
    UpdateManagerState(false);
    // Removal needs just the node, not the manager, so it also works when no manager can be
    // fetched any more.
    BaseBehaviourManager::RemoveBehaviour(m_FixedUpdateNode);
}

// The call order is the stored layout, shared by writing, reading and the type tree.
template <class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    TransferPhysicsVector(transfer, m_Force, "m_Force", kMetaNone);
    TransferPhysicsVector(transfer, m_RelativeForce, "m_RelativeForce", kMetaNone);
    TransferPhysicsVector(transfer, m_Torque, "m_Torque", kMetaNone);
    TransferPhysicsVector(transfer, m_RelativeTorque, "m_RelativeTorque", kMetaNone);
}

void ConstantForce::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ConstantForce::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void ConstantForce::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ConstantForce", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(ConstantForce, ConstantForce::kClassID, Behaviour::kClassID)

} // namespace Orvex
