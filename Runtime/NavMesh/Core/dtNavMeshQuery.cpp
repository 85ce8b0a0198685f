// Runtime/NavMesh/Core/dtNavMeshQuery.cpp
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

#include <cfloat>
#include <cmath>
#include <new>

namespace Orvex {

namespace {

// Sizes of the small pool, which setup creates even when no path search capacity is asked for.
constexpr int32_t kSmallPoolNodes = 64;
constexpr int32_t kSmallPoolHash = 32;
// Keeps the estimate just under the straight distance: 100 units count as 99.9.
constexpr float kEstimateScale = 0.999f;

// Builds an object in memory from navAlloc and gives null when there is none. Such objects must go
// back through navDelete, not through plain delete.
template <typename T, typename... Arguments>
T* navNew(Arguments... arguments) {
    void* memory = navAlloc(sizeof(T));
    return memory != nullptr ? new (memory) T(arguments...) : nullptr;
}

template <typename T>
void navDelete(T* object) {
    if (object == nullptr)
        return;
    object->~T();
    navFree(object);
}

// Smallest power of two that is at least a quarter of the capacity: 100 nodes give 25, so 32
// buckets; fewer than 8 nodes give 1.
int32_t hashSizeFor(int32_t capacity) {
    int32_t size = 1;
    while (size < capacity / 4)
        size <<= 1;
    return size;
}

// A weaker test than lookupPoly: it asks only for a loaded tile, so it can also accept handles
// that have no polygon, such as runtime links.
bool sameSlotLive(const dtNavMesh& mesh, dtPolyHandle handle) {
    const dtMeshTile* tile = mesh.tileForHandle(handle);
    return tile != nullptr && tile->header != nullptr;
}

} // namespace

dtNavMeshQuery::dtNavMeshQuery() = default;

dtNavMeshQuery::~dtNavMeshQuery() { releasePools(); }

void dtNavMeshQuery::releasePools() {
    navDelete(m_SmallPool);
    navDelete(m_MainPool);
    navDelete(m_OpenList);
    // Cleared so that a later setup or the destructor does not free the pools twice.
    m_SmallPool = nullptr;
    m_MainPool = nullptr;
    m_OpenList = nullptr;
}

// Can be called again: old pools and any running search are dropped first, since the search points
// into those pools. Capacity is 0 or 4 to 65535. After a failure, whatever was allocated stays
// until the next setup or the destructor.
dtResult dtNavMeshQuery::setup(const dtNavMesh* mesh, int32_t nodeCapacity) {
    releasePools();
    m_Mesh = mesh;
    m_Search = SearchState();
    if (mesh == nullptr || nodeCapacity < 0 || nodeCapacity > 65535 || (nodeCapacity != 0 && nodeCapacity < 4))
        return kNavFailure | kNavInvalidParam;
    m_SmallPool = navNew<SearchNodePool>(kSmallPoolNodes, kSmallPoolHash);
    if (m_SmallPool == nullptr || !m_SmallPool->valid())
        return kNavFailure | kNavOutOfMemory;
    // Without the main pool, beginPathSearch can answer only a search whose start is its goal.
    if (nodeCapacity == 0)
        return kNavSuccess;
    m_MainPool = navNew<SearchNodePool>(nodeCapacity, hashSizeFor(nodeCapacity));
    m_OpenList = navNew<SearchNodeHeap>(nodeCapacity);
    // The objects may exist while their own storage failed, hence the extra valid() checks.
    if (m_MainPool == nullptr || !m_MainPool->valid() || m_OpenList == nullptr || !m_OpenList->valid())
        return kNavFailure | kNavOutOfMemory;
    return kNavSuccess;
}

// Returns a query that is ready for use or null, never one whose setup failed. Release it with
// deleteNavMeshQuery.
dtNavMeshQuery* newNavMeshQuery(const dtNavMesh* mesh, int32_t nodeCapacity) {
    dtNavMeshQuery* query = navNew<dtNavMeshQuery>();
    if (query != nullptr && navFailed(query->setup(mesh, nodeCapacity))) {
        deleteNavMeshQuery(query);
        return nullptr;
    }
    return query;
}

void deleteNavMeshQuery(dtNavMeshQuery* query) { navDelete(query); }

// Decides whether the filter lets a search enter a handle. Runtime links test their area bit
// against the mask, polygons their flags.
bool dtNavMeshQuery::admits(dtPolyHandle handle, const dtQueryFilter* filter) const {
    int32_t slot, index;
    if (m_Mesh->splitDynamicHandle(handle, slot, index)) {
        const DynamicOffMeshLink* link = m_Mesh->dynamicLinkFor(handle);
        // A link with no runtime links of its own leads nowhere and is refused.
        return (filter->includeMask & link->areaBit) != 0 && link->firstLink >= 0;
    }
    const dtMeshTile* tile;
    const TilePolygon* poly;
    return navSucceeded(m_Mesh->lookupPoly(handle, &tile, &poly)) && (poly->flags & filter->includeMask) != 0;
}

// Cost per unit of distance, which relax multiplies by the length walked. An override of exactly
// -1 means none, so 0 is a real override.
float dtNavMeshQuery::traversalCost(dtPolyHandle handle, const dtQueryFilter* filter) const {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navSucceeded(m_Mesh->lookupPoly(handle, &tile, &poly))) {
        const TileOffMeshConnection* connection;
        const TilePolygon* conPoly;
        if (poly->type() == kPolyTypeOffMesh && m_Mesh->connectionForHandle(handle, &connection, &conPoly) &&
            connection->costOverride != -1.0f)
            return connection->costOverride;
        return filter->areaCosts[poly->area()];
    }
    if (const DynamicOffMeshLink* link = m_Mesh->dynamicLinkFor(handle))
        return link->costOverride != -1.0f ? link->costOverride : filter->areaCosts[link->area];
    // The handle is neither a polygon nor a runtime link: make it as costly as possible.
    return FLT_MAX;
}

