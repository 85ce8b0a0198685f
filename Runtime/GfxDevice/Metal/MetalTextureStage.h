// Runtime/GfxDevice/Metal/MetalTextureStage.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

// One fixed-function texture stage as the Metal device records it for the generated programs.
struct MetalTextureStage {
    // Texgen modes: 0 none, 1 sphere map, 2 object, 3 eye linear, 4 cube reflect, 5 cube normal.
    static constexpr uint8_t kTexGenUnset = 0xFF;
    static constexpr uint8_t kDimensionCube = 4;

    Matrix4x4f matrix;
    float color[4];
    uint32_t colorCombiner;
    uint32_t alphaCombiner;
    uint8_t dimension;
    uint8_t texGen;
    uint8_t identity;
    uint8_t projected;
    uint8_t texGenFromPosition;
    uint8_t texGenFromNormal;

    // What InvalidateState leaves: nothing known.
    void Reset() {
        matrix.SetIdentity();
        for (float& component : color)
            component = -1.0f;
        colorCombiner = alphaCombiner = 0xFFFFFFFFu;
        dimension = 0;
        texGen = kTexGenUnset;
        identity = 1;
        projected = texGenFromPosition = texGenFromNormal = 0;
    }
};

} // namespace Orvex
