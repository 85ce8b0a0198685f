// Runtime/NavMesh/HeightMeshQuery.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/NavMesh/Core/dtHeightQuery.h"
#include "Runtime/NavMesh/HeightmapData.h"

namespace Orvex {

// The exact ground height of a navmesh asset: from a polygon's detail triangles or from the
// terrain heightmaps under it, whichever lies nearer to the probe. Only reads (crowd jobs call it).
class HeightMeshQuery : public dtHeightQuery {
public:
    HeightMeshQuery() = default;

    // The heightmaps are read live from the asset's array, which outlives this object.
    void SetData(const DynamicArray<HeightmapData>* heightmaps, float verticalOffset);
    float GetVerticalOffset() const { return m_VerticalOffset; }

    dtResult getHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                       float* height) const override;

private:
    bool GetDetailHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* probe, float& height) const;
    bool GetTerrainHeight(const float* probe, float& height) const;

    const DynamicArray<HeightmapData>* m_Heightmaps = nullptr;
    float m_VerticalOffset = 0.0f;
};

} // namespace Orvex
