// Runtime/NavMesh/Crowd/CrowdSimulation.cpp
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Crowd/CrowdPhases.h"
#include "Runtime/NavMesh/Crowd/DestinationRequest.h"
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Orvex {

namespace {

// Node budget handed to the search queue in bindNavMesh; the main query gets the smaller one
// below.
constexpr int32_t kSearchNodes = 4096;
constexpr int32_t kMainQueryNodes = 512;

// Grows a block of trivially copyable records to `n`, keeping the old block when that fails.
template <typename T>
bool growArray(T*& array, int32_t n) {
    void* grown = navRealloc(array, sizeof(T) * size_t(n));
    if (grown == nullptr)
        return false;
    array = static_cast<T*>(grown);
    return true;
}

} // namespace

CrowdSimulation::CrowdSimulation() : m_Scheduler(GetJobScheduler()) {}

CrowdSimulation::~CrowdSimulation() { releaseAll(); }

// Pointers are nulled as they are deleted because createMember and setHeightSource test them.
// After a bindNavMesh that fails partway, the queries not yet made are therefore null rather than
// dangling.
void CrowdSimulation::releaseQueries() {
    deleteNavMeshQuery(m_MainQuery);
    m_MainQuery = nullptr;
    for (dtNavMeshQuery*& query : m_WorkerQueries) {
        deleteNavMeshQuery(query);
        query = nullptr;
    }
}

void CrowdSimulation::releaseAll() {
    // growMembers constructs each slot up to the capacity, active or not, so destructors run over
    // the whole capacity and must do so before the raw block is freed.
    for (int32_t i = 0; i < m_MemberCapacity; ++i)
        m_Members[i].~CrowdMember();
    navFree(m_Members);
    navFree(m_Traversals);
    navFree(m_Filters);
    navFree(m_Requests);
    navFree(m_ActiveMembers);
    navFree(m_PhasePositions);
    navFree(m_ObstacleInUse);
    navFree(m_Obstacles);
    navFree(m_ActiveObstacles);
    navFree(m_PathBuffer);
    deleteSpatialHashGrid(m_Grid);
    m_Members = nullptr;
    m_Traversals = nullptr;
    m_Filters = nullptr;
    m_Requests = nullptr;
    m_ActiveMembers = nullptr;
    m_PhasePositions = nullptr;
    m_ObstacleInUse = nullptr;
    m_Obstacles = nullptr;
    m_ActiveObstacles = nullptr;
    m_PathBuffer = nullptr;
    m_Grid = nullptr;
    releaseQueries();
    // Head equal to capacity means "no free slot", so zeroing both leaves an empty free list that
    // growMembers can extend from slot 0.
    m_MemberCapacity = m_FreeHead = m_ActiveMemberCount = m_RequestCount = 0;
    m_ObstacleCapacity = m_ObstaclesInUse = m_ActiveObstacleCount = 0;
}

// Starts from nothing, dropping existing members, obstacles and queries. The capacity must be at
// least 1, since growMembers reports false when asked for no more than it has. bindNavMesh has to
// follow before members can be created.
bool CrowdSimulation::setup(int32_t initialCapacity, int32_t searchIterations) {
    releaseAll();
    m_SearchIterations = searchIterations;
    for (AvoidancePreset& preset : m_Presets)
        preset = AvoidancePreset();
    if (!growMembers(initialCapacity) || !growObstacles(initialCapacity))
        return false;
    m_PathBuffer = static_cast<dtPolyHandle*>(navAlloc(sizeof(dtPolyHandle) * kPathCapacity));
    return m_PathBuffer != nullptr;
}

bool CrowdSimulation::bindNavMesh(const dtNavMesh* mesh, float reach) {
    // The queue is configured first, so if that fails the current queries remain in place.
    if (!m_SearchQueue.configure(kPathCapacity, kSearchNodes, mesh))
        return false;
    releaseQueries();
    m_MainQuery = newNavMeshQuery(mesh, kMainQueryNodes);
    if (m_MainQuery == nullptr)
        return false;
    for (dtNavMeshQuery*& query : m_WorkerQueries) {
        query = newNavMeshQuery(mesh, 0);
        if (query == nullptr)
            return false;
    }
    // Half sizes of the box searched for a nearest polygon, wider than it is tall: a reach of 0.5
    // gives 1.0 by 0.75 by 1.0.
    m_QueryHalfExtents[0] = 2.0f * reach;
    m_QueryHalfExtents[1] = 1.5f * reach;
    m_QueryHalfExtents[2] = 2.0f * reach;
    return true;
}

// Reaches only queries that exist now. bindNavMesh replaces them without passing a source on, so
// call this after binding.
void CrowdSimulation::setHeightSource(const dtHeightQuery* source) {
    if (m_MainQuery != nullptr)
        m_MainQuery->setHeightSource(source);
    for (dtNavMeshQuery* query : m_WorkerQueries)
        if (query != nullptr)
            query->setHeightSource(source);
    m_SearchQueue.setHeightSource(source);
}

void CrowdSimulation::setAvoidancePreset(int32_t index, const AvoidancePreset& preset) {
    if (index >= 0 && index < kPresetCount)
        m_Presets[index] = preset;
}

// Clamps where the setter ignores a bad index, so the returned reference is valid for any input:
// -3 yields preset 0.
const AvoidancePreset& CrowdSimulation::avoidancePreset(int32_t index) const {
    return m_Presets[std::clamp(index, 0, kPresetCount - 1)];
}

// Must run only when the free list is empty (head equal to capacity), because the head is then
// pointed at the first new slot and older free slots would be lost. Both callers ensure this.
// Members may move, so pointers and references to them do not survive a call.
bool CrowdSimulation::growMembers(int32_t n) {
    if (n <= m_MemberCapacity)
        return false;
    // Members own a corridor and cannot be moved bytewise by realloc, so they get a fresh block
    // and are move-constructed into it. It is allocated before the other arrays grow, and freed
    // again if one of them fails.
    CrowdMember* members = static_cast<CrowdMember*>(navAlloc(sizeof(CrowdMember) * size_t(n)));
    if (members == nullptr)
        return false;
    if (!growArray(m_Requests, n) || !growArray(m_Filters, n) || !growArray(m_Traversals, n) ||
        !growArray(m_ActiveMembers, n) || !growArray(m_PhasePositions, n * 3)) {
        navFree(members);
        return false;
    }
    for (int32_t i = 0; i < m_MemberCapacity; ++i) {
        new (&members[i]) CrowdMember(std::move(m_Members[i]));
        m_Members[i].~CrowdMember();
    }
    navFree(m_Members);
    m_Members = members;
    for (int32_t i = m_MemberCapacity; i < n; ++i) {
        new (&m_Members[i]) CrowdMember();
        new (&m_Filters[i]) dtQueryFilter();
        // A zero link marks the slot as not traversing, which finishLinkTraversal relies on.
        std::memset(&m_Traversals[i], 0, sizeof(LinkTraversal));
        // While a slot is free, neighbourCount holds the index of the next free slot. Growing from
        // 4 to 8 links 4 to 5, 5 to 6, 6 to 7 and 7 to 8, where 8 equals the new capacity and ends
        // the list.
        m_Members[i].neighbourCount = i + 1;
    }
    m_FreeHead = m_MemberCapacity;
    m_MemberCapacity = n;
    rebuildGrid();
    return true;
}

// Unlike growMembers, a size already covered counts as success.
bool CrowdSimulation::growObstacles(int32_t n) {
    if (n <= m_ObstacleCapacity)
        return true;
    if (!growArray(m_ObstacleInUse, n) || !growArray(m_Obstacles, n) || !growArray(m_ActiveObstacles, n))
        return false;
    // Only the new flags are cleared; the older ones still mark live obstacles. The records
    // themselves are zeroed in createObstacle.
    std::memset(m_ObstacleInUse + m_ObstacleCapacity, 0, size_t(n - m_ObstacleCapacity));
    m_ObstacleCapacity = n;
    rebuildGrid();
    return true;
}

// Sizes the grid from both capacities, so it runs after either one grows: 64 members and 64
// obstacles give 512. The replacement is configured before the old grid is deleted, so on failure
// the old one stays in use.
void CrowdSimulation::rebuildGrid() {
    SpatialHashGrid* grid = newSpatialHashGrid();
    if (grid == nullptr || !grid->configure(4 * (m_MemberCapacity + m_ObstacleCapacity))) {
        deleteSpatialHashGrid(grid);
        return;
    }
    deleteSpatialHashGrid(m_Grid);
    m_Grid = grid;
}

bool CrowdSimulation::createMember(int32_t& handle, const float* position, const CrowdMemberParams& params) {
    handle = -1;
    // Doubles when full, with 1 as the floor because twice zero would not grow.
    if (m_FreeHead == m_MemberCapacity && !growMembers(std::max(1, 2 * m_MemberCapacity)))
        return false;
    if (m_MainQuery == nullptr || m_MainQuery->navMesh() == nullptr)
        return false;
    dtQueryFilter filter;
    filter.includeMask = params.walkableMask;
    dtPolyHandle poly = 0;
    float nearest[3];
    // Uses the new member's own mask, so it is only placed on a polygon it may walk on. A poly of
    // 0 means none lies within the search box, and creation fails.
    m_MainQuery->findNearestPoly(position, m_QueryHalfExtents, &filter, &poly, nearest);
    if (poly == 0)
        return false;
    const int32_t slot = m_FreeHead;
    CrowdMember& member = m_Members[slot];
    // Allocated before the slot leaves the free list, so a failure here leaves the list intact.
    if (!member.corridor.allocate(m_MainQuery->navMesh(), kPathCapacity))
        return false;
    // The next free index must be read before neighbourCount is reset to an actual count below.
    m_FreeHead = member.neighbourCount;
    handle = slot;
    member.corridor.restart(poly, nearest);
    member.walls.invalidate();
    setMemberParams(slot, params);
    member.neighbourCount = 0;
    member.cornerCount = 0;
    for (float* v : {member.displacement, member.desiredVelocity, member.velocity, member.chosenVelocity,
                     member.previousPosition})
        v[0] = v[1] = v[2] = 0.0f;
    navCopy(member.position, nearest);
    // Negative means unknown; remainingDistance() then works it out from the corridor.
    member.remainingDistance = -1.0f;
    member.shorteningTimer = 0.0f;
    member.cruiseSpeed = 0.0f;
    member.state = MemberState::Idle;
    member.active = 1;
    member.hold = member.braking = member.pending = 0;
    return true;
}

// Stale or repeated handles are ignored while the slot is inactive. The slot goes to the front of
// the free list, so the next createMember reuses it first.
void CrowdSimulation::releaseMember(int32_t& handle) {
    if (handle < 0 || handle >= m_MemberCapacity || !m_Members[handle].active)
        return;
    // Frees the link the member occupied, which would otherwise stay in the occupied set.
    finishLinkTraversal(handle);
    CrowdMember& member = m_Members[handle];
    member.active = 0;
    member.corridor.release();
    member.neighbourCount = m_FreeHead;
    m_FreeHead = handle;
    handle = -1;
}

void CrowdSimulation::setMemberParams(int32_t handle, const CrowdMemberParams& params) {
    CrowdMember& member = m_Members[handle];
    member.radius = params.radius;
    member.height = params.height;
    member.maxAcceleration = params.maxAcceleration;
    member.maxSpeed = params.maxSpeed;
    member.importance = params.importance;
    member.updateFlags = params.updateFlags;
    member.presetIndex = params.presetIndex;
    member.walkableMask = params.walkableMask;
    // Compared first so that setting unchanged parameters does not force a new path.
    if (m_Filters[handle].includeMask != params.walkableMask) {
        m_Filters[handle].includeMask = params.walkableMask;
        invalidateMemberPath(handle);
    }
}

// A corridor of one polygon with no corners and not partial holds no route to recompute, so it is
// left alone. A search still under way was started with the old filter, so its result is marked
// outdated too.
void CrowdSimulation::invalidateMemberPath(int32_t slot) {
    CrowdMember& member = m_Members[slot];
    if (member.cornerCount > 0 || member.corridor.count() > 1 || member.corridor.isPartial())
        member.corridor.setOutdated(true);
    if (member.pending)
        if (const DestinationRequest* request = findRequest(slot))
            m_SearchQueue.markOutdated(request->searchHandle);
}

void CrowdSimulation::copyAreaCosts(int32_t handle, const float* costs, int32_t count) {
    // At most 32 costs are taken. With a count of 5, entries 5 to 31 keep their values.
    if (count >= 1)
        std::copy(costs, costs + std::min(count, 32), m_Filters[handle].areaCosts);
}

void CrowdSimulation::teleportMember(int32_t handle, const float* position) {
    CrowdMember& member = m_Members[handle];
    navCopy(member.position, position);
    member.remainingDistance = -1.0f;
    if (member.state != MemberState::Idle)
        return;
    PolygonCorridor& corridor = member.corridor;
    // Slides the corridor start to the new place, then restarts from the polygon reached, which
    // discards the old route. The member takes the corridor's position, which may differ from the
    // one requested.
    corridor.slideStart(position, *m_MainQuery, m_Filters[handle]);
    float settled[3];
    navCopy(settled, corridor.position());
    corridor.restart(corridor.firstPolygon(), settled);
    navCopy(member.position, settled);
    member.cornerCount = 0;
}

// Puts a member back on the mesh at the nearest polygon and marks its corridor outdated and
// partial. With nothing in reach it drops the destination, invalidates the corridor and returns
// false.
bool CrowdSimulation::reanchorMember(int32_t handle) {
    CrowdMember& member = m_Members[handle];
    const dtQueryFilter& filter = m_Filters[handle];
    dtPolyHandle poly = 0;
    float nearest[3];
    m_MainQuery->findNearestPoly(member.position, m_QueryHalfExtents, &filter, &poly, nearest);
    if (poly == 0) {
        clearDestination(handle);
        member.corridor.setValid(false);
        member.cornerCount = 0;
        return false;
    }
    navCopy(member.position, nearest);
    member.corridor.restart(poly, nearest);
    member.corridor.setOutdated(true);
    member.corridor.setPartial(true);
    if (member.cornerCount == 0)
        return true;
    // Keeps the member heading for its old first corner until a new path arrives: a ray towards
    // that corner supplies a provisional corridor, and its end becomes the only corner.
    member.cornerCount = 1;
    float oldCorner[3];
    navCopy(oldCorner, member.cornerPoints);
    dtPolyHandle visited[PolygonCorridor::kMaxRayVisited];
    int32_t visitedCount = 0;
    float t = 0.0f, hitPos[3], normal[3];
    m_MainQuery->castRay(poly, nearest, oldCorner, &filter, &t, hitPos, normal, visited, &visitedCount,
                          PolygonCorridor::kMaxRayVisited);
    member.cornerFlags[0] = kStraightPathEnd;
    if (visitedCount == 0) {
        navCopy(member.cornerPoints, nearest);
        member.cornerPolys[0] = poly;
        return true;
    }
    float reached[3];
    // The clamp covers a ray that meets no wall, where t can exceed 1. From x = 2 towards x = 10,
    // t = 0.25 stops at 4, while a clear ray reaches the old corner at 10.
    navLerp(reached, nearest, oldCorner, std::min(t, 1.0f));
    member.corridor.assign(reached, *m_MainQuery, visited, visitedCount, true);
    navCopy(member.cornerPoints, reached);
    member.cornerPolys[0] = visited[visitedCount - 1];
    return true;
}

// Prefers the stored value. A member on a link reports infinity, and otherwise the length is
// measured through freshly computed corners without being stored.
float CrowdSimulation::remainingDistance(int32_t handle) const {
    const CrowdMember& member = m_Members[handle];
    if (member.remainingDistance >= 0.0f)
        return member.remainingDistance;
    if (member.state == MemberState::OnLink)
        return std::numeric_limits<float>::infinity();
    float points[CrowdMember::kMaxCorners * 3];
    uint8_t flags[CrowdMember::kMaxCorners];
    dtPolyHandle polys[CrowdMember::kMaxCorners];
    int32_t count = 0;
    member.corridor.computeCorners(points, flags, polys, &count, CrowdMember::kMaxCorners, *m_MainQuery);
    return pathLengthThroughCorners(member.position, count, flags, points, member);
}

// Does nothing for a member without a link, so releaseMember can call it unconditionally.
// Otherwise it completes the crossing at once, placing the member at the link's end.
void CrowdSimulation::finishLinkTraversal(int32_t slot) {
    LinkTraversal& traversal = m_Traversals[slot];
    if (traversal.link == 0)
        return;
    m_OccupiedLinks.erase(traversal.link);
    traversal.link = 0;
    m_Members[slot].state = MemberState::Moving;
    navCopy(m_Members[slot].position, traversal.linkEnd);
}

bool CrowdSimulation::createObstacle(int32_t& handle) {
    handle = -1;
    int32_t slot = 0;
    if (m_ObstaclesInUse >= m_ObstacleCapacity) {
        // The old capacity is the first new slot, so it is noted before growing changes it.
        slot = m_ObstacleCapacity;
        if (!growObstacles(std::max(1, 2 * m_ObstacleCapacity)))
            return false;
    } else {
        // Ends within the array because fewer obstacles are in use than there are slots. With 0, 1
        // and 3 taken it stops at 2.
        while (m_ObstacleInUse[slot])
            ++slot;
    }
    m_ObstacleInUse[slot] = 1;
    std::memset(&m_Obstacles[slot], 0, sizeof(CrowdObstacle));
    ++m_ObstaclesInUse;
    handle = slot;
    return true;
}

// Only the flag and the count change; the record keeps its contents until createObstacle zeroes it
// for reuse.
void CrowdSimulation::releaseObstacle(int32_t& handle) {
    if (handle < 0 || handle >= m_ObstacleCapacity || !m_ObstacleInUse[handle])
        return;
    m_ObstacleInUse[handle] = 0;
    --m_ObstaclesInUse;
    handle = -1;
}

void CrowdSimulation::setObstaclePosition(int32_t handle, const float* position) {
    navCopy(m_Obstacles[handle].position, position);
}

void CrowdSimulation::setObstacleVelocity(int32_t handle, const float* velocity) {
    navCopy(m_Obstacles[handle].velocity, velocity);
}

void CrowdSimulation::setObstacleExtent(int32_t handle, float radius, float height) {
    m_Obstacles[handle].radius = radius;
    m_Obstacles[handle].height = height;
}

} // namespace Orvex
