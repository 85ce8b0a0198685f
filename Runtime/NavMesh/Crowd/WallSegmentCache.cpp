// Runtime/NavMesh/Crowd/WallSegmentCache.cpp
#include "Runtime/NavMesh/Crowd/WallSegmentCache.h"

#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

#include <algorithm>
#include <cfloat>

namespace Orvex {

namespace {
// Collects the impassable edges round a position and keeps the nearest ones sorted by distance. A
// refresh asks the query for polygons within range, takes each one's segments, drops those with a
// passable polygon behind, and hands the rest to insertSegment, which keeps the order and the size
// limit. The two limits here size the stack buffers and are passed to the query as capacities.
constexpr int32_t kMaxNeighbourPolys = 16;
constexpr int32_t kMaxPolySegments = 18;
} // namespace

void WallSegmentCache::invalidate() {
    m_Count = 0;
    // The centre is put far from any real position, so a distance check against it reads as moved.
    m_Centre[0] = m_Centre[1] = m_Centre[2] = FLT_MAX;
}

// An edge is a wall if nothing lies behind it, or if the polygon there shares no flag with the
// filter's include mask. The same edge can thus be a wall for one filter and open for another.
bool WallSegmentCache::isWall(dtPolyHandle behind, const dtNavMeshQuery& query, const dtQueryFilter& filter) const {
    if (behind == 0)
        return true;
    const dtMeshTile* tile = nullptr;
    const TilePolygon* poly = nullptr;
    query.navMesh()->lookupPolyUnchecked(behind, &tile, &poly);
    return poly == nullptr || (poly->flags & filter.includeMask) == 0;
}

void WallSegmentCache::refresh(dtPolyHandle polygon, const float* position, float range, dtNavMeshQuery& query,
                               const dtQueryFilter& filter) {
    if (polygon == 0) {
        invalidate();
        return;
    }
    navCopy(m_Centre, position);
    m_Count = 0;
    dtPolyHandle polys[kMaxNeighbourPolys];
    int32_t polyCount = 0;
    query.collectNeighbourPolys(polygon, position, range, &filter, polys, nullptr, &polyCount, kMaxNeighbourPolys);
    const float rangeSqr = range * range;
    for (int32_t p = 0; p < polyCount; ++p) {
        float segments[kMaxPolySegments * 6];
        dtPolyHandle behind[kMaxPolySegments];
        int32_t segmentCount = 0;
        query.collectWallSegments(polys[p], &filter, segments, behind, &segmentCount, kMaxPolySegments);
        for (int32_t s = 0; s < segmentCount; ++s) {
            if (!isWall(behind[s], query, filter))
                continue;
            float t = 0.0f;
            const float d = segmentDistanceSqrXZ(position, &segments[s * 6], &segments[s * 6 + 3], t);
            if (d <= rangeSqr)
                insertSegment(d, &segments[s * 6]);
        }
    }
}

void WallSegmentCache::insertSegment(float distanceSqr, const float* segment) {
    int32_t at = 0;
    // A segment no nearer than the last one goes to the end, or is refused if the cache is full;
    // this skips the search.
    if (m_Count > 0 && distanceSqr >= m_Segments[m_Count - 1].distanceSqr) {
        if (m_Count >= kMaxSegments)
            return;
        at = m_Count;
    }
    while (at < m_Count && m_Segments[at].distanceSqr < distanceSqr)
        ++at;
    // With 3 stored, entries move up from index 3 and none is lost. With 8, moving starts at index
    // 7 and overwrites the farthest.
    const int32_t last = std::min(m_Count, kMaxSegments - 1);
    for (int32_t k = last; k > at; --k)
        m_Segments[k] = m_Segments[k - 1];
    Segment& stored = m_Segments[at];
    navCopy(stored.start, segment);
    navCopy(stored.end, segment + 3);
    stored.distanceSqr = distanceSqr;
    m_Count = std::min(m_Count + 1, kMaxSegments);
}

} // namespace Orvex
