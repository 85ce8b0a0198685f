// Runtime/NavMesh/Carving/CarveMesh.cpp
#include "Runtime/NavMesh/Carving/CarveMesh.h"

#include "Runtime/NavMesh/Carving/PolygonCutting.h"
#include "Runtime/NavMesh/Core/TileData.h"
#include "Runtime/NavMesh/Core/dtMeshTile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// Marks the end of a chain and an unset index. It can't clash with a real vertex: at most 65535
// are stored, so the highest index is 65534.
constexpr uint16_t kNone = 0xFFFF;
// LoadTile takes the polygons whose areaAndType is below this, which means its top two bits are
// clear.
constexpr uint8_t kGroundTypeLimit = 64;

// Exact comparison works because both points have been snapped with the same grid step.
bool sameVertex(const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The elements are moved as raw bytes, so T must be trivially copyable. The two ranges can
// overlap, hence memmove.
template <class T>
void dropFront(DynamicArray<T>& array, size_t count) {
    if (count == 0)
        return;
    std::memmove(array.data(), array.data() + count, (array.size() - count) * sizeof(T));
    array.resize_uninitialized(array.size() - count);
}

} // namespace

// Truncating to an integer makes the number of grid steps per unit whole: a grid value of 1/1024
// stays 1/1024, while 10/16384 gives 1638.4 and so a step of 1/1638. The grid value must be above
// 0 and at most 1, since a larger one would truncate to a division by zero.
CarveMesh::CarveMesh(float gridValue)
    : m_Polygons(kMemNavigation), m_Vertices(kMemNavigation), m_Sources(kMemNavigation),
      m_WeldBuckets(kMemNavigation), m_WeldChain(kMemNavigation),
      m_GridStep(1.0f / float(int32_t(1.0f / gridValue))) {
    m_WeldBuckets.resize_uninitialized(kWeldBuckets);
    m_WeldChain.resize_uninitialized(size_t(kMaxVertices) + 1);
    std::fill(m_WeldBuckets.begin(), m_WeldBuckets.end(), kNone);
    std::fill(m_WeldChain.begin(), m_WeldChain.end(), kNone);
}

void CarveMesh::Reserve(int32_t vertexCount, int32_t polygonCount) {
    m_Polygons.reserve(size_t(std::max(polygonCount, 0)));
    m_Sources.reserve(size_t(std::max(polygonCount, 0)));
    m_Vertices.reserve(size_t(std::clamp(vertexCount, 0, kMaxVertices)));
}

Vector3f CarveMesh::Snap(const Vector3f& p) const { return PolygonCutting(m_GridStep).Snap(p); }

// Adding a half before the floor absorbs the rounding error of the division, so equal snapped
// points land in the same bucket. Negative grid numbers wrap as unsigned, and the mask needs
// kWeldBuckets to be a power of two. For example, grid point (1, 0, 0) goes to bucket 835 and (0,
// 1, 0) to 2113. Different points can share a bucket, so AddVertex still compares positions.
uint32_t CarveMesh::BucketOf(const Vector3f& snapped) const {
    const uint32_t ix = uint32_t(int32_t(std::floor(snapped.x / m_GridStep + 0.5f)));
    const uint32_t iy = uint32_t(int32_t(std::floor(snapped.y / m_GridStep + 0.5f)));
    const uint32_t iz = uint32_t(int32_t(std::floor(snapped.z / m_GridStep + 0.5f)));
    return (835u * ix - 1983u * iy + 799u * iz) & uint32_t(kWeldBuckets - 1);
}

bool CarveMesh::PushVertex(const Vector3f& snapped, uint32_t bucket) {
    // Counted before the limit is tested, so the first refused vertex makes this 65536 and the
    // failure message shows a number above the maximum.
    ++m_RequestedVertexCount;
    // Indices and the weld chain are 16-bit: a vertex beyond them would overrun both.
    if (m_Vertices.size() >= size_t(kMaxVertices)) {
        m_TooManyVertices = true;
        return false;
    }
    const uint16_t index = uint16_t(m_Vertices.size());
    m_Vertices.push_back(snapped);
    // The new vertex becomes the head of its bucket's chain and points at the former head.
    m_WeldChain[index] = m_WeldBuckets[bucket];
    m_WeldBuckets[bucket] = index;
    return true;
}