// Finds where two linked polygons touch. Ground polygons give a segment; an off-mesh connection on
// either side gives a single point, with left and right equal.
dtResult dtNavMeshQuery::sharedEdgeOfPolys(dtPolyHandle from, const TilePolygon* fromPoly, const dtMeshTile* fromTile,
                                           dtPolyHandle to, const TilePolygon* toPoly, const dtMeshTile* toTile,
                                           float* left, float* right) const {
    const TileLink* found = nullptr;
    for (uint32_t i = fromPoly->firstLink; i != kNullLink; i = fromTile->links[i].next) {
        if (fromTile->links[i].target == to) {
            found = &fromTile->links[i];
            break;
        }
    }
    if (found == nullptr)
        return kNavFailure | kNavInvalidParam;
    if (fromPoly->type() == kPolyTypeOffMesh) {
        // For a connection the link's edge is a vertex index, 0 for the start and 1 for the end.
        if (found->edge >= fromPoly->vertCount)
            return kNavFailure | kNavInvalidParam;
        navCopy(left, &fromTile->verts[fromPoly->verts[found->edge] * 3]);
        navCopy(right, left);
        return kNavSuccess;
    }
    if (toPoly->type() == kPolyTypeOffMesh) {
        // The ground polygon's link holds no usable vertex, so the point comes from the
        // connection's link back. That link exists for one-way connections too.
        for (uint32_t i = toPoly->firstLink; i != kNullLink; i = toTile->links[i].next) {
            const TileLink& back = toTile->links[i];
            if (back.target != from)
                continue;
            if (back.edge >= toPoly->vertCount)
                return kNavFailure | kNavInvalidParam;
            navCopy(left, &toTile->verts[toPoly->verts[back.edge] * 3]);
            navCopy(right, left);
            return kNavSuccess;
        }
        return kNavFailure | kNavInvalidParam;
    }
    const float* v0 = &fromTile->verts[fromPoly->verts[found->edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly->verts[(found->edge + 1) % fromPoly->vertCount] * 3];
    // Spans of links inside a tile stay zero and must not be read as a range. A full span needs no
    // interpolation.
    if (found->side == kInsideTile || (found->spanStart == 0 && found->spanEnd == 255)) {
        navCopy(left, v0);
        navCopy(right, v1);
        return kNavSuccess;
    }
    // Undoes the byte scaling of linkBorder: 127 and 204 become about 0.498 and 0.8 of the edge.
    const float t0 = std::fmax(found->spanStart / 255.0f, 0.0f);
    const float t1 = std::fmin(found->spanEnd / 255.0f, 1.0f);
    navLerp(left, v0, v1, t0);
    navLerp(right, v0, v1, t1);
    return kNavSuccess;
}

// Handles any pair of handles: two polygons go through the tile links, all other pairs through the
// runtime links of the first. The types are written before the link is looked for, so they can be
// set even when the call fails.
dtResult dtNavMeshQuery::sharedEdge(dtPolyHandle from, dtPolyHandle to, float* left, float* right, uint8_t* fromType,
                                    uint8_t* toType) const {
    const dtMeshTile *fromTile = nullptr, *toTile = nullptr;
    const TilePolygon *fromPoly = nullptr, *toPoly = nullptr;
    const bool fromIsPoly = navSucceeded(m_Mesh->lookupPoly(from, &fromTile, &fromPoly));
    const bool toIsPoly = navSucceeded(m_Mesh->lookupPoly(to, &toTile, &toPoly));
    // A handle without a polygon is accepted as long as its tile is loaded, and then counts as
    // off-mesh.
    if ((!fromIsPoly && !sameSlotLive(*m_Mesh, from)) || (!toIsPoly && !sameSlotLive(*m_Mesh, to)))
        return kNavFailure | kNavInvalidParam;
    if (fromType != nullptr)
        *fromType = fromIsPoly ? fromPoly->type() : kPolyTypeOffMesh;
    if (toType != nullptr)
        *toType = toIsPoly ? toPoly->type() : kPolyTypeOffMesh;
    if (fromIsPoly && toIsPoly)
        return sharedEdgeOfPolys(from, fromPoly, fromTile, to, toPoly, toTile, left, right);
    const TileLinkStore* store = m_Mesh->storeFor(from);
    for (int32_t i = m_Mesh->firstRuntimeLink(store, from); i >= 0; i = m_Mesh->nextRuntimeLink(store, i)) {
        const TileLink& link = store->links.items[i];
        if (link.target != to)
            continue;
        // The runtime link may be on either side of the step, so both handles are tried for its
        // record.
        const DynamicOffMeshLink* record = m_Mesh->dynamicLinkFor(from);
        if (record == nullptr)
            record = m_Mesh->dynamicLinkFor(to);
        if (record == nullptr)
            return kNavFailure;
        // The link's edge tells which end of the record is crossed, and that point serves as both
        // left and right.
        navCopy(left, link.edge == 0 ? record->start : record->end);
        navCopy(right, left);
        return kNavSuccess;
    }
    return kNavFailure;
}

// Starts an A* search that continuePathSearch advances in slices and one of the end methods turns
// into a path. Just one search exists per query, so a new start discards the previous one.
dtResult dtNavMeshQuery::beginPathSearch(dtPolyHandle start, dtPolyHandle goal, const float* startPos,
                                         const float* goalPos, const dtQueryFilter* filter) {
    m_Search = SearchState();
    // Every early return below leaves the search failed, so the later calls refuse it.
    m_Search.state = kNavFailure;
    m_Search.start = start;
    m_Search.goal = goal;
    navCopy(m_Search.startPos, startPos);
    navCopy(m_Search.goalPos, goalPos);
    m_Search.filter = filter;
    if (m_Mesh == nullptr || filter == nullptr || !m_Mesh->isLiveHandle(start) || !m_Mesh->isLiveHandle(goal))
        return kNavFailure | kNavInvalidParam;
    // Only the start is filtered here. A goal that the filter refuses is never entered by relax,
    // and the search ends with a partial path.
    if (!admits(start, filter))
        return kNavFailure;
    // Needs no nodes, so it also works without a main pool; finishSearch writes this path itself.
    if (start == goal) {
        m_Search.state = kNavSuccess;
        return kNavSuccess;
    }
    if (m_MainPool == nullptr)
        return kNavFailure | kNavInvalidParam;
    m_MainPool->clear();
    m_OpenList->clear();
    float closest[3];
    nearestPointOnPoly(start, goalPos, closest);
    SearchNode* node = m_MainPool->obtain(start);
    navCopy(node->position, startPos);
    node->cost = 0.0f;
    node->total = navDist(goalPos, closest) * kEstimateScale;
    node->parentAndState = SearchNode::kOpen;
    m_OpenList->push(node);
    // Until something closer to the goal turns up, the start is the best end for a partial path.
    m_Search.best = node;
    m_Search.bestEstimate = node->total;
    m_Search.state = kNavInProgress;
    return kNavInProgress;
}

// Estimated distance left to the goal, measured from the closest point of the polygon or from the
// nearer end of a runtime link. It does not depend on how the handle was entered, which relax
// relies on. An unknown handle gives 0.
float dtNavMeshQuery::estimateTo(dtPolyHandle handle) const {
    float closest[3];
    if (navSucceeded(nearestPointOnPoly(handle, m_Search.goalPos, closest)))
        return navDist(m_Search.goalPos, closest) * kEstimateScale;
    if (const DynamicOffMeshLink* link = m_Mesh->dynamicLinkFor(handle))
        return std::fmin(navDist(m_Search.goalPos, link->start), navDist(m_Search.goalPos, link->end)) *
               kEstimateScale;
    return 0.0f;
}

// Tries to reach the target from a node just closed, and records the route if it is new or
// cheaper. The parent is passed in to keep the search from stepping straight back.
void dtNavMeshQuery::relax(const SearchNode* from, dtPolyHandle target, dtPolyHandle parent) {
    const dtQueryFilter* filter = m_Search.filter;
    if (target == 0 || target == parent || !admits(target, filter))
        return;
    SearchNode* node = m_MainPool->obtain(target);
    if (node == nullptr) {
        // A full pool does not stop the search; the flag stays in the state and reaches the caller
        // with the final result.
        m_Search.state |= kNavOutOfNodes;
        return;
    }
    const bool seen = node->isOpen() || node->isClosed();
    // The entry point is fixed on the first visit and kept for later routes, so costs from
    // different parents are compared at the same position.
    if (!seen) {
        float left[3], right[3];
        if (navFailed(sharedEdge(from->handle, target, left, right, nullptr, nullptr)))
            return;
        const float d[3] = {right[0] - left[0], right[1] - left[1], right[2] - left[2]};
        const float lengthSqr = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        // Off-mesh crossings are single points, with no segment to project onto.
        if (lengthSqr > 0.0001f) {
            const float* p = from->position;
            // Projects the previous position onto the shared edge and keeps it off the corners. On
            // an edge from 0 to 10, a projection at -2 gives t = -0.2, clamped to 0.05, so the
            // entry is at 0.5.
            float t = ((p[0] - left[0]) * d[0] + (p[1] - left[1]) * d[1] + (p[2] - left[2]) * d[2]) / lengthSqr;
            t = t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t);
            navLerp(node->position, left, right, t);
        } else {
            navCopy(node->position, left);
        }
    }
    // The step is charged at the rate of the polygon being left: cost 4 so far, distance 3 and
    // rate 2 give 10.
    float cost = from->cost + navDist(node->position, from->position) * traversalCost(from->handle, filter);
    float estimate;
    // The last leg inside the goal is charged now, which makes the cost complete and leaves
    // nothing to estimate.
    if (target == m_Search.goal) {
        cost += navDist(m_Search.goalPos, node->position) * traversalCost(target, filter);
        estimate = 0.0f;
    } else if (seen) {
        // The estimate depends on the polygon and the goal alone: the node already holds it.
        estimate = node->total - node->cost;
    } else {
        estimate = estimateTo(target);
    }
    // Remembers the node that seems closest to the goal; endPathSearch falls back on it when the
    // goal is not reached.
    if (estimate < m_Search.bestEstimate) {
        m_Search.bestEstimate = estimate;
        m_Search.best = node;
    }
    const float total = cost + estimate;
    if (seen && total >= node->total)
        return;
    const bool wasOpen = node->isOpen();
    // Keeps only the open bit, so a closed node with a cheaper route loses its closed state and is
    // pushed again below.
    node->parentAndState = m_MainPool->parentIndexOf(from) | (node->parentAndState & SearchNode::kOpen);
    node->cost = cost;
    node->total = total;
    if (wasOpen) {
        // The node is already in the heap; its total has changed, so its place must be updated
        // rather than a second entry added.
        m_OpenList->modify(node);
    } else {
        node->parentAndState |= SearchNode::kOpen;
        m_OpenList->push(node);
    }
}

