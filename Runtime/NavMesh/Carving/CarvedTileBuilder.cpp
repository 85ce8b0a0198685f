// Runtime/NavMesh/Carving/CarvedTileBuilder.cpp
#include "Runtime/NavMesh/Carving/CarvedTileBuilder.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/NavMesh/Carving/CarveMesh.h"
#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/TileData.h"
#include "Runtime/NavMesh/Core/dtMeshTile.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {

namespace {

// Cosine of about 10 degrees: a box axis closer than that to a world axis counts as covering it.
constexpr float kCoveredAxisCosine = 0.9848077f;
// Some slack is needed because vertices were snapped relative to the centre and shifted back. A
// tile 16 units wide has a step of about 0.001, well within it.
constexpr float kBorderTolerance = 0.01f;
// Grid steps beyond a tile of this width would not fit the weld hash's integers.
constexpr float kMaxCarvedTileWidth = 16384.0f;
constexpr uint32_t kDetailOnPolygonEdges = 1;

// Does not check the count. BuildCarveHull adds six planes for the box and at most six for the
// world axes, which is exactly CarveHull::kMaxPlanes.
void addPlane(CarveHull& hull, float nx, float ny, float nz, float w) {
    hull.planes[hull.planeCount++] = {{nx, ny, nz}, w};
}

void reportCarvingFailure(const char* what, int32_t count, int32_t maximum) {
    const std::string message =
        Format("NavMesh carving failed. Too many %s created (%i where maximum is %i)", what, count, maximum);
    ReportLogMessage(message.c_str(), 0, "", 0, 1, 0, 0);
}

// The grid step of a tile's carve mesh; 0 for a width that gives none.
float gridValueOf(const TileHeader& header) {
    const float width = header.boundsMax[0] - header.boundsMin[0];
    if (!std::isfinite(width) || !(width > 0.0f) || width > kMaxCarvedTileWidth)
        return 0.0f;
    // A width of 16 gives 1/1024. The largest accepted width gives 1, the highest value from which
    // CarveMesh can still form a step.
    return width * (1.0f / 16384.0f);
}

// The direction of the edge must agree with the side it lies on, so one running the other way gets
// 0. In a tile from 0 to 16, the edge from (16, 0, 9) to (16, 0, 4) has falling z at maximum x and
// gives 0x8000. The high bit sets these words apart from the index + 1 words of neighbours inside
// the tile.
uint16_t borderWord(const Vector3f& a, const Vector3f& b, const TileHeader& h) {
    auto near = [](float value, float bound) { return std::fabs(value - bound) < kBorderTolerance; };
    if (b.z < a.z && near(a.x, h.boundsMax[0]) && near(b.x, h.boundsMax[0]))
        return 0x8000;
    if (b.x > a.x && near(a.z, h.boundsMax[2]) && near(b.z, h.boundsMax[2]))
        return 0x8002;
    if (b.z > a.z && near(a.x, h.boundsMin[0]) && near(b.x, h.boundsMin[0]))
        return 0x8004;
    if (b.x < a.x && near(a.z, h.boundsMin[2]) && near(b.z, h.boundsMin[2]))
        return 0x8006;
    return 0;
}

} // namespace

