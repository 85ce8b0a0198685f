// Runtime/Renderers/VisibleIndexLists.h
#pragma once
#include "Platform/OcclusionKit/OcclusionVisibility.h"
#include "Runtime/Renderers/SceneCullingParameters.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Per culling set, the indices of the nodes a camera sees, and what the occlusion kit reported of
// the static set (which the light's shadow queries read back).
struct VisibleIndexLists {
    std::vector<int32_t> lists[kCullingSetCount];
    OcclusionVisibility visibility;

    std::vector<int32_t>& operator[](int32_t set) { return lists[set]; }
    const std::vector<int32_t>& operator[](int32_t set) const { return lists[set]; }
    std::vector<int32_t>* begin() { return lists; }
    std::vector<int32_t>* end() { return lists + kCullingSetCount; }
    const std::vector<int32_t>* begin() const { return lists; }
    const std::vector<int32_t>* end() const { return lists + kCullingSetCount; }
};

} // namespace Orvex
