// Runtime/UI/CanvasDrawInstruction.h
#pragma once
// One element's draw record of a canvas, or the placeholder of a nested canvas (material, texture
// and vertex count 0). A canvas sorts a copy of its instructions into one array before batching.
#include <cstdint>

namespace Orvex {

struct CanvasDrawInstruction {
    int32_t materialID = 0;
    int32_t textureID = 0;
    int32_t vertexCount = 0;
    bool isNestedCanvas = false;
};

} // namespace Orvex
