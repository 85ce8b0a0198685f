// Runtime/NavMesh/Core/dtQueryCallback.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

struct dtMeshTile;
struct TilePolygon;

// Receives the polygons of a box query, 1 to 32 of one tile at a time, so that each caller keeps
// what it needs without a result array. The arrays are valid only during the call.
class dtQueryCallback {
public:
    virtual ~dtQueryCallback() = default;
    virtual void visitBatch(const dtMeshTile* tile, const dtPolyHandle* handles, const TilePolygon* const* polys,
                            int count) = 0;
};

} // namespace Orvex
