// Runtime/NavMesh/OffMeshLink.cpp
#include "Runtime/NavMesh/OffMeshLink.h"

#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/NavMeshFieldFlags.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {

namespace {

// Keeps one off-mesh connection of the scene's navmesh in step with its component. A link with a
// baked handle and no automatic update only pushes its user id, cost and active flag into the
// settings. Any other link registers with the manager and owns a runtime link: Update decides
// whether it is stale, and Rebuild clears the old one before it creates the next. m_Dirty asks for
// a rebuild, m_RuntimeLink is 0 while no link is held, and m_ManagerIndex is negative while
// unregistered.
dtNavMesh* sceneNavMesh() {
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}

void positionOf(const Transform& transform, float* out) {
    const Vector3f p = transform.GetPosition();
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

} // namespace

OffMeshLink::~OffMeshLink() { ClearRuntimeLink(true); }

// Writing, reading and the type tree all run through this one body, so the order of the fields
// here is the stored layout.
template <class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(kVersion);
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", kNavFieldHidden);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
}

void OffMeshLink::TransferWrite(BinaryTransferWriter& transfer) { Transfer(transfer); }

void OffMeshLink::TransferRead(BinaryTransferReader& transfer) { Transfer(transfer); }

// Visits just the references, so a new PPtr member has to be added here as well as in Transfer.
void OffMeshLink::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
}

void OffMeshLink::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "OffMeshLink", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// A null end is stored as instance id 0. Only the ids change here; a runtime link that already
// exists is left as it is.
void OffMeshLink::SetEnds(const Transform* start, const Transform* end) {
    m_Start = PPtr<Transform>(start != nullptr ? start->GetInstanceID() : 0);
    m_End = PPtr<Transform>(end != nullptr ? end->GetInstanceID() : 0);
}

// Does nothing for a link that is already registered, so CreateRuntimeLink can call it on each
// rebuild.
void OffMeshLink::Register() {
    if (NavMeshManager* manager = GetNavMeshManager(); manager != nullptr && !IsRegistered())
        manager->RegisterOffMeshLink(this, &m_ManagerIndex);
}

void OffMeshLink::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // Without a baked handle there is nothing to reuse, and a baked connection cannot follow
    // moving ends. Both cases are marked dirty, so the next Update builds a runtime link.
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions) {
        m_Dirty = true;
        Register();
        return;
    }
    // Used as baked: the connection keeps the settings, and the link takes no part in the frames.
    ClearRuntimeLink(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    // Cost and active flag are sent only once the settings have accepted the user id for this
    // handle.
    if (settings != nullptr && settings->SetOffMeshUserId(m_DtPolyRef, uint32_t(GetInstanceID()))) {
        settings->SetOffMeshCostOverride(m_DtPolyRef, m_CostOverride);
        settings->SetOffMeshActive(m_DtPolyRef, m_Activated ? 1 : 0);
    }
}

void OffMeshLink::AddToManager() {
    if (m_DtPolyRef != 0) {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshActive(m_DtPolyRef, m_Activated ? 1 : 0);
        return;
    }
    Rebuild();
}

void OffMeshLink::RemoveFromManager() {
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshActive(m_DtPolyRef, m_Activated ? 1 : 0);
    ClearRuntimeLink(true);
}

// Drops the handle without removing anything from the mesh, unlike ClearRuntimeLink; the dirty
// flag makes the next Update build a new link.
void OffMeshLink::InvalidateRuntimeLink() {
    m_RuntimeLink = 0;
    m_Dirty = true;
}

void OffMeshLink::Update() {
    if (!m_Dirty) {
        if (!m_AutoUpdatePositions)
            return;
        // The result is kept in the member, so if Rebuild returns early for an inactive object the
        // request survives until a later Update.
        m_Dirty = EndsMoved();
        if (!m_Dirty)
            return;
    }
    Rebuild();
}

bool OffMeshLink::EndsMoved() const {
    const Transform* start = PPtr<Transform>::Resolve(m_Start.GetInstanceID());
    const Transform* end = PPtr<Transform>::Resolve(m_End.GetInstanceID());
    if (start == nullptr || end == nullptr)
        return false;
    // Both ends resolve but no link exists, so this counts as moved and an automatic link tries
    // again.
    if (m_RuntimeLink == 0)
        return true;
    const dtNavMesh* mesh = sceneNavMesh();
    if (mesh == nullptr)
        return false;
    const DynamicOffMeshLink* record = mesh->dynamicLinkFor(m_RuntimeLink);
    if (record == nullptr)
        return true;
    float startPos[3], endPos[3];
    positionOf(*start, startPos);
    positionOf(*end, endPos);
    // Squares are compared to spare a root. With a radius of 0.5 the limit is 0.25: an end 0.3
    // away gives 0.09 and stays, one 0.5 away gives 0.25 and rebuilds.
    const float reachSqr = record->radius * record->radius;
    return navDistSqr(startPos, record->start) >= reachSqr || navDistSqr(endPos, record->end) >= reachSqr;
}

void OffMeshLink::Rebuild() {
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // The baked connection is switched off first, so that it does not serve beside the runtime
    // link that replaces it.
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshActive(m_DtPolyRef, 0);
    // Must precede the creation, which refuses while m_RuntimeLink is set. Passing false keeps the
    // registration.
    ClearRuntimeLink(false);
    CreateRuntimeLink();
    m_Dirty = false;
}

void OffMeshLink::CreateRuntimeLink() {
    // Comes before the early returns, so a link that cannot be built yet is still registered.
    Register();
    const Transform* start = PPtr<Transform>::Resolve(m_Start.GetInstanceID());
    const Transform* end = PPtr<Transform>::Resolve(m_End.GetInstanceID());
    if (m_RuntimeLink != 0 || !m_Activated || start == nullptr || end == nullptr || m_NavMeshLayer == kNotWalkableLayer)
        return;
    dtNavMesh* mesh = sceneNavMesh();
    if (mesh == nullptr)
        return;
    float startPos[3], endPos[3];
    positionOf(*start, startPos);
    positionOf(*end, endPos);
    m_RuntimeLink = mesh->addDynamicLink(startPos, endPos, uint32_t(GetInstanceID()), m_BiDirectional ? 1 : 0,
                                         uint8_t(m_NavMeshLayer & 0xFF));
    // The settings need no null check here: the mesh above was obtained through them.
    if (m_RuntimeLink != 0)
        GetNavMeshSettings()->SetOffMeshCostOverride(m_RuntimeLink, m_CostOverride);
}

// Can be called repeatedly: a cleared link has handle 0 and an unregistered one a negative index,
// and both are skipped. The handle is zeroed even when the mesh is already gone.
void OffMeshLink::ClearRuntimeLink(bool unregister) {
    if (unregister && IsRegistered())
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(&m_ManagerIndex);
    if (m_RuntimeLink == 0)
        return;
    if (dtNavMesh* mesh = sceneNavMesh())
        mesh->removeDynamicLink(m_RuntimeLink);
    m_RuntimeLink = 0;
}

ORVEX_IMPLEMENT_CLASS(OffMeshLink, OffMeshLink::kClassID, Behaviour::kClassID)

} // namespace Orvex