// Returns false when an axis of the transform is shorter than about 0.0001, because it could not
// be normalized. The box's three pairs of faces come first, then world-aligned planes from the
// bounds. An unrotated box gives 6 planes, one turned 45 degrees about y gives 10, and one with no
// axis near a world axis gives 12.
bool BuildCarveHull(const Matrix4x4f& transform, const Vector3f& halfSize, const MinMaxAABB& worldBounds,
                    const Vector3f& centre, float r, float h, CarveHull& hull) {
    const float* m = transform.m_Data;
    const Vector3f axes[3] = {Vector3f(m[0], m[1], m[2]), Vector3f(m[4], m[5], m[6]), Vector3f(m[8], m[9], m[10])};
    for (const Vector3f& axis : axes)
        if (SqrMagnitude(axis) < 1e-8f)
            return false;
    const Vector3f t = Vector3f(m[12], m[13], m[14]) - centre;
    const float halves[3] = {halfSize.x, halfSize.y, halfSize.z};
    hull.planeCount = 0;
    bool covered[3] = {false, false, false};
    for (int a = 0; a < 3; ++a) {
        const Vector3f n = axes[a] / std::sqrt(SqrMagnitude(axes[a]));
        // Each face moves out to where an agent standing on the point would touch it: by r on x
        // and z, but on y only the underside moves, down by h, since the agent's body rises above
        // its feet. For an x axis of length 1, half size 0.5, r 0.5 and a box centre at 2, the two
        // planes keep x from 1 to 3.
        const Vector3f low = t - axes[a] * halves[a] +
                             Vector3f(n.x > 0.0f ? -r : r, n.y > 0.0f ? -h : 0.0f, n.z > 0.0f ? -r : r);
        const Vector3f high = t + axes[a] * halves[a] +
                              Vector3f(n.x < 0.0f ? -r : r, n.y < 0.0f ? -h : 0.0f, n.z < 0.0f ? -r : r);
        addPlane(hull, -n.x, -n.y, -n.z, Dot(n, low));
        addPlane(hull, n.x, n.y, n.z, -Dot(n, high));
        covered[0] = covered[0] || std::fabs(n.x) > kCoveredAxisCosine;
        covered[1] = covered[1] || std::fabs(n.y) > kCoveredAxisCosine;
        covered[2] = covered[2] || std::fabs(n.z) > kCoveredAxisCosine;
    }
    const Vector3f& lo = worldBounds.m_Min;
    const Vector3f& hi = worldBounds.m_Max;
    // Pushing slanted faces outward leaves sharp corners that reach well beyond the grown box. The
    // world bounds, grown by the same amounts, trim them; where a box face already looks along the
    // axis they would add nothing much.
    if (!covered[0]) {
        addPlane(hull, -1, 0, 0, lo.x - centre.x - r);
        addPlane(hull, 1, 0, 0, -(hi.x - centre.x + r));
    }
    if (!covered[1]) {
        addPlane(hull, 0, -1, 0, lo.y - centre.y - h);
        addPlane(hull, 0, 1, 0, -(hi.y - centre.y));
    }
    if (!covered[2]) {
        addPlane(hull, 0, 0, -1, lo.z - centre.z - r);
        addPlane(hull, 0, 0, 1, -(hi.z - centre.z + r));
    }
    return true;
}

