/*
 * Hands out a visible node's slice of the shared light index list, and empties the results between
 * culls while the lists keep their memory.
 */
#include "Runtime/Camera/CullResults.h"

namespace Orvex {

const int32_t* CullResults::GetObjectLights(size_t node, int32_t& count) const {
    // Offsets {0, 2, 5} serve two nodes: node 1 gets 3 lights from index 2, while node 2 has no
    // end offset and gets null.
    if (node + 1 >= objectLightOffsets.size()) {
        count = 0;
        return nullptr;
    }
    count = objectLightOffsets[node + 1] - objectLightOffsets[node];
    return objectLightIndices.data() + objectLightOffsets[node];
}

void CullResults::Reset() {
    for (std::vector<int32_t>& indices : visibleIndices)
        indices.clear();
    visibleIndices.visibility = OcclusionVisibility();
    lodMasks.clear();
    lodFades.clear();
    visibleNodes.clear();
    terrainNodes.clear();
    terrainBounds.clear();
    // Assigning a fresh ActiveLights would drop this list's allocation, so the vector is moved
    // out, emptied and moved back afterwards.
    std::vector<ActiveLight> lights = std::move(activeLights.lights);
    lights.clear();
    activeLights = ActiveLights();
    activeLights.lights = std::move(lights);
    objectLightIndices.clear();
    objectLightOffsets.clear();
    shadowedLightIndices.clear();
    sceneCullParameters = SceneCullingParameters();
    shadowCullData.reset();
    replacementShader = nullptr;
    replacementTagID = 0;
    hasReplacementTag = false;
    isValid = false;
}

} // namespace Orvex
