// Runtime/NavMesh/Core/dtNavMeshQueryNearest.cpp
// Nearest polygons, closest points and surface heights.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/NearestPolyQuery.h"
#include "Runtime/NavMesh/Core/dtHeightQuery.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"

namespace Orvex {

namespace {

// The nearest polygon that the filter admits, by its nearest point on the surface.
class NearestQuery : public NearestPolyQuery {
public:
    // Holds references to the query and the filter, so both must outlive this object.
    // findNearestPoly keeps to that by using it within a single call.
    NearestQuery(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* centre)
        : NearestPolyQuery(centre), m_Query(query), m_Filter(filter) {}

protected:
    // Returning false leaves `out` unwritten, so a polygon the filter turns down offers no point
    // at all.
    bool closestPoint(const dtMeshTile* tile, const TilePolygon* poly, dtPolyHandle handle, const float* centre,
                      float* out) const override {
        // One shared bit is enough to be admitted. A polygon whose flags are 0 is turned down
        // whatever the mask holds.
        if ((poly->flags & m_Filter.includeMask) == 0)
            return false;
        m_Query.nearestPointOnGroundPoly(tile, poly, handle, centre, out);
        return true;
    }

private:
    const dtNavMeshQuery& m_Query;
    const dtQueryFilter& m_Filter;
};

// A polygon's vertices gathered into one array.
int gatherVerts(const dtMeshTile* tile, const TilePolygon* poly, float* out) {
    // The polygon stores indices into the tile's shared vertex array, three floats per vertex, so
    // both sides are scaled by 3. `out` needs room for vertCount * 3 floats.
    for (int k = 0; k < poly->vertCount; ++k)
        navCopy(&out[k * 3], &tile->verts[poly->verts[k] * 3]);
    return poly->vertCount;
}

// The point itself when inside in XZ, else the nearest point of the nearest edge.
void nearestOutlinePoint(const dtMeshTile* tile, const TilePolygon* poly, const float* position, float* out) {
    float verts[kMaxPolyVerts * 3] = {}, edgeDistSqr[kMaxPolyVerts] = {}, edgeFraction[kMaxPolyVerts] = {};
    const int count = gatherVerts(tile, poly, verts);
    // The containment test also fills the distance and fraction arrays, which the edge search
    // below relies on. An inside point is copied with its own y, so any surface height has to be
    // applied by the caller.
    if (polygonContainsWithEdgeDistances(position, verts, count, edgeDistSqr, edgeFraction)) {
        navCopy(out, position);
        return;
    }
    // The strict comparison keeps the lowest edge index on a tie, for example when the nearest
    // point is a vertex shared by two edges.
    int nearest = 0;
    for (int k = 1; k < count; ++k)
        if (edgeDistSqr[k] < edgeDistSqr[nearest])
            nearest = k;
    // Edge k runs from vertex k to the next one, and the modulo closes the loop: with 4 vertices,
    // edge 3 runs from vertex 3 back to vertex 0. The y written here is interpolated along the
    // edge.
    navLerp(out, &verts[nearest * 3], &verts[((nearest + 1) % count) * 3], edgeFraction[nearest]);
}

} // namespace

// Either output may be null, but the filter is dereferenced at once and must not be. The outputs
// are written whatever the visit returns, so check the result before using them.
dtResult dtNavMeshQuery::findNearestPoly(const float* centre, const float* halfExtents, const dtQueryFilter* filter,
                                         dtPolyHandle* nearest, float* nearestPoint) const {
    NearestQuery query(*this, *filter, centre);
    const dtResult result = m_Mesh->visitPolysInBox(centre, halfExtents, query);
    if (nearest != nullptr)
        *nearest = query.nearest();
    if (nearestPoint != nullptr)
        navCopy(nearestPoint, query.nearestPoint());
    return result;
}

// Works in two steps: fix the XZ position on the outline, then replace y with the surface height
// there. If no height can be found, y stays as nearestOutlinePoint left it.
void dtNavMeshQuery::nearestPointOnGroundPoly(const dtMeshTile* tile, const TilePolygon* poly, dtPolyHandle handle,
                                              const float* position, float* out) const {
    nearestOutlinePoint(tile, poly, position, out);
    float height;
    // The height is sampled at `out`, not at `position`, because the outline step may have moved
    // the point. The vertex fan is tried only for tiles flagged as having no detail, where
    // detailMeshHeight fails by design.
    if (navSucceeded(polyHeight(handle, out, &height)))
        out[1] = height;
    else if ((tile->header->tileFlags & kTileFlagNoDetail) && navSucceeded(polyFanHeight(tile, poly, out, &height)))
        out[1] = height;
}

dtResult dtNavMeshQuery::nearestPointOnPoly(dtPolyHandle handle, const float* position, float* out) const {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navFailed(m_Mesh->lookupPoly(handle, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    if (poly->type() == kPolyTypeGround) {
        nearestPointOnGroundPoly(tile, poly, handle, position, out);
        return kNavSuccess;
    }
    // A polygon that is not ground is treated as a segment between its first two vertices. The
    // result snaps to the nearer end and never lies between them; a tie goes to the second.
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    const float* v1 = &tile->verts[poly->verts[1] * 3];
    navCopy(out, navDistSqr(position, v0) < navDistSqr(position, v1) ? v0 : v1);
    return kNavSuccess;
}

// Unlike nearestPointOnPoly, this does no height lookup and makes no distinction by polygon type.
dtResult dtNavMeshQuery::nearestPointOnPolyOutline(dtPolyHandle handle, const float* position, float* out) const {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navFailed(m_Mesh->lookupPoly(handle, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    nearestOutlinePoint(tile, poly, position, out);
    return kNavSuccess;
}

dtResult dtNavMeshQuery::polyHeight(dtPolyHandle handle, const float* position, float* height) const {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    if (navFailed(m_Mesh->lookupPoly(handle, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    return heightOnPoly(tile, poly, position, height);
}

dtResult dtNavMeshQuery::heightOnPoly(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                                      float* height) const {
    if (poly->type() == kPolyTypeGround) {
        // When a height source is set it replaces the detail mesh entirely: its failure is
        // returned, with no second attempt below. The local stands in for a null `height`, so the
        // source gets a place to write.
        if (m_HeightSource != nullptr) {
            float ignored;
            return m_HeightSource->getHeight(tile, poly, position, height != nullptr ? height : &ignored);
        }
        return detailMeshHeight(tile, poly, position, height);
    }
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    const float* v1 = &tile->verts[poly->verts[1] * 3];
    // The height is blended by the share of the two distances. With a = 2, b = 6 and end heights 1
    // and 5, the result is 1 + 4 * 2 / 8 = 2. The test for a positive sum avoids dividing zero by
    // zero.
    const float a = navDist(position, v0);
    const float b = navDist(position, v1);
    if (height != nullptr)
        *height = a + b > 0.0f ? v0[1] + (v1[1] - v0[1]) * a / (a + b) : v0[1];
    return kNavSuccess;
}

dtResult detailMeshHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position, float* height) {
    if (tile->header->tileFlags & kTileFlagNoDetail)
        return kNavFailure;
    // Detail meshes run parallel to the polygon array, so `poly` must point into tile->polys; a
    // copy of the polygon would give a meaningless index.
    const TileDetailMesh& mesh = tile->detailMeshes[poly - tile->polys];
    if (mesh.triCount == 0)
        return kNavFailure | kNavInvalidParam;
    for (int t = 0; t < mesh.triCount; ++t) {
        const float* corners[3];
        float found;
        if (!detailTriangleCorners(*tile, *poly, mesh, tile->detailTris[mesh.triBase + t], corners))
            continue;
        // The first triangle that covers the position decides. With a null `height` the call still
        // tells whether the position lies over the detail mesh.
        if (triangleHeightAt(position, corners[0], corners[1], corners[2], found)) {
            if (height != nullptr)
                *height = found;
            return kNavSuccess;
        }
    }
    return kNavFailure | kNavInvalidParam;
}

// Splits the polygon into triangles that share vertex 0: five vertices give (0,1,2), (0,2,3) and
// (0,3,4). `height` is required here, unlike in detailMeshHeight, since it is passed on by
// reference.
dtResult polyFanHeight(const dtMeshTile* tile, const TilePolygon* poly, const float* position, float* height) {
    if (height == nullptr)
        return kNavFailure | kNavInvalidParam;
    const float* first = &tile->verts[poly->verts[0] * 3];
    for (int i = 2; i < poly->vertCount; ++i) {
        if (triangleHeightAt(position, first, &tile->verts[poly->verts[i - 1] * 3], &tile->verts[poly->verts[i] * 3],
                             *height))
            return kNavSuccess;
    }
    return kNavFailure;
}

} // namespace Orvex
