/*
 * Tests the renderer that decides for each camera how a terrain's trees are drawn: near ones as
 * meshes, far ones as billboards, the rest not at all. A frame runs in a fixed order:
 * SetupDistances sets the bands, CullTrees sorts the trees into them, and UpdateMeshTrees and
 * CollectTreeRenderers work on the mesh trees of that last cull. Most tests call these steps
 * directly; the later ones go through Render or the terrain manager. One fixture plants plain oaks
 * and the other adds sub-meshes and a prototype without a mesh. Trees and prototypes are best in
 * place before the renderer is built, since it builds its partition from them.
 */
#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/Tests/TreeDatabaseTest.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterAtlas.h"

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
        // A point is inside when normal * point + distance isn't negative, which here is y + 1e9
        // >= 0.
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
        // Read after the scale is set, since the size depends on it; Plant divides by it.
        m_Size = m_Data->GetHeightmap().GetSize();
        AddPrototype(&Oak(true));
        Trees().RefreshPrototypes();
    }
    void TearDown() override {
        // The renderer works on the database inside the terrain data, so it has to go before the
        // base TearDown.
        m_Renderer.reset();
        TreeDatabaseTest::TearDown();
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    int32_t Plant(float x, float z) {
        TreeInstance tree;
        // Takes world units and stores fractions: x = 1600 on this terrain becomes 0.5.
        tree.position = Vector3f(x / m_Size.x, 0, z / m_Size.z);
        tree.widthScale = tree.heightScale = 1;
        Trees().GetInstances().push_back(tree);
        return int32_t(Trees().GetInstances().size() - 1);
    }
    TreeRenderer& Renderer() {
        // Builds a new renderer from the trees planted so far and destroys the one before, so
        // references from an earlier call are no longer valid. The -1 means no lightmap.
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
    // With an atlas the meshes end at the billboard distance plus the fade, 50 + 5 = 55. The
    // billboard distance is held to the tree distance, and the fade to what is left between them:
    // 52 - 50 = 2 in the fourth case. Without an atlas the tree distance itself drops to 50, so
    // nothing is drawn beyond the meshes.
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
        // One renderer serves all the cases, so each call has to replace the distances of the one
        // before. The squares can be compared exactly: 2000 * 2000 is below 2^24 and fits a float
        // without rounding.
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
    // With bands ending at 55 and 2000, the trees at 10 and 52 are meshes, those at 60 and 1500
    // are billboards, and the one planted next at 2100 is beyond both.
    const int32_t near = Plant(10, 0), fading = Plant(0, 52), far = Plant(60, 0), farther = Plant(1500, 0);
    Plant(2100, 0);
    TreeRenderer& renderer = Renderer();
    ASSERT_NE(renderer.GetRoot(), nullptr);
    renderer.SetupDistances(50, 2000, 5, true);
    std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards;
    // The camera is 500 units up, so if height counted, even the tree at 10 would be out of mesh
    // range.
    renderer.CullTrees(Vector3f(0, 500, 0), planes.data(), billboards);
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int32_t>{near, fading}));
    EXPECT_EQ(billboards, (std::vector<int32_t>{farther, far}));
    EXPECT_TRUE(renderer.GetBillboardNodes().empty()) << "the leaf reaches the camera";
    // The cull writes the squared horizontal distance into the instance: 60 * 60 = 3600.
    EXPECT_FLOAT_EQ(Trees().GetInstances()[size_t(far)].temporaryDistance, 3600);

    // Beyond x = 1000 nothing is in view: the tree at 1500 is neither a mesh nor a billboard.
    planes[0].m_Normal = Vector3f(-1, 0, 0);
    // The plane now reads 1000 - x >= 0.
    planes[0].m_Distance = 1000;
    // The billboard list still holds the two trees of the first cull and has to be replaced, not
    // added to. The camera below the ground gives the same bands as the one above.
    renderer.CullTrees(Vector3f(0, -500, 0), planes.data(), billboards);
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int32_t>{near, fading}));
    EXPECT_EQ(billboards, (std::vector<int32_t>{far}));
}