// Closes up to maxIterations nodes and can be called repeatedly while the state is in progress.
// The early returns before the loop leave iterationsDone untouched.
dtResult dtNavMeshQuery::continuePathSearch(int32_t maxIterations, int32_t* iterationsDone) {
    if (!navInProgress(m_Search.state))
        return m_Search.state;
    // Tiles can be removed between two calls, so both ends are checked again.
    if (!m_Mesh->isLiveHandle(m_Search.start) || !m_Mesh->isLiveHandle(m_Search.goal)) {
        m_Search.state = kNavFailure;
        return kNavFailure;
    }
    int32_t iterations = 0;
    auto report = [&]() {
        if (iterationsDone != nullptr)
            *iterationsDone = iterations;
        return m_Search.state;
    };
    while (iterations < maxIterations && !m_OpenList->empty()) {
        SearchNode* best = m_OpenList->pop();
        best->parentAndState = (best->parentAndState & ~SearchNode::kOpen) | SearchNode::kClosed;
        ++iterations;
        // The goal counts as reached when it is popped, not when first found, so a cheaper way in
        // can still replace the first one.
        if (best->handle == m_Search.goal) {
            m_Search.best = best;
            // Detail bits such as kNavOutOfNodes survive the change to success.
            m_Search.state = kNavSuccess | (m_Search.state & kNavDetailMask);
            return report();
        }
        const dtMeshTile* tile;
        const TilePolygon* poly;
        const bool isPoly = navSucceeded(m_Mesh->lookupPoly(best->handle, &tile, &poly));
        if (!isPoly && !sameSlotLive(*m_Mesh, best->handle)) {
            m_Search.state = kNavFailure;
            return report();
        }
        dtPolyHandle parent = 0;
        if (const SearchNode* parentNode = m_MainPool->nodeAtParentIndex(best->parent())) {
            parent = parentNode->handle;
            int32_t slot, index;
            // A runtime link as parent needs only its loaded tile; a polygon must itself still be
            // live.
            if (!sameSlotLive(*m_Mesh, parent) ||
                (!m_Mesh->splitDynamicHandle(parent, slot, index) && !m_Mesh->isLiveHandle(parent))) {
                m_Search.state = kNavFailure;
                report();
                return kNavFailure;
            }
        }
        const TileLinkStore* store = m_Mesh->storeFor(best->handle);
        for (int32_t i = m_Mesh->firstRuntimeLink(store, best->handle); i >= 0; i = m_Mesh->nextRuntimeLink(store, i))
            relax(best, store->links.items[i].target, parent);
        // Only polygons have a chain in the tile. Runtime links were followed above, for polygons
        // and off-mesh handles alike.
        if (isPoly)
            for (uint32_t i = poly->firstLink; i != kNullLink; i = tile->links[i].next)
                relax(best, tile->links[i].target, parent);
    }
    // Running out of open nodes is a success too: everything reachable was searched, and
    // endPathSearch marks the path partial if it misses the goal.
    if (m_OpenList->empty())
        m_Search.state = kNavSuccess | (m_Search.state & kNavDetailMask);
    return report();
}

