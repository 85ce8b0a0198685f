// Runtime/Terrain/TreeBillboardMesh.h
#pragma once
// The quads far trees are drawn with: four vertices a tree that the billboard shader turns towards
// the camera, textured from the tree's picture in the imposter atlas, and their back-to-front order.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Orvex {

class Mesh;
class TreeDatabase;

// The most trees' quads one mesh takes: a mesh holds fewer than 65,536 vertices.
inline constexpr size_t kMaxBillboardsPerMesh = 16383;

// Where the trees stand and which pictures they take.
struct BillboardSource {
    TreeDatabase& database;
    const std::vector<Rectf>& areas;
    Vector3f terrainPosition;
    Vector3f terrainSize;
};

// An empty billboard mesh, hide flags 4.
Mesh* NewBillboardMesh();
// Rewrites the mesh's vertices and bounds for the trees, tree k at vertices 4k to 4k + 3; with
// indices also its quads in list order.
void FillBillboardMesh(Mesh& mesh, const BillboardSource& source, std::span<const int32_t> trees,
                       bool withIndices);
// The trees far to near in meshes of at most kMaxBillboardsPerMesh trees each, made as needed from
// the second mesh on; answers how many meshes hold them. Null entries are never made.
size_t FillBillboardMeshes(std::vector<Mesh*>& meshes, const BillboardSource& source,
                           std::span<const int32_t> trees);
// Sub-mesh 0 draws the quads of the listed positions in that order.
void SetBillboardQuads(Mesh& mesh, std::span<const int32_t> positions);
// 0 to 8: the camera's place around the leaf's footprint, 4 within it.
int32_t ComputeBillboardSector(const Vector3f& camera, const AABB& leafBounds);
// The leaf's list positions ordered farthest first as seen from the sector; list order for sector 4.
std::vector<int32_t> OrderBillboardsForSector(const TreeDatabase& database, std::span<const int32_t> trees,
                                              int32_t sector);
// The box a tree's billboard takes.
AABB ComputeBillboardBounds(const TreeDatabase& database, int32_t tree, const Vector3f& foot);

} // namespace Orvex
