/*
 * Manages the life of one Box2D joint for a component: loading, enabling and explicit rebuilds all
 * go through Recreate, which destroys the old joint and lets the derived kind make a new one. The
 * kind fills its definition and passes it to CreateBox2DJoint, which supplies the bodies, the back
 * pointer and the collision flag. Disabling keeps the state that derived kinds save, while a reset
 * or a final deactivation clears it.
 */
#include "Runtime/Physics2D/Joint2D.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

namespace Orvex {

namespace {

constexpr int32_t kSelfConnectionLine = 145;
// Deactivation modes that end the object for good, so kept state goes with it.
bool ClearsSavedState(int32_t deactivateMode) {
    return deactivateMode == 2 || deactivateMode == 3;
}

} // namespace

bool Joint2D::IsActiveInHierarchy() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void Joint2D::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // Other awake modes leave the joint to later calls such as AddToManager.
    if (awakeMode == 0)
        Recreate(false);
}

void Joint2D::Reset() {
    Behaviour::Reset();
    // The virtual call also reaches the derived kind's saved state, so a reset joint starts
    // afresh.
    DestroyJoint(true);
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::Deactivate(int32_t deactivateMode) {
    // The joint goes first, while the component is still in its active state.
    DestroyJoint(ClearsSavedState(deactivateMode));
    Behaviour::Deactivate(deactivateMode);
}

void Joint2D::AddToManager() {
    Recreate(false);
}

void Joint2D::RemoveFromManager() {
    DestroyJoint(false);
}

// Destroys even when nothing may be built afterwards, so an inactive or disabled component is left
// without a joint.
void Joint2D::Recreate(bool clearSavedState) {
    DestroyJoint(clearSavedState);
    if (IsActiveInHierarchy() && GetEnabled())
        CreateJoint();
}

// The flag is unnamed because the base saves nothing; an override must read what it needs from the
// joint before calling this.
void Joint2D::DestroyJoint(bool) {
    if (m_Joint == nullptr)
        return;
    // A Box2D world frees its joints when it is destroyed, so without a world only the pointer has
    // to be dropped.
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

Rigidbody2D* Joint2D::ResolveConnected() const {
    return PPtr<Rigidbody2D>::Resolve(m_ConnectedRigidBody.GetInstanceID());
}

bool Joint2D::CanCreate() const {
    if (!IsActiveInHierarchy())
        return false;
    const Rigidbody2D* connected = ResolveConnected();
    // No connected body is allowed, since the ground body then takes its place; a connected one
    // must have an active game object.
    return connected == nullptr || (connected->GetGameObject() != nullptr && connected->GetGameObject()->IsActive());
}

// Dereferences the game object unchecked, so callers must first know that it exists, as CanCreate
// and CreateBox2DJoint establish.
b2Body* Joint2D::GetOwnBody() const {
    auto* own = static_cast<Rigidbody2D*>(GetGameObject()->QueryComponentExactType(Rigidbody2D::kClassID));
    if (own == nullptr)
        return nullptr;
    // Asks for the body first, because the joint may be built before the rigidbody has made its
    // own.
    own->CreateBody();
    return own->GetBody();
}

b2Body* Joint2D::GetConnectedBody() const {
    Rigidbody2D* connected = ResolveConnected();
    if (connected == nullptr)
        return GetPhysics2DGroundBody();
    connected->CreateBody();
    return connected->GetBody();
}

// Expects the kind's own fields and anchors to be filled in already, and overwrites the shared
// ones. On refusal m_Joint stays null, as DestroyJoint left it.
void Joint2D::CreateBox2DJoint(b2JointDef& definition) {
    b2World* world = GetPhysics2DWorld();
    if (!IsActiveInHierarchy() || world == nullptr)
        return;
    b2Body* bodyA = GetOwnBody();
    b2Body* bodyB = GetConnectedBody();
    // A joint loaded onto an object without a body would hand the world a null body.
    const char* refusal = bodyA == nullptr   ? "Cannot create 2D joint on '%s' as it has no Rigidbody2D.\n"
                          : bodyA == bodyB ? "Cannot create 2D joint on '%s' as it connects to itself.\n"
                                           : nullptr;
    // A missing own body or a self-connection is reported; a missing second body ends the attempt
    // silently.
    if (refusal != nullptr || bodyB == nullptr) {
        if (refusal != nullptr)
            ReportLogMessage(Format(refusal, GetGameObject()->GetName()).c_str(), 0, __FILE__, kSelfConnectionLine,
                             kLogWarning, GetInstanceID(), 0);
        return;
    }
    // Lets code that holds only the Box2D joint find this component again.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    definition.bodyA = bodyA;
    definition.bodyB = bodyB;
    definition.collideConnected = m_CollideConnected;
    m_Joint = world->CreateJoint(&definition);
    // Sleeping bodies are not simulated, so both are woken for the new constraint to act at once.
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
}

// The body lives in this source file, so another transfer type needs its own explicit
// instantiation below.
template <class TransferFunction>
void Joint2D::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

// The kinds' passes reach the base fields through these instantiations.
template void Joint2D::Transfer(BinaryTransferWriter&);
template void Joint2D::Transfer(BinaryTransferReader&);
template void Joint2D::Transfer(TypeTreeTransfer&);

void Joint2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Joint2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Joint2D::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    // Only the object reference takes part in remapping; the collision flag holds no identifier.
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

void Joint2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Joint2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Joint2D, Joint2D::kClassID, Behaviour::kClassID)

} // namespace Orvex
