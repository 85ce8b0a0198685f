// Runtime/Renderers/SceneCulling.h
#pragma once
#include "Runtime/Renderers/VisibleIndexLists.h"

namespace Orvex {

struct AABB;
struct OcclusionFrustum;
struct SceneNode;

// The per-node tests every culling pass ends with: layer mask, a live renderer, the LOD levels its
// group shows and the layer's cull distance.
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters);
// Keeps, in order, the indices whose node passes IsNodeVisible.
void FilterVisibleNodes(std::vector<int32_t>& indices, const SceneNode* nodes, const AABB* bounds,
                        const SceneCullingParameters& parameters);

// Fills the visible lists of the culling sets: boxes inside the planes in use whose nodes pass
// IsNodeVisible.
void CullRendererSetsFrustum(const SceneCullingParameters& parameters, VisibleIndexLists& visible);
// As CullRendererSetsFrustum, less what the occlusion query hides. A failing query turns occlusion
// off in the parameters and falls back to the frustum.
void CullSceneWithOcclusion(SceneCullingParameters& parameters, VisibleIndexLists& visible);
// A directional light's shadow casters that may fall on what the camera saw (the parameters'
// camera results): static casters in list 0, the others in their own lists.
void CullShadowCastersWithOcclusion(const SceneCullingParameters& parameters, VisibleIndexLists& casters);
// The query's view: the parameters' planes past the frustum's six become clipping planes.
void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionFrustum& frustum);

} // namespace Orvex
