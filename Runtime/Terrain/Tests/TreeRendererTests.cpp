#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/Tests/TreeDatabaseTest.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Planes every point lies inside of, unless a test narrows one of them.
std::array<Plane, 6> Everything() {
    std::array<Plane, 6> planes;
    for (Plane& plane : planes) {
        plane.m_Normal = Vector3f(0, 1, 0);
        plane.m_Distance = 1e9f;
    }
    return planes;
}

// Oak trees on a terrain of 3200 x 3200 units at the origin.
class TreeRendererTest : public TreeDatabaseTest {
protected:
    void SetUp() override {
        TreeDatabaseTest::SetUp();
        m_Data->GetHeightmap().SetScale(Vector3f(200, 10, 200));
        m_Size = m_Data->GetHeightmap().GetSize();
        AddPrototype(&Oak(true));
        Trees().RefreshPrototypes();
    }
    void TearDown() override {
        m_Renderer.reset();
        TreeDatabaseTest::TearDown();
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    int32_t Plant(float x, float z) {
        TreeInstance tree;
        tree.position = Vector3f(x / m_Size.x, 0, z / m_Size.z);
        tree.widthScale = tree.heightScale = 1;
        Trees().GetInstances().push_back(tree);
        return int32_t(Trees().GetInstances().size() - 1);
    }
    TreeRenderer& Renderer() {
        m_Renderer = std::make_unique<TreeRenderer>(Trees(), Vector3f::zero, -1);
        return *m_Renderer;
    }

    Vector3f m_Size;
    std::unique_ptr<TreeRenderer> m_Renderer;
};

TEST_F(TreeRendererTest, DistanceBandsFollowTheSettingsAndTheAtlas) {
    struct Case {
        const char* what;
        float billboard, tree, crossFade;
        bool atlas;
        float sqrTree, fade, sqrMeshFade, meshFadeEnd;
    };
    const Case cases[] = {
        {"meshes, fade, billboards", 50, 2000, 5, true, 2000 * 2000, 5, 55 * 55, 55},
        {"billboards beyond the trees", 3000, 2000, 5, true, 2000 * 2000, 0, 2000 * 2000, 2000},
        {"a negative fade is none", 50, 2000, -3, true, 2000 * 2000, 0, 50 * 50, 50},
        {"a fade reaching past the trees", 50, 52, 5, true, 52 * 52, 2, 52 * 52, 52},
        {"no atlas: meshes up to the billboards", 50, 2000, 5, false, 50 * 50, 0, 50 * 50, 50},
    };
    Plant(10, 10);
    TreeRenderer& renderer = Renderer();
    for (const Case& c : cases) {
        EXPECT_EQ(renderer.SetupDistances(c.billboard, c.tree, c.crossFade, c.atlas), c.meshFadeEnd)
            << c.what;
        EXPECT_EQ(renderer.GetSqrTreeDistance(), c.sqrTree) << c.what;
        EXPECT_EQ(renderer.GetCrossFadeLength(), c.fade) << c.what;
        EXPECT_EQ(renderer.GetSqrMeshFadeDistance(), c.sqrMeshFade) << c.what;
    }
}

// From a camera high above the corner: near and fading trees are meshes, far ones in view are
// billboards sorted far to near, and the rest are dropped.
TEST_F(TreeRendererTest, TreesFallIntoBandsByHorizontalDistanceAlone) {
    const int32_t near = Plant(10, 0), fading = Plant(0, 52), far = Plant(60, 0), farther = Plant(1500, 0);
    Plant(2100, 0);
    TreeRenderer& renderer = Renderer();
    ASSERT_NE(renderer.GetRoot(), nullptr);
    renderer.SetupDistances(50, 2000, 5, true);
    std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards;
    renderer.CullTrees(Vector3f(0, 500, 0), planes.data(), billboards);
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int32_t>{near, fading}));
    EXPECT_EQ(billboards, (std::vector<int32_t>{farther, far}));
    EXPECT_TRUE(renderer.GetBillboardNodes().empty()) << "the leaf reaches the camera";
    EXPECT_FLOAT_EQ(Trees().GetInstances()[size_t(far)].temporaryDistance, 3600);

    // Beyond x = 1000 nothing is in view: the tree at 1500 is neither a mesh nor a billboard.
    planes[0].m_Normal = Vector3f(-1, 0, 0);
    planes[0].m_Distance = 1000;
    renderer.CullTrees(Vector3f(0, -500, 0), planes.data(), billboards);
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int32_t>{near, fading}));
    EXPECT_EQ(billboards, (std::vector<int32_t>{far}));
}

