// Runtime/NavMesh/Core/dtNavMeshBoxQueries.cpp
// Which polygons lie in a box, and the nearest polygon and closest point of a tile.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/NearestPolyQuery.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtQueryCallback.h"

#include <cfloat>

namespace Orvex {

namespace {

// The callback gets at most this many polygons in one call, so a tile with 70 hits reaches it as
// 32, 32 and 6.
constexpr int kBatchSize = 32;

// Polygons gathered on the stack and handed on 32 at a time.
class PolyBatch {
public:
    PolyBatch(const dtMeshTile* tile, dtQueryCallback& callback) : m_Tile(tile), m_Callback(callback) {}
    // Hands on what is left when the batch goes out of scope. A tile without a hit makes no call
    // at all.
    ~PolyBatch() {
        if (m_Count > 0)
            m_Callback.visitBatch(m_Tile, m_Handles, m_Polys, m_Count);
    }

    void add(dtPolyHandle handle, const TilePolygon* poly) {
        // A full batch is sent when the next polygon arrives, not when it fills up, so a tile with
        // exactly 32 hits is delivered by the destructor.
        if (m_Count == kBatchSize) {
            m_Callback.visitBatch(m_Tile, m_Handles, m_Polys, m_Count);
            m_Count = 0;
        }
        m_Handles[m_Count] = handle;
        m_Polys[m_Count] = poly;
        ++m_Count;
    }

private:
    const dtMeshTile* m_Tile;
    dtQueryCallback& m_Callback;
    dtPolyHandle m_Handles[kBatchSize];
    const TilePolygon* m_Polys[kBatchSize];
    int m_Count = 0;
};

bool boxesOverlap(const float* aMin, const float* aMax, const float* bMin, const float* bMax) {
    return aMin[0] <= bMax[0] && aMax[0] >= bMin[0] && aMin[1] <= bMax[1] && aMax[1] >= bMin[1] &&
           aMin[2] <= bMax[2] && aMax[2] >= bMin[2];
}

float clampTo(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

// Tree units are 16-bit; a factor that would carry a box beyond them stays at the ends.
uint16_t quantize(float value) {
    // The negated test sends NaN to 0 as well; converting NaN or an out-of-range float to an
    // integer is undefined in C++.
    if (!(value >= 0.0f))
        return 0;
    return value >= 65535.0f ? uint16_t(65535) : uint16_t(value);
}

// Walks the tile's bounds tree as a flat array, without a stack. An index of 0 or more marks a
// leaf and names its polygon; a negative one gives the number of entries to step over when the
// node's box is missed.
void visitBoundsTree(const dtMeshTile* tile, dtPolyHandle base, const float* qMin, const float* qMax,
                     PolyBatch& batch) {
    const TileHeader& header = *tile->header;
    const float factor = header.boundsQuantFactor;
    uint16_t bMin[3], bMax[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float low = clampTo(qMin[axis], header.boundsMin[axis], header.boundsMax[axis]);
        const float high = clampTo(qMax[axis], header.boundsMin[axis], header.boundsMax[axis]);
        // Rounds outwards, the low end down to an even number and the high end up to an odd one,
        // so truncation does not shrink the box. With a factor of 10, offsets of 2.5 and 3.0
        // become 24 and 31.
        bMin[axis] = uint16_t(quantize(factor * (low - header.boundsMin[axis])) & 0xFFFE);
        bMax[axis] = uint16_t(quantize(factor * (high - header.boundsMin[axis]) + 1) | 1);
    }
    int32_t i = 0;
    while (i < header.boundsNodeCount) {
        const TileBoundsNode& node = tile->boundsNodes[i];
        const bool overlap = bMin[0] <= node.boundsMax[0] && bMax[0] >= node.boundsMin[0] &&
                             bMin[1] <= node.boundsMax[1] && bMax[1] >= node.boundsMin[1] &&
                             bMin[2] <= node.boundsMax[2] && bMax[2] >= node.boundsMin[2];
        const bool leaf = node.index >= 0;
        if (leaf && overlap)
            batch.add(base | dtPolyHandle(node.index), &tile->polys[node.index]);
        // A missed inner node at entry 4 with index -7 continues at entry 11; all other nodes go
        // on to the next entry. The step is at least 1 in each case, so the walk ends.
        i += (overlap || leaf) ? 1 : -node.index;
    }
}

// Used for tiles without a bounds tree. It compares in world units, against a box built from each
// polygon's vertices, and passes over off-mesh connections.
void visitEveryPoly(const dtMeshTile* tile, dtPolyHandle base, const float* qMin, const float* qMax,
                    PolyBatch& batch) {
    for (int32_t i = 0; i < tile->header->polyCount; ++i) {
        const TilePolygon& poly = tile->polys[i];
        if (poly.type() == kPolyTypeOffMesh)
            continue;
        float pMin[3], pMax[3];
        navCopy(pMin, &tile->verts[poly.verts[0] * 3]);
        navCopy(pMax, pMin);
        for (int k = 1; k < poly.vertCount; ++k) {
            const float* v = &tile->verts[poly.verts[k] * 3];
            for (int axis = 0; axis < 3; ++axis) {
                pMin[axis] = v[axis] < pMin[axis] ? v[axis] : pMin[axis];
                pMax[axis] = v[axis] > pMax[axis] ? v[axis] : pMax[axis];
            }
        }
        if (boxesOverlap(qMin, qMax, pMin, pMax))
            batch.add(base | dtPolyHandle(i), &poly);
    }
}

// The nearest polygon of one tile to a centre, by the closest points of its polygons.
class TileNearestQuery : public NearestPolyQuery {
public:
    TileNearestQuery(const dtNavMesh& mesh, const float* centre) : NearestPolyQuery(centre), m_Mesh(mesh) {}

protected:
    bool closestPoint(const dtMeshTile* tile, const TilePolygon* poly, dtPolyHandle, const float* centre,
                      float* out) const override {
        m_Mesh.closestPointInTilePoly(tile, poly, centre, out);
        return true;
    }

private:
    const dtNavMesh& m_Mesh;
};

} // namespace

// The batch is a local, so its last polygons reach the callback before this returns.
// findNearestPolyInTile relies on that when it reads the result from its query.
void dtNavMesh::visitTilePolysInBox(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                    dtQueryCallback& callback) const {
    const float qMin[3] = {centre[0] - halfExtents[0], centre[1] - halfExtents[1], centre[2] - halfExtents[2]};
    const float qMax[3] = {centre[0] + halfExtents[0], centre[1] + halfExtents[1], centre[2] + halfExtents[2]};
    PolyBatch batch(tile, callback);
    const dtPolyHandle base = polyHandleBase(tile);
    if (tile->boundsNodes != nullptr)
        visitBoundsTree(tile, base, qMin, qMax, batch);
    else
        visitEveryPoly(tile, base, qMin, qMax, batch);
}

dtResult dtNavMesh::visitPolysInBox(const float* centre, const float* halfExtents,
                                    dtQueryCallback& callback) const {
    const float qMin[3] = {centre[0] - halfExtents[0], centre[1] - halfExtents[1], centre[2] - halfExtents[2]};
    const float qMax[3] = {centre[0] + halfExtents[0], centre[1] + halfExtents[1], centre[2] + halfExtents[2]};
    int32_t minX, minY, maxX, maxY;
    tileCoordOf(qMin, minX, minY);
    tileCoordOf(qMax, maxX, maxY);
    // Cuts the cell range to m_RangeMin and m_RangeMax, so a huge box does not walk the cells
    // beyond them. A box wholly outside ends up with a minimum above its maximum; the loops then
    // do nothing and the result is still success.
    minX = minX > m_RangeMin[0] ? minX : m_RangeMin[0];
    minY = minY > m_RangeMin[1] ? minY : m_RangeMin[1];
    maxX = maxX < m_RangeMax[0] ? maxX : m_RangeMax[0];
    maxY = maxY < m_RangeMax[1] ? maxY : m_RangeMax[1];
    constexpr int32_t kMaxLayers = 32;
    dtMeshTile* tiles[kMaxLayers];
    // The counters are 64-bit because a maximum of INT32_MAX would overflow a 32-bit counter on
    // the last increment.
    for (int64_t y = minY; y <= maxY; ++y) {
        for (int64_t x = minX; x <= maxX; ++x) {
            const int32_t count = collectTilesAt(int32_t(x), int32_t(y), tiles, kMaxLayers);
            for (int32_t j = 0; j < count; ++j)
                visitTilePolysInBox(tiles[j], centre, halfExtents, callback);
        }
    }
    return kNavSuccess;
}

// Returns 0 and leaves nearestPoint as it was when no polygon is found. Polygons are picked by the
// overlap of boxes, so the point can lie outside the query box; addDynamicLink measures the
// distance again for that case.
dtPolyHandle dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* centre,
                                              const float* halfExtents, float* nearestPoint) const {
    TileNearestQuery query(*this, centre);
    visitTilePolysInBox(tile, centre, halfExtents, query);
    if (query.nearest() != 0 && nearestPoint != nullptr)
        navCopy(nearestPoint, query.nearestPoint());
    return query.nearest();
}

// Keeps the nearest point over the polygon's triangles; on a tie the earlier triangle stays. poly
// must point into tile->polys, because its index is taken from the pointer difference.
void dtNavMesh::closestPointInTilePoly(const dtMeshTile* tile, const TilePolygon* poly, const float* position,
                                       float* out) const {
    float best = FLT_MAX;
    auto consider = [&](const float* a, const float* b, const float* c) {
        float point[3];
        closestPointOnTriangle(point, position, a, b, c);
        const float distance = navDistSqr(point, position);
        if (distance < best) {
            best = distance;
            navCopy(out, point);
        }
    };
    if (tile->header->tileFlags & kTileFlagNoDetail) {
        out[0] = out[1] = out[2] = FLT_MAX;
        const float* first = &tile->verts[poly->verts[0] * 3];
        // Fans the polygon out from its first vertex: five vertices give the triangles 0-1-2,
        // 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < poly->vertCount; ++i)
            consider(first, &tile->verts[poly->verts[i] * 3], &tile->verts[poly->verts[i + 1] * 3]);
        return;
    }
    const uint32_t index = uint32_t(poly - tile->polys);
    // detailMeshes runs parallel to polys, and triBase is where this polygon's triangles start in
    // the tile's shared detailTris.
    const TileDetailMesh& mesh = tile->detailMeshes[index];
    for (int t = 0; t < mesh.triCount; ++t) {
        const float* corners[3];
        if (detailTriangleCorners(*tile, *poly, mesh, tile->detailTris[mesh.triBase + t], corners))
            consider(corners[0], corners[1], corners[2]);
    }
}

} // namespace Orvex
