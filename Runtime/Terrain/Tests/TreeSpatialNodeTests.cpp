/*
 * Checks how a terrain's tree instances are sorted into a tree of nodes: when a leaf is split,
 * which side takes a tree on the plane, when an insert is refused and how bounds grow. The fixture
 * fills the instance list of a real TerrainData and builds the nodes from that list.
 * InsertLastTree is told only the terrain's corner, its size and the leaf limit, so a test adds a
 * tree to the list first and inserts it afterwards.
 */
#include "Runtime/Terrain/TreeSpatialNode.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex {

namespace {

// Trees of one prototype (no record: each tree's box is its foot) on a terrain 1000 units a side
// whose corner stands at (100, 5, 200).
class TreeSpatialNodeTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTerrainTestClasses();
        m_Data = &MakeTerrainData(0, Vector3f(1, 10, 1));
        Trees().GetTreePrototypes().resize(1);
    }
    void TearDown() override { DestroySingleObject(m_Data); }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    // Positions are fractions of the terrain, not world units: x = 0.5 stands at 100 + 0.5 * 1000
    // = 600.
    void Add(float x, float z, float y = 0) {
        TreeInstance tree;
        tree.position = Vector3f(x, y, z);
        tree.widthScale = tree.heightScale = 1;
        Trees().GetInstances().push_back(tree);
    }
    std::unique_ptr<TreeSpatialNode> Build() { return BuildTreeSpatialTree(Trees(), kCorner, kSize, 500); }
    bool InsertLast(TreeSpatialNode& root) { return root.InsertLastTree(kCorner, kSize, 500); }

    const Vector3f kCorner{100, 5, 200};
    const Vector3f kSize{1000, 50, 1000};
    TerrainData* m_Data = nullptr;
};

// Both children of an inner node are followed without a null check, so a node that is not a leaf
// must have the two of them.
int32_t CountLeaves(const TreeSpatialNode& node) {
    return node.IsLeaf() ? 1 : CountLeaves(*node.positiveChild) + CountLeaves(*node.otherChild);
}

bool Holds(const TreeSpatialNode& leaf, int32_t tree) {
    return std::find(leaf.trees.begin(), leaf.trees.end(), tree) != leaf.trees.end();
}

TEST_F(TreeSpatialNodeTest, ALeafHoldsUpToFiveHundredTreesUnlessTheyShareOneSpot) {
    struct Case {
        const char* what;
        int32_t trees;
        bool oneSpot;
        int32_t leaves;
    };
    const Case cases[] = {
        {"500 spread", 500, false, 1},
        {"501 spread", 501, false, 2},
        {"10,000 at one spot", 10000, true, 1},
    };
    for (const Case& c : cases) {
        Trees().GetInstances().clear();
        // Spread trees run from x = 0 to x = 1. Those at one spot differ in height alone, which
        // must not count as room for a split.
        for (int32_t i = 0; i < c.trees; ++i)
            c.oneSpot ? Add(0.5f, 0.5f, float(i) / float(c.trees)) : Add(float(i) / float(c.trees - 1), 0.5f);
        const auto root = Build();
        EXPECT_EQ(CountLeaves(*root), c.leaves) << c.what;
    }
}

// 501 trees along x from the corner to the far edge: the plane stands at the middle one's foot.
TEST_F(TreeSpatialNodeTest, ATreeOnTheSplitPlaneGoesToTheOtherChildWhenBuiltAndInserted) {
    for (int32_t i = 0; i <= 500; ++i)
        Add(float(i) / 500.0f, 0.5f);
    const auto root = Build();
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->splitNormal, Vector3f(1, 0, 0));
    // Points p on the plane satisfy dot(normal, p) + distance = 0. Tree 250 has x = 100 + 0.5 *
    // 1000 = 600, hence -600.
    EXPECT_EQ(root->splitDistance, -600.0f);
    EXPECT_TRUE(Holds(*root->otherChild, 250));
    EXPECT_FALSE(Holds(*root->positiveChild, 250));
    // Tree 501 lies on the plane at x = 600 but at z = 200 + 0.9 * 1000 = 1100, past the row's z
    // of 700, so one insert shows both the side taken and the growth of the root's box.
    Add(0.5f, 0.9f);
    ASSERT_TRUE(InsertLast(*root));
    EXPECT_TRUE(Holds(*root->otherChild, 501));
    EXPECT_GE(root->bounds.GetMax().z, 200 + 900.0f - 1e-3f) << "the root grew by the tree";
}

TEST_F(TreeSpatialNodeTest, InsertingFillsALeafUpToAThousandTreesAndThenFails) {
    // 999 trees exceed the build limit of 500 but share x and z, so they stay one leaf, a single
    // tree short of where inserting stops.
    for (int32_t i = 0; i < 999; ++i)
        Add(0.5f, 0.5f, float(i) / 1000.0f);
    const auto root = Build();
    ASSERT_TRUE(root->IsLeaf());
    Add(0.25f, 0.5f);
    EXPECT_TRUE(InsertLast(*root));
    EXPECT_EQ(root->trees.size(), 1000u);
    EXPECT_EQ(root->sortedSector, -1);
    Add(0.75f, 0.5f);
    // A refused insert must leave the leaf's list as it was; the tree is then in the database's
    // list alone.
    EXPECT_FALSE(InsertLast(*root));
    EXPECT_EQ(root->trees.size(), 1000u);
}

TEST_F(TreeSpatialNodeTest, TheFirstTreeInAnEmptyRootGivesItThatTreesBoxAlone) {
    const auto root = Build();
    Add(0.5f, 0.25f, 0.2f);
    ASSERT_TRUE(InsertLast(*root));
    EXPECT_EQ(root->trees, std::vector<int32_t>{0});
    EXPECT_EQ(root->bounds.m_Center, Vector3f(600, 15, 450));
    EXPECT_EQ(root->bounds.m_Extent, Vector3f::zero);
}

} // namespace
} // namespace Orvex
