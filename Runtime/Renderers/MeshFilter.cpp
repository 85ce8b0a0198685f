/*
 * Stores one mesh reference and pushes it to the mesh renderer and the mesh particle emitter of
 * the same game object. Loading the filter or receiving the component-added message runs
 * AssignMeshToRenderer, which writes only where the receiver's reference differs, while
 * SetSharedMesh writes to whichever receivers exist. The emitter is reached through a module
 * interface, so this code handles it as a plain Component. An instantiated mesh replaces the
 * stored reference and is handed on the same way.
 */
#include "Runtime/Renderers/MeshFilter.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshInstance.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Renderers/MeshParticleEmitterServices.h"
#include "Runtime/Renderers/MeshRenderer.h"

namespace Orvex {

namespace {

constexpr uint32_t kMeshMetaFlags = 0x800;

void HandleDidAddComponent(Object* receiver, int32_t, const MessagePayload&) {
    // A renderer or emitter added after the filter gets its mesh through this message.
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}

// A skinned renderer derives from the mesh renderer but takes its mesh its own way.
MeshRenderer* FindMeshRenderer(const GameObject& gameObject) {
    return static_cast<MeshRenderer*>(gameObject.QueryComponentExactType(MeshRenderer::kClassID));
}

Component* FindMeshParticleEmitter(const GameObject& gameObject) {
    // Classes derived from the emitter class are accepted too, unlike in the renderer lookup,
    // which needs the exact type.
    return gameObject.QueryComponentDerivedFrom(MeshParticleEmitterServices::kEmitterClassID);
}

} // namespace

void MeshFilter::InitializeClass() {
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &HandleDidAddComponent, Component::kClassID);
}

void MeshFilter::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh) {
    // The reference is stored before the game object check, so a filter without a game object
    // keeps it and AssignMeshToRenderer can hand it over later.
    m_Mesh = mesh;
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (MeshRenderer* renderer = FindMeshRenderer(*gameObject))
        renderer->SetSharedMesh(mesh);
    if (Component* emitter = FindMeshParticleEmitter(*gameObject))
        GetModuleInterface<MeshParticleEmitterServices>().SetEmitterMesh(*emitter, mesh);
}

void MeshFilter::AssignMeshToRenderer() {
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    MeshRenderer* renderer = FindMeshRenderer(*gameObject);
    // Comparing instance IDs avoids setting the mesh again on a renderer that already refers to
    // it, since this method can run many times for one object.
    if (renderer != nullptr && renderer->GetSharedMesh().GetInstanceID() != m_Mesh.GetInstanceID())
        renderer->SetSharedMesh(m_Mesh);
    MeshParticleEmitterServices& emitters = GetModuleInterface<MeshParticleEmitterServices>();
    Component* emitter = FindMeshParticleEmitter(*gameObject);
    if (emitter != nullptr && emitters.GetEmitterMesh(*emitter).GetInstanceID() != m_Mesh.GetInstanceID())
        emitters.SetEmitterMesh(*emitter, m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh() {
    // The world always plays in the player, so the edit-mode warning never applies.
    Mesh* mesh = CreateMeshInstance(PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID()), *this, true);
    // A new copy becomes the filter's own mesh, so the next call starts from the copy. If the same
    // mesh comes back, or null, the receivers are left alone.
    if (mesh != nullptr && mesh->GetInstanceID() != m_Mesh.GetInstanceID())
        SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    return mesh;
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh) {
    // A null mesh becomes instance ID 0, and that null reference is also passed on to the renderer
    // and emitter.
    SetSharedMesh(PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0));
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshMetaFlags);
}

void MeshFilter::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void MeshFilter::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void MeshFilter::TransferRemap(RemapPPtrTransfer& transfer) {
    // The mesh is an object reference, so remapping has to go through the full Transfer.
    Transfer(transfer);
}

void MeshFilter::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "MeshFilter", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(MeshFilter, MeshFilter::kClassID, Component::kClassID, &MeshFilter::InitializeClass)

} // namespace Orvex
