/*
 * Builds the meshes that draw trees as flat quads and decides the order in which the quads are
 * drawn. FillBillboardMeshes cuts a tree list into runs that fit one mesh, and FillBillboardMesh
 * writes four vertices a tree plus the bounds. Vertices stay in list order; a new drawing order
 * only replaces the indices, through ComputeBillboardSector, OrderBillboardsForSector and
 * SetBillboardQuads in turn. The prototypes' records must exist first, since sizes are read from
 * them without a check.
 */
#include "Runtime/Terrain/TreeBillboardMesh.h"

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/NewMeshObject.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <utility>

namespace Orvex {

namespace {

// Sort directions per sector, each pointing from the leaf towards the camera's side.
constexpr float kSectorDirections[9][2] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                                           {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
constexpr int32_t kInsideSector = 4;
constexpr uint32_t kBillboardMeshHideFlags = 4;
constexpr int32_t kNewMeshMode = 4;

// Parallel arrays: entry i of each describes the same vertex, so they have to grow together.
struct BillboardVertices {
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
};

ColorRGBA32 BillboardColor(const TreeInstance& tree) {
    const auto channel = [](uint8_t color, uint8_t light) {
        return NormalizedFloatToByte(float(color) / 255.0f * (float(light) / 255.0f));
    };
    ColorRGBA32 out;
    out.r = channel(tree.color.r, tree.lightmapColor.r);
    out.g = channel(tree.color.g, tree.lightmapColor.g);
    out.b = channel(tree.color.b, tree.lightmapColor.b);
    out.a = channel(tree.color.a, tree.lightmapColor.a);
    return out;
}

// The four corners share the foot as their position; the offsets that spread them into a quad
// travel in uv1. From the atlas area only the horizontal range is used, and the second value of
// uv0 is a signed half size, not an atlas coordinate.
void AppendQuad(BillboardVertices& out, const TreeInstance& tree, const TreeDatabase::Prototype& prototype,
                const Rectf& area, const Vector3f& foot) {
    const float w = tree.widthScale, h = tree.heightScale;
    const float height = prototype.treeHeight, visible = prototype.treeVisibleHeight,
                width = prototype.treeWidth;
    const float m = std::max(height, width);
    // The quad is h * m tall, m being the larger of height and width, with the surplus split
    // evenly above and below. At scale 1, height 10 and visible height 9, a width of 6 gives -1 to
    // 9, and a width of 14 gives -3 to 11.
    const float bottom = -h * ((height - visible) + (m - height) / 2), top = h * (visible + (m - height) / 2);
    const ColorRGBA32 color = BillboardColor(tree);
    // Left-bottom, right-bottom, left-top, right-top.
    for (int32_t corner = 0; corner < 4; ++corner) {
        const bool right = (corner & 1) != 0, upper = corner >= 2;
        out.positions.push_back(foot);
        out.colors.push_back(color);
        out.uv0.push_back({right ? area.x + area.width : area.x, (upper ? 0.5f : -0.5f) * w * m});
        out.uv1.push_back({(right ? 0.5f : -0.5f) * width * w, upper ? top : bottom});
    }
}

// A position at the origin has no direction.
Vector3f DirectionOf(const Vector3f& position) {
    const float length = Magnitude(position);
    return length > 0 ? position / length : Vector3f::zero;
}

// Two triangles share the edge between corners 1 and 2. Quad 1 gives 4, 5, 6 and 6, 5, 7. Indices
// are 16 bits, so k must stay at or below 16383, where the last vertex is 65535.
void AppendQuadIndices(std::vector<uint16_t>& indices, int32_t k) {
    const auto base = uint16_t(4 * k);
    for (const uint16_t offset : {0, 1, 2, 2, 1, 3})
        indices.push_back(uint16_t(base + offset));
}

} // namespace

// Vertically the box runs from visible height minus height up to visible height, times the scale:
// 10 and 9 give -1 to 9 around the foot. The tree's prototype index must be valid and have a
// record.
AABB ComputeBillboardBounds(const TreeDatabase& database, int32_t tree, const Vector3f& foot) {
    const TreeInstance& instance = database.GetInstances()[size_t(tree)];
    const TreeDatabase::Prototype& prototype = *database.GetPrototypeRecords()[size_t(instance.index)];
    const float w = instance.widthScale, h = instance.heightScale;
    return AABB(
        Vector3f(foot.x, foot.y + h * (prototype.treeVisibleHeight - prototype.treeHeight / 2), foot.z),
        Vector3f(prototype.treeWidth * w / 2, prototype.treeHeight * h / 2, prototype.treeWidth * w / 2));
}

void FillBillboardMesh(Mesh& mesh, const BillboardSource& source, std::span<const int32_t> trees,
                       bool withIndices) {
    BillboardVertices vertices;
    MinMaxAABB box;
    const std::vector<TreeInstance>& instances = source.database.GetInstances();
    for (const int32_t tree : trees) {
        const TreeInstance& instance = instances[size_t(tree)];
        const Vector3f foot = Scale(instance.position, source.terrainSize) + source.terrainPosition;
        AppendQuad(vertices, instance, *source.database.GetPrototypeRecords()[size_t(instance.index)],
                   source.areas[size_t(instance.index)], foot);
        const AABB bounds = ComputeBillboardBounds(source.database, tree, foot);
        box.Encapsulate(bounds.GetMin());
        box.Encapsulate(bounds.GetMax());
    }
    // The old quads go before the vertices are replaced, so no index is left pointing past the end
    // of a shorter vertex list.
    mesh.SetIndices(nullptr, 0, 0, kPrimitiveTriangles, kIndices16Bit);
    mesh.SetVertices(vertices.positions);
    mesh.SetColors(vertices.colors.data(), vertices.colors.size());
    mesh.SetUv(0, vertices.uv0.data(), vertices.uv0.size());
    mesh.SetUv(1, vertices.uv1.data(), vertices.uv1.size());
    // Without trees nothing was added to the box, so its corners have no meaning and zero bounds
    // are set instead.
    mesh.SetBounds(trees.empty() ? AABB::zero
                                 : AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f));
    // The mesh has no quads at this point; a caller that passes false has to follow with
    // SetBillboardQuads before anything can be drawn.
    if (!withIndices)
        return;
    std::vector<int32_t> positions(trees.size());
    for (size_t k = 0; k < positions.size(); ++k)
        positions[k] = int32_t(k);
    SetBillboardQuads(mesh, positions);
}

Mesh* NewBillboardMesh() {
    Mesh* mesh = NewMeshObject(kNewMeshMode, kMemTerrain);
    if (mesh != nullptr)
        mesh->SetHideFlags(kBillboardMeshHideFlags);
    return mesh;
}

// 40,000 trees become runs of 16,383, 16,383 and 7,234, so three meshes. Meshes already in the
// list are reused and must not be null; those beyond the returned count keep their old contents,
// so a caller should draw only the first ones up to that count.
size_t FillBillboardMeshes(std::vector<Mesh*>& meshes, const BillboardSource& source,
                           std::span<const int32_t> trees) {
    size_t used = 0;
    for (size_t first = 0; first < trees.size(); first += kMaxBillboardsPerMesh, ++used) {
        if (used == meshes.size()) {
            Mesh* created = NewBillboardMesh();
            // The runs already written stay usable, and the remaining trees are left out.
            if (created == nullptr)
                return used;
            created->MarkDynamic();
            meshes.push_back(created);
        }
        FillBillboardMesh(*meshes[used], source,
                          trees.subspan(first, std::min(kMaxBillboardsPerMesh, trees.size() - first)), true);
    }
    return used;
}

// Positions count trees within this mesh, not in the database, and may be a subset of them. The
// bounds from FillBillboardMesh are kept, as these quads only reuse its vertices.
void SetBillboardQuads(Mesh& mesh, std::span<const int32_t> positions) {
    std::vector<uint16_t> indices;
    indices.reserve(positions.size() * 6);
    for (const int32_t k : positions)
        AppendQuadIndices(indices, k);
    mesh.SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles,
                    kIndices16Bit | kIndicesWholeMeshRange | kIndicesKeepBounds);
}

