/*
 * Builds a binary partition over a terrain's trees and grows it one tree at a time. A build starts
 * with all instance indices in the root and splits recursively, halving the wider horizontal
 * spread of the trees' feet, until each list is small enough or cannot be divided. An insert
 * follows the same plane test down to one leaf, widening boxes on its way, and never splits; a
 * refusal tells the caller to build again. Splitting looks at feet only, while the stored boxes
 * cover the scaled prototype bounds.
 */
#include "Runtime/Terrain/TreeSpatialNode.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cmath>

namespace Orvex {

namespace {

// Instance positions are fractions of the terrain size: x 0.5 on a terrain 1000 wide placed at x
// 200 gives a foot at 700.
Vector3f TreeFoot(TreeDatabase& database, int32_t tree, const Vector3f& terrainPosition, const Vector3f& terrainSize) {
    return Scale(database.GetInstances()[size_t(tree)].position, terrainSize) + terrainPosition;
}

// Adds the two corners of the tree's world box.
void EncapsulateTreeBounds(TreeDatabase& database, int32_t tree, const Vector3f& foot, MinMaxAABB& box) {
    const TreeInstance& instance = database.GetInstances()[size_t(tree)];
    const auto& records = database.GetPrototypeRecords();
    // An instance whose index has no record adds just its foot to the box.
    const AABB prototype = size_t(instance.index) < records.size() ? records[size_t(instance.index)]->bounds
                                                                   : AABB(Vector3f::zero, Vector3f::zero);
    // Width scales both x and z. With prototype center (0, 5, 0), extent (2, 5, 2), width 2 and
    // height 1, the corners lie at foot + (-4, 0, -4) and foot + (4, 10, 4).
    const Vector3f scale(instance.widthScale, instance.heightScale, instance.widthScale);
    box.Encapsulate(foot + Scale(scale, prototype.m_Center - prototype.m_Extent));
    box.Encapsulate(foot + Scale(scale, prototype.m_Center + prototype.m_Extent));
}

AABB CenterExtentOf(const MinMaxAABB& box) {
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

template <bool WorldBounds>
AABB TreeBounds(TreeDatabase& database, const std::vector<int32_t>& trees, const Vector3f& terrainPosition,
                const Vector3f& terrainSize) {
    if (trees.empty())
        return AABB(Vector3f::zero, Vector3f::zero);
    const Vector3f first = TreeFoot(database, trees.front(), terrainPosition, terrainSize);
    // Starting from a real foot keeps the world origin out of the box.
    MinMaxAABB box(first, first);
    for (int32_t tree : trees) {
        const Vector3f foot = TreeFoot(database, tree, terrainPosition, terrainSize);
        if constexpr (WorldBounds)
            EncapsulateTreeBounds(database, tree, foot, box);
        else
            box.Encapsulate(foot);
    }
    return CenterExtentOf(box);
}

// The build and later inserts share this test, so a tree is sent to the same side by both. A foot
// exactly on the plane goes to the other child.
bool OnPositiveSide(const TreeSpatialNode& node, const Vector3f& point) {
    return node.splitDistance + Dot(node.splitNormal, point) > 0;
}

} // namespace

AABB ComputeTreeNodeBounds(TreeDatabase& database, const std::vector<int32_t>& trees, const Vector3f& terrainPosition,
                           const Vector3f& terrainSize) {
    return TreeBounds<true>(database, trees, terrainPosition, terrainSize);
}

AABB ComputeTreeBounds(TreeDatabase& database, int32_t tree, const Vector3f& terrainPosition,
                       const Vector3f& terrainSize) {
    const Vector3f foot = TreeFoot(database, tree, terrainPosition, terrainSize);
    MinMaxAABB box(foot, foot);
    EncapsulateTreeBounds(database, tree, foot, box);
    return CenterExtentOf(box);
}

AABB ComputeTreePositionBounds(TreeDatabase& database, const std::vector<int32_t>& trees,
                               const Vector3f& terrainPosition, const Vector3f& terrainSize) {
    return TreeBounds<false>(database, trees, terrainPosition, terrainSize);
}

TreeSpatialNode::~TreeSpatialNode() {
    if (billboardMesh != nullptr)
        DestroySingleObject(billboardMesh);
    otherChild.reset();
    positiveChild.reset();
}

std::unique_ptr<TreeSpatialNode> BuildTreeSpatialTree(TreeDatabase& database, const Vector3f& terrainPosition,
                                                      const Vector3f& terrainSize, size_t leafSize) {
    auto root = std::make_unique<TreeSpatialNode>(&database);
    const size_t count = database.GetInstances().size();
    if (count == 0)
        return root;
    root->trees.resize(count);
    for (size_t index = 0; index < count; ++index)
        root->trees[index] = int32_t(index);
    SplitTreeSpatialNode(*root, terrainPosition, terrainSize, leafSize);
    return root;
}

void SplitTreeSpatialNode(TreeSpatialNode& node, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                          size_t leafSize) {
    TreeDatabase& database = *node.database;
    // The box must be taken while the node still has its list, which a split empties.
    node.bounds = ComputeTreeNodeBounds(database, node.trees, terrainPosition, terrainSize);
    if (node.trees.size() <= leafSize)
        return;
    const AABB feet = ComputeTreePositionBounds(database, node.trees, terrainPosition, terrainSize);
    // Trees all at one spot, whatever their heights, stay together.
    if (std::abs(feet.m_Extent.x) < 1e-6f && std::abs(feet.m_Extent.z) < 1e-6f)
        return;
    node.splitNormal = feet.m_Extent.x > feet.m_Extent.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    // The plane passes through the middle of the feet's range, not their median. Feet from x 10 to
    // 30 give a distance of -20: a tree at 25 yields 5 and goes positive, one at 20 yields 0 and
    // goes to the other side.
    node.splitDistance = -Dot(node.splitNormal, feet.m_Center);
    std::vector<int32_t> positive, other;
    for (int32_t tree : node.trees)
        (OnPositiveSide(node, TreeFoot(database, tree, terrainPosition, terrainSize)) ? positive : other).push_back(tree);
    // Rounding can leave one side empty when the feet are nearly together; stopping here prevents
    // endless recursion on the same list.
    if (positive.empty() || other.empty())
        return;
    node.trees.clear();
    node.positiveChild = std::make_unique<TreeSpatialNode>(&database);
    node.otherChild = std::make_unique<TreeSpatialNode>(&database);
    node.positiveChild->trees = std::move(positive);
    node.otherChild->trees = std::move(other);
    SplitTreeSpatialNode(*node.positiveChild, terrainPosition, terrainSize, leafSize);
    SplitTreeSpatialNode(*node.otherChild, terrainPosition, terrainSize, leafSize);
}

bool TreeSpatialNode::InsertLastTree(const Vector3f& terrainPosition, const Vector3f& terrainSize, size_t leafSize) {
    const int32_t tree = int32_t(database->GetInstances().size()) - 1;
    if (tree < 0)
        return false;
    const Vector3f foot = TreeFoot(*database, tree, terrainPosition, terrainSize);
    // An empty leaf's box is a point at the origin, so it is not widened here but computed afresh
    // once the tree is listed.
    if (!trees.empty() || !IsLeaf()) {
        MinMaxAABB box(bounds.GetMin(), bounds.GetMax());
        EncapsulateTreeBounds(*database, tree, foot, box);
        bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    // Boxes grow before the descent, so they stay widened even if the leaf then refuses the tree.
    if (!IsLeaf())
        return (OnPositiveSide(*this, foot) ? positiveChild : otherChild)->InsertLastTree(terrainPosition, terrainSize, leafSize);
    sortedSector = -1;
    // A mesh made earlier lacks the new tree, so it is destroyed and the state returns to its
    // initial 0.
    if (billboardState != 0) {
        billboardState = 0;
        if (billboardMesh != nullptr)
            DestroySingleObject(billboardMesh);
        billboardMesh = nullptr;
    }
    if (trees.empty()) {
        trees.push_back(tree);
        bounds = ComputeTreeNodeBounds(*database, trees, terrainPosition, terrainSize);
        return true;
    }
    // The slack avoids a rebuild for each tree added to a full leaf: with a leaf size of 500, the
    // leaf grows to 1000 and refuses the next.
    if (trees.size() >= 2 * leafSize)
        return false;
    trees.push_back(tree);
    return true;
}

} // namespace Orvex