// reverseParents turns the parent chain around, so following the parents then leads from the start
// to the last node. This alters the nodes in the pool.
dtResult writeNodePath(const SearchNodePool& pool, SearchNode* last, dtPolyHandle* path, int32_t* count,
                       int32_t capacity) {
    dtResult detail = 0;
    int32_t written = 0;
    for (SearchNode* node = pool.reverseParents(last); node != nullptr; node = pool.nodeAtParentIndex(node->parent())) {
        if (written >= capacity) {
            // The part nearest the start is kept: five nodes with room for three give the first
            // three.
            detail |= kNavBufferTooSmall;
            break;
        }
        path[written++] = node->handle;
    }
    *count = written;
    return detail;
}

// Writes the path to the best node and may be called while the search is still in progress. If
// that node is not the goal, the result is flagged partial.
dtResult dtNavMeshQuery::endPathSearch(dtPolyHandle* path, int32_t* count, int32_t capacity) {
    *count = 0;
    return finishSearch(path, count, capacity, [this](dtResult& detail) {
        if (m_Search.best->handle != m_Search.goal)
            detail |= kNavPartialResult;
        return m_Search.best;
    });
}

// Ends the search along an earlier path: scanning from its far end, it takes the last handle that
// the search has a node for and writes the searched route to it.
dtResult dtNavMeshQuery::endPathSearchPartial(const dtPolyHandle* existing, int32_t existingCount, dtPolyHandle* path,
                                              int32_t* count, int32_t capacity) {
    *count = 0;
    if (existing == nullptr || existingCount <= 0)
        return kNavFailure;
    return finishSearch(path, count, capacity, [&](dtResult&) {
        SearchNode* node = nullptr;
        for (int32_t i = existingCount - 1; i >= 0 && node == nullptr; --i)
            node = m_MainPool->find(existing[i]);
        return node;
    });
}

