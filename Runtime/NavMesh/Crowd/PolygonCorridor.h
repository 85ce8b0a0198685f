// Runtime/NavMesh/Crowd/PolygonCorridor.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

class dtNavMesh;
class dtNavMeshQuery;
struct dtQueryFilter;

// The polygons a crowd member walks through, from the one it stands in to the one its target lies
// in. Its ends slide along the surface and the polygons crossed are spliced in, so a path found
// once stays usable while the member and its target move.
class PolygonCorridor {
public:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;
    // Polygons a slide and a ray may visit.
    static constexpr int32_t kMaxSlideVisited = 16;
    static constexpr int32_t kMaxRayVisited = 32;

    PolygonCorridor() = default;
    ~PolygonCorridor();
    PolygonCorridor(const PolygonCorridor&) = delete;
    PolygonCorridor& operator=(const PolygonCorridor&) = delete;
    // Takes the other's array, for moving members into a grown array.
    PolygonCorridor(PolygonCorridor&& other) noexcept;

    bool allocate(const dtNavMesh* mesh, int32_t capacity);
    // Frees the array; the corridor is empty until allocated again.
    void release();
    void restart(dtPolyHandle polygon, const float* position);
    void assign(const float* target, const dtNavMeshQuery& query, const dtPolyHandle* polygons, int32_t count,
                bool partial);
    void collapseToTarget();
    void setValid(bool valid);
    void setPartial(bool partial);
    void setOutdated(bool outdated);
    void setStamp(uint32_t stamp) { m_Stamp = stamp; }
    bool isOutdated() const;
    bool isValid() const { return (m_Flags & kValid) != 0; }
    bool isPartial() const { return (m_Flags & kPartial) != 0; }

    // Corners up to the first off-mesh link start; detail 0x40 when the corridor broke off.
    dtResult computeCorners(float* points, uint8_t* flags, dtPolyHandle* polygons, int32_t* count,
                            int32_t maxCorners, const dtNavMeshQuery& query) const;
    void slideStart(const float* position, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void slideEnd(const float* target, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void shortcutByRay(const float* toward, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool shortcutBySearch(dtNavMeshQuery& query, const dtQueryFilter& filter);
    // Drops the polygons up to and including the link and moves to its far end.
    bool enterLink(dtPolyHandle link, float* linkStart, float* linkEnd, const dtNavMeshQuery& query);

    const float* position() const { return m_Position; }
    const float* target() const { return m_Target; }
    const dtPolyHandle* polygons() const { return m_Polygons; }
    int32_t count() const { return m_Count; }
    int32_t capacity() const { return m_Capacity; }
    dtPolyHandle firstPolygon() const { return m_Count > 0 ? m_Polygons[0] : 0; }
    dtPolyHandle lastPolygon() const { return m_Count > 0 ? m_Polygons[m_Count - 1] : 0; }
    uint32_t stamp() const { return m_Stamp; }
    uint8_t flags() const { return m_Flags; }

private:
    // Slides `point` from inside `from` toward `goal`; false when the slide failed.
    bool slide(dtPolyHandle from, float* point, const float* goal, dtNavMeshQuery& query,
               const dtQueryFilter& filter, dtPolyHandle* visited, int32_t& visitedCount) const;

    float m_Position[3] = {};
    float m_Target[3] = {};
    const dtNavMesh* m_Mesh = nullptr;
    dtPolyHandle* m_Polygons = nullptr;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    uint8_t m_Flags = 0;
    uint32_t m_Stamp = 0;
};

// Merging polygons a slide or shortcut visited into a corridor of `count` (at most `capacity`);
// each answers the new count.
int32_t spliceVisitedAtStart(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* visited,
                             int32_t visitedCount);
int32_t spliceVisitedAtEnd(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* visited,
                           int32_t visitedCount);
int32_t spliceShortcutAtStart(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* shortcut,
                              int32_t shortcutCount);

} // namespace Orvex
