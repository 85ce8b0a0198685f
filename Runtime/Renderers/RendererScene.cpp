/*
 * Keeps the scene's renderers in three parallel arrays (nodes, bounds, visibility bits); a
 * renderer's handle is its index there, so a move has to be reported back to it. With occlusion
 * data, the front of the arrays is a static section where node i stands for static object i, with
 * placeholders that have no renderer filling gaps, and dynamic renderers follow. Joining appends;
 * leaving swaps the last node into the hole, or leaves a placeholder in the static section. While
 * the scene is locked, joins are refused and removals are queued.
 */
#include "Runtime/Renderers/RendererScene.h"

#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Platform/OcclusionKit/PortalStates.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/OcclusionPortalGate.h"
#include "Runtime/Renderers/SceneOcclusion.h"

#include <algorithm>
#include <utility>

namespace Orvex {

namespace {

// Has to equal Renderer::kClassID; otherwise the lookup of static renderers would fail and their
// objects would get placeholders.
constexpr int32_t kRendererClassID = 25;
constexpr int32_t kOcclusionPortalClassID = 41;

// The loaded object of the instance ID (never loading one) as a T, when its class derives from the
// given one; null otherwise.
template <class T>
T* FindLoadedObject(int32_t instanceID, int32_t classID) {
    Object* object = FindObjectInIDMapLocked(instanceID);
    if (object == nullptr || !Object::IsDerivedFrom(object->GetClassID(), classID))
        return nullptr;
    // BaseRenderer is a second base beside Component, so reaching it from an Object takes a
    // run-time cross cast that adjusts the pointer.
    return dynamic_cast<T*>(object);
}

} // namespace

RendererScene::~RendererScene() {
    ReleaseOcclusionData();
}

// Returns -1 under a lock, the same value that marks a renderer as out of the scene. The renderer
// is not told its handle here; JoinRendererScene stores it.
int32_t RendererScene::AddRenderer(BaseRenderer& renderer) {
    if (IsLocked())
        return -1;
    return AddRendererInternal(&renderer, renderer.GetLayer(), renderer.GetWorldAABB());
}

// Appending leaves existing handles valid. A null renderer makes a placeholder, which
// AssignStaticNodes uses for objects without a node.
int32_t RendererScene::AddRendererInternal(BaseRenderer* renderer, int32_t layer, const AABB& bounds) {
    const int32_t handle = GetRendererCount();
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return handle;
}

BaseRenderer* RendererScene::RemoveRenderer(int32_t handle) {
    if (handle < 0 || handle >= GetRendererCount()) {
        ReportLogMessage("Invalid SceneHandle", 0, "", 0, kLogError, 0, 0);
        return nullptr;
    }
    SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
    BaseRenderer* renderer = node.renderer;
    // Under a lock no node may move, so the node keeps its renderer pointer and is only flagged;
    // the flag also keeps a second call from queueing the handle twice.
    if (IsLocked()) {
        if (node.pendingRemoval == 0)
            m_PendingRemovals.push_back(handle);
        node.pendingRemoval = 1;
        return renderer;
    }
    // A static node's index is its occlusion object's index, so the slot has to stay. Clearing the
    // dirty flag makes UpdateDirtyBounds pass over an entry still queued, which would otherwise
    // call through the null renderer.
    if (handle < GetStaticNodeCount()) {
        node.renderer = nullptr;
        node.dirty = 0;
        node.pendingRemoval = 0;
        m_Visibility[static_cast<size_t>(handle)] = 0;
        return renderer;
    }
    SwapRemove(static_cast<size_t>(handle));
    return renderer;
}

void RendererScene::SwapRemove(size_t index) {
    const size_t last = m_Nodes.size() - 1;
    // A placeholder at the end is dropped without being moved, so the node at the given index
    // stays; ClearOcclusionData relies on this and looks at that index again.
    if (index != last && m_Nodes[last].renderer != nullptr) {
        m_Nodes[index] = m_Nodes[last];
        m_Bounds[index] = m_Bounds[last];
        m_Visibility[index] = m_Visibility[last];
        SceneNode& moved = m_Nodes[index];
        const int32_t handle = static_cast<int32_t>(index);
        // The old dirty entry is not removed. With five nodes, removing 1 moves dirty node 4
        // there: 1 is queued, and the leftover 4 is now past the end and gets skipped.
        if (moved.dirty != 0)
            m_DirtyList.push_back(handle);
        // A node awaiting removal keeps its entry, now under its new index; its renderer already
        // left and keeps handle -1.
        if (moved.pendingRemoval != 0)
            std::replace(m_PendingRemovals.begin(), m_PendingRemovals.end(), static_cast<int32_t>(last), handle);
        else
            moved.renderer->SetSceneHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

// Exchanges two nodes in all three arrays and tells their renderers the new handles. Placeholders
// have no renderer to tell, and one awaiting removal has already left.
void RendererScene::SwapNodes(size_t a, size_t b) {
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    for (const size_t index : {a, b}) {
        const SceneNode& node = m_Nodes[index];
        if (node.renderer != nullptr && node.pendingRemoval == 0)
            node.renderer->SetSceneHandle(static_cast<int32_t>(index));
    }
    const int32_t first = static_cast<int32_t>(a), second = static_cast<int32_t>(b);
    // Queued handles follow their nodes: after swapping 2 and 5, a queued 2 reads 5, a queued 5
    // reads 2, and others stay.
    for (std::vector<int32_t>* queue : {&m_PendingRemovals, &m_DirtyList})
        for (int32_t& handle : *queue)
            handle = handle == first ? second : handle == second ? first : handle;
}

// Run this unlocked: under a lock RemoveRenderer would only return, and the queue would then be
// dropped with its nodes still in place.
void RendererScene::ApplyPendingRemovals() {
    if (m_PendingRemovals.empty())
        return;
    // With ten nodes and 3 and 7 queued, 7 goes first and is filled by node 9, then 3 is filled by
    // node 8.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    // Highest first, so no swap moves a node still to be removed.
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
        RemoveRenderer(m_PendingRemovals[i]);
    std::vector<int32_t>().swap(m_PendingRemovals);
}

// Searches by pointer because a renderer that left during a lock already holds handle -1, while
// its node still names it.
bool RendererScene::IsPendingRemoval(const BaseRenderer* renderer) const {
    for (const int32_t handle : m_PendingRemovals)
        if (m_Nodes[static_cast<size_t>(handle)].renderer == renderer)
            return true;
    return false;
}

// The flag keeps a node from being queued again before its bounds are refreshed. The handle is not
// range checked, so it must belong to a node.
void RendererScene::MarkBoundsDirty(int32_t handle) {
    SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
    if (node.dirty != 0)
        return;
    node.dirty = 1;
    m_DirtyList.push_back(handle);
}

void RendererScene::UpdateDirtyBounds() {
    for (const int32_t handle : m_DirtyList) {
        if (handle >= GetRendererCount())
            continue;
        SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
        // Removals and moves can leave stale or repeated entries; the first refresh clears the
        // flag, so a repeat does nothing.
        if (node.dirty == 0 || node.pendingRemoval != 0)
            continue;
        m_Bounds[static_cast<size_t>(handle)] = node.renderer->GetWorldAABB();
        node.dirty = 0;
    }
    m_DirtyList.clear();
}

bool RendererScene::NotifyVisible(const VisibleIndexLists& visible) {
    // Dynamic indices count from the end of the static section: with 100 static nodes, dynamic
    // index 3 is node 103.
    const size_t dynamicStart = static_cast<size_t>(GetStaticNodeCount());
    for (const int32_t index : visible[kCullStaticRenderers])
        m_Visibility[static_cast<size_t>(index)] |= kSeenThisFrame;
    for (const int32_t index : visible[kCullDynamicRenderers])
        m_Visibility[dynamicStart + static_cast<size_t>(index)] |= kSeenThisFrame;
    // The callbacks may make renderers join or leave; the lock keeps the arrays from changing
    // under this loop.
    SetLocked(true);
    bool notified = false;
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        // The exact comparison picks nodes seen now but neither last frame nor already notified,
        // so a further call in the same frame does not notify them twice.
        if (m_Visibility[i] != kSeenThisFrame || m_Nodes[i].pendingRemoval != 0)
            continue;
        m_Visibility[i] |= kNotifiedVisible;
        m_Nodes[i].renderer->RendererBecameVisible();
        notified = true;
    }
    SetLocked(false);
    return notified;
}

// Belongs after the frame's NotifyVisible calls. A node holding only the last-frame bit has just
// gone out of view. The shift then turns this frame's bit into last frame's and drops the rest,
// including the notified bit.
void RendererScene::NotifyInvisible() {
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        uint8_t& seen = m_Visibility[i];
        if (seen == kSeenLastFrame && m_Nodes[i].pendingRemoval == 0 && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameInvisible();
        seen = static_cast<uint8_t>((seen & kSeenThisFrame) << 1);
    }
}

int32_t RendererScene::GetStaticNodeCount() const {
    return m_OcclusionData != nullptr ? m_OcclusionData->GetStaticObjectCount() : 0;
}

// The query lives inside a separately allocated block and was handed the portal states, so it is
// destroyed before either is freed. The occlusion data itself is only let go, not deleted.
void RendererScene::ReleaseOcclusionData() {
    m_OcclusionData = nullptr;
    if (m_OcclusionQuery != nullptr)
        m_OcclusionQuery->~OcclusionQuery();
    m_OcclusionQuery = nullptr;
    ORVEX_FREE(kMemPVS, m_OcclusionQueryBlock);
    m_OcclusionQueryBlock = nullptr;
    ORVEX_DELETE(m_PortalStates, kMemPVS);
    m_PortalStates = nullptr;
}

void RendererScene::ClearOcclusionData() {
    ReleaseOcclusionData();
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    // Without a static section a placeholder is a plain swap-remove, which may bring another
    // placeholder in: the same index is looked at again.
    for (size_t i = 0; i < m_Nodes.size();) {
        // For A, placeholder, B, placeholder: index 1 first drops the last placeholder, then takes
        // B, leaving A, B.
        if (m_Nodes[i].renderer == nullptr)
            SwapRemove(i);
        else
            ++i;
    }
}

// Drops the data at once but defers the rebuild, so several requests before RebuildIfNeeded cost
// one rebuild; until then all nodes count as dynamic.
void RendererScene::RequestRebuild() {
    ClearOcclusionData();
    m_NeedsRebuild = true;
}

void RendererScene::RebuildIfNeeded() {
    if (!m_NeedsRebuild)
        return;
    m_NeedsRebuild = false;
    Rebuild();
}

void RendererScene::Rebuild() {
    UpdateDirtyBounds();
    ClearOcclusionData();
    const SceneOcclusion& source = GetModuleInterface<SceneOcclusion>();
    const OcclusionTome* data = source.GetOcclusionData();
    if (data == nullptr)
        return;
    AssignStaticNodes(*data, source);
    ReorderStaticNodes();
    // Set only once node i is object i, because from here on GetStaticNodeCount reports a static
    // section. The two calls below read this pointer.
    m_OcclusionData = data;
    CreateOcclusionQuery();
    ConnectPortals(source);
}

// Every static object gets a node of its own: one whose user ID names no renderer in the table, or
// a renderer another object took already, gets a placeholder, so node i can be object i.
void RendererScene::AssignStaticNodes(const OcclusionTome& data, const SceneOcclusion& source) {
    const int32_t count = data.GetStaticObjectCount();
    for (int32_t object = 0; object < count; ++object) {
        int32_t handle = FindStaticRendererNode(source, data.GetObjectUserID(object));
        // Say object 0 names B at node 1, object 1 names nothing and object 2 names A at node 0:
        // object 1 gets a placeholder at node 2.
        if (handle == -1 || m_Nodes[static_cast<size_t>(handle)].occlusionIndex != -1)
            handle = AddRendererInternal(nullptr, 0, AABB::zero);
        m_Nodes[static_cast<size_t>(handle)].occlusionIndex = object;
    }
}

int32_t RendererScene::FindStaticRendererNode(const SceneOcclusion& source, uint32_t entry) const {
    if (entry >= source.GetRendererEntryCount())
        return -1;
    const BaseRenderer* renderer = FindLoadedObject<BaseRenderer>(source.GetRendererEntry(entry), kRendererClassID);
    // A renderer outside the scene has handle -1, and so has one awaiting removal; both end up as
    // placeholders.
    const int32_t handle = renderer != nullptr ? renderer->GetSceneHandle() : -1;
    return handle >= 0 && handle < GetRendererCount() ? handle : -1;
}

// Follows each node to the place of its object; every swap puts one node in its final place.
void RendererScene::ReorderStaticNodes() {
    // Each object has exactly one node, so the target index exists and the inner loop ends. From
    // A(2), B(0), placeholder(1), swapping 0 with 2 and then 0 with 1 gives B, placeholder, A.
    for (size_t place = 0; place < m_Nodes.size(); ++place) {
        for (int32_t object = m_Nodes[place].occlusionIndex; object != -1 && static_cast<size_t>(object) != place;
             object = m_Nodes[place].occlusionIndex)
            SwapNodes(place, static_cast<size_t>(object));
    }
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
}

// On failure both query and block end up null, and the scene goes on without a query or portal
// states.
void RendererScene::CreateOcclusionQuery() {
    m_OcclusionQueryBlock = ORVEX_MALLOC(kMemPVS, kOcclusionQueryBlockSize);
    if (m_OcclusionQueryBlock != nullptr)
        m_OcclusionQuery = m_OcclusionData->CreateQuery(m_OcclusionQueryBlock, kOcclusionQueryBlockSize);
    if (m_OcclusionQuery == nullptr) {
        ORVEX_FREE(kMemPVS, m_OcclusionQueryBlock);
        m_OcclusionQueryBlock = nullptr;
    }
}

// Gates whose entry names no loaded portal keep their closed bit.
void RendererScene::ConnectPortals(const SceneOcclusion& source) {
    const int32_t count = m_OcclusionData->GetPortalCount();
    if (m_OcclusionQuery == nullptr || count == 0 || source.GetPortalEntryCount() == 0)
        return;
    m_PortalStates = ORVEX_NEW(PortalStates, kMemPVS, m_OcclusionData->GetPortalStatesSize());
    if (m_PortalStates == nullptr)
        return;
    m_OcclusionQuery->SetPortalStates(m_PortalStates);
    for (int32_t portal = 0; portal < count; ++portal) {
        // Gate user IDs continue after the renderer entries; one below them wraps past every entry.
        const uint32_t entry = m_OcclusionData->GetPortalUserID(portal) - source.GetRendererEntryCount();
        // With 10 renderer entries, user ID 12 gives entry 2, while 7 wraps to 4294967293 and is
        // skipped.
        if (entry >= source.GetPortalEntryCount())
            continue;
        OcclusionPortalGate* gate =
            FindLoadedObject<OcclusionPortalGate>(source.GetPortalEntry(entry), kOcclusionPortalClassID);
        if (gate == nullptr)
            continue;
        // The states are newly made on each rebuild, so the gate learns its index here and its
        // current state is copied in.
        gate->SetPortalIndex(portal);
        m_PortalStates->SetPortalOpen(portal, gate->IsOpen());
    }
}

bool RendererScene::SetPortalOpen(int32_t portal, bool open) {
    // Gate states exist only with a query; a portal may still hold an index from data since dropped.
    if (m_OcclusionQuery == nullptr || m_PortalStates == nullptr)
        return false;
    // The data is present whenever the query is, as both are released together; an index kept from
    // larger, earlier data can still be too high.
    if (portal < 0 || portal >= m_OcclusionData->GetPortalCount()) {
        ReportLogMessage("Invalid portal index", 0, "", 0, kLogError, 0, 0);
        return false;
    }
    m_PortalStates->SetPortalOpen(portal, open);
    return true;
}

RendererScene& GetRendererScene() {
    // Created on first use and never deleted, so the scene remains usable by renderers that leave
    // during shutdown.
    static RendererScene* const scene = new RendererScene();
    return *scene;
}

void JoinRendererScene(BaseRenderer& renderer) {
    renderer.SetSceneHandle(GetRendererScene().AddRenderer(renderer));
}

void LeaveRendererScene(BaseRenderer& renderer) {
    // Makes a second leave harmless. Under a lock the handle is cleared right away, though the
    // node stays until the queued removals are applied.
    if (renderer.GetSceneHandle() == -1)
        return;
    GetRendererScene().RemoveRenderer(renderer.GetSceneHandle());
    renderer.SetSceneHandle(-1);
}

} // namespace Orvex
