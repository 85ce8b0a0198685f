// Runtime/Renderers/RendererScene.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/SceneCullingParameters.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BaseRenderer;

// One renderer in the scene's table.
struct SceneNode {
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    // Used only while the static section is rebuilt; -1 otherwise.
    int32_t occlusionIndex = -1;
    uint32_t lodGroupIndex = 0;
    // 0: the renderer is in no LOD group.
    uint32_t lodMask = 0;
    // The renderer's game object handles "OnWillRenderObject".
    uint8_t willRender = 0;
    // Queued in the dirty list.
    uint8_t dirty = 0;
    // Removal deferred while the scene was locked: culling and the walks leave the node alone, as
    // its renderer may already be gone.
    uint8_t pendingRemoval = 0;
};

// Per culling set, the indices of the nodes a camera sees.
using VisibleIndexLists = std::vector<int32_t>[kCullingSetCount];

// The flat table of renderers cameras cull: nodes with parallel world bounds and visibility bytes,
// addressed by a renderer's scene handle (its node index). While culling callbacks run the scene is
// locked: adds are refused and removals deferred, so node indices stay put under the walks.
class RendererScene {
public:
    // Visibility byte bits.
    static constexpr uint8_t kSeenThisFrame = 1;
    static constexpr uint8_t kSeenLastFrame = 2;
    static constexpr uint8_t kNotifiedVisible = 4;

    // The renderer's handle; -1 while locked.
    int32_t AddRenderer(BaseRenderer& renderer);
    int32_t AddRendererInternal(BaseRenderer* renderer, int32_t layer, const AABB& bounds);
    // The node's renderer; null with an "Invalid SceneHandle" error for a handle out of range.
    BaseRenderer* RemoveRenderer(int32_t handle);
    void ApplyPendingRemovals();
    // Whether the renderer's removal waits for ApplyPendingRemovals.
    bool IsPendingRemoval(const BaseRenderer* renderer) const;

    // Queues the node's bounds for UpdateDirtyBounds, once until they are recomputed.
    void MarkBoundsDirty(int32_t handle);
    void UpdateDirtyBounds();
    void SetBounds(int32_t handle, const AABB& bounds) { m_Bounds[static_cast<size_t>(handle)] = bounds; }
    SceneNode& GetNodeForUpdate(int32_t handle) { return m_Nodes[static_cast<size_t>(handle)]; }

    void SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }
    bool IsLocked() const { return m_LockCount != 0; }

    // Marks the listed nodes seen; those not seen last frame hear they became visible.
    void NotifyVisible(const VisibleIndexLists& visible);
    // Nodes seen last frame and not this one hear they became invisible; this frame becomes last.
    void NotifyInvisible();

    // Forgets the static section: every node's occlusion index becomes -1 and placeholder nodes
    // (null renderer) leave the table.
    void ClearOcclusionData();
    // Clears the occlusion data now and rebuilds the table before the next on-screen camera.
    void RequestRebuild();
    void RebuildIfNeeded();
    void Rebuild();

    const std::vector<SceneNode>& GetNodes() const { return m_Nodes; }
    const std::vector<AABB>& GetBounds() const { return m_Bounds; }
    const std::vector<uint8_t>& GetVisibility() const { return m_Visibility; }
    int32_t GetRendererCount() const { return static_cast<int32_t>(m_Nodes.size()); }
    // Occlusion data would fill a static prefix of the table; none is loaded yet.
    int32_t GetStaticNodeCount() const { return 0; }
    int32_t GetDynamicNodeCount() const { return GetRendererCount() - GetStaticNodeCount(); }
    // The first node and bounds after the static section.
    const SceneNode* GetDynamicNodes() const { return m_Nodes.data() + GetStaticNodeCount(); }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + GetStaticNodeCount(); }

private:
    void SwapRemove(size_t index);

    std::vector<int32_t> m_PendingRemovals;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int32_t> m_DirtyList;
    int32_t m_LockCount = 0;
    bool m_NeedsRebuild = false;
};

RendererScene& GetRendererScene();

// Adds the renderer and keeps its handle (stays -1 while the scene is locked).
void JoinRendererScene(BaseRenderer& renderer);
// Removes the renderer when it is in the scene; its handle becomes -1.
void LeaveRendererScene(BaseRenderer& renderer);

// Fills the visible index lists of the culling sets from the parameters' planes, layer mask and
// layer distances.
void CullRendererSetsFrustum(const SceneCullingParameters& parameters, VisibleIndexLists& visible);

} // namespace Orvex
