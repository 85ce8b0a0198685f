// Runtime/NavMesh/Core/NearestPolyQuery.h
#pragma once
#include "Runtime/NavMesh/Core/dtQueryCallback.h"

namespace Orvex {

// Keeps, of the polygons a box query hands over, the one whose closest point lies nearest to a
// centre; what counts as a polygon's closest point (and whether it counts at all) is the caller's.
class NearestPolyQuery : public dtQueryCallback {
public:
    explicit NearestPolyQuery(const float* centre);

    void visitBatch(const dtMeshTile* tile, const dtPolyHandle* handles, const TilePolygon* const* polys,
                    int count) override;

    dtPolyHandle nearest() const { return m_Nearest; }
    const float* nearestPoint() const { return m_NearestPoint; }

protected:
    // False when the polygon does not take part.
    virtual bool closestPoint(const dtMeshTile* tile, const TilePolygon* poly, dtPolyHandle handle,
                              const float* centre, float* out) const = 0;

private:
    dtPolyHandle m_Nearest = 0;
    float m_NearestDistSqr;
    float m_Centre[3];
    float m_NearestPoint[3] = {};
};

} // namespace Orvex