// Measures everything first, allocates one block and then fills it in the same order. The mesh
// must have been through Finish, because its neighbour words are copied out. The caller owns the
// returned block; on null, size is 0.
uint8_t* WriteCarvedTileData(int32_t& size, const CarveMesh& mesh, const dtMeshTile& tile, const Vector3f& centre) {
    size = 0;
    const TileHeader& saved = *tile.header;
    const int32_t P = int32_t(mesh.GetPolygons().size());
    const int32_t V = int32_t(mesh.GetVertices().size());
    if (P > kMaxCarvedTilePolygons) {
        reportCarvingFailure("polygons", P, kMaxCarvedTilePolygons);
        return nullptr;
    }
    const int32_t n = saved.offMeshConCount;
    const bool keepDetail = (saved.tileFlags & kDetailOnPolygonEdges) != 0;
    // Room for one link per polygon edge and four per off-mesh connection.
    int32_t linkCapacity = 4 * n, detailVerts = 0, detailTris = 0;
    for (int32_t i = 0; i < P; ++i) {
        const CarvePolygon& polygon = mesh.GetPolygons()[size_t(i)];
        linkCapacity += polygon.vertexCount;
        const TileDetailMesh& source = tile.detailMeshes[mesh.GetSources()[size_t(i)]];
        // A carved piece gets a plain triangle fan with no detail vertices of its own, unless the
        // flag asks for the source polygon's detail to be kept.
        if (!keepDetail && polygon.carved) {
            detailTris += polygon.vertexCount - 2;
        } else {
            detailVerts += source.vertCount;
            detailTris += source.triCount;
        }
    }
    // These record sizes and their order must match the cursor steps below, or the sections would
    // overlap. The sum is taken in 64 bits so its terms can't overflow. One carved square without
    // connections needs 48 bytes of vertices, 36 of polygon, 48 of links, 12 of detail mesh and 16
    // of triangles: 160 after the header.
    const int64_t total = int64_t(sizeof(TileHeader)) + 12 * int64_t(V + 2 * n) + 36 * int64_t(P + n) +
                          12 * int64_t(linkCapacity) + 12 * int64_t(P) + 12 * int64_t(detailVerts) +
                          8 * int64_t(detailTris) + 40 * int64_t(n);
    auto* data = static_cast<uint8_t*>(navAlloc(size_t(total)));
    if (data == nullptr)
        return nullptr;
    // Fields that are not written below rely on this, and so does the link section, which is
    // stepped over and left at zero.
    std::memset(data, 0, size_t(total));
    uint8_t* cursor = data;
    auto* header = reinterpret_cast<TileHeader*>(cursor);
    cursor += sizeof(TileHeader);
    auto* verts = reinterpret_cast<float*>(cursor);
    cursor += 12 * size_t(V + 2 * n);
    auto* polys = reinterpret_cast<TilePolygon*>(cursor);
    cursor += 36 * size_t(P + n) + 12 * size_t(linkCapacity);
    auto* meshes = reinterpret_cast<TileDetailMesh*>(cursor);
    cursor += 12 * size_t(P);
    auto* dVerts = reinterpret_cast<float*>(cursor);
    cursor += 12 * size_t(detailVerts);
    auto* dTris = reinterpret_cast<TileDetailTriangle*>(cursor);
    cursor += 8 * size_t(detailTris);
    auto* cons = reinterpret_cast<TileOffMeshConnection*>(cursor);

    for (int32_t v = 0; v < V; ++v) {
        const Vector3f& p = mesh.GetVertices()[size_t(v)];
        verts[v * 3] = centre.x + p.x;
        verts[v * 3 + 1] = centre.y + p.y;
        verts[v * 3 + 2] = centre.z + p.z;
    }
    int32_t vertBase = 0, triBase = 0;
    for (int32_t i = 0; i < P; ++i) {
        const CarvePolygon& polygon = mesh.GetPolygons()[size_t(i)];
        const int32_t sourceIndex = mesh.GetSources()[size_t(i)];
        const TilePolygon& source = tile.polys[sourceIndex];
        TilePolygon& out = polys[i];
        out.vertCount = polygon.vertexCount;
        const uint8_t area = source.area();
        out.areaAndType = area;
        // One flag bit per area: area 3 gives 8. Areas from 32 up get no flag, since shifting a
        // 32-bit value that far is undefined.
        out.flags = area < 32 ? 1u << area : 0u;
        for (int32_t k = 0; k < polygon.vertexCount; ++k) {
            out.verts[k] = polygon.vertices[k];
            out.neighbours[k] = polygon.neighbours[k];
            // A neighbour inside the tile takes precedence; only open edges are tested against the
            // tile's border.
            if (out.neighbours[k] != 0)
                continue;
            // Read from the output vertices, which are back in world space like the saved bounds,
            // whereas the mesh's own are relative to the centre.
            const float* a = &verts[polygon.vertices[k] * 3];
            const float* b = &verts[polygon.vertices[(k + 1) % polygon.vertexCount] * 3];
            out.neighbours[k] = borderWord(Vector3f(a[0], a[1], a[2]), Vector3f(b[0], b[1], b[2]), saved);
        }
        const TileDetailMesh& sourceDetail = tile.detailMeshes[sourceIndex];
        TileDetailMesh& detail = meshes[i];
        detail.triBase = uint32_t(triBase);
        if (!keepDetail && polygon.carved) {
            detail.triCount = uint16_t(polygon.vertexCount - 2);
            for (int32_t j = 0; j < polygon.vertexCount - 2; ++j) {
                TileDetailTriangle& tri = dTris[triBase + j];
                tri.verts[0] = 0;
                tri.verts[1] = uint16_t(j + 1);
                tri.verts[2] = uint16_t(j + 2);
                // Each edge of a triangle has two bits, and a set low bit marks it as lying on the
                // polygon's outline. The middle edge of a fan triangle is on it every time, the
                // first edge only in the first triangle and the last edge only in the last. A
                // square gives 5 and 0x14, a single triangle 0x15.
                tri.edgeFlags = uint16_t(4 | (j == 0 ? 1 : 0) | (j == polygon.vertexCount - 3 ? 0x10 : 0));
            }
            triBase += detail.triCount;
            continue;
        }
        detail.vertBase = uint32_t(vertBase);
        detail.vertCount = sourceDetail.vertCount;
        detail.triCount = sourceDetail.triCount;
        std::memcpy(&dVerts[vertBase * 3], &tile.detailVerts[sourceDetail.vertBase * 3],
                    12 * size_t(sourceDetail.vertCount));
        for (int32_t j = 0; j < sourceDetail.triCount; ++j) {
            TileDetailTriangle tri = tile.detailTris[sourceDetail.triBase + uint32_t(j)];
            if (keepDetail) {
                // Kept as the saved tile's shift; readers check the corners they are given.
                for (uint16_t& corner : tri.verts)
                    corner = uint16_t(corner + polygon.vertexCount - source.vertCount);
                tri.edgeFlags = 0;
            }
            dTris[triBase + j] = tri;
        }
        vertBase += sourceDetail.vertCount;
        triBase += sourceDetail.triCount;
    }
    // Off-mesh connections follow the ground polygons, and their end points follow the ground
    // vertices in pairs. With P = 10 and V = 30, the second connection becomes polygon 11 with
    // vertices 32 and 33.
    for (int32_t j = 0; j < n; ++j) {
        polys[P + j] = tile.polys[saved.offMeshBase + j];
        polys[P + j].firstLink = 0;
        polys[P + j].verts[0] = uint16_t(V + 2 * j);
        polys[P + j].verts[1] = uint16_t(V + 2 * j + 1);
        cons[j] = tile.offMeshCons[j];
        cons[j].poly = uint16_t(P + j);
    }
    // The end points are the last 2n vertices of the saved tile and are copied from there, so they
    // are neither snapped nor shifted.
    std::memcpy(&verts[V * 3], &tile.verts[(saved.vertCount - 2 * n) * 3], 12 * size_t(2 * n));
    *header = saved;
    // The saved header supplies the bounds, agent sizes and flags; the counts are then overwritten
    // to match the new block. The bounds node count is zero because no such nodes are written.
    header->polyCount = P + n;
    header->vertCount = V + 2 * n;
    header->linkCapacity = linkCapacity;
    header->detailMeshCount = P;
    header->detailVertCount = detailVerts;
    header->detailTriCount = detailTris;
    header->boundsNodeCount = 0;
    header->offMeshConCount = n;
    header->offMeshBase = P;
    size = int32_t(total);
    return data;
}