TEST_F(TreeRendererTest, AFarLeafIsDrawnWholeAsBillboardsAndLosesItsMeshOnceNotDrawn) {
    for (int32_t i = 0; i < 250; ++i)
        Plant(1 + float(i % 40), float(i / 40));
    for (int32_t i = 0; i < 251; ++i)
        Plant(3000 + float(i % 50), 100 + float(i / 50));
    TreeRenderer& renderer = Renderer();
    ASSERT_FALSE(renderer.GetRoot()->IsLeaf());
    const std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards;
    renderer.SetupDistances(50, 5000, 5, true);
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    ASSERT_EQ(renderer.GetBillboardNodes().size(), 1u);
    TreeSpatialNode& leaf = *renderer.GetBillboardNodes()[0];
    EXPECT_EQ(leaf.trees.size(), 251u);
    EXPECT_EQ(leaf.billboardState, 1);
    EXPECT_EQ(renderer.GetMeshTrees().size(), 250u);
    EXPECT_TRUE(billboards.empty());

    Mesh* mesh = leaf.billboardMesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), std::string("tree billboard"));
    EXPECT_EQ(mesh->GetVertexCount(), 4u * 251);
    const int32_t meshID = mesh->GetInstanceID();
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    EXPECT_EQ(leaf.billboardMesh, mesh) << "still drawn: the mesh is kept";

    renderer.SetupDistances(50, 2000, 5, true);
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    EXPECT_TRUE(renderer.GetBillboardNodes().empty());
    EXPECT_EQ(leaf.billboardState, 0);
    EXPECT_EQ(leaf.billboardMesh, nullptr);
    EXPECT_EQ(PPtr<Mesh>::Resolve(meshID), nullptr);
}

// A leaf of 1000 trees on one spot takes no more: the partition is rebuilt, and the next frame
// touches none of the old leaves (AddressSanitizer watches).
TEST_F(TreeRendererTest, AnInjectedTreeThatDoesNotFitRebuildsThePartition) {
    for (int32_t i = 0; i < 1000; ++i)
        Plant(3000, 100);
    TreeRenderer& renderer = Renderer();
    const std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards;
    renderer.SetupDistances(50, 5000, 5, true);
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    ASSERT_EQ(renderer.GetBillboardNodes().size(), 1u);
    const TreeSpatialNode* old = renderer.GetRoot();
    Plant(3000, 100);
    renderer.InjectTree();
    EXPECT_NE(renderer.GetRoot(), old);
    EXPECT_TRUE(renderer.GetBillboardNodes().empty());
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    ASSERT_EQ(renderer.GetBillboardNodes().size(), 1u);
    EXPECT_EQ(renderer.GetBillboardNodes()[0]->trees.size(), 1001u);
}

TEST_F(TreeRendererTest, TreesAddedLaterJoinThePartitionAndNoMaterialsLeaveTheRendererInert) {
    TreeRenderer& empty = Renderer();
    EXPECT_NE(empty.GetDatabase(), nullptr);
    EXPECT_EQ(empty.GetRoot(), nullptr);
    Plant(10, 10);
    empty.InjectTree();
    ASSERT_NE(empty.GetRoot(), nullptr) << "the first tree builds the partition";
    const TreeSpatialNode* kept = empty.GetRoot();
    Plant(20, 10);
    empty.InjectTree();
    EXPECT_EQ(empty.GetRoot(), kept) << "one that fits joins its leaf";
    EXPECT_EQ(kept->trees.size(), 2u);

    Trees().GetTreePrototypes().clear();
    AddPrototype(&Oak(false));
    Trees().RefreshPrototypes();
    TreeRenderer& inert = Renderer();
    EXPECT_EQ(inert.GetDatabase(), nullptr);
    EXPECT_EQ(inert.GetRoot(), nullptr);
    const std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards{7};
    inert.SetupDistances(50, 2000, 5, true);
    inert.CullTrees(Vector3f::zero, planes.data(), billboards);
    EXPECT_TRUE(billboards.empty());
    EXPECT_TRUE(inert.GetMeshTrees().empty());
}

// Each camera's tree renderer follows the trees added and removed through the terrain.
TEST_F(TreeRendererTest, TheTerrainsTreeEditsReachEveryCamerasTreeRenderer) {
    TerrainInstance terrain(&MakeObject(Vector3f::zero));
    terrain.SetTerrainData(PPtr<TerrainData>(m_Data->GetInstanceID()));
    Camera& camera = MakeCamera(Vector3f(0, 10, 0));
    GetRenderManager().SetCurrentCamera(&camera);
    TerrainInstance::CameraRenderers* set = terrain.GetOrCreateRenderers();
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->trees, nullptr);
    EXPECT_EQ(set->trees->GetRoot(), nullptr);

    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0, 0.5f);
    tree.widthScale = tree.heightScale = 1;
    terrain.AddTreeInstance(tree);
    ASSERT_NE(set->trees->GetRoot(), nullptr) << "the first tree makes a new renderer";
    const TreeSpatialNode* root = set->trees->GetRoot();
    terrain.AddTreeInstance(tree);
    EXPECT_EQ(set->trees->GetRoot(), root);
    EXPECT_EQ(root->trees.size(), 2u);
    tree.index = 5;
    terrain.AddTreeInstance(tree);
    EXPECT_EQ(root->trees.size(), 2u) << "a tree of no prototype is refused";

    terrain.RemoveTrees(0.5f, 0.5f, 0.1f, -1);
    EXPECT_TRUE(Trees().GetInstances().empty());
    EXPECT_EQ(set->trees->GetRoot(), nullptr);
    GetRenderManager().SetCurrentCamera(nullptr);
}

} // namespace
} // namespace Orvex
