// Runtime/Terrain/PatchIndexStrips.h
#pragma once
#include "Runtime/Terrain/TerrainSide.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Edge-mask bits of a terrain patch: set where the edge is drawn at full resolution, clear where
// it is stitched to a neighbour one level coarser.
constexpr uint32_t kPatchEdgeLeft = EdgeMaskBit(kTerrainSideLeft);     // x = 0
constexpr uint32_t kPatchEdgeRight = EdgeMaskBit(kTerrainSideRight);   // x = 16
constexpr uint32_t kPatchEdgeTop = EdgeMaskBit(kTerrainSideTop);       // z = 16
constexpr uint32_t kPatchEdgeBottom = EdgeMaskBit(kTerrainSideBottom); // z = 0

constexpr int32_t kPatchSide = 17;
constexpr int32_t kPatchVertexCount = kPatchSide * kPatchSide;

// The patch's triangles for an edge mask, three vertex indices each (vertex (x, z) is x * 17 + z),
// every cell split on the diagonal from (x, z) to (x + 1, z + 1).
std::vector<uint32_t> BuildPatchTriangleList(uint32_t edgeMask);

// The 16 index strips every terrain patch draws with, one per edge mask (its low 4 bits), built
// on first request and kept for the process; empty when a mask's triangles make no single strip.
const std::vector<uint16_t>& GetPatchIndexStrip(uint32_t edgeMask);

} // namespace Orvex
