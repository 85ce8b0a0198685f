// Runtime/Camera/CullResults.h
#pragma once
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SceneCullingParameters.h"
#include "Runtime/Renderers/SceneNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Shader;

// What one camera's culling found for one frame: the visible renderers, the lights that reach the
// view and the lights of each visible object. Made by the caller (the render manager keeps one
// from frame to frame), started anew and filled by a cull, read by the camera's render and the loops.
struct CullResults {
    VisibleIndexLists visibleIndices;
    // Per LOD group index, what the scene culling parameters point at.
    std::vector<uint8_t> lodMasks;
    std::vector<float> lodFades;
    std::vector<VisibleNode> visibleNodes;
    // The terrains' near tree renderers this camera culls, behind the terrain culling set.
    std::vector<SceneNode> terrainNodes;
    std::vector<AABB> terrainBounds;
    ActiveLights activeLights;
    // Visible node i's lights are objectLightIndices[objectLightOffsets[i] .. objectLightOffsets[i + 1]).
    std::vector<int32_t> objectLightIndices;
    std::vector<int32_t> objectLightOffsets;
    std::vector<int32_t> shadowedLightIndices;
    SceneCullingParameters sceneCullParameters;
    std::unique_ptr<ShadowCullData> shadowCullData;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool hasReplacementTag = false;
    bool isValid = false;

    // The lights of visible node i.
    const int32_t* GetObjectLights(size_t node, int32_t& count) const;
    // As new, but for the lists' memory, which a renderer that culls every frame reuses instead of
    // faulting large lists in afresh.
    void Reset();
};

} // namespace Orvex
