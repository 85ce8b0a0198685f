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
    // Null once the renderer left during callbacks.
    BaseRenderer* renderer = nullptr;
    // The renderer's component wants "OnWillRenderObject" when a camera sees it.
    bool wantsWillRenderObject = false;
    bool visibleThisFrame = false;
};

// Per culling set, the indices of the nodes a camera sees.
using VisibleIndexLists = std::vector<int32_t>[kCullingSetCount];

// The scene's renderers in parallel node and bounds tables, the frustum culling over them and the
// visibility notices. While script callbacks run (the callbacks counter is raised) a renderer that
// leaves only empties its node: the slot stays until the callbacks are done, nothing reaches the
// gone renderer through the scene, and culling can tell that a renderer it listed has gone.
class RendererScene {
public:
    // The renderer's handle, its index until a removal moves the last node into its place.
    int32_t AddRenderer(BaseRenderer& renderer, bool wantsWillRenderObject);
    void RemoveRenderer(BaseRenderer& renderer);
    // Whether the renderer left while callbacks ran; cleared when they are done.
    bool IsPendingRemoval(const BaseRenderer* renderer) const;

    const std::vector<SceneNode>& GetNodes() const { return m_Nodes; }
    const std::vector<AABB>& GetBounds() const { return m_Bounds; }
    int32_t GetRendererCount() const { return static_cast<int32_t>(m_Nodes.size()); }
    // Occlusion data would manage a static prefix of the table; there is none here.
    int32_t GetStaticRendererCount() const { return 0; }

    // Brings the bounds of renderers whose transform or bounds changed up to date.
    void RecalculateDirtyBounds();
    // Marks the nodes seen this frame; renderers that were not visible hear they became so.
    void NotifyVisible(const VisibleIndexLists& visible);
    // Renderers visible before and seen by no camera this frame hear they became invisible.
    void NotifyInvisible();

    void SetCallbacksRunning(bool running);
    bool AreCallbacksRunning() const { return m_CallbacksRunning > 0; }

private:
    void Erase(size_t index);

    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<BaseRenderer*> m_PendingRemovals;
    int32_t m_CallbacksRunning = 0;
};

RendererScene& GetRendererScene();

// Fills the visible index lists of the culling sets from the parameters' planes, layer mask and
// layer distances.
void CullRendererSetsFrustum(const SceneCullingParameters& parameters, VisibleIndexLists& visible);

} // namespace Orvex
