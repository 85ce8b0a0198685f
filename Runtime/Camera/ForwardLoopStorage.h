// Runtime/Camera/ForwardLoopStorage.h
#pragma once
#include "Runtime/Camera/ForwardPassSorter.h"
#include "Runtime/Renderers/BatchRenderer.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// What the forward loop works out per object of the list it draws.
struct ForwardObjectRecord {
    float inverseScale = 1.0f;
    float lodFade = 0.0f;
    uint32_t lightBlockOffset = 0;
    // -1: the object is not drawn.
    int32_t subShaderIndex = -1;
};

// What the forward loop fills each time it draws a list, kept by the camera's render loop so that
// large lists reuse their memory from render to render instead of allocating and faulting it in
// again. Nothing in it outlives the list being drawn.
struct ForwardLoopStorage {
    std::vector<ForwardObjectRecord> records;
    std::vector<uint8_t> lightBlocks;
    std::vector<ForwardPassEntry> passes;
    ForwardPassSorter sorter;
    BatchRenderer batch;
};

} // namespace Orvex