// When this returns false, index does not name a stored vertex and must not be used.
bool CarveMesh::AddVertex(const Vector3f& point, uint16_t& index) {
    const Vector3f snapped = Snap(point);
    const uint32_t bucket = BucketOf(snapped);
    for (uint16_t i = m_WeldBuckets[bucket]; i != kNone; i = m_WeldChain[i]) {
        if (sameVertex(m_Vertices[i], snapped)) {
            index = i;
            return true;
        }
    }
    index = uint16_t(m_Vertices.size());
    return PushVertex(snapped, bucket);
}

// Adds without looking for an equal vertex, so the tile's vertex v keeps index v even where two
// tile vertices snap to the same point. It still enters the weld chain, which lets later cut
// pieces share it.
bool CarveMesh::AppendVertex(const Vector3f& point) {
    const Vector3f snapped = Snap(point);
    return PushVertex(snapped, BucketOf(snapped));
}

// The polygon and its source are pushed together, and only after all its vertices were stored, so
// the two arrays stay parallel even on failure. Neighbour words start at zero and are filled in by
// Finish.
bool CarveMesh::AddPolygon(const Vector3f* points, int32_t count, int32_t source, bool carved) {
    CarvePolygon polygon;
    std::memset(&polygon, 0, sizeof(polygon));
    polygon.vertexCount = uint8_t(std::min(count, CarvePolygon::kMaxVertices));
    polygon.carved = carved ? 1 : 0;
    for (int32_t i = 0; i < polygon.vertexCount; ++i)
        if (!AddVertex(points[i], polygon.vertices[i]))
            return false;
    m_Polygons.push_back(polygon);
    m_Sources.push_back(source);
    return true;
}

// Takes the tile's vertex indices unchanged, which is valid only after LoadTile has appended every
// tile vertex in order.
void CarveMesh::AddTilePolygon(const uint16_t* vertices, int32_t count, int32_t source) {
    CarvePolygon polygon;
    std::memset(&polygon, 0, sizeof(polygon));
    polygon.vertexCount = uint8_t(std::min(count, CarvePolygon::kMaxVertices));
    std::copy(vertices, vertices + polygon.vertexCount, polygon.vertices);
    m_Polygons.push_back(polygon);
    m_Sources.push_back(source);
}

// The points array needs room for CarvePolygon::kMaxVertices entries.
int32_t CarveMesh::GetPolygonVertices(const CarvePolygon& polygon, Vector3f* points) const {
    for (int32_t i = 0; i < polygon.vertexCount; ++i)
        points[i] = m_Vertices[polygon.vertices[i]];
    return polygon.vertexCount;
}

bool CarveMesh::LoadTile(const dtMeshTile* tile, const Vector3f& centre) {
    if (tile == nullptr || tile->header == nullptr || tile->verts == nullptr || tile->polys == nullptr)
        return false;
    const TileHeader& header = *tile->header;
    Reserve(header.vertCount, header.polyCount);
    // All vertices are loaded, including those that no ground polygon uses, to keep the indices
    // aligned; CompactVertices drops the unused ones later. Subtracting the centre keeps the
    // numbers small, which leaves more float precision for the grid.
    for (int32_t v = 0; v < header.vertCount; ++v) {
        const float* p = &tile->verts[v * 3];
        if (!AppendVertex(Vector3f(p[0] - centre.x, p[1] - centre.y, p[2] - centre.z)))
            return false;
    }
    for (int32_t i = 0; i < header.polyCount; ++i) {
        const TilePolygon& poly = tile->polys[i];
        // The source is the index in the tile's own polygon array, not in m_Polygons, because the
        // writer uses it to look up area and detail.
        if (poly.areaAndType < kGroundTypeLimit)
            AddTilePolygon(poly.verts, poly.vertCount, i);
    }
    return true;
}

bool CarveMesh::Carve(const CarveHull* hulls, int32_t hullCount) {
    const PolygonCutting cutting(m_GridStep);
    bool cut = false;
    for (int32_t h = 0; h < hullCount && !m_TooManyVertices; ++h) {
        // The count is fixed before the loop: pieces appended during this pass are not tested
        // against the hull that made them, but the next hull sees them.
        const size_t n = m_Polygons.size();
        size_t removed = 0;
        for (size_t k = 0; k < n; ++k) {
            Vector3f points[CarvePolygon::kMaxVertices];
            const int32_t count = GetPolygonVertices(m_Polygons[k], points);
            CutPolygon inside = cutting.IntersectPolygonWithHull(points, count, hulls[h]);
            if (inside.count == 0)
                continue;
            std::vector<CarvePiece> pieces = cutting.SubtractHullFromPolygon(points, count, inside, hulls[h]);
            MergePolygonPieces(pieces);
            const int32_t source = m_Sources[k];
            // Slots below removed are dead, so the cut polygon's slot is refilled from the first
            // live one and the dead range grows by one. With A B C D and hits on B and D, the
            // slots become A A C A, and dropping two leaves C A followed by the pieces. The order
            // of survivors can therefore change. The source had to be read before its slot is
            // overwritten.
            m_Polygons[k] = m_Polygons[removed];
            m_Sources[k] = m_Sources[removed];
            ++removed;
            for (const CarvePiece& piece : pieces)
                if (!AddPolygon(piece.points, piece.count, source, true))
                    return cut;
            cut = true;
        }
        dropFront(m_Polygons, removed);
        dropFront(m_Sources, removed);
    }
    return cut;
}