TEST_F(TreeRendererTest, AFarLeafIsDrawnWholeAsBillboardsAndLosesItsMeshOnceNotDrawn) {
    // The near group lies within about 41 units of the origin, inside the mesh distance of 50. The
    // far group starts at x = 3000, and the two are far enough apart to fall into different
    // leaves.
    for (int32_t i = 0; i < 250; ++i)
        Plant(1 + float(i % 40), float(i / 40));
    for (int32_t i = 0; i < 251; ++i)
        Plant(3000 + float(i % 50), 100 + float(i / 50));
    TreeRenderer& renderer = Renderer();
    ASSERT_FALSE(renderer.GetRoot()->IsLeaf());
    const std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards;
    // The tree distance of 5000 takes in the far group at about 3050 units.
    renderer.SetupDistances(50, 5000, 5, true);
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    ASSERT_EQ(renderer.GetBillboardNodes().size(), 1u);
    TreeSpatialNode& leaf = *renderer.GetBillboardNodes()[0];
    EXPECT_EQ(leaf.trees.size(), 251u);
    EXPECT_EQ(leaf.billboardState, 1);
    EXPECT_EQ(renderer.GetMeshTrees().size(), 250u);
    // Trees of a leaf drawn whole are left out of the list of single billboards, or they would be
    // drawn twice.
    EXPECT_TRUE(billboards.empty());

    Mesh* mesh = leaf.billboardMesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), std::string("tree billboard"));
    EXPECT_EQ(mesh->GetVertexCount(), 4u * 251);
    // The ID is kept because the pointer can't be used once the mesh is destroyed; the last check
    // looks the mesh up by it.
    const int32_t meshID = mesh->GetInstanceID();
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    EXPECT_EQ(leaf.billboardMesh, mesh) << "still drawn: the mesh is kept";

    // Now the far group at 3000 is out of range. The next cull finds its leaf no longer drawn,
    // resets its state and destroys its mesh.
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
    // Kept only to compare the address; the rebuild frees the node behind it.
    const TreeSpatialNode* old = renderer.GetRoot();
    Plant(3000, 100);
    // InjectTree takes in the tree planted last, so it is called once after each Plant.
    renderer.InjectTree();
    EXPECT_NE(renderer.GetRoot(), old);
    // The list points at leaves of the old partition, so the rebuild has to empty it.
    EXPECT_TRUE(renderer.GetBillboardNodes().empty());
    renderer.CullTrees(Vector3f(0, 0, 0), planes.data(), billboards);
    ASSERT_EQ(renderer.GetBillboardNodes().size(), 1u);
    // Trees on one spot can't be divided by splitting, so the rebuilt leaf holds all 1001.
    EXPECT_EQ(renderer.GetBillboardNodes()[0]->trees.size(), 1001u);
}

