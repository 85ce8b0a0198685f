// Runtime/NavMesh/Core/dtNavMeshQuery.h
#pragma once
#include "Runtime/NavMesh/Core/SearchNodeHeap.h"
#include "Runtime/NavMesh/Core/SearchNodePool.h"

namespace Orvex {

class dtNavMesh;
class dtHeightQuery;
struct dtMeshTile;
struct dtQueryFilter;
struct TilePolygon;

// Straight-path point flags.
constexpr uint8_t kStraightPathStart = 1;
constexpr uint8_t kStraightPathEnd = 2;
constexpr uint8_t kStraightPathOffMesh = 4;

// Questions about one navmesh: the sliced path search over polygons, corners of a corridor,
// nearest polygons and heights, rays and local surroundings. One thread at a time.
class dtNavMeshQuery {
public:
    dtNavMeshQuery();
    ~dtNavMeshQuery();
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    dtResult setup(const dtNavMesh* mesh, int32_t nodeCapacity);
    void setHeightSource(const dtHeightQuery* source) { m_HeightSource = source; }
    const dtHeightQuery* heightSource() const { return m_HeightSource; }
    const dtNavMesh* navMesh() const { return m_Mesh; }
    // The nodes of the last path search, for looking at it afterwards; null before setup.
    const SearchNodePool* mainNodePool() const { return m_MainPool; }

    // Path search, in slices.
    dtResult beginPathSearch(dtPolyHandle start, dtPolyHandle goal, const float* startPos, const float* goalPos,
                             const dtQueryFilter* filter);
    dtResult continuePathSearch(int32_t maxIterations, int32_t* iterationsDone);
    dtResult endPathSearch(dtPolyHandle* path, int32_t* count, int32_t capacity);
    dtResult endPathSearchPartial(const dtPolyHandle* existing, int32_t existingCount, dtPolyHandle* path,
                                  int32_t* count, int32_t capacity);

    bool admits(dtPolyHandle handle, const dtQueryFilter* filter) const;
    float traversalCost(dtPolyHandle handle, const dtQueryFilter* filter) const;
    dtResult sharedEdge(dtPolyHandle from, dtPolyHandle to, float* left, float* right, uint8_t* fromType,
                        uint8_t* toType) const;
    dtResult sharedEdgeOfPolys(dtPolyHandle from, const TilePolygon* fromPoly, const dtMeshTile* fromTile,
                               dtPolyHandle to, const TilePolygon* toPoly, const dtMeshTile* toTile, float* left,
                               float* right) const;

    // Corners and sliding.
    dtResult computeStraightPath(const float* startPos, const float* endPos, const dtPolyHandle* corridor,
                                 int32_t corridorLength, float* points, uint8_t* flags, dtPolyHandle* handles,
                                 int32_t* pointCount, int32_t capacity) const;
    dtResult slideAlongSurface(dtPolyHandle start, const float* startPos, const float* target,
                               const dtQueryFilter* filter, float* result, dtPolyHandle* visited,
                               int32_t* visitedCount, int32_t capacity);

    // Nearest polygons, closest points and heights.
    dtResult findNearestPoly(const float* centre, const float* halfExtents, const dtQueryFilter* filter,
                             dtPolyHandle* nearest, float* nearestPoint) const;
    dtResult nearestPointOnPoly(dtPolyHandle handle, const float* position, float* out) const;
    void nearestPointOnGroundPoly(const dtMeshTile* tile, const TilePolygon* poly, dtPolyHandle handle,
                                  const float* position, float* out) const;
    dtResult nearestPointOnPolyOutline(dtPolyHandle handle, const float* position, float* out) const;
    dtResult polyHeight(dtPolyHandle handle, const float* position, float* height) const;
    dtResult heightOnPoly(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                          float* height) const;

    // Rays and local surroundings.
    dtResult castRay(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                     float* t, float* hitPos, float* hitNormal, dtPolyHandle* visited, int32_t* visitedCount,
                     int32_t capacity) const;
    dtResult castRayWithCost(dtPolyHandle start, const float* startPos, const float* endPos,
                             const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* polyFlags,
                             float* cost, float* height) const;

    // Polygons within a radius that do not overlap one another, with the polygons they were
    // reached from; and a polygon's edges as walls and portals (6 floats a segment).
    dtResult collectNeighbourPolys(dtPolyHandle start, const float* centre, float radius, const dtQueryFilter* filter,
                                   dtPolyHandle* handles, dtPolyHandle* parents, int32_t* count, int32_t capacity);
    dtResult collectWallSegments(dtPolyHandle handle, const dtQueryFilter* filter, float* segments,
                                 dtPolyHandle* segmentHandles, int32_t* count, int32_t capacity) const;

private:
    struct SearchState {
        dtResult state = 0;
        SearchNode* best = nullptr;
        float bestEstimate = 0.0f;
        dtPolyHandle start = 0;
        dtPolyHandle goal = 0;
        float startPos[3] = {};
        float goalPos[3] = {};
        const dtQueryFilter* filter = nullptr;
    };

    void relax(const SearchNode* from, dtPolyHandle target, dtPolyHandle parent);
    float estimateTo(dtPolyHandle handle) const;
    template <typename LastNode>
    dtResult finishSearch(dtPolyHandle* path, int32_t* count, int32_t capacity, LastNode lastNode);
    void releasePools();

    const dtNavMesh* m_Mesh = nullptr;
    const dtHeightQuery* m_HeightSource = nullptr;
    SearchState m_Search;
    SearchNodePool* m_SmallPool = nullptr;
    SearchNodePool* m_MainPool = nullptr;
    SearchNodeHeap* m_OpenList = nullptr;
};

// A stretch of a polygon edge, in 0-255 along it, that leads to `handle` (0 for a wall).
struct EdgeSpan16 {
    dtPolyHandle handle;
    int16_t start;
    int16_t end;
};
constexpr int32_t kMaxEdgeSpans = 16;
// Inserts in order of start, ahead of the first span that starts at or after the new one's end;
// nothing once 16 are held.
void insertSpan(EdgeSpan16* spans, int32_t& count, int16_t start, int16_t end, dtPolyHandle handle);

// Writes the handles of the chain ending at `last` from its start onwards; detail 0x10 when cut.
dtResult writeNodePath(const SearchNodePool& pool, SearchNode* last, dtPolyHandle* path, int32_t* count,
                       int32_t capacity);

dtNavMeshQuery* newNavMeshQuery(const dtNavMesh* mesh, int32_t nodeCapacity);
void deleteNavMeshQuery(dtNavMeshQuery* query);

// Heights of a polygon from its detail triangles, and from a fan of its own vertices.
dtResult detailMeshHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position, float* height);
dtResult polyFanHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position, float* height);

} // namespace Orvex
