// Runtime/Renderers/RendererScene.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/SceneCullingParameters.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Renderers/VisibleIndexLists.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class BaseRenderer;
class OcclusionQuery;
class OcclusionTome;
class PortalStates;
class SceneOcclusion;

// The flat table of renderers cameras cull: nodes with parallel world bounds and visibility bytes,
// addressed by a renderer's scene handle (its node index). While culling callbacks run the scene is
// locked: adds are refused and removals deferred, so node indices stay put under the walks. With the
// scene's occlusion data, the renderers the data knows come first, node i for its static object i
// (the static section), with the data's query and gate states; the other renderers follow. The
// intermediate renderers drawn by every camera of the frame are kept beside the table.
class RendererScene {
public:
    // Bytes of the block the occlusion query is built in.
    static constexpr size_t kOcclusionQueryBlockSize = 102400;

    RendererScene() = default;
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;
    ~RendererScene();

    // Visibility byte bits.
    static constexpr uint8_t kSeenThisFrame = 1;
    static constexpr uint8_t kSeenLastFrame = 2;
    static constexpr uint8_t kNotifiedVisible = 4;

    // The renderer's handle; -1 while locked.
    int32_t AddRenderer(BaseRenderer& renderer);
    int32_t AddRendererInternal(BaseRenderer* renderer, int32_t layer, const AABB& bounds);
    // The node's renderer; null with an "Invalid SceneHandle" error for a handle out of range. A
    // node of the static section stays, as an empty placeholder.
    BaseRenderer* RemoveRenderer(int32_t handle);
    void ApplyPendingRemovals();
    // Whether the renderer's removal waits for ApplyPendingRemovals.
    bool IsPendingRemoval(const BaseRenderer* renderer) const;
    // Whether any removal waits; while none does, no renderer needs IsPendingRemoval asked.
    bool HasPendingRemovals() const { return !m_PendingRemovals.empty(); }

    // Queues the node's bounds for UpdateDirtyBounds, once until they are recomputed.
    void MarkBoundsDirty(int32_t handle);
    void UpdateDirtyBounds();
    void SetBounds(int32_t handle, const AABB& bounds) { m_Bounds[static_cast<size_t>(handle)] = bounds; }
    SceneNode& GetNodeForUpdate(int32_t handle) { return m_Nodes[static_cast<size_t>(handle)]; }

    void SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }
    bool IsLocked() const { return m_LockCount != 0; }

    // Marks the listed nodes seen; those not seen last frame hear they became visible. True when
    // any heard, as their handlers may have moved something.
    bool NotifyVisible(const VisibleIndexLists& visible);
    // Nodes seen last frame and not this one hear they became invisible; this frame becomes last.
    void NotifyInvisible();

    // Forgets the occlusion data, its query and gate states, and the static section: every node's
    // occlusion index becomes -1 and placeholder nodes (null renderer) leave the table.
    void ClearOcclusionData();
    // Clears the occlusion data now and rebuilds the table before the next on-screen camera.
    void RequestRebuild();
    void RebuildIfNeeded();
    // Lays the static section out from the current scene's occlusion data, when it has any.
    void Rebuild();
    // Opens or closes a gate of the occlusion data for the query. False without a query or gate
    // states; an index outside the data's gates is reported ("Invalid portal index").
    bool SetPortalOpen(int32_t portal, bool open);

    // Deletes the intermediate renderers drawn for every camera; done once a frame after rendering.
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Truncate(0); }
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    const IntermediateRendererList& GetIntermediateRenderers() const { return m_IntermediateRenderers; }

    const OcclusionTome* GetOcclusionData() const { return m_OcclusionData; }
    OcclusionQuery* GetOcclusionQuery() const { return m_OcclusionQuery; }
    const PortalStates* GetPortalStates() const { return m_PortalStates; }

    const std::vector<SceneNode>& GetNodes() const { return m_Nodes; }
    const std::vector<AABB>& GetBounds() const { return m_Bounds; }
    const std::vector<uint8_t>& GetVisibility() const { return m_Visibility; }
    int32_t GetRendererCount() const { return static_cast<int32_t>(m_Nodes.size()); }
    // The occlusion data's static object count; 0 without data.
    int32_t GetStaticNodeCount() const;
    int32_t GetDynamicNodeCount() const { return GetRendererCount() - GetStaticNodeCount(); }
    // The first node and bounds after the static section.
    const SceneNode* GetDynamicNodes() const { return m_Nodes.data() + GetStaticNodeCount(); }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + GetStaticNodeCount(); }

private:
    void SwapRemove(size_t index);
    // Swaps two nodes with their bounds and visibility; each renderer, or queued entry of a node
    // awaiting removal, follows its node.
    void SwapNodes(size_t a, size_t b);
    void ReleaseOcclusionData();
    void AssignStaticNodes(const OcclusionTome& data, const SceneOcclusion& source);
    // The node of the renderer an entry of the data's object array names; -1 when none is in the table.
    int32_t FindStaticRendererNode(const SceneOcclusion& source, uint32_t entry) const;
    void ReorderStaticNodes();
    void CreateOcclusionQuery();
    void ConnectPortals(const SceneOcclusion& source);

    IntermediateRendererList m_IntermediateRenderers;
    std::vector<int32_t> m_PendingRemovals;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int32_t> m_DirtyList;
    // Built inside m_OcclusionQueryBlock.
    OcclusionQuery* m_OcclusionQuery = nullptr;
    void* m_OcclusionQueryBlock = nullptr;
    PortalStates* m_PortalStates = nullptr;
    const OcclusionTome* m_OcclusionData = nullptr;
    int32_t m_LockCount = 0;
    bool m_NeedsRebuild = false;
};

RendererScene& GetRendererScene();

// Adds the renderer and keeps its handle (stays -1 while the scene is locked).
void JoinRendererScene(BaseRenderer& renderer);
// Removes the renderer when it is in the scene; its handle becomes -1.
void LeaveRendererScene(BaseRenderer& renderer);

} // namespace Orvex
