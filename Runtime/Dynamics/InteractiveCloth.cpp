/*
 * Creates the kit cloth from a mesh and the stored settings, and keeps the two in step afterwards.
 * The setters check a value, store it and pass it to the running cloth; a change of density, or of
 * whether it can tear, rebuilds the cloth through CreateKitCloth. Tearing is noticed by comparing
 * vertex counts in FixedUpdate and UpdateRenderBuffers, and from then on m_Torn holds pressure off
 * until the next rebuild.
 */
#include "Runtime/Dynamics/InteractiveCloth.h"

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

namespace {

// The checks of the free cloth's settings; a value that is not a number is refused too.
float AtLeastZero(float value) {
    // Written as a negation because comparisons with NaN are false, so NaN also enters this branch
    // and becomes 0.
    if (!(value >= 0)) {
        ReportLogMessage("value must be greater than or equal to 0", 0, "", 0, kLogError, 0, 0);
        return 0;
    }
    return value;
}

float UnitRange(float value) {
    // Run first, so NaN and negative values are already 0 when the upper bound is tested.
    value = AtLeastZero(value);
    if (value > 1) {
        ReportLogMessage("value must be smaller than or equal to 1", 0, "", 0, kLogError, 0, 0);
        return 1;
    }
    return value;
}

} // namespace

template <class TransferFunction>
void ClothAttachment::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Collider, "m_Collider");
    transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
    transfer.Transfer(m_Tearable, "m_Tearable");
}

InteractiveCloth::~InteractiveCloth() {
    ReleaseKitCloth();
}

// Sets the fields alone; a running cloth keeps its values until the setters run or it is rebuilt.
void InteractiveCloth::Reset() {
    Cloth::Reset();
    m_Friction = 0.5f;
    m_Density = 1;
    m_Pressure = 0;
    m_CollisionResponse = 0;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0;
}

void InteractiveCloth::SetFriction(float value) {
    value = UnitRange(value);
    StoreValue(m_Friction, value);
    if (m_KitCloth != nullptr)
        m_KitCloth->setFriction(value);
}

void InteractiveCloth::SetDensity(float value) {
    if (!(value > 0)) {
        ReportLogMessage("value must be greater than 0", 0, "", 0, kLogError, 0, 0);
        value = 0;
    }
    StoreValue(m_Density, value);
    // Density goes to the kit only through the descriptor, so a value that differs from the
    // running cloth's means building it anew.
    if (m_KitCloth != nullptr && m_KitCloth->getDensity() != m_Density)
        CreateKitCloth();
}

void InteractiveCloth::SetPressure(float value) {
    value = AtLeastZero(value);
    StoreValue(m_Pressure, value);
    // The value is stored even for a torn cloth, but neither it nor the flag is switched on there.
    // A rebuild clears m_Torn and then uses it.
    const bool on = value > 0 && !m_Torn;
    if (m_KitCloth != nullptr && on)
        m_KitCloth->setPressure(value);
    SetKitFlag(Kit::kClothPressure, on);
}

void InteractiveCloth::SetCollisionResponse(float value) {
    value = AtLeastZero(value);
    StoreValue(m_CollisionResponse, value);
    // At 0 the coefficient is left alone, since clearing the flag below is what turns the response
    // off.
    if (m_KitCloth != nullptr && value > 0)
        m_KitCloth->setCollisionResponseCoefficient(value);
    SetKitFlag(Kit::kClothCollisionTwoWay, value > 0);
}

void InteractiveCloth::SetTearFactor(float value) {
    value = AtLeastZero(value);
    StoreValue(m_TearFactor, value);
    if (m_KitCloth == nullptr)
        return;
    // Whether the cloth can tear is settled at creation, where the mesh buffers are also sized for
    // it, so crossing 0 either way rebuilds. Going from 0.5 to 0.8 only updates the factor.
    if (((m_KitCloth->getFlags() & Kit::kClothTearable) != 0) != (m_TearFactor > 0))
        CreateKitCloth();
    else if (m_TearFactor > 0)
        m_KitCloth->setTearFactor(m_TearFactor + 1);
}

void InteractiveCloth::SetAttachmentTearFactor(float value) {
    value = AtLeastZero(value);
    StoreValue(m_AttachmentTearFactor, value);
    if (m_KitCloth != nullptr && m_AttachmentTearFactor > 0)
        m_KitCloth->setAttachmentTearFactor(m_AttachmentTearFactor + 1);
}

void InteractiveCloth::SetAttachmentResponse(float value) {
    value = UnitRange(value);
    StoreValue(m_AttachmentResponse, value);
    if (m_KitCloth != nullptr)
        m_KitCloth->setAttachmentResponseCoefficient(value);
}

