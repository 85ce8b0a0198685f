// Runtime/NavMesh/Crowd/PolygonCorridor.cpp
#include "Runtime/NavMesh/Crowd/PolygonCorridor.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// Keeps a list of polygons from a moving position to a moving target and repairs it in place
// instead of searching anew. A slide, a ray or a short search yields a second polygon list; the
// splice functions find a polygon both lists hold and replace the part of the corridor on one side
// of it. A slide then samples the height from the polygon now at that end. allocate has to succeed
// before restart, which writes the first entry unchecked. Changes of the mesh are noticed by
// comparing a stamp with its change counter.
constexpr int32_t kShortcutIterations = 8;
constexpr int32_t kMaxShortcut = 8;
// Squared, so corners within 0.01 units of the position count as reached.
constexpr float kCornerReachedSqr = 0.0001f;

// The furthest polygon of `path` (searched from `fromEnd` downwards, or from 0 upwards) that
// `visited` holds, with the lowest index it has there; false when they share none.
bool furthestCommon(const dtPolyHandle* path, int32_t count, const dtPolyHandle* visited, int32_t visitedCount,
                    bool fromEnd, int32_t& pathIndex, int32_t& visitedIndex) {
    for (int32_t step = 0; step < count; ++step) {
        const int32_t i = fromEnd ? count - 1 - step : step;
        int32_t lowest = -1;
        // Runs down to 0 without a break, so a polygon visited twice gives its earliest visit: for
        // A in visited A B A the answer is 0, not 2.
        for (int32_t j = visitedCount - 1; j >= 0; --j)
            if (path[i] == visited[j])
                lowest = j;
        if (lowest >= 0) {
            pathIndex = i;
            visitedIndex = lowest;
            return true;
        }
    }
    return false;
}

} // namespace

// The visited list runs from the old first polygon to the new one, so it goes in reversed. Path A
// B C D and visited A B E share B furthest along (i = 1, j = 1): E and B are written in front of
// the kept C D, giving E B C D.
int32_t spliceVisitedAtStart(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* visited,
                             int32_t visitedCount) {
    int32_t i, j;
    if (!furthestCommon(path, count, visited, visitedCount, true, i, j))
        return count;
    const int32_t required = visitedCount - j;
    const int32_t kept = std::min(i + 1, count);
    int32_t size = std::max(0, count - kept);
    // When the result would outgrow the array, the far end is cut and the polygons near the member
    // stay.
    if (required + size > capacity)
        size = capacity - required;
    // The ranges can overlap, hence memmove, and the tail has to move before the loop below
    // overwrites the front.
    if (size > 0)
        std::memmove(path + required, path + kept, sizeof(dtPolyHandle) * size_t(size));
    for (int32_t k = 0; k < required; ++k)
        path[k] = visited[visitedCount - 1 - k];
    return required + size;
}

// Both lists run the same way here, and searching upwards from 0 cuts off a detour back through
// the corridor. Path A B C with visited C B E meets at B (i = 1, j = 1), so C is dropped and E
// appended: A B E.
int32_t spliceVisitedAtEnd(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* visited,
                           int32_t visitedCount) {
    int32_t i, j;
    if (!furthestCommon(path, count, visited, visitedCount, false, i, j))
        return count;
    const int32_t pathPos = i + 1, visitedPos = j + 1;
    const int32_t added = std::max(0, std::min(visitedCount - visitedPos, capacity - pathPos));
    if (added > 0)
        std::memcpy(path + pathPos, visited + visitedPos, sizeof(dtPolyHandle) * size_t(added));
    return pathPos + added;
}

// The shortcut already runs forwards and is copied as it stands. Path A B C D E with shortcut A X
// D meets at D (i = 3, j = 2): A X goes in front of the kept D E, giving A X D E.
int32_t spliceShortcutAtStart(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* shortcut,
                              int32_t shortcutCount) {
    int32_t i, j;
    // With j at 0 no shortcut polygon lies before the shared one, so there is nothing to put in
    // front.
    if (!furthestCommon(path, count, shortcut, shortcutCount, true, i, j) || j <= 0)
        return count;
    const int32_t required = j;
    int32_t size = std::max(0, count - i);
    if (required + size > capacity)
        size = capacity - required;
    if (size > 0)
        std::memmove(path + required, path + i, sizeof(dtPolyHandle) * size_t(size));
    std::memcpy(path, shortcut, sizeof(dtPolyHandle) * size_t(required));
    return required + size;
}

PolygonCorridor::~PolygonCorridor() { release(); }

