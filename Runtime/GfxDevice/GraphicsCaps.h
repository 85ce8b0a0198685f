// Runtime/GfxDevice/GraphicsCaps.h
#pragma once
#include <cstdint>

namespace Orvex {

// What the graphics device can do, filled by the device back end when it starts; until then
// every capability reads as absent.
struct GraphicsCaps {
    // Textures and render targets can be read and written in sRGB, which linear rendering needs.
    bool hasSRGBReadWrite = false;
    // Vertex-to-fragment vectors a program may declare; shader patches that add varyings check it.
    int32_t maxVaryingVectors = 0;
};

GraphicsCaps& GetGraphicsCaps();

} // namespace Orvex
