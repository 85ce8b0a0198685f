// Runtime/Terrain/TreeSpatialNode.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Mesh;
class TreeDatabase;

// A node of the binary partition the tree renderer keeps over a terrain's trees: leaves list tree
// instance indices, inner nodes split them by a vertical plane along x or z; every node's box holds
// the world bounds of every tree below it. Built once, then grown a tree at a time.
struct TreeSpatialNode {
    explicit TreeSpatialNode(TreeDatabase* treeDatabase) : database(treeDatabase) {}
    ~TreeSpatialNode();
    TreeSpatialNode(const TreeSpatialNode&) = delete;
    TreeSpatialNode& operator=(const TreeSpatialNode&) = delete;

    bool IsLeaf() const { return positiveChild == nullptr; }
    // Adds the database's last tree below this node; false, with no list changed, when its leaf
    // already holds twice the leaf size: the caller rebuilds the partition.
    bool InsertLastTree(const Vector3f& terrainPosition, const Vector3f& terrainSize, size_t leafSize);

    TreeDatabase* database;
    std::vector<int32_t> trees;
    AABB bounds{Vector3f::zero, Vector3f::zero};
    // The leaf's billboards; destroyed with the node.
    Mesh* billboardMesh = nullptr;
    int32_t sortedSector = 0;
    int32_t sector = 0;
    int32_t billboardState = 0;
    Vector3f splitNormal;
    float splitDistance = 0;
    std::unique_ptr<TreeSpatialNode> positiveChild;
    std::unique_ptr<TreeSpatialNode> otherChild;
};

// The partition over every tree of the database; a leaf holds at most leafSize trees unless they
// all stand at one spot.
std::unique_ptr<TreeSpatialNode> BuildTreeSpatialTree(TreeDatabase& database, const Vector3f& terrainPosition,
                                                      const Vector3f& terrainSize, size_t leafSize);
void SplitTreeSpatialNode(TreeSpatialNode& node, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                          size_t leafSize);
// From a box of no extent at the first tree's foot: the trees' world bounds, or their feet only.
AABB ComputeTreeNodeBounds(TreeDatabase& database, const std::vector<int32_t>& trees,
                           const Vector3f& terrainPosition, const Vector3f& terrainSize);
// One tree's world bounds.
AABB ComputeTreeBounds(TreeDatabase& database, int32_t tree, const Vector3f& terrainPosition,
                       const Vector3f& terrainSize);
AABB ComputeTreePositionBounds(TreeDatabase& database, const std::vector<int32_t>& trees,
                               const Vector3f& terrainPosition, const Vector3f& terrainSize);

} // namespace Orvex