TEST_F(TreeRendererTest, TreesAddedLaterJoinThePartitionAndNoMaterialsLeaveTheRendererInert) {
    TreeRenderer& empty = Renderer();
    EXPECT_NE(empty.GetDatabase(), nullptr);
    // A renderer without trees keeps its database but has no partition, so the root has to be
    // checked for null.
    EXPECT_EQ(empty.GetRoot(), nullptr);
    Plant(10, 10);
    empty.InjectTree();
    ASSERT_NE(empty.GetRoot(), nullptr) << "the first tree builds the partition";
    const TreeSpatialNode* kept = empty.GetRoot();
    Plant(20, 10);
    empty.InjectTree();
    EXPECT_EQ(empty.GetRoot(), kept) << "one that fits joins its leaf";
    EXPECT_EQ(kept->trees.size(), 2u);

    // From here the only prototype is an oak without a renderer, whose record has no materials.
    // The two trees are still in the database, yet the new renderer takes neither the database nor
    // a partition.
    Trees().GetTreePrototypes().clear();
    AddPrototype(&Oak(false));
    Trees().RefreshPrototypes();
    TreeRenderer& inert = Renderer();
    EXPECT_EQ(inert.GetDatabase(), nullptr);
    EXPECT_EQ(inert.GetRoot(), nullptr);
    const std::array<Plane, 6> planes = Everything();
    // Starts with an entry, to show that the cull empties the list even when the renderer has
    // nothing to draw.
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
    // Renderers are kept for each camera, and GetOrCreateRenderers finds its camera through the
    // manager, so the current camera is set first.
    GetRenderManager().SetCurrentCamera(&camera);
    TerrainInstance::CameraRenderers* set = terrain.GetOrCreateRenderers();
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->trees, nullptr);
    EXPECT_EQ(set->trees->GetRoot(), nullptr);

    TreeInstance tree;
    // Given as fractions of the terrain's size, so this is its middle.
    tree.position = Vector3f(0.5f, 0, 0.5f);
    tree.widthScale = tree.heightScale = 1;
    terrain.AddTreeInstance(tree);
    ASSERT_NE(set->trees->GetRoot(), nullptr) << "the first tree makes a new renderer";
    // Read through the set again, because the first tree replaced the renderer that the set held
    // before.
    const TreeSpatialNode* root = set->trees->GetRoot();
    terrain.AddTreeInstance(tree);
    EXPECT_EQ(set->trees->GetRoot(), root);
    EXPECT_EQ(root->trees.size(), 2u);
    // There is one prototype, so index 5 is out of range and the tree must not reach the
    // partition.
    tree.index = 5;
    terrain.AddTreeInstance(tree);
    EXPECT_EQ(root->trees.size(), 2u) << "a tree of no prototype is refused";

    terrain.RemoveTrees(0.5f, 0.5f, 0.1f, -1);
    EXPECT_TRUE(Trees().GetInstances().empty());
    // With the last tree gone the renderer is back to having no partition.
    EXPECT_EQ(set->trees->GetRoot(), nullptr);
    GetRenderManager().SetCurrentCamera(nullptr);
}

// Oaks whose mesh has three sub-meshes under two materials.
class TreeMeshRendererTest : public TreeRendererTest {
protected:
    void SetUp() override {
        // Skips the SetUp of TreeRendererTest on purpose: that one would add a plain oak as
        // prototype 0, and the tests here rely on 0 being the oak with sub-meshes.
        TreeDatabaseTest::SetUp();
        m_Data->GetHeightmap().SetScale(Vector3f(200, 10, 200));
        m_Size = m_Data->GetHeightmap().GetSize();
        GameObject& oak = Oak(true);
        auto* filter = static_cast<MeshFilter*>(oak.QueryComponentDerivedFrom(MeshFilter::kClassID));
        Mesh& mesh = *PPtr<Mesh>::Resolve(filter->GetSharedMesh().GetInstanceID());
        // The sub-meshes and materials are set before RefreshPrototypes, which makes the record
        // from them. Three sub-meshes under two materials leave the last one without a material.
        mesh.SetSubMeshCount(3);
        for (size_t s = 0; s < 3; ++s)
            mesh.SetIndices(s, std::vector<uint16_t>{0, 1, 2}, kPrimitiveTriangles);
        // The type is written with its namespace because the fixture's own method Renderer() hides
        // the name.
        auto* renderer =
            static_cast<Orvex::Renderer*>(oak.QueryComponentDerivedFrom(Orvex::Renderer::kClassID));
        // Raises the count from 1 to 2; slot 0 keeps the material Oak gave it, and slot 1 is
        // filled next.
        renderer->SetMaterialCount(2);
        renderer->SetMaterial(PPtr<Material>(Make<Material>(Material::kClassID).GetInstanceID()), 1);
        AddPrototype(&oak);
        AddPrototype(&Oak(true));
        Trees().RefreshPrototypes();
        // The second prototype loses its mesh.
        Trees().GetPrototypeRecords()[1]->mesh = PPtr<Mesh>();
    }
    // The index is set before a renderer is built, as the renderers made for a tree depend on its
    // prototype.
    int32_t PlantOf(int32_t prototype, float x, float z) {
        const int32_t tree = Plant(x, z);
        Trees().GetInstances()[size_t(tree)].index = prototype;
        return tree;
    }
    const PropertyBlock& PropertiesOf(const SceneNode& node) {
        // The cast is unchecked and holds because a tree's nodes carry intermediate renderers.
        return static_cast<IntermediateRenderer&>(*node.renderer).GetEmbeddedProperties();
    }
    static int32_t ID(const char* name) { return TerrainPropertyID(name); }
};

