// Runtime/NavMesh/HeightMeshQuery.cpp
#include "Runtime/NavMesh/HeightMeshQuery.h"

#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtMeshTile.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"

#include <cmath>

namespace Orvex {

// Answers the ground height at a position by asking two sources, the polygon's detail triangles
// and the terrain heightmaps, with a probe raised by the vertical offset. Each source picks its
// own candidate nearest to the probe, and getHeight then picks between the two. SetData stores
// only a pointer to the heightmaps, so it must come first for terrain to count, and the array must
// stay alive.
void HeightMeshQuery::SetData(const DynamicArray<HeightmapData>* heightmaps, float verticalOffset) {
    m_Heightmaps = heightmaps;
    m_VerticalOffset = verticalOffset;
}

bool HeightMeshQuery::GetDetailHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* probe,
                                      float& height) const {
    // Detail meshes run parallel to the polygons, so poly must point into this tile's own array
    // for the index to hold.
    const TileDetailMesh& mesh = tile->detailMeshes[poly - tile->polys];
    bool found = false;
    for (int t = 0; t < mesh.triCount; ++t) {
        const float* corners[3];
        float candidate;
        if (!detailTriangleCorners(*tile, *poly, mesh, tile->detailTris[mesh.triBase + t], corners) ||
            !triangleHeightAt(probe, corners[0], corners[1], corners[2], candidate))
            continue;
        // Overlapping triangles can give several heights; the one vertically nearest the probe
        // wins. Testing found first keeps height from being read before it is set.
        if (!found || std::fabs(probe[1] - candidate) < std::fabs(probe[1] - height)) {
            height = candidate;
            found = true;
        }
    }
    return found;
}

bool HeightMeshQuery::GetTerrainHeight(const float* probe, float& height) const {
    ITerrainManager* terrain = GetITerrainManager();
    if (m_Heightmaps == nullptr || m_Heightmaps->empty() || terrain == nullptr)
        return false;
    const Vector3f point(probe[0], probe[1], probe[2]);
    bool found = false;
    for (const HeightmapData& heightmap : *m_Heightmaps) {
        // The terrain is looked up by id on each call, so one that no longer resolves is skipped
        // and the others still count.
        Object* terrainData = InstanceIDToObjectThreadSafe(heightmap.terrainData.GetInstanceID());
        float candidate;
        if (terrainData == nullptr || !terrain->GetInterpolatedHeight(terrainData, heightmap.position, point, candidate))
            continue;
        if (!found || std::fabs(candidate - probe[1]) < std::fabs(height - probe[1])) {
            height = candidate;
            found = true;
        }
    }
    return found;
}

dtResult HeightMeshQuery::getHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                                    float* height) const {
    // With position y 1 and offset 0.5 the probe is at 1.5. A detail height of 1.2 is 0.3 away and
    // beats a terrain height of 2.0, which is 0.5 away; on a tie the terrain is taken.
    const float probe[3] = {position[0], position[1] + m_VerticalOffset, position[2]};
    float detail = 0.0f, terrain = 0.0f;
    const bool hasDetail = GetDetailHeight(tile, poly, probe, detail);
    const bool hasTerrain = GetTerrainHeight(probe, terrain);
    if (hasDetail && hasTerrain)
        *height = std::fabs(probe[1] - detail) < std::fabs(probe[1] - terrain) ? detail : terrain;
    else if (hasDetail || hasTerrain)
        *height = hasDetail ? detail : terrain;
    else {
        *height = position[1];
        // The output then holds the input height without the offset, so it is set even on failure.
        return kNavFailure;
    }
    return kNavSuccess;
}

} // namespace Orvex
