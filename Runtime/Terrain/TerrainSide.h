// Runtime/Terrain/TerrainSide.h
#pragma once
#include <cstdint>

namespace Orvex {

// The four sides of a terrain or of a patch, numbered as the quad tree's directions: -x, +x, +z,
// -z. A patch's edge-mask bit of a side is 1 << side.
enum TerrainSide : int32_t {
    kTerrainSideLeft = 0,
    kTerrainSideRight = 1,
    kTerrainSideTop = 2,
    kTerrainSideBottom = 3,
    kTerrainSideCount = 4,
};

constexpr uint32_t EdgeMaskBit(TerrainSide side) {
    return 1u << side;
}

} // namespace Orvex