TEST_F(TreeMeshRendererTest, EveryTreeGetsARendererASubMeshItsMaterialsCoverAndNoneWithoutAMesh) {
    const int32_t first = PlantOf(0, 10, 0), meshless = PlantOf(1, 20, 0), second = PlantOf(0, 30, 0);
    TreeRenderer& renderer = Renderer();
    // The ranges are indexed by tree. An oak gets two renderers, the smaller of 3 sub-meshes and 2
    // materials, so the first oak owns 0 and 1 and the second 2 and 3. The tree without a mesh
    // takes no slots and is marked by -1.
    ASSERT_EQ(renderer.GetRenderRanges().size(), 3u);
    EXPECT_EQ(renderer.GetRenderRanges()[size_t(first)].first, 0);
    EXPECT_EQ(renderer.GetRenderRanges()[size_t(first)].count, 2);
    EXPECT_EQ(renderer.GetRenderRanges()[size_t(meshless)].first, -1);
    EXPECT_EQ(renderer.GetRenderRanges()[size_t(second)].first, 2);
    ASSERT_EQ(renderer.GetRenderers().size(), 4u);
    auto& mesh = static_cast<MeshIntermediateRenderer&>(*renderer.GetRenderers()[1].renderer);
    EXPECT_EQ(mesh.GetSubsetIndex(0), 1);
    EXPECT_FALSE(mesh.GetCastShadows());

    renderer.SetupDistances(50, 2000, 5, true);
    const std::array<Plane, 6> planes = Everything();
    std::vector<int32_t> billboards;
    renderer.CullTrees(Vector3f(0, 100, 0), planes.data(), billboards);
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    renderer.CollectTreeRenderers(nodes, bounds);
    // Both oaks, at 10 and 30 units, are within the mesh distance, and each gives its two
    // renderers. Entry 2 is therefore the first renderer of the oak at x = 30.
    ASSERT_EQ(nodes.size(), 4u) << "the meshless tree adds nothing";
    EXPECT_EQ(nodes[2].renderer, renderer.GetRenderers()[2].renderer);
    // The mesh spans y 0 to 4: its box keeps the bottom, at the tree's foot.
    EXPECT_NEAR(bounds[2].m_Center.x, 30, 1e-4f);
    EXPECT_FLOAT_EQ(bounds[2].m_Center.y, 2);

    // Reloading makes the renderers again in the allocator's memory (AddressSanitizer watches).
    renderer.ReloadTrees();
    EXPECT_EQ(renderer.GetRenderers().size(), 4u);
    // Emptied so that whatever is in it afterwards comes from the next call. After a reload the
    // renderers exist, but the list of mesh trees is empty until the next cull.
    nodes.clear();
    renderer.CollectTreeRenderers(nodes, bounds);
    EXPECT_TRUE(nodes.empty()) << "no tree was culled since";
}

