// Runtime/NavMesh/Crowd/WallSegmentCache.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

class dtNavMeshQuery;
struct dtQueryFilter;

// The eight nearest wall segments round a crowd member, gathered where it stood last and nearest
// first, for its velocity sampler to avoid.
class WallSegmentCache {
public:
    static constexpr int32_t kMaxSegments = 8;

    struct Segment {
        float start[3];
        float end[3];
        float distanceSqr;
    };

    WallSegmentCache() { invalidate(); }

    void invalidate();
    void refresh(dtPolyHandle polygon, const float* position, float range, dtNavMeshQuery& query,
                 const dtQueryFilter& filter);
    // `segment` is 6 floats: start then end.
    void insertSegment(float distanceSqr, const float* segment);

    const float* centre() const { return m_Centre; }
    int32_t count() const { return m_Count; }
    const Segment& segment(int32_t i) const { return m_Segments[i]; }

private:
    bool isWall(dtPolyHandle behind, const dtNavMeshQuery& query, const dtQueryFilter& filter) const;

    float m_Centre[3];
    Segment m_Segments[kMaxSegments];
    int32_t m_Count = 0;
};

} // namespace Orvex