// Shared ending of both end methods; lastNode picks the node where the path stops and may add
// detail bits. Success clears the search, so a path can be fetched only once.
template <typename LastNode>
dtResult dtNavMeshQuery::finishSearch(dtPolyHandle* path, int32_t* count, int32_t capacity, LastNode lastNode) {
    // A failed search, or a state of 0, gives no path and is cleared as well.
    if (navFailed(m_Search.state) || m_Search.state == 0) {
        m_Search = SearchState();
        return kNavFailure;
    }
    dtResult detail = 0;
    // This case was answered without creating nodes, so lastNode must not be asked.
    if (m_Search.start == m_Search.goal) {
        if (capacity > 0) {
            path[0] = m_Search.start;
            *count = 1;
        } else {
            detail |= kNavBufferTooSmall;
        }
    } else {
        SearchNode* last = lastNode(detail);
        // Nothing of the existing path was searched: the search stays for another try.
        if (last == nullptr)
            return kNavFailure;
        detail |= writeNodePath(*m_MainPool, last, path, count, capacity);
    }
    // Gathered before the reset, which would wipe the search's detail bits.
    const dtResult result = kNavSuccess | (m_Search.state & kNavDetailMask) | detail;
    m_Search = SearchState();
    return result;
}

} // namespace Orvex