TEST_F(TreeMeshRendererTest, TheCrossFadeSquashesTreesAndTakesTheirShadows) {
    // At 52.5 the tree is halfway through the fade, (55 - 52.5) / 5 = 0.5, and the squash is 0.52.
    // At 40, and at 49 with no fade, it is still at full size and keeps its shadows.
    const struct {
        const char* what;
        float crossFade, x;
        float squash;
        bool shadows;
    } cases[] = {
        {"mid fade", 5, 52.5f, 0.52f, false},
        {"inside the meshes", 5, 40, 1, true},
        {"no fade", 0, 49, 1, true},
    };
    for (const auto& c : cases) {
        Trees().GetInstances().clear();
        PlantOf(0, c.x, 0);
        // Built anew for each case, since the trees were replaced behind the old renderer's back.
        TreeRenderer& renderer = Renderer();
        const float end = renderer.SetupDistances(50, 2000, c.crossFade, true);
        const std::array<Plane, 6> planes = Everything();
        std::vector<int32_t> billboards;
        renderer.CullTrees(Vector3f(0, 100, 0), planes.data(), billboards);
        ASSERT_EQ(renderer.GetMeshTrees().size(), 1u) << c.what;
        // Updates the trees found by the cull just before, and takes the mesh fade end that
        // SetupDistances returned.
        renderer.UpdateMeshTrees(end, Vector3f(0, 0, 1), 3, 0.5f);
        const SceneNode& node = renderer.GetRenderers()[0];
        // The layer is held both in the node and in its renderer, and the two have to agree.
        EXPECT_EQ(node.layer, 3) << c.what;
        EXPECT_EQ(node.renderer->GetLayer(), 3) << c.what;
        EXPECT_EQ(node.renderer->GetCastShadows(), c.shadows) << c.what;
        EXPECT_EQ(node.renderer->GetReceiveShadows(), c.shadows) << c.what;
        const PropertyBlock& block = PropertiesOf(node);
        // The renderer points at the block embedded in itself, so values written to the block are
        // the ones it draws with.
        EXPECT_EQ(node.renderer->GetCustomProperties(), &block);
        ASSERT_NE(block.GetFloat(ID("_SquashAmount")), nullptr);
        EXPECT_NEAR(*block.GetFloat(ID("_SquashAmount")), c.squash, 1e-5f) << c.what;
        // The first three parts are the direction passed in, here z; the fourth is a distance,
        // 0.475 for the width of 1.9.
        const float* squashPlane = block.GetVector(ID("_SquashPlaneNormal"));
        ASSERT_NE(squashPlane, nullptr);
        EXPECT_FLOAT_EQ(squashPlane[2], 1);
        EXPECT_FLOAT_EQ(squashPlane[3], 0.5f * 1.9f * 0.5f);
    }
}

TEST_F(TreeMeshRendererTest, WithoutWindTheTreeStandsStraightAndTheLightmapIsNoneOrTheTerrainsOne) {
    for (const int32_t lightmap : {-1, 0, 5}) {
        Trees().GetInstances().clear();
        PlantOf(0, 10, 0);
        // Made here and not through Renderer(), which passes -1 as the lightmap.
        m_Renderer = std::make_unique<TreeRenderer>(Trees(), Vector3f::zero, lightmap);
        m_Renderer->SetupDistances(50, 2000, 5, true);
        const std::array<Plane, 6> planes = Everything();
        std::vector<int32_t> billboards;
        m_Renderer->CullTrees(Vector3f::zero, planes.data(), billboards);
        // The 55 is the mesh fade end for these distances, 50 + 5.
        m_Renderer->UpdateMeshTrees(55, Vector3f(0, 0, 1), 0, 1);
        // Looks at the renderer of the second sub-mesh, to show that the properties don't go to
        // the first alone.
        const SceneNode& node = m_Renderer->GetRenderers()[1];
        // Lightmaps 0 and 5 give the same index on the renderer; only -1 is passed through
        // unchanged.
        EXPECT_EQ(node.renderer->GetLightmapIndexInt(), lightmap == -1 ? -1 : 254) << lightmap;
        const PropertyBlock& block = PropertiesOf(node);
        const float* wind = block.GetVector(ID("_Wind"));
        ASSERT_NE(wind, nullptr);
        EXPECT_EQ(std::vector<float>(wind, wind + 4), std::vector<float>(4, 0.0f));
        const float* bend = block.Find(ID("_TerrainEngineBendTree"), 4, 4);
        ASSERT_NE(bend, nullptr);
        Matrix4x4f matrix;
        matrix.CopyFrom(bend);
        EXPECT_TRUE(matrix.IsIdentity(1e-6f));
        EXPECT_FLOAT_EQ(*block.GetFloat(ID("_Cutoff")), 0.5f);
        const float* scale = block.GetVector(ID("_Scale"));
        EXPECT_EQ(std::vector<float>(scale, scale + 4), (std::vector<float>{1, 1, 1, 1}));
    }
}

