// Runtime/NavMesh/Core/dtNavMeshQuerySurroundings.cpp
// What lies around an agent: the polygons near it and the walls of a polygon.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

namespace Orvex {

namespace {

// Finds the polygons around an agent and the blocked parts of a polygon's edges. The neighbour
// search spreads breadth-first from the start polygon through shared edges within the radius and
// keeps its visited marks in the query's small node pool, so two searches on one query must not
// run at the same time. The wall search reads a single polygon, sorts the links of each
// tile-border edge into spans and reports the gaps between them as wall. Both flag a full output
// array in the status and still return what fitted.
constexpr int32_t kMaxQueue = 48;

int gatherPolyVerts(const dtMeshTile* tile, const TilePolygon* poly, float* out) {
    for (int k = 0; k < poly->vertCount; ++k)
        navCopy(&out[k * 3], &tile->verts[poly->verts[k] * 3]);
    return poly->vertCount;
}

// Link indices count within one tile, so `tile` must be the tile that owns `poly`.
bool linksTo(const dtMeshTile* tile, const TilePolygon* poly, dtPolyHandle target) {
    for (uint32_t l = poly->firstLink; l != kNullLink; l = tile->links[l].next)
        if (tile->links[l].target == target)
            return true;
    return false;
}

// Segments written until the capacity is reached; then only the detail is kept.
class SegmentWriter {
public:
    SegmentWriter(float* segments, dtPolyHandle* handles, int32_t capacity)
        : m_Segments(segments), m_Handles(handles), m_Capacity(capacity) {}

    void emit(const float* a, const float* b, float from, float to, dtPolyHandle handle) {
        if (m_Count >= m_Capacity) {
            m_Status |= kNavBufferTooSmall;
            return;
        }
        // A segment takes six floats, start point then end point, so the caller's array must hold
        // capacity * 6.
        navLerp(&m_Segments[m_Count * 6], a, b, from);
        navLerp(&m_Segments[m_Count * 6 + 3], a, b, to);
        if (m_Handles != nullptr)
            m_Handles[m_Count] = handle;
        ++m_Count;
    }