PolygonCorridor::PolygonCorridor(PolygonCorridor&& other) noexcept
    : m_Mesh(other.m_Mesh), m_Polygons(other.m_Polygons), m_Count(other.m_Count), m_Capacity(other.m_Capacity),
      m_Flags(other.m_Flags), m_Stamp(other.m_Stamp) {
    navCopy(m_Position, other.m_Position);
    navCopy(m_Target, other.m_Target);
    // The new corridor owns the array now; left in place, the pointer would be freed a second time
    // by the other's destructor.
    other.m_Polygons = nullptr;
    other.m_Count = other.m_Capacity = 0;
}

void PolygonCorridor::release() {
    navFree(m_Polygons);
    m_Polygons = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}

bool PolygonCorridor::allocate(const dtNavMesh* mesh, int32_t capacity) {
    m_Mesh = mesh;
    navFree(m_Polygons);
    m_Polygons = static_cast<dtPolyHandle*>(navAlloc(sizeof(dtPolyHandle) * size_t(std::max(capacity, 1))));
    // The old polygons are gone whether or not the new array could be had.
    m_Count = 0;
    if (m_Polygons == nullptr) {
        m_Capacity = 0;
        return false;
    }
    m_Capacity = capacity;
    m_Flags = kValid;
    m_Stamp = m_Mesh->changeCounter();
    return true;
}

void PolygonCorridor::restart(dtPolyHandle polygon, const float* position) {
    navCopy(m_Position, position);
    navCopy(m_Target, position);
    m_Polygons[0] = polygon;
    m_Count = 1;
    m_Flags = kValid;
    m_Stamp = m_Mesh->changeCounter();
}

// Position and stamp are left alone, so setStamp or setOutdated has to follow when the polygons
// belong to another state of the mesh. A count above the capacity loses its far end, and an empty
// list leaves the corridor invalid.
void PolygonCorridor::assign(const float* target, const dtNavMeshQuery& query, const dtPolyHandle* polygons,
                             int32_t count, bool partial) {
    navCopy(m_Target, target);
    m_Count = std::clamp(count, 0, m_Capacity);
    std::memcpy(m_Polygons, polygons, sizeof(dtPolyHandle) * size_t(m_Count));
    m_Flags = uint8_t((m_Count > 0 ? kValid : 0) | (partial ? kPartial : 0));
    float height = 0.0f;
    if (m_Count > 0 && navSucceeded(query.polyHeight(lastPolygon(), m_Target, &height)))
        m_Target[1] = height;
}

void PolygonCorridor::collapseToTarget() {
    navCopy(m_Position, m_Target);
    if (m_Count > 0)
        m_Polygons[0] = m_Polygons[m_Count - 1];
    m_Count = 1;
}

void PolygonCorridor::setValid(bool valid) { m_Flags = uint8_t(valid ? m_Flags | kValid : m_Flags & ~kValid); }

void PolygonCorridor::setPartial(bool partial) {
    m_Flags = uint8_t(partial ? m_Flags | kPartial : m_Flags & ~kPartial);
}

// Stamp 0 marks the corridor outdated whatever the mesh's counter says.
void PolygonCorridor::setOutdated(bool outdated) { m_Stamp = outdated ? 0 : m_Mesh->changeCounter(); }

bool PolygonCorridor::isOutdated() const { return m_Stamp == 0 || m_Stamp != m_Mesh->changeCounter(); }

dtResult PolygonCorridor::computeCorners(float* points, uint8_t* flags, dtPolyHandle* polygons, int32_t* count,
                                         int32_t maxCorners, const dtNavMeshQuery& query) const {
    int32_t n = 0;
    const dtResult result = query.computeStraightPath(m_Position, m_Target, m_Polygons, m_Count, points, flags,
                                                      polygons, &n, maxCorners);
    // No corners is reported as success with a count of 0, whatever the query answered.
    if (n <= 0) {
        *count = 0;
        return kNavSuccess;
    }
    int32_t first = 0;
    // A corner already reached gives no direction to steer in. A link start is kept even at no
    // distance, since the member has to enter the link there.
    while (first < n && (flags[first] & kStraightPathOffMesh) == 0 &&
           navDistSqrXZ(&points[first * 3], m_Position) <= kCornerReachedSqr)
        ++first;
    int32_t kept = 0;
    // Compacts in place; kept never passes k, so no unread corner is overwritten. The link start
    // is copied before the break and so becomes the last corner.
    for (int32_t k = first; k < n; ++k) {
        navCopy(&points[kept * 3], &points[k * 3]);
        flags[kept] = flags[k];
        polygons[kept] = polygons[k];
        ++kept;
        if ((flags[k] & kStraightPathOffMesh) != 0)
            break;
    }
    *count = kept;
    return kNavSuccess | (result & kNavPartialResult);
}