// Through the terrain manager, as a camera's culling runs it: a far leaf is submitted to the camera
// as one billboard mesh and the near trees' renderers join the camera's culling; trees switched off
// give neither.
TEST_F(TreeMeshRendererTest, TheManagerDrawsFarLeavesAsBillboardsAndHandsNearRenderersToTheCamera) {
    // From the camera at (20, -10) the near group is at most about 33 units away and the far one
    // at least 510. The groups are large enough, and far enough apart, for the far one to form its
    // own leaf.
    for (int32_t i = 0; i < 250; ++i)
        PlantOf(0, 1 + float(i % 40), 10 + float(i / 40));
    for (int32_t i = 0; i < 251; ++i)
        PlantOf(0, float(i % 50), 500 + float(i / 50));
    auto* manager = static_cast<TerrainManager*>(GetITerrainManager());
    ASSERT_NE(manager, nullptr);
    TerrainInstance terrain(&MakeObject(Vector3f::zero));
    terrain.SetTerrainData(PPtr<TerrainData>(m_Data->GetInstanceID()));
    // Leaves trees as the only thing the terrain draws, so the camera's renderer count is that of
    // the billboard meshes.
    terrain.editorRenderFlags = TerrainInstance::kRenderTrees;
    manager->AddTerrainAndSetActive(&terrain);
    Camera& camera = MakeCamera(Vector3f(20, 5, -10));
    GetRenderManager().SetCurrentCamera(&camera);
    // The nearest tree is about 20 units away, so a tree distance of 0.001 leaves nothing to draw
    // even with foliage on.
    const struct {
        const char* what;
        bool foliage;
        float distance;
        bool drawn;
    } cases[] = {{"trees on", true, 5000, true},
                 {"foliage off", false, 5000, false},
                 {"no distance", true, 0.001f, false}};
    for (const auto& c : cases) {
        terrain.drawTreesAndFoliage = c.foliage;
        terrain.treeDistance = c.distance;
        manager->CullAllTerrains(~0u);
        std::vector<SceneNode> nodes;
        std::vector<AABB> bounds;
        manager->CollectTreeRenderers(nodes, bounds);
        EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), c.drawn ? 1u : 0u) << c.what;
        // 250 near trees with two renderers each make 500; the 251 far trees add none, as they are
        // in the one billboard mesh.
        EXPECT_EQ(nodes.size(), c.drawn ? 500u : 0u) << c.what;
        EXPECT_EQ(bounds.size(), nodes.size()) << c.what;
        // The camera's list isn't emptied by the next cull here, so each case clears what it added
        // before the next one counts.
        camera.GetIntermediateRenderers().Truncate(0);
    }
    // The manager holds a pointer to the terrain, which is a local, so it is removed before the
    // test ends.
    manager->RemoveTerrain(&terrain);
    GetRenderManager().SetCurrentCamera(nullptr);
}