// Cuts k boxes out of the tile as it stands now, so earlier cuts remain unless the tile was
// restored first. The three arrays must each hold k entries. Every early return leaves the tile as
// it was.
void BuildCarvedTile(dtMeshTile* tile, dtNavMesh& navMesh, int32_t k, const Matrix4x4f* transforms,
                     const Vector3f* halfSizes, const MinMaxAABB* worldBounds) {
    if (k <= 0 || tile == nullptr || tile->header == nullptr)
        return;
    const TileHeader& header = *tile->header;
    const float gridValue = gridValueOf(header);
    if (gridValue == 0.0f)
        return;
    const Vector3f centre((header.boundsMin[0] + header.boundsMax[0]) * 0.5f,
                          (header.boundsMin[1] + header.boundsMax[1]) * 0.5f,
                          (header.boundsMin[2] + header.boundsMax[2]) * 0.5f);
    std::vector<CarveHull> hulls;
    hulls.reserve(size_t(k));
    for (int32_t i = 0; i < k; ++i) {
        CarveHull hull;
        // A box with a collapsed axis is left out, and the others still cut.
        if (BuildCarveHull(transforms[i], halfSizes[i], worldBounds[i], centre, header.agentRadius,
                           header.agentHeight, hull))
            hulls.push_back(hull);
    }
    CarveMesh mesh(gridValue);
    if (!mesh.LoadTile(tile, centre) || mesh.GetPolygons().size() == 0)
        return;
    const bool cut = mesh.Carve(hulls.data(), int32_t(hulls.size()));
    // Tested before the result of the cut, because Carve can stop halfway and still return true,
    // with dead polygons left in the list.
    if (mesh.HasTooManyVertices()) {
        reportCarvingFailure("vertices", mesh.GetRequestedVertexCount(), CarveMesh::kMaxVertices);
        return;
    }
    // With nothing cut, the present tile stays in place and is not replaced by an equal one.
    if (!cut)
        return;
    mesh.Finish();
    int32_t size = 0;
    uint8_t* data = WriteCarvedTileData(size, mesh, *tile, centre);
    if (data == nullptr)
        return;
    // The order matters: the new block is complete before the old tile goes, since the writer
    // reads from it, and a failed allocation thus costs nothing. The handle is taken before the
    // eviction and passed to the insertion, so the new tile can take over the old one's identity.
    const dtTileHandle handle = navMesh.tileHandleOf(tile);
    navMesh.evictTile(handle, nullptr, nullptr);
    // kTileOwnsData hands the block to the mesh on success; after a failed insertion it still
    // belongs to this function and is freed here.
    if (navFailed(navMesh.insertTile(data, size, kTileOwnsData, handle, nullptr)))
        navFree(data);
}

} // namespace Orvex