// `visited` needs room for kMaxSlideVisited entries. `point` changes only on success.
bool PolygonCorridor::slide(dtPolyHandle from, float* point, const float* goal, dtNavMeshQuery& query,
                            const dtQueryFilter& filter, dtPolyHandle* visited, int32_t& visitedCount) const {
    float result[3];
    visitedCount = 0;
    if (navFailed(query.slideAlongSurface(from, point, goal, &filter, result, visited, &visitedCount,
                                          kMaxSlideVisited)))
        return false;
    navCopy(point, result);
    return true;
}

void PolygonCorridor::slideStart(const float* position, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    // Compares XZ alone, so a change of height by itself moves nothing.
    if (navDistSqrXZ(m_Position, position) == 0.0f)
        return;
    dtPolyHandle visited[kMaxSlideVisited];
    int32_t visitedCount = 0;
    float moved[3];
    navCopy(moved, m_Position);
    if (!slide(firstPolygon(), moved, position, query, filter, visited, visitedCount)) {
        setValid(false);
        return;
    }
    m_Count = spliceVisitedAtStart(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
    float height = m_Position[1];
    // Has to follow the splice, which put the polygon the slide ended in at the front.
    query.polyHeight(firstPolygon(), moved, &height);
    m_Position[0] = moved[0];
    m_Position[1] = height;
    m_Position[2] = moved[2];
}

void PolygonCorridor::slideEnd(const float* target, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    if (navDistSqrXZ(m_Target, target) == 0.0f)
        return;
    dtPolyHandle visited[kMaxSlideVisited];
    int32_t visitedCount = 0;
    float moved[3];
    navCopy(moved, m_Target);
    if (!slide(lastPolygon(), moved, target, query, filter, visited, visitedCount)) {
        setValid(false);
        return;
    }
    m_Count = spliceVisitedAtEnd(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
    float height = m_Target[1];
    query.polyHeight(lastPolygon(), moved, &height);
    m_Target[0] = moved[0];
    m_Target[1] = height;
    m_Target[2] = moved[2];
}

void PolygonCorridor::shortcutByRay(const float* toward, const dtNavMeshQuery& query, const dtQueryFilter& filter) {
    dtPolyHandle visited[kMaxRayVisited];
    int32_t visitedCount = 0;
    float t = 0.0f, hitPos[3], hitNormal[3];
    query.castRay(firstPolygon(), m_Position, toward, &filter, &t, hitPos, hitNormal, visited, &visitedCount,
                  kMaxRayVisited);
    // A ray that stopped earlier met a wall before `toward`, and one that stayed in a single
    // polygon has nothing to replace.
    if (visitedCount >= 2 && t > 0.99f)
        m_Count = spliceShortcutAtStart(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
}

bool PolygonCorridor::shortcutBySearch(dtNavMeshQuery& query, const dtQueryFilter& filter) {
    // Two polygons or fewer have none between them that a search could save.
    if (m_Count < 3)
        return false;
    dtResult result = query.beginPathSearch(firstPolygon(), lastPolygon(), m_Position, m_Target, &filter);
    if (!navFailed(result))
        result = query.continuePathSearch(kShortcutIterations, nullptr);
    dtPolyHandle shortcut[kMaxShortcut];
    int32_t n = 0;
    if (navSucceeded(result))
        result = query.endPathSearchPartial(m_Polygons, m_Count, shortcut, &n, kMaxShortcut);
    if (!navSucceeded(result) || n < 1)
        return false;
    // True means the search gave a path; the splice may still leave the corridor as it was.
    m_Count = spliceShortcutAtStart(m_Polygons, m_Count, m_Capacity, shortcut, n);
    return true;
}

bool PolygonCorridor::enterLink(dtPolyHandle link, float* linkStart, float* linkEnd, const dtNavMeshQuery& query) {
    if (m_Count == 0)
        return false;
    int32_t k = 0;
    dtPolyHandle previous = 0;
    for (int32_t i = 0; i < m_Count && k == 0; ++i) {
        if (m_Polygons[i] == link)
            k = i + 1;
        else
            previous = m_Polygons[i];
    }
    // Zero means the link is not in the corridor; k equal to the count means no polygon follows
    // it. For A L B and link L, k is 2, `previous` is A and B alone remains.
    if (k == 0 || k == m_Count)
        return false;
    m_Count -= k;
    std::memmove(m_Polygons, m_Polygons + k, sizeof(dtPolyHandle) * size_t(m_Count));
    // The polygon before the link tells from which side it is entered, and so which end is the
    // start.
    if (!navSucceeded(query.navMesh()->connectionEndpoints(previous, link, linkStart, linkEnd)))
        return false;
    navCopy(m_Position, linkEnd);
    return true;
}

} // namespace Orvex
