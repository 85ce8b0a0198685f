// Runtime/NavMesh/Core/dtNavMeshQueryRays.cpp
// Walks along a straight segment over the polygons: where it leaves the walkable surface, and what
// travelling it costs.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

#include <cfloat>
#include <cmath>

namespace Orvex {

namespace {

// A walk over more polygons than a tile can name has lost its way in malformed links.
constexpr int32_t kMaxRaySteps = 65536;

// Turns the edge direction a quarter turn in XZ: an edge from (0,0,0) to (2,0,0) gives (0,0,-1).
// The sign therefore depends on the order of `a` and `b`, which callers pass in the polygon's
// winding order. An edge without length gives a zero normal.
void wallNormal(const float* a, const float* b, float* normal) {
    const float ex = b[0] - a[0], ez = b[2] - a[2];
    const float length = std::sqrt(ex * ex + ez * ez);
    normal[0] = length > 0.0f ? ez / length : 0.0f;
    normal[1] = 0.0f;
    normal[2] = length > 0.0f ? -ex / length : 0.0f;
}

// The lookup must come first, because `tile` and `poly` are only set when it succeeds.
bool admitsGround(const dtNavMesh& mesh, dtPolyHandle handle, const dtQueryFilter* filter) {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    return navSucceeded(mesh.lookupPoly(handle, &tile, &poly)) && poly->type() != kPolyTypeOffMesh &&
           (poly->flags & filter->includeMask) != 0;
}

// Whether a border link's span covers the place where the ray leaves by that edge.
bool spanCovers(const TileLink& link, const float* a, const float* b, const float* crossing) {
    // Sides 0 and 4 are compared along z, sides 2 and 6 along x. For other sides the span is
    // treated as not covering the crossing.
    const int axis = link.side == 0 || link.side == 4 ? 2 : (link.side == 2 || link.side == 6 ? 0 : -1);
    if (axis < 0)
        return false;
    // Spans are stored in 255ths of the edge. On an edge from x = 0 to x = 10, a span of 51 to 102
    // covers x = 2 to 4.
    float s0 = a[axis] + (b[axis] - a[axis]) * (link.spanStart / 255.0f);
    float s1 = a[axis] + (b[axis] - a[axis]) * (link.spanEnd / 255.0f);
    // An edge may run towards lower coordinates, so the bounds are put in order before the range
    // test.
    if (s0 > s1) {
        const float swap = s0;
        s0 = s1;
        s1 = swap;
    }
    return crossing[axis] >= s0 && crossing[axis] <= s1;
}

} // namespace

// Moves from polygon to polygon through the edge where the segment leaves. `t` ends as FLT_MAX
// when the segment ends inside a polygon, or as the fraction reached when a wall stops it.
// `hitPos` is written only at a wall, so read it only when `t` is not FLT_MAX and the normal is
// not zero.
dtResult dtNavMeshQuery::castRay(dtPolyHandle start, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal,
                                 dtPolyHandle* visited, int32_t* visitedCount, int32_t capacity) const {
    *t = 0.0f;
    int32_t count = 0;
    // Every return goes through here, so the visited count is also set on failure.
    auto report = [&](dtResult status) {
        if (visitedCount != nullptr)
            *visitedCount = count;
        return status;
    };
    if (start == 0 || !m_Mesh->isLiveHandle(start))
        return report(kNavFailure | kNavInvalidParam);
    hitNormal[0] = hitNormal[1] = hitNormal[2] = 0.0f;
    dtResult status = kNavSuccess;
    dtPolyHandle current = start;
    for (int32_t step = 0; step < kMaxRaySteps && current != 0; ++step) {
        const dtMeshTile* tile;
        const TilePolygon* poly;
        if (navFailed(m_Mesh->lookupPoly(current, &tile, &poly)))
            break;
        float verts[kMaxPolyVerts * 3] = {};
        const int n = poly->vertCount;
        for (int k = 0; k < n; ++k)
            navCopy(&verts[k * 3], &tile->verts[poly->verts[k] * 3]);
        float tMin, tMax;
        int entryEdge, exitEdge;
        // The whole segment is clipped against each polygon, not just the part still to travel.
        // tMax is therefore always a fraction of the full ray and can be compared between
        // polygons.
        const bool crosses = clipSegmentToConvexPolygon(startPos, endPos, verts, n, tMin, tMax, entryEdge, exitEdge);
        if (!crosses && exitEdge != -1)
            return report(status);
        // `t` only grows, so rounding at a shared edge cannot move the hit backwards.
        if (tMax > *t)
            *t = tMax;
        // A full list does not stop the walk; `t` and the hit are still worked out and only the
        // handles are cut. A null `visited` also takes the else branch and sets the flag.
        if (visited != nullptr && count < capacity)
            visited[count++] = current;
        else
            status |= kNavBufferTooSmall;
        // No exit edge means that the segment ends inside this polygon, so nothing was hit.
        if (exitEdge == -1) {
            *t = FLT_MAX;
            return report(status);
        }
        const float* a = &verts[exitEdge * 3];
        const float* b = &verts[((exitEdge + 1) % n) * 3];
        float crossing[3];
        navLerp(crossing, startPos, endPos, tMax);
        dtPolyHandle next = 0;
        for (uint32_t l = poly->firstLink; l != kNullLink && next == 0; l = tile->links[l].next) {
            const TileLink& link = tile->links[l];
            if (link.edge != exitEdge || !admitsGround(*m_Mesh, link.target, filter))
                continue;
            // Links inside the tile and full spans serve the whole edge. A partial border span
            // counts only if the ray crosses within it, as one edge can lead to several polygons
            // in the next tile.
            if (link.side == kInsideTile || (link.spanStart == 0 && link.spanEnd == 255) ||
                spanCovers(link, a, b, crossing))
                next = link.target;
        }
        if (next == 0) {
            wallNormal(a, b, hitNormal);
            navLerp(hitPos, startPos, endPos, *t);
            const float ex = b[0] - a[0], ez = b[2] - a[2];
            const float lengthSqr = ex * ex + ez * ez;
            // Projects the hit onto the edge, so that its height follows the wall and not the
            // straight line from start to end. A quarter of the way along an edge rising from 1 to
            // 3 gives 1.5.
            const float along = lengthSqr > 0.0f ? ((hitPos[0] - a[0]) * ex + (hitPos[2] - a[2]) * ez) / lengthSqr : 0.0f;
            hitPos[1] = a[1] + (b[1] - a[1]) * along;
            return report(status);
        }
        current = next;
    }
    return report(status);
}

// Reports differently from castRay: `t` is 1 when the end is reached, and `polyFlags` holds the
// last polygon's flags, or 0 when the walk stops at an edge without a link. Entering a polygon
// that the filter rejects ends the walk with a cost of FLT_MAX.
dtResult dtNavMeshQuery::castRayWithCost(dtPolyHandle start, const float* startPos, const float* endPos,
                                         const dtQueryFilter* filter, float* t, float* hitNormal,
                                         uint32_t* polyFlags, float* cost, float* height) const {
    if (start == 0 || !m_Mesh->isLiveHandle(start))
        return kNavFailure | kNavInvalidParam;
    const float d[3] = {endPos[0] - startPos[0], 0.0f, endPos[2] - startPos[2]};
    // Used as a divisor below. For a segment without length both side values are 0, so no edge
    // passes the crossing test and the division is never reached.
    const float dLengthSqr = d[0] * d[0] + d[2] * d[2];
    const float length = std::sqrt(dLengthSqr);
    float fraction = 0.0f, totalCost = 0.0f;
    float edgeA[3] = {}, edgeB[3] = {};
    bool hasEdge = false;
    *t = 0.0f;
    *polyFlags = 0;
    dtPolyHandle current = start;
    for (int32_t step = 0; step < kMaxRaySteps; ++step) {
        const dtMeshTile* tile;
        const TilePolygon* poly;
        if (navFailed(m_Mesh->lookupPoly(current, &tile, &poly))) {
            *t = fraction;
            *polyFlags = 0;
            break;
        }
        // Links are followed without asking the filter, so the check falls here, on entry. It
        // covers the start polygon too.
        if ((poly->flags & filter->includeMask) == 0) {
            *t = fraction;
            totalCost = FLT_MAX;
            *polyFlags = poly->flags;
            break;
        }
        float exitFraction = 1.0f;
        dtPolyHandle next = 0;
        // Assumes at first that the segment ends in this polygon; a crossed edge below shortens
        // the length.
        float lengthIn = length * (1.0f - fraction);
        const int n = poly->vertCount;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const float* vj = &tile->verts[poly->verts[j] * 3];
            const float* vi = &tile->verts[poly->verts[i] * 3];
            const float rj[2] = {vj[0] - startPos[0], vj[2] - startPos[2]};
            const float ri[2] = {vi[0] - startPos[0], vi[2] - startPos[2]};
            // These values tell on which side of the ray's line each edge end lies. Only a change
            // from positive to negative counts, which picks the edges by which the ray leaves and
            // skips those by which it enters.
            const float a = d[0] * rj[1] - d[2] * rj[0];
            const float b = d[0] * ri[1] - d[2] * ri[0];
            if (!((a > 0.0001f && b <= 0.0f) || (a >= 0.0f && b < -0.0001f)))
                continue;
            // Interpolates to the crossing and expresses it as a fraction of the segment. With d =
            // (4,0), rj = (2,1) and ri = (2,-3), a is 4 and b is -12, giving (32 + 96) / 16 / 16 =
            // 0.5. The test above keeps a - b positive.
            const float te = (a * (ri[0] * d[0] + ri[1] * d[2]) - b * (rj[0] * d[0] + rj[1] * d[2])) / (a - b) / dLengthSqr;
            // The earliest exit wins. On a tie, as when the ray passes through a vertex, the later
            // edge takes over only if the earlier one led nowhere.
            if (te < exitFraction || (te == exitFraction && next == 0)) {
                next = 0;
                for (uint32_t l = poly->firstLink; l != kNullLink; l = tile->links[l].next) {
                    if (tile->links[l].edge == j) {
                        next = tile->links[l].target;
                        break;
                    }
                }
                lengthIn = length * (te - fraction);
                navCopy(edgeA, vj);
                navCopy(edgeB, vi);
                hasEdge = true;
                exitFraction = te;
            }
        }
        // Each stretch is weighted by its area's cost: 6 units at a cost of 2 add 12.
        totalCost += lengthIn * filter->areaCosts[poly->area()];
        if (exitFraction > 0.9999f) {
            *t = 1.0f;
            *polyFlags = poly->flags;
            break;
        }
        // Keeps the fraction from going negative when the crossing falls slightly behind the
        // start.
        fraction = std::fmax(0.0f, exitFraction);
        if (next == 0) {
            *t = fraction;
            *polyFlags = 0;
            break;
        }
        current = next;
    }
    if (hitNormal != nullptr) {
        hitNormal[0] = hitNormal[1] = hitNormal[2] = 0.0f;
        // The edge is the last one chosen as an exit. If the filter stopped the walk, that is the
        // edge by which the rejected polygon was entered; if the start itself was rejected there
        // is none and the normal stays zero.
        if (*t != 1.0f && hasEdge)
            wallNormal(edgeA, edgeB, hitNormal);
    }
    if (cost != nullptr)
        *cost = totalCost;
    if (height != nullptr) {
        float point[3];
        // `current` is still the polygon in which the walk stopped. Where it has no height at this
        // point, the y on the straight line is used.
        navLerp(point, startPos, endPos, *t);
        if (navFailed(polyHeight(current, point, height)))
            *height = point[1];
    }
    return kNavSuccess;
}

} // namespace Orvex
