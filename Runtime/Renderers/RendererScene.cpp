#include "Runtime/Renderers/RendererScene.h"

#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Renderers/BaseRenderer.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kFarPlane = 5;

bool IsInLayerDistance(const SceneCullingParameters& parameters, const AABB& bounds, int32_t layer) {
    const float distance = parameters.layerFarCullDistances[layer];
    switch (parameters.layerCull) {
    case SceneCullingParameters::kLayerCullPlanar: {
        Plane far = parameters.cullingPlanes[kFarPlane];
        far.m_Distance = distance;
        return IntersectAABBPlanes(bounds, &far, 1);
    }
    case SceneCullingParameters::kLayerCullSpherical:
        return distance == 0.0f || SqrDistancePointAABB(parameters.position, bounds) <= distance * distance;
    default:
        return true;
    }
}

} // namespace

int32_t RendererScene::AddRenderer(BaseRenderer& renderer, bool wantsWillRenderObject) {
    m_Nodes.push_back({&renderer, wantsWillRenderObject, false});
    m_Bounds.push_back(renderer.GetWorldAABB());
    return static_cast<int32_t>(m_Nodes.size()) - 1;
}

void RendererScene::RemoveRenderer(BaseRenderer& renderer) {
    const auto found = std::find_if(m_Nodes.begin(), m_Nodes.end(), [&renderer](const SceneNode& node) {
        return node.renderer == &renderer;
    });
    if (found == m_Nodes.end())
        return;
    if (AreCallbacksRunning()) {
        m_PendingRemovals.push_back(&renderer);
        found->renderer = nullptr;
        return;
    }
    Erase(static_cast<size_t>(found - m_Nodes.begin()));
}

bool RendererScene::IsPendingRemoval(const BaseRenderer* renderer) const {
    return std::find(m_PendingRemovals.begin(), m_PendingRemovals.end(), renderer) != m_PendingRemovals.end();
}

void RendererScene::Erase(size_t index) {
    m_Nodes[index] = m_Nodes.back();
    m_Bounds[index] = m_Bounds.back();
    m_Nodes.pop_back();
    m_Bounds.pop_back();
}

void RendererScene::SetCallbacksRunning(bool running) {
    m_CallbacksRunning += running ? 1 : -1;
    if (m_CallbacksRunning > 0)
        return;
    m_PendingRemovals.clear();
    for (size_t i = m_Nodes.size(); i-- > 0;)
        if (m_Nodes[i].renderer == nullptr)
            Erase(i);
}

void RendererScene::RecalculateDirtyBounds() {
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        BaseRenderer* renderer = m_Nodes[i].renderer;
        if (renderer != nullptr && renderer->IsTransformOrBoundsDirty())
            m_Bounds[i] = renderer->GetWorldAABB();
    }
}

void RendererScene::NotifyVisible(const VisibleIndexLists& visible) {
    for (const int32_t set : {kCullStaticRenderers, kCullDynamicRenderers}) {
        for (const int32_t index : visible[set]) {
            SceneNode& node = m_Nodes[static_cast<size_t>(index)];
            node.visibleThisFrame = true;
            if (node.renderer != nullptr && !node.renderer->IsVisibleInScene())
                node.renderer->RendererBecameVisible();
        }
    }
}

void RendererScene::NotifyInvisible() {
    for (SceneNode& node : m_Nodes) {
        if (node.renderer != nullptr && node.renderer->IsVisibleInScene() && !node.visibleThisFrame)
            node.renderer->RendererBecameInvisible();
        node.visibleThisFrame = false;
    }
}

RendererScene& GetRendererScene() {
    static RendererScene* const scene = new RendererScene();
    return *scene;
}

void CullRendererSetsFrustum(const SceneCullingParameters& parameters, VisibleIndexLists& visible) {
    for (int32_t set = 0; set < kCullingSetCount; ++set) {
        const CullingSet& source = parameters.cullingSets[set];
        visible[set].clear();
        visible[set].reserve(static_cast<size_t>(source.count));
        for (int32_t i = 0; i < source.count; ++i) {
            const BaseRenderer* renderer = source.nodes[i].renderer;
            if (renderer == nullptr)
                continue;
            const AABB& bounds = source.bounds[i];
            const int32_t layer = renderer->GetLayer();
            if ((parameters.cullingMask & (1u << layer)) == 0)
                continue;
            if (!IntersectAABBPlanes(bounds, parameters.cullingPlanes, parameters.cullingPlaneCount))
                continue;
            if (IsInLayerDistance(parameters, bounds, layer))
                visible[set].push_back(i);
        }
    }
}

} // namespace Orvex
