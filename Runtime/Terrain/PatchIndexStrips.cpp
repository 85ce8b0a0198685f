/*
 * Builds the triangle indices of a 17 x 17 vertex terrain patch for each combination of its four
 * edges and caches them as strips. A set bit in the mask keeps an edge at full detail; a clear bit
 * stitches it, using only every second edge vertex so that it meets a patch of half the detail
 * without cracks. Fans fill the middle of a stitched edge, corner pieces its two ends, and a plain
 * grid the rest, so the three must cover each cell exactly once.
 */
#include "Runtime/Terrain/PatchIndexStrips.h"

#include "Runtime/Meshes/TriangleStrips.h"

#include <array>
#include <utility>

namespace Orvex {

namespace {

// A vertex position in the patch, each coordinate from 0 to 16, rather than a grid square.
struct Cell {
    int32_t x, z;
};
using Triangle = std::array<Cell, 3>;

// The corner of edges x = 0 and z = 16; the other corners are its mirror images.
constexpr Triangle kCornerBoth[] = {
    {{{0, 14}, {1, 15}, {1, 14}}},
    {{{1, 15}, {2, 16}, {2, 15}}},
    {{{0, 16}, {1, 15}, {0, 14}}},
    {{{2, 16}, {1, 15}, {0, 16}}},
};
// Here the top edge keeps its odd vertex (1, 16), while the left edge goes straight from (0, 14)
// to (0, 16).
constexpr Triangle kCornerLeftOnly[] = {
    {{{1, 15}, {1, 14}, {0, 14}}},
    {{{0, 16}, {1, 15}, {0, 14}}},
    {{{1, 15}, {0, 16}, {1, 16}}},
};
constexpr Triangle kCornerTopOnly[] = {
    {{{0, 16}, {1, 15}, {0, 15}}},
    {{{1, 15}, {2, 16}, {2, 15}}},
    {{{2, 16}, {1, 15}, {0, 16}}},
};

// Must match the vertex order of Heightmap::FillPatchVertices, x first. The last vertex (16, 16)
// is 16 * 17 + 16 = 288.
uint32_t V(int32_t x, int32_t z) {
    return uint32_t(x * kPatchSide + z);
}

void Add(std::vector<uint32_t>& list, const Cell& a, const Cell& b, const Cell& c) {
    list.insert(list.end(), {V(a.x, a.z), V(b.x, b.z), V(c.x, c.z)});
}

// Each step covers two cells of the border with three triangles and leaves out the odd edge vertex
// m. Running k from 2 to 12 fills 2 to 14 and leaves both ends to AddPatchCorner.
void AddPatchEdgeFans(std::vector<uint32_t>& list, uint32_t edge) {
    for (int32_t k = 2; k <= 12; k += 2) {
        const int32_t m = k + 1, n = k + 2;
        switch (edge) {
        case kPatchEdgeLeft:
            Add(list, {1, k}, {0, k}, {1, m});
            Add(list, {0, k}, {0, n}, {1, m});
            Add(list, {0, n}, {1, n}, {1, m});
            break;
        case kPatchEdgeRight:
            Add(list, {15, k}, {15, m}, {16, k});
            Add(list, {16, k}, {15, m}, {16, n});
            Add(list, {16, n}, {15, m}, {15, n});
            break;
        case kPatchEdgeTop:
            Add(list, {k, 16}, {m, 15}, {k, 15});
            Add(list, {m, 15}, {k, 16}, {n, 16});
            Add(list, {n, 16}, {n, 15}, {m, 15});
            break;
        default:
            Add(list, {k, 0}, {k, 1}, {m, 1});
            Add(list, {m, 1}, {n, 0}, {k, 0});
            Add(list, {n, 0}, {m, 1}, {n, 1});
            break;
        }
    }
}

// The corner between a left-or-right edge and a top-or-bottom edge: the piece of the left-top
// corner mirrored into place, each mirror reversing the winding once.
void AddPatchCorner(std::vector<uint32_t>& list, uint32_t mask, uint32_t sideEdge, uint32_t endEdge) {
    // At least one of the two edges must be stitched; the caller checks this, and the both-edges
    // piece is the default.
    const bool sideStitched = (mask & sideEdge) == 0, endStitched = (mask & endEdge) == 0;
    const bool mirrorX = sideEdge == kPatchEdgeRight, mirrorZ = endEdge == kPatchEdgeBottom;
    const Triangle* piece = kCornerBoth;
    size_t count = std::size(kCornerBoth);
    if (!endStitched) {
        piece = kCornerLeftOnly;
        count = std::size(kCornerLeftOnly);
    } else if (!sideStitched) {
        piece = kCornerTopOnly;
        count = std::size(kCornerTopOnly);
    }
    for (size_t t = 0; t < count; ++t) {
        Triangle triangle = piece[t];
        // For the right-bottom corner, (0, 14) becomes (16, 2). Two mirrors cancel out, so the
        // winding is swapped back only when exactly one applies.
        for (Cell& cell : triangle) {
            cell.x = mirrorX ? 16 - cell.x : cell.x;
            cell.z = mirrorZ ? 16 - cell.z : cell.z;
        }
        if (mirrorX != mirrorZ)
            std::swap(triangle[1], triangle[2]);
        Add(list, triangle[0], triangle[1], triangle[2]);
    }
}

} // namespace

std::vector<uint32_t> BuildPatchTriangleList(uint32_t edgeMask) {
    std::vector<uint32_t> list;
    // Enough for the largest case, the full grid of 16 * 16 * 6 = 1536 indices, as 289 * 6 = 1734.
    list.reserve(size_t(kPatchVertexCount) * 6);
    constexpr uint32_t kEdges[] = {kPatchEdgeLeft, kPatchEdgeRight, kPatchEdgeTop, kPatchEdgeBottom};
    for (uint32_t edge : kEdges)
        if ((edgeMask & edge) == 0)
            AddPatchEdgeFans(list, edge);
    constexpr std::pair<uint32_t, uint32_t> kCorners[] = {{kPatchEdgeLeft, kPatchEdgeTop},
                                                          {kPatchEdgeRight, kPatchEdgeTop},
                                                          {kPatchEdgeLeft, kPatchEdgeBottom},
                                                          {kPatchEdgeRight, kPatchEdgeBottom}};
    for (const auto& [side, end] : kCorners)
        if ((edgeMask & side) == 0 || (edgeMask & end) == 0)
            AddPatchCorner(list, edgeMask, side, end);
    // The grid pulls back one row or column from each stitched edge, which the fans and corners
    // already cover.
    const int32_t x0 = (edgeMask & kPatchEdgeLeft) ? 0 : 1, x1 = (edgeMask & kPatchEdgeRight) ? 16 : 15;
    const int32_t z0 = (edgeMask & kPatchEdgeBottom) ? 0 : 1, z1 = (edgeMask & kPatchEdgeTop) ? 16 : 15;
    for (int32_t z = z0; z < z1; ++z) {
        for (int32_t x = x0; x < x1; ++x) {
            Add(list, {x, z}, {x, z + 1}, {x + 1, z + 1});
            Add(list, {x, z}, {x + 1, z + 1}, {x + 1, z});
        }
    }
    return list;
}

// The returned reference stays good because the cache is static and each strip is built once. Only
// the low four bits of the mask count.
const std::vector<uint16_t>& GetPatchIndexStrip(uint32_t edgeMask) {
    static std::array<std::vector<uint16_t>, 16> s_Strips;
    static std::array<bool, 16> s_Built{};
    const uint32_t mask = edgeMask & 15;
    if (!s_Built[mask]) {
        // Set before converting, so a mask whose conversion fails is not tried again and keeps an
        // empty strip.
        s_Built[mask] = true;
        const std::vector<uint32_t> list = BuildPatchTriangleList(mask);
        std::vector<uint32_t> strip;
        if (ConvertTrianglesToStrip(list.data(), list.size(), strip))
            s_Strips[mask].assign(strip.begin(), strip.end());
    }
    return s_Strips[mask];
}

} // namespace Orvex
