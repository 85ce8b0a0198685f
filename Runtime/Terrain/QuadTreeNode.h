// Runtime/Terrain/QuadTreeNode.h
#pragma once
#include "Runtime/Core/Math/AABB.h"

#include <cstdint>

namespace Orvex {

class VBO;

// One patch of a terrain renderer's quad tree, with the buffer it draws from while it is drawn.
struct QuadTreeNode {
    enum State : uint8_t { kHidden = 0, kSplit = 1, kDrawn = 2 };
    enum Flags : uint8_t { kNear = 1, kVerticesDirty = 2, kIndicesDirty = 4 };

    VBO* vbo = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int32_t topology = 1;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localBounds;
    int32_t edgeMask = -1;
    float error = 1.0f;
    uint8_t state = kHidden;
    uint8_t previousState = kHidden;
    int32_t x = 0;
    int32_t y = 0;
    int32_t level = 0;
    AABB worldBounds;
    uint8_t flags = 0;
};

} // namespace Orvex
