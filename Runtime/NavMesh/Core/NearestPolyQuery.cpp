// Runtime/NavMesh/Core/NearestPolyQuery.cpp
#include "Runtime/NavMesh/Core/NearestPolyQuery.h"

#include "Runtime/NavMesh/Core/NavGeometry.h"

#include <cfloat>

namespace Orvex {

// Carries a running minimum of squared 3D distances to the centre from one batch to the next. It
// starts at FLT_MAX, so a query in which no polygon takes part leaves the handle at 0.
NearestPolyQuery::NearestPolyQuery(const float* centre) : m_NearestDistSqr(FLT_MAX) { navCopy(m_Centre, centre); }

void NearestPolyQuery::visitBatch(const dtMeshTile* tile, const dtPolyHandle* handles, const TilePolygon* const* polys,
                                  int count) {
    for (int i = 0; i < count; ++i) {
        float closest[3];
        if (!closestPoint(tile, polys[i], handles[i], m_Centre, closest))
            continue;
        const float distance = navDistSqr(closest, m_Centre);
        // Strictly less, so of two polygons equally far away the one visited first stays.
        if (distance < m_NearestDistSqr) {
            m_NearestDistSqr = distance;
            m_Nearest = handles[i];
            navCopy(m_NearestPoint, closest);
        }
    }
}

} // namespace Orvex