// Acts on the running cloth alone and adds nothing to m_AttachedColliders, so an attachment made
// by a direct call is not repeated after a rebuild.
void InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWay) {
    if (collider == nullptr || m_KitCloth == nullptr)
        return;
    // The shape may not exist yet while objects are loading, so it is requested before it is
    // looked up.
    collider->CreateIfActive();
    if (collider->GetShape() == nullptr)
        return;
    m_KitCloth->attachToShape(*collider->GetShape(), (twoWay ? Kit::kClothAttachmentTwoWay : 0u) |
                                                         (tearable ? Kit::kClothAttachmentTearable : 0u));
    m_WakeUpPending = true;
}

void InteractiveCloth::CreateKitCloth() {
    // Released first, so each early return below leaves the component without a cloth rather than
    // with an outdated one.
    ReleaseKitCloth();
    // Remembered before the mesh is resolved, so that OnLoaded can tell whether a different mesh
    // has been assigned.
    m_CachedMeshID = m_Mesh.GetInstanceID();
    if (PPtr<Mesh>::Resolve(m_CachedMeshID) == nullptr)
        return;
    m_Torn = false;
    // A cloth that can tear gains vertices, so its buffers are prepared with a factor of 2 instead
    // of 1.
    if (!PrepareMeshBuffers(true, false, m_TearFactor > 0 ? 2 : 1))
        return;
    Kit::ClothDesc desc;
    FillClothDescription(desc, true);
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    if (m_TearFactor > 0)
        desc.tearFactor = m_TearFactor + 1;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0)
        desc.flags |= Kit::kClothPressure;
    if (m_CollisionResponse > 0)
        desc.flags |= Kit::kClothCollisionTwoWay;
    if (m_TearFactor > 0)
        desc.flags |= Kit::kClothTearable;
    m_KitScene = GetDynamicsScene();
    m_KitCloth = m_KitScene != nullptr ? m_KitScene->createCloth(desc) : nullptr;
    // No cloth took over the cloth mesh named in the descriptor, so it is released here.
    if (m_KitCloth == nullptr) {
        if (Kit::Sdk* sdk = GetPhysicsSDK())
            sdk->releaseClothMesh(desc.clothMesh);
        return;
    }
    // Has to follow the creation, because AttachToCollider does nothing without a cloth. Colliders
    // that no longer resolve come out null and are skipped.
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(PPtr<Collider>::Resolve(attachment.m_Collider.GetInstanceID()), attachment.m_Tearable,
                         attachment.m_TwoWayInteraction);
}

// Once the kit reports more vertices than the cloth had, it has torn, and pressure stays off.
void InteractiveCloth::CheckTearing() {
    if (m_KitCloth == nullptr || m_KitVertexCount <= m_SimVertexCount)
        return;
    m_Torn = true;
    // Only the kit's flag is cleared; m_Pressure keeps its value for a later rebuild.
    SetKitFlag(Kit::kClothPressure, false);
}

void InteractiveCloth::FixedUpdate() {
    Cloth::FixedUpdate();
    CheckTearing();
}

void InteractiveCloth::UpdateRenderBuffers() {
    // Checked before the base call here, so a tear is already known when the buffers are updated.
    CheckTearing();
    Cloth::UpdateRenderBuffers();
}

// A paused cloth neither moves nor collides.
void InteractiveCloth::Pause() {
    Cloth::Pause();
    SetKitFlag(Kit::kClothStatic | Kit::kClothDisableCollision, true);
}

void InteractiveCloth::Resume() {
    Cloth::Resume();
    SetKitFlag(Kit::kClothStatic | Kit::kClothDisableCollision, false);
}

// Loading writes the fields directly, past the setters, so for a running cloth each setting is
// sent through its setter again to be checked and applied.
void InteractiveCloth::OnLoaded(int32_t awakeMode) {
    if (m_KitCloth != nullptr) {
        if (m_Mesh.GetInstanceID() != m_CachedMeshID)
            CreateKitCloth();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        // Tear factor and density come last because they may rebuild the cloth, which then reads
        // the other settings already checked.
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Cloth::OnLoaded(awakeMode);
}

// Fixes the stored order for writing, reading and the type tree alike, so a field added or moved
// here changes all three.
template <class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer) {
    Cloth::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

void InteractiveCloth::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void InteractiveCloth::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void InteractiveCloth::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "InteractiveCloth", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(InteractiveCloth, InteractiveCloth::kClassID, Cloth::kClassID)

} // namespace Orvex
