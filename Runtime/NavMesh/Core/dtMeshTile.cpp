// Runtime/NavMesh/Core/dtMeshTile.cpp
#include "Runtime/NavMesh/Core/dtMeshTile.h"

namespace Orvex {

// Resolves a detail triangle's corners to vertex positions, handing out pointers into the tile's
// arrays, not copies.
bool detailTriangleCorners(const dtMeshTile& tile, const TilePolygon& poly, const TileDetailMesh& mesh,
                           const TileDetailTriangle& triangle, const float* corners[3]) {
    for (int k = 0; k < 3; ++k) {
        const uint16_t index = triangle.verts[k];
        if (index < poly.vertCount) {
            corners[k] = &tile.verts[poly.verts[index] * 3];
            continue;
        }
        // Higher indices count on into the detail vertices: with 4 polygon vertices, index 5 is
        // detail vertex 1 after vertBase.
        const uint32_t detail = index - poly.vertCount;
        if (detail >= mesh.vertCount)
            return false;
        corners[k] = &tile.detailVerts[(mesh.vertBase + detail) * 3];
    }
    return true;
}

} // namespace Orvex
