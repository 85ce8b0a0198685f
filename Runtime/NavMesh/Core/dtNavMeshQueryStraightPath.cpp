// Runtime/NavMesh/Core/dtNavMeshQueryStraightPath.cpp
// A corridor pulled tight into corners, and a point slid over the surface towards a target.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

#include <cfloat>

namespace Orvex {

namespace {

// Twice the signed area of the triangle in XZ; y is ignored. With `a` at the origin and `b` at z =
// 1, a point at x = 1 gives +1 and one at x = -1 gives -1. The funnel relies on this sign to tell
// its sides apart.
float signedAreaXZ(const float* a, const float* b, const float* c) {
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

bool samePoint(const float* a, const float* b) {
    static const float kSameDistSqr = (1.0f / 16384.0f) * (1.0f / 16384.0f);
    return navDistSqr(a, b) < kSameDistSqr;
}

// The points written so far; a point equal to the last one only replaces its flag and handle.
class StraightPathWriter {
public:
    // `flags` and `handles` may be null, in which case they are skipped; `points` is always
    // needed.
    StraightPathWriter(float* points, uint8_t* flags, dtPolyHandle* handles, int32_t capacity)
        : m_Points(points), m_Flags(flags), m_Handles(handles), m_Capacity(capacity) {}

    // True when the path is complete (an end point, or no more room).
    bool emit(const float* position, uint8_t flag, dtPolyHandle handle) {
        // The null position keeps the stored coordinates. A corner that falls on the start point
        // therefore replaces the start flag instead of adding a second point.
        if (m_Count > 0 && samePoint(&m_Points[(m_Count - 1) * 3], position))
            set(m_Count - 1, nullptr, flag, handle);
        else
            set(m_Count++, position, flag, handle);
        return flag == kStraightPathEnd || m_Count >= m_Capacity;
    }

    // Checks neither for room nor for duplicates, so the caller must know that a slot is free.
    void append(const float* position, uint8_t flag, dtPolyHandle handle) { set(m_Count++, position, flag, handle); }

    // A last point equal to the end is turned into the end point, which works even when the buffer
    // is full. Otherwise the end is added only if there is room.
    void finish(const float* end) {
        if (m_Count > 0 && samePoint(&m_Points[(m_Count - 1) * 3], end))
            set(m_Count - 1, end, kStraightPathEnd, 0);
        else if (m_Count < m_Capacity)
            append(end, kStraightPathEnd, 0);
    }

    // A path that fills the buffer exactly gives the same flag as one that was cut; the last
    // point's flag tells them apart.
    dtResult full() const { return m_Count >= m_Capacity ? kNavBufferTooSmall : 0; }
    int32_t count() const { return m_Count; }

private:
    void set(int32_t index, const float* position, uint8_t flag, dtPolyHandle handle) {
        if (position != nullptr)
            navCopy(&m_Points[index * 3], position);
        if (m_Flags != nullptr)
            m_Flags[index] = flag;
        if (m_Handles != nullptr)
            m_Handles[index] = handle;
    }

    float* m_Points;
    uint8_t* m_Flags;
    dtPolyHandle* m_Handles;
    int32_t m_Capacity;
    int32_t m_Count = 0;
};

// One side of the funnel: its portal point and the corridor step that set it.
struct FunnelSide {
    // The apex is moved to this point once the other side crosses it.
    float portal[3];
    // The corridor step to resume from when this portal becomes a corner.
    int32_t index;
    uint8_t type;
    // The polygon entered through the portal, or 0 when the portal is the end position.
    dtPolyHandle handle;
};

struct FunnelStep {
    dtPolyHandle next;
    uint8_t toType;
    int32_t index;
};

// Narrows `self` to `point` when that tightens the funnel; false when the point crosses `other`.
bool narrow(const float* apex, FunnelSide& self, const FunnelSide& other, const float* point, float sign,
            const FunnelStep& step) {
    // The point lies outside this side and would widen the funnel, so the side stays as it is.
    // That still counts as success.
    if (sign * signedAreaXZ(apex, self.portal, point) > 0.0f)
        return true;
    // A side that sits on the apex has no direction yet, so it accepts any point. Otherwise the
    // point must still lie on the inner side of `other`.
    if (samePoint(apex, self.portal) || sign * signedAreaXZ(apex, other.portal, point) > 0.0f) {
        navCopy(self.portal, point);
        self.handle = step.next;
        self.type = step.toType;
        self.index = step.index;
        return true;
    }
    return false;
}

// Handle 0 comes only from the last corridor step, so it marks the end of the path.
uint8_t cornerFlag(dtPolyHandle handle, uint8_t type) {
    if (handle == 0)
        return kStraightPathEnd;
    return type == kPolyTypeOffMesh ? kStraightPathOffMesh : 0;
}

} // namespace

// Carries a funnel from the apex through the shared edges of the corridor and writes a corner each
// time one side crosses the other. If two neighbouring polygons have no shared edge, the path
// stops at the point of the last good polygon nearest to the end, with kNavPartialResult.
dtResult dtNavMeshQuery::computeStraightPath(const float* startPos, const float* endPos, const dtPolyHandle* corridor,
                                             int32_t corridorLength, float* points, uint8_t* flags,
                                             dtPolyHandle* handles, int32_t* pointCount, int32_t capacity) const {
    *pointCount = 0;
    if (corridor == nullptr || corridorLength < 1 || corridor[0] == 0 || capacity < 1)
        return kNavFailure | kNavInvalidParam;
    StraightPathWriter writer(points, flags, handles, capacity);
    auto done = [&]() {
        *pointCount = writer.count();
        return kNavSuccess | writer.full();
    };
    // With a capacity of 1 the start already fills the buffer, so the walk ends here.
    if (writer.emit(startPos, kStraightPathStart, corridor[0]))
        return done();
    // Within a single polygon the line from start to end has no corners, so the funnel is skipped.
    if (corridorLength >= 2) {
        float apex[3];
        navCopy(apex, startPos);
        int32_t apexIndex = 0;
        FunnelSide right{{}, 0, 0, corridor[0]}, left{{}, 0, 0, corridor[0]};
        navCopy(right.portal, startPos);
        navCopy(left.portal, startPos);
        for (int32_t i = 0; i < corridorLength; ++i) {
            float leftPoint[3], rightPoint[3];
            uint8_t fromType = 0, toType = 0;
            if (i + 1 < corridorLength) {
                if (navFailed(sharedEdge(corridor[i], corridor[i + 1], leftPoint, rightPoint, &fromType, &toType))) {
                    float closest[3];
                    if (navFailed(nearestPointOnPolyOutline(corridor[i], endPos, closest)))
                        return kNavFailure | kNavInvalidParam;
                    // Room is certain here: every earlier emit that filled the buffer has already
                    // returned.
                    writer.append(closest, 0, corridor[i]);
                    *pointCount = writer.count();
                    return kNavSuccess | kNavPartialResult | writer.full();
                }
                float t;
                // A start that lies on the first portal gives the funnel no usable direction, so
                // that portal is skipped.
                if (i == 0 && segmentDistanceSqrXZ(apex, leftPoint, rightPoint, t) < 1.0000001e-6f)
                    continue;
            } else {
                // The end is treated as a portal without width. This forces the funnel to close on
                // it and brings out any corners still pending.
                navCopy(leftPoint, endPos);
                navCopy(rightPoint, endPos);
            }
            const FunnelStep step{i + 1 < corridorLength ? corridor[i + 1] : 0, toType, i};
            // The right side narrows with the signed area at or below 0, the left at or above it.
            FunnelSide* crossed = nullptr;
            // The right side goes first, and the left is tried only if the right did not cross. A
            // right point that crosses the left side makes the left portal the corner, and the
            // other way round.
            if (!narrow(apex, right, left, rightPoint, 1.0f, step))
                crossed = &left;
            else if (!narrow(apex, left, right, leftPoint, -1.0f, step))
                crossed = &right;
            if (crossed == nullptr)
                continue;
            // The side crossed the other one: its portal becomes the apex, a corner of the path.
            navCopy(apex, crossed->portal);
            apexIndex = crossed->index;
            // If the new apex is the end position itself, its flag is kStraightPathEnd and emit
            // reports the path complete.
            if (writer.emit(apex, cornerFlag(crossed->handle, crossed->type), crossed->handle))
                return done();
            // Both sides collapse onto the new apex, which lets `narrow` accept the next portal's
            // points without conditions.
            navCopy(left.portal, apex);
            navCopy(right.portal, apex);
            left.index = right.index = apexIndex;
            // Goes back to the step that set the corner, and the loop increment moves on to the
            // one after it. If step 5 reveals a corner set at step 2, the scan resumes at 3;
            // portals 3 to 5 must be measured again from the new apex.
            i = apexIndex;
        }
    }
    writer.finish(endPos);
    return done();
}

// Searches breadth-first from the start polygon for the target, or failing that for the closest
// point on an edge it can reach. It uses the small node pool, so `setup` must have run. The y of
// `result` comes from the target or from an edge, not from a height lookup.
dtResult dtNavMeshQuery::slideAlongSurface(dtPolyHandle start, const float* startPos, const float* target,
                                           const dtQueryFilter* filter, float* result, dtPolyHandle* visited,
                                           int32_t* visitedCount, int32_t capacity) {
    *visitedCount = 0;
    const dtMeshTile* startTile;
    const TilePolygon* startPoly;
    if (navFailed(m_Mesh->lookupPoly(start, &startTile, &startPoly)))
        return kNavFailure | kNavInvalidParam;
    if ((startPoly->flags & filter->includeMask) == 0)
        return kNavFailure;
    // The queue is filled once and never wraps, so at most 48 polygons are examined in a call.
    constexpr int32_t kMaxQueue = 48;
    SearchNode* queue[kMaxQueue];
    int32_t head = 0, tail = 0;
    // Nodes of the previous slide must go first, or their closed marks would block polygons in
    // this one.
    m_SmallPool->clear();
    SearchNode* startNode = m_SmallPool->obtain(start);
    // Closed, with no parent index: this node is where the visited chain begins.
    startNode->parentAndState = SearchNode::kClosed;
    queue[tail++] = startNode;

    float centre[3];
    navLerp(centre, startPos, target, 0.5f);
    // Limits the search to a circle around the midpoint that just takes in both ends. For a move
    // of 10 units the radius is 5.001.
    const float radius = navDist(startPos, target) / 2.0f + 0.001f;
    const float radiusSqr = radius * radius;
    float bestPos[3];
    navCopy(bestPos, startPos);
    float bestDistSqr = FLT_MAX;
    SearchNode* bestNode = nullptr;

    while (head < tail) {
        SearchNode* current = queue[head++];
        const dtMeshTile* tile;
        const TilePolygon* poly;
        if (navFailed(m_Mesh->lookupPoly(current->handle, &tile, &poly)))
            continue;
        float verts[kMaxPolyVerts * 3] = {};
        const int n = poly->vertCount;
        for (int k = 0; k < n; ++k)
            navCopy(&verts[k * 3], &tile->verts[poly->verts[k] * 3]);
        // Containing the target beats any edge point found so far, so the search ends with the
        // target itself.
        if (isInsideConvexPolygonXZ(target, verts, n)) {
            bestNode = current;
            navCopy(bestPos, target);
            break;
        }
        for (int i = 0, j = n - 1; i < n; j = i++) {
            dtPolyHandle neighbours[8];
            int count = 0;
            // The code for edge j has three forms: an external link whose targets are in the link
            // list, 0 for a wall, or a polygon of this tile counted from 1. A code of 5 means
            // polys[4].
            const uint16_t code = poly->neighbours[j];
            if (code & kExternalLink) {
                for (uint32_t l = poly->firstLink; l != kNullLink && count < 8; l = tile->links[l].next) {
                    const TileLink& link = tile->links[l];
                    if (link.edge != j || link.target == 0)
                        continue;
                    const dtMeshTile* nTile;
                    const TilePolygon* nPoly;
                    if (navSucceeded(m_Mesh->lookupPoly(link.target, &nTile, &nPoly)) &&
                        (nPoly->flags & filter->includeMask) != 0)
                        neighbours[count++] = link.target;
                }
            } else if (code != 0) {
                const TilePolygon& nPoly = tile->polys[code - 1];
                if ((nPoly.flags & filter->includeMask) != 0)
                    neighbours[count++] = m_Mesh->polyHandleBase(tile) | dtPolyHandle(code - 1);
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float t;
            const float distSqr = segmentDistanceSqrXZ(target, vj, vi, t);
            // Portals are measured as well as walls. On a tie the polygon examined first is kept,
            // so a shared edge stays with the side from which it was first reached.
            if (distSqr < bestDistSqr) {
                bestDistSqr = distSqr;
                navLerp(bestPos, vj, vi, t);
                bestNode = current;
            }
            for (int k = 0; k < count; ++k) {
                SearchNode* node = m_SmallPool->obtain(neighbours[k]);
                // Null means that the pool has no node to give. Closed means that the polygon was
                // already queued, which also stops the search from going back to its parent.
                if (node == nullptr || node->isClosed())
                    continue;
                // A polygon skipped here is not closed, so it can still be entered by another edge
                // that lies within the radius. `t` is overwritten, which is harmless because
                // bestPos has already been computed.
                if (segmentDistanceSqrXZ(centre, vj, vi, t) > radiusSqr || tail >= kMaxQueue)
                    continue;
                // Closed when queued, not when examined, so that no polygon enters the queue
                // twice. The parent index is what writeNodePath follows back to the start.
                node->parentAndState = SearchNode::kClosed | m_SmallPool->parentIndexOf(current);
                queue[tail++] = node;
            }
        }
    }
    navCopy(result, bestPos);
    // Without a best node `result` is the start position and the visited count stays 0.
    if (bestNode == nullptr)
        return kNavSuccess;
    // The chain runs from the start polygon to the one that holds the result. If it does not fit,
    // the flag from writeNodePath is added to the success status.
    return kNavSuccess | writeNodePath(*m_SmallPool, bestNode, visited, visitedCount, capacity);
}

} // namespace Orvex
