// Runtime/NavMesh/Core/dtHeightQuery.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

struct dtMeshTile;
struct TilePolygon;

// A source of exact ground heights that the queries consult for ground polygons in place of the
// detail triangles. It only reads, so that queries on worker threads may call it at once.
class dtHeightQuery {
public:
    virtual ~dtHeightQuery() = default;
    // Success with the height, or failure with the position's own height.
    virtual dtResult getHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                               float* height) const = 0;
};

} // namespace Orvex