// Height plays no part. For a footprint from 0 to 10 on both axes, a camera at x = 20, z = 5 gives
// 2 + 3 = 5. A camera exactly on the max edge counts as within, one exactly on the min edge as
// outside.
int32_t ComputeBillboardSector(const Vector3f& camera, const AABB& leafBounds) {
    const Vector3f min = leafBounds.GetMin(), max = leafBounds.GetMax();
    const int32_t xPart = camera.x > max.x ? 2 : camera.x > min.x ? 1 : 0;
    const int32_t zPart = camera.z > max.z ? 0 : camera.z > min.z ? 3 : 6;
    return xPart + zPart;
}

std::vector<int32_t> OrderBillboardsForSector(const TreeDatabase& database, std::span<const int32_t> trees,
                                              int32_t sector) {
    // Each key keeps its list position, because the result names positions for SetBillboardQuads,
    // not tree indices.
    std::vector<std::pair<float, int32_t>> keys(trees.size());
    const std::vector<TreeInstance>& instances = database.GetInstances();
    const float dx = kSectorDirections[sector][0], dz = kSectorDirections[sector][1];
    for (size_t k = 0; k < trees.size(); ++k) {
        float key = 0;
        if (sector != kInsideSector) {
            const Vector3f position = DirectionOf(instances[size_t(trees[k])].position);
            key = dx * position.x + dz * position.z;
        }
        keys[k] = {key, int32_t(k)};
    }
    // Inside the footprint all keys are 0, and std::sort may shuffle equal keys, so skipping it is
    // what keeps list order.
    if (sector != kInsideSector)
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> order(keys.size());
    for (size_t k = 0; k < keys.size(); ++k)
        order[k] = keys[k].second;
    return order;
}

} // namespace Orvex