// Run this once, after the last Carve. Compacting renumbers the vertices but leaves the weld
// tables with the old indices, so no vertex may be added afterwards.
void CarveMesh::Finish() {
    CompactVertices();
    BuildNeighbours();
}

void CarveMesh::CompactVertices() {
    DynamicArray<uint16_t> remap(kMemNavigation);
    remap.resize_uninitialized(m_Vertices.size());
    std::fill(remap.begin(), remap.end(), kNone);
    DynamicArray<Vector3f> kept(kMemNavigation);
    // Vertices are renumbered in order of first use: if the first polygon uses 4, 2, 5, these
    // become 0, 1, 2.
    for (CarvePolygon& polygon : m_Polygons) {
        for (int32_t i = 0; i < polygon.vertexCount; ++i) {
            uint16_t& index = polygon.vertices[i];
            if (remap[index] == kNone) {
                remap[index] = uint16_t(kept.size());
                kept.push_back(m_Vertices[index]);
            }
            index = remap[index];
        }
    }
    m_Vertices.clear();
    for (const Vector3f& v : kept)
        m_Vertices.push_back(v);
}

// Polygons wound the same way run along a shared edge in opposite directions. The first pass
// records edges that go from a lower to a higher vertex index, chained by the lower one; the
// second finds the partner for those that go back. If polygon 0 has the edge 3 to 7 and polygon 5
// has 7 to 3, they receive the neighbour words 6 and 1. An edge from a vertex to itself is skipped
// by both passes.
void CarveMesh::BuildNeighbours() {
    struct Edge {
        uint16_t low, high, polygon, edge, otherPolygon, otherEdge;
    };
    DynamicArray<Edge> edges(kMemNavigation);
    DynamicArray<uint16_t> firstEdge(kMemNavigation), nextEdge(kMemNavigation);
    firstEdge.resize_uninitialized(m_Vertices.size());
    std::fill(firstEdge.begin(), firstEdge.end(), kNone);
    nextEdge.resize_uninitialized(m_Polygons.size() * CarvePolygon::kMaxVertices);
    std::fill(nextEdge.begin(), nextEdge.end(), kNone);
    auto forEachEdge = [&](auto visit) {
        for (size_t p = 0; p < m_Polygons.size(); ++p) {
            const CarvePolygon& polygon = m_Polygons[p];
            for (int32_t e = 0; e < polygon.vertexCount; ++e)
                visit(uint16_t(p), uint16_t(e), polygon.vertices[e], polygon.vertices[(e + 1) % polygon.vertexCount]);
        }
    };
    forEachEdge([&](uint16_t p, uint16_t e, uint16_t a, uint16_t b) {
        if (a >= b)
            return;
        const uint16_t index = uint16_t(edges.size());
        edges.push_back({a, b, p, e, kNone, kNone});
        nextEdge[index] = firstEdge[a];
        firstEdge[a] = index;
    });
    forEachEdge([&](uint16_t p, uint16_t e, uint16_t a, uint16_t b) {
        if (a <= b)
            return;
        for (uint16_t i = firstEdge[b]; i != kNone; i = nextEdge[i]) {
            // An edge that already has a partner is passed over, so a third polygon on the same
            // edge gets no link from it.
            if (edges[i].high == a && edges[i].otherPolygon == kNone) {
                edges[i].otherPolygon = p;
                edges[i].otherEdge = e;
                break;
            }
        }
    });
    for (const Edge& edge : edges) {
        if (edge.otherPolygon == kNone)
            continue;
        m_Polygons[edge.polygon].neighbours[edge.edge] = uint16_t(edge.otherPolygon + 1);
        m_Polygons[edge.otherPolygon].neighbours[edge.otherEdge] = uint16_t(edge.polygon + 1);
    }
}

} // namespace Orvex