// Without render textures there is no atlas: meshes up to the billboard distance and nothing beyond;
// once the device has them again the next frame makes the atlas and draws far trees as billboards.
TEST_F(TreeMeshRendererTest, ADeviceWithoutRenderTexturesDrawsMeshesOnlyUntilItHasThem) {
    // The trees stand 40, 100 and 300 units in front of the camera, which shares their x.
    const int32_t near = PlantOf(0, 10, 40), middle = PlantOf(0, 10, 100);
    PlantOf(0, 10, 300);
    Camera& camera = MakeCamera(Vector3f(10, 5, 0));
    GetRenderManager().SetCurrentCamera(&camera);
    // Turned off before the renderer is built, because the renderer brings its atlas with it.
    GetGfxDeviceCaps().hasRenderTextures = false;
    TreeRenderer& renderer = Renderer();
    EXPECT_FALSE(renderer.GetImposterAtlas()->IsEnabled());
    const std::vector<Light*> lights;
    // The billboard distance is 150 and there is no atlas, so the trees at 40 and 100 are meshes
    // and the one at 300 is dropped, although the tree distance is 2000.
    renderer.Render(camera, lights, 150, 2000, 5, 50, 0);
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int32_t>{near, middle}));
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 0u);
    EXPECT_TRUE(renderer.GetBillboardMeshes().empty());

    GetGfxDeviceCaps().hasRenderTextures = true;
    // The same renderer, now with a billboard distance of 50: the tree at 40 stays a mesh, and
    // those at 100 and 300 share one billboard mesh.
    renderer.Render(camera, lights, 50, 2000, 5, 50, 0);
    EXPECT_TRUE(renderer.GetImposterAtlas()->IsEnabled());
    EXPECT_EQ(renderer.GetMeshTrees(), (std::vector<int32_t>{near}));
    EXPECT_EQ(renderer.GetBillboardMeshes().size(), 1u) << "the far trees as individual billboards";
    camera.GetIntermediateRenderers().Truncate(0);
    GetRenderManager().SetCurrentCamera(nullptr);
}

// The first four lights of the list reach the trees' shaders; the colour vectors past the list are
// zero.
TEST_F(TreeMeshRendererTest, UpToFourTreeLightsArePublishedAsGlobalVectors) {
    // The colours are read back from the global property sheet, so the shader module has to be
    // running before anything is rendered.
    ShaderLang::InitializeShaderLang();
    PlantOf(0, 10, 40);
    Camera& camera = MakeCamera(Vector3f(10, 5, 0));
    GetRenderManager().SetCurrentCamera(&camera);
    std::vector<Light*> lights;
    std::string error;
    for (int32_t i = 0; i < 5; ++i) {
        GameObject& holder = MakeObject(Vector3f::zero);
        auto* light = static_cast<Light*>(holder.ProduceAndAttachComponent(Light::kClassID, error));
        ASSERT_NE(light, nullptr) << error;
        // The red part tells the lights apart: 0.1 for the first up to 0.5 for the fifth, which is
        // one more than can be published.
        light->SetColor(ColorRGBAf(0.1f * float(i + 1), 0, 0, 1));
        light->SetIntensity(1);
        lights.push_back(light);
    }
    const auto colorOf = [](int32_t i) {
        int32_t source = 0;
        const float* value = ShaderLang::GetGlobalPropertySheet()->GetVector(
            TerrainPropertyID(("_TerrainTreeLightColors" + std::to_string(i)).c_str()), source);
        // -1 marks a vector that was not set at all, so it can't pass for one that was set to
        // zero.
        return value != nullptr ? value[0] : -1.0f;
    };
    TreeRenderer& renderer = Renderer();
    renderer.Render(camera, lights, 50, 2000, 5, 50, 0);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(colorOf(i), 0.1f * float(i + 1)) << i;
    // Global vectors keep their values from one render to the next, so with a single light the
    // other three have to be overwritten with zero.
    renderer.Render(camera, std::vector<Light*>(lights.begin(), lights.begin() + 1), 50, 2000, 5, 50, 0);
    EXPECT_FLOAT_EQ(colorOf(0), 0.1f);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(colorOf(i), 0.0f) << i;
    camera.GetIntermediateRenderers().Truncate(0);
    GetRenderManager().SetCurrentCamera(nullptr);
    // The renderer goes first, while the shader module it was used with is still running.
    m_Renderer.reset();
    ShaderLang::CleanupShaderLang();
}

} // namespace
} // namespace Orvex