    int32_t count() const { return m_Count; }
    dtResult status() const { return m_Status; }

private:
    float* m_Segments;
    dtPolyHandle* m_Handles;
    int32_t m_Capacity;
    int32_t m_Count = 0;
    dtResult m_Status = kNavSuccess;
};

} // namespace

// Keeps the spans ordered along the edge: a new one goes before the first span that starts at or
// after its end. With 0 to 100 stored, 100 to 200 lands behind it, as 0 < 200. Once kMaxEdgeSpans
// are held, further spans are left out.
void insertSpan(EdgeSpan16* spans, int32_t& count, int16_t start, int16_t end, dtPolyHandle handle) {
    if (count >= kMaxEdgeSpans)
        return;
    int32_t at = 0;
    while (at < count && spans[at].start < end)
        ++at;
    for (int32_t k = count; k > at; --k)
        spans[k] = spans[k - 1];
    spans[at] = {handle, start, end};
    ++count;
}

dtResult dtNavMeshQuery::collectNeighbourPolys(dtPolyHandle start, const float* centre, float radius,
                                               const dtQueryFilter* filter, dtPolyHandle* handles,
                                               dtPolyHandle* parents, int32_t* count, int32_t capacity) {
    *count = 0;
    if (!m_Mesh->isLiveHandle(start))
        return kNavFailure | kNavInvalidParam;
    // Closed marks left by an earlier search would make its polygons look visited here.
    m_SmallPool->clear();
    SearchNode* queue[kMaxQueue];
    int32_t head = 0, tail = 0;
    SearchNode* startNode = m_SmallPool->obtain(start);
    startNode->parentAndState = SearchNode::kClosed;
    queue[tail++] = startNode;
    dtResult status = kNavSuccess;
    int32_t found = 0;
    if (capacity >= 1) {
        handles[found] = start;
        if (parents != nullptr)
            parents[found] = 0;
        ++found;
    } else {
        status |= kNavBufferTooSmall;
    }
    const float radiusSqr = radius * radius;
    while (head < tail) {
        SearchNode* current = queue[head++];
        const dtMeshTile* tile;
        const TilePolygon* poly;
        m_Mesh->lookupPolyUnchecked(current->handle, &tile, &poly);
        for (uint32_t l = poly->firstLink; l != kNullLink; l = tile->links[l].next) {
            const dtPolyHandle next = tile->links[l].target;
            if (next == 0)
                continue;
            SearchNode* node = m_SmallPool->obtain(next);
            if (node == nullptr || node->isClosed())
                continue;
            const dtMeshTile* nextTile;
            const TilePolygon* nextPoly;
            if (navFailed(m_Mesh->lookupPoly(next, &nextTile, &nextPoly)) || nextPoly->type() == kPolyTypeOffMesh ||
                (nextPoly->flags & filter->includeMask) == 0)
                continue;
            float left[3], right[3], t;
            // The distance is to the shared edge, not to the polygon. A polygon refused here is
            // not marked closed, so the search can still enter it through another edge that lies
            // within the radius.
            if (navFailed(sharedEdgeOfPolys(current->handle, poly, tile, next, nextPoly, nextTile, left, right)) ||
                segmentDistanceSqrXZ(centre, left, right, t) > radiusSqr)
                continue;
            // Marked before the overlap test, so a polygon that fails the test is not tried again
            // from another side.
            node->parentAndState = SearchNode::kClosed | m_SmallPool->parentIndexOf(current);
            float nextVerts[kMaxPolyVerts * 3] = {};
            const int nextCount = gatherPolyVerts(nextTile, nextPoly, nextVerts);
            bool overlaps = false;
            for (int32_t k = 0; k < found && !overlaps; ++k) {
                // Neighbours of the current polygon may touch the candidate along a border without
                // lying above or below it, so they are left out of the test. The others are
                // compared in plan, which keeps a floor stacked over one already found out of the
                // result.
                if (linksTo(tile, poly, handles[k]))
                    continue;
                const dtMeshTile* otherTile;
                const TilePolygon* otherPoly;
                m_Mesh->lookupPolyUnchecked(handles[k], &otherTile, &otherPoly);
                float otherVerts[kMaxPolyVerts * 3] = {};
                const int otherCount = gatherPolyVerts(otherTile, otherPoly, otherVerts);
                overlaps = convexPolygonsOverlapXZ(nextVerts, nextCount, otherVerts, otherCount);
            }
            if (overlaps)
                continue;
            // A full result does not end the search; it only sets the status detail, and `found`
            // stays at the capacity.
            if (found < capacity) {
                handles[found] = next;
                if (parents != nullptr)
                    parents[found] = current->handle;
                ++found;
            } else {
                status |= kNavBufferTooSmall;
            }
            // Entries behind `head` are not reused, so at most kMaxQueue polygons are expanded per
            // search, the start included. Later ones are still reported but lead no further.
            if (tail < kMaxQueue)
                queue[tail++] = node;
        }
    }
    *count = found;
    return status;
}

dtResult dtNavMeshQuery::collectWallSegments(dtPolyHandle handle, const dtQueryFilter* filter, float* segments,
                                             dtPolyHandle* segmentHandles, int32_t* count, int32_t capacity) const {
    *count = 0;
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navFailed(m_Mesh->lookupPoly(handle, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    SegmentWriter writer(segments, segmentHandles, capacity);
    const dtPolyHandle base = m_Mesh->polyHandleBase(tile);
    auto admitted = [&](dtPolyHandle target) {
        const dtMeshTile* targetTile;
        const TilePolygon* targetPoly;
        return navSucceeded(m_Mesh->lookupPoly(target, &targetTile, &targetPoly)) &&
               (targetPoly->flags & filter->includeMask) != 0;
    };
    for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++) {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        const uint16_t code = poly->neighbours[j];
        if (code & kExternalLink) {
            EdgeSpan16 spans[kMaxEdgeSpans];
            int32_t spanCount = 0;
            for (uint32_t l = poly->firstLink; l != kNullLink; l = tile->links[l].next) {
                const TileLink& link = tile->links[l];
                if (link.edge == j && link.target != 0 && admitted(link.target))
                    insertSpan(spans, spanCount, link.spanStart, link.spanEnd, link.target);
            }
            // Empty spans just outside both ends turn the stretches before the first link and
            // after the last into ordinary gaps. One link over 64 to 128 gives walls 0 to 64 and
            // 128 to 255; no link at all gives one wall over the whole edge, and a link over 0 to
            // 255 gives none.
            insertSpan(spans, spanCount, -1, 0, 0);
            insertSpan(spans, spanCount, 255, 256, 0);
            for (int32_t k = 1; k < spanCount; ++k) {
                const EdgeSpan16& previous = spans[k - 1];
                const EdgeSpan16& span = spans[k];
                // The closing sentinel has handle 0, so it is not written as a passage.
                if (segmentHandles != nullptr && span.handle != 0)
                    writer.emit(vj, vi, span.start / 255.0f, span.end / 255.0f, span.handle);
                if (previous.end != span.start)
                    writer.emit(vj, vi, previous.end / 255.0f, span.start / 255.0f, 0);
            }
            continue;
        }
        // Inside a tile the code is the neighbour's index plus one, which leaves 0 to mean a
        // border without neighbour.
        const dtPolyHandle neighbour = code == 0 ? 0 : base | dtPolyHandle(code - 1);
        // Without a handle array the caller gets walls only, so an edge to an admitted neighbour
        // is dropped, while one to a polygon the filter refuses stays as a wall.
        if (segmentHandles == nullptr && neighbour != 0 && admitted(neighbour))
            continue;
        writer.emit(vj, vi, 0.0f, 1.0f, neighbour);
    }
    *count = writer.count();
    return writer.status();
}

} // namespace Orvex
