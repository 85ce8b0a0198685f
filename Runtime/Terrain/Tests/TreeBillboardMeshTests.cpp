/*
 * Tests how trees become billboard quads: the vertices, indices and bounds of one mesh, the
 * drawing order for a camera's position, and the split of a long list over several meshes. The
 * fixture plants trees straight into the tree database and hands the database, the atlas areas and
 * the terrain's placement to the code under test as one source. A fill takes tree indices and
 * writes four vertices a tree in list order. The triangles come with the fill or from a later
 * call, which may put them in another order.
 */
#include "Runtime/Terrain/TreeBillboardMesh.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/Tests/TreeDatabaseTest.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Orvex {
namespace {

// Oaks 4 high and 1.9 wide on a terrain of 100 x 100 units, their pictures in one atlas area.
class TreeBillboardMeshTest : public TreeDatabaseTest {
protected:
    void SetUp() override {
        TreeDatabaseTest::SetUp();
        m_Data->GetHeightmap().SetScale(Vector3f(100, 10, 100));
        AddPrototype(&Oak(true));
        Trees().RefreshPrototypes();
        m_Mesh = NewBillboardMesh();
    }
    void TearDown() override {
        // Meshes that FillBillboardMeshes put in the list belong to the test, which destroys them
        // here along with its own m_Mesh.
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        DestroySingleObject(m_Mesh);
        TreeDatabaseTest::TearDown();
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    BillboardSource Source() {
        // The offset of 10 along x shows in the expected positions: a tree planted at x = 25
        // stands at 0.25 * 100 + 10 = 35.
        return BillboardSource{Trees(), m_Areas, Vector3f(10, 0, 0), Vector3f(100, 10, 100)};
    }
    int32_t Plant(float x, float z, float width = 1, float height = 1) {
        TreeInstance tree;
        // Positions are stored as fractions of the terrain's size, so x = 25 becomes 0.25.
        tree.position = Vector3f(x / 100, 0, z / 100);
        tree.widthScale = width;
        tree.heightScale = height;
        tree.color = ColorRGBA32(0xffffffffu);
        // Differs from the colour above, so a test can tell which of the two reaches the vertices.
        tree.lightmapColor = ColorRGBA32(0xff808080u);
        Trees().GetInstances().push_back(tree);
        return int32_t(Trees().GetInstances().size() - 1);
    }
    std::vector<uint32_t> Triangles() const {
        std::vector<uint32_t> triangles;
        m_Mesh->GetTriangles(triangles);
        return triangles;
    }

    // The one area spans u from 0.25 to 0.25 + 0.5 = 0.75.
    std::vector<Rectf> m_Areas{Rectf{0.25f, 0, 0.5f, 1}};
    Mesh* m_Mesh = nullptr;
    std::vector<Mesh*> m_Meshes;
};

TEST_F(TreeBillboardMeshTest, EachTreeIsAQuadAtItsFootSizedByItsScalesAndTintedByItsLightmapColour) {
    const int32_t tree = Plant(25, 50, 2, 3);
    const std::vector<int32_t> trees{tree};
    FillBillboardMesh(*m_Mesh, Source(), trees, true);
    ASSERT_EQ(m_Mesh->GetVertexCount(), 4u);
    std::vector<Vector3f> positions(4);
    m_Mesh->GetVertices(positions.data());
    // The four vertices share the tree's foot as their position; only the texture coordinates tell
    // the corners apart.
    for (const Vector3f& position : positions)
        EXPECT_EQ(position, Vector3f(35, 0, 50));
    std::vector<Vector2f> uv0(4), uv1(4);
    m_Mesh->GetUv(0, uv0.data());
    m_Mesh->GetUv(1, uv1.data());
    // H 4, V 4, W 1.9: M = 4; left-bottom, right-bottom, left-top, right-top.
    const float expected0[4][2] = {{0.25f, -4}, {0.75f, -4}, {0.25f, 4}, {0.75f, 4}};
    // The width scale of 2 gives 1.9 * 2 / 2 = 1.9 to either side, and the height scale of 3 puts
    // the top at 4 * 3 = 12. The 4 in the first set is M * 2 / 2.
    const float expected1[4][2] = {{-1.9f, 0}, {1.9f, 0}, {-1.9f, 12}, {1.9f, 12}};
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(uv0[v].x, expected0[v][0]) << v;
        EXPECT_FLOAT_EQ(uv0[v].y, expected0[v][1]) << v;
        EXPECT_FLOAT_EQ(uv1[v].x, expected1[v][0]) << v;
        EXPECT_FLOAT_EQ(uv1[v].y, expected1[v][1]) << v;
    }
    const ColorRGBA32 color =
        m_Mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(3);
    EXPECT_EQ(color.GetUInt32(), ColorRGBA32(0xff808080u).GetUInt32());
    EXPECT_EQ(Triangles(), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    // Half the height of 12 puts the centre at y = 6. The half width of 1.9 counts along z as well
    // as x, so the box holds the quad whichever way it is turned about its trunk.
    const AABB& bounds = m_Mesh->GetLocalAABB();
    EXPECT_EQ(bounds.m_Center, Vector3f(35, 6, 50));
    EXPECT_NEAR(bounds.m_Extent.x, 1.9f, 1e-5f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 6);
    EXPECT_NEAR(bounds.m_Extent.z, 1.9f, 1e-5f);
}

// The extra width of a wide tree is split evenly above and below, so equal scales make a square.
TEST_F(TreeBillboardMeshTest, AWideTreeGetsASquareQuadAndNoTreesNoVertices) {
    TreeDatabase::Prototype& record = *Trees().GetPrototypeRecords()[0];
    // Written after RefreshPrototypes, which took 1.9 from the mesh. With M = 6 and a height of 4
    // the quad gains (6 - 4) / 2 = 1 at each end and runs from y = -1 to y = 5.
    record.treeWidth = 6;
    FillBillboardMesh(*m_Mesh, Source(), std::vector<int32_t>{Plant(0, 0)}, false);
    std::vector<Vector2f> uv0(4), uv1(4);
    m_Mesh->GetUv(0, uv0.data());
    m_Mesh->GetUv(1, uv1.data());
    EXPECT_FLOAT_EQ(uv1[2].y - uv1[0].y, 6);
    EXPECT_FLOAT_EQ(uv1[1].x - uv1[0].x, 6);
    EXPECT_FLOAT_EQ(uv1[0].y, -1);
    EXPECT_FLOAT_EQ(uv0[2].y, 3);
    EXPECT_TRUE(Triangles().empty()) << "without indices";

    // Refilling the same mesh with an empty list has to drop the four vertices and the bounds of
    // the fill before.
    FillBillboardMesh(*m_Mesh, Source(), std::vector<int32_t>{}, true);
    EXPECT_EQ(m_Mesh->GetVertexCount(), 0u);
    EXPECT_EQ(m_Mesh->GetLocalAABB().m_Extent, Vector3f::zero);
    EXPECT_EQ(m_Mesh->GetLocalAABB().m_Center, Vector3f::zero);
}

TEST_F(TreeBillboardMeshTest, TheSectorIsTheCamerasPlaceAroundTheFootprintAndOrdersTreesFarthestFirst) {
    // The footprint runs from 40 to 60 on both axes. The sector is a column of 0 to 2 along x plus
    // 3 for each row down from high z, so (100, 50) gives 2 + 3 = 5. The camera's height of 1000
    // plays no part.
    const AABB leaf(Vector3f(50, 0, 50), Vector3f(10, 5, 10));
    const struct {
        float x, z;
        int32_t sector;
    } places[] = {{0, 100, 0},  {50, 100, 1}, {100, 100, 2}, {0, 50, 3}, {50, 50, 4},
                  {100, 50, 5}, {0, 0, 6},    {50, 0, 7},    {100, 0, 8}};
    for (const auto& place : places)
        EXPECT_EQ(ComputeBillboardSector(Vector3f(place.x, 1000, place.z), leaf), place.sector)
            << place.x << " " << place.z;

    const std::vector<int32_t> trees{Plant(10, 90), Plant(90, 10), Plant(50, 50)};
    // From +x the tree farthest along -x comes first; inside the footprint the list order stays.
    EXPECT_EQ(OrderBillboardsForSector(Trees(), trees, 5), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(OrderBillboardsForSector(Trees(), trees, 3), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(OrderBillboardsForSector(Trees(), trees, 4), (std::vector<int32_t>{0, 1, 2}));

    FillBillboardMesh(*m_Mesh, Source(), trees, false);
    // The vertices stay as filled and only the indices are reordered: tree 2 is drawn second, with
    // vertices 8 to 11. Tree indices and places in the list are the same numbers here.
    SetBillboardQuads(*m_Mesh, OrderBillboardsForSector(Trees(), trees, 5));
    EXPECT_EQ(Triangles(), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3, 8, 9, 10, 10, 9, 11, 4, 5, 6, 6, 5, 7}));
}

// Sixteen-bit indices would wrap past the last vertex a mesh can hold: many far trees take several
// meshes, far to near.
TEST_F(TreeBillboardMeshTest, MoreTreesThanOneMeshHoldsSplitIntoMeshesInListOrder) {
    std::vector<int32_t> trees;
    // Two trees more than one mesh holds leave 2 * 4 = 8 vertices for the second mesh.
    for (size_t i = 0; i < kMaxBillboardsPerMesh + 2; ++i)
        trees.push_back(Plant(float(i % 100), float(i / 1000)));
    ASSERT_EQ(FillBillboardMeshes(m_Meshes, Source(), trees), 2u);
    ASSERT_EQ(m_Meshes.size(), 2u);
    EXPECT_EQ(m_Meshes[0]->GetVertexCount(), 4 * kMaxBillboardsPerMesh);
    EXPECT_EQ(m_Meshes[1]->GetVertexCount(), 8u);
    std::vector<uint32_t> triangles;
    m_Meshes[0]->GetTriangles(triangles);
    ASSERT_EQ(triangles.size(), 6 * kMaxBillboardsPerMesh);
    EXPECT_EQ(triangles.back(), 4 * kMaxBillboardsPerMesh - 1);
    std::vector<Vector3f> last(8);
    m_Meshes[1]->GetVertices(last.data());
    // Vertex 4 starts the second quad of the second mesh, which is the last tree planted; the 10
    // is the terrain's offset.
    EXPECT_EQ(last[4], Vector3f(10 + float((kMaxBillboardsPerMesh + 1) % 100), 0,
                                float((kMaxBillboardsPerMesh + 1) / 1000)));

    // The result counts the meshes filled by this call and can be less than the size of the list.
    EXPECT_EQ(FillBillboardMeshes(m_Meshes, Source(), std::vector<int32_t>{trees[0]}), 1u);
    EXPECT_EQ(m_Meshes.size(), 2u) << "meshes are kept for later frames";
}

} // namespace
} // namespace Orvex
