/*
 * Checks mesh renderers that stay in a list only until it is emptied: their transform, bounds,
 * sub-mesh, layer, properties and the reuse of their memory. Tests add renderers through the
 * fixture's Add or the free functions, then read the list's boxes and nodes. Where drawing matters
 * they call Render and inspect the draws recorded by the mesh's test buffer. The fixture empties
 * its own list and the global scene's after each test, because the scene outlives the fixture.
 */
#include "Runtime/Renderers/IntermediateRenderer.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/RendererServices.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kMaterialID = 1234;

// A quad of two sub-meshes: triangle (0, 1, 2) and triangle (2, 1, 3), which starts at index byte 6.
class IntermediateRendererTest : public ::testing::Test {
protected:
    IntermediateRendererTest() : m_Mesh(MakeMesh()) {
        m_Mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        // The sub-meshes must exist before indices are assigned to them.
        m_Mesh->SetSubMeshCount(2);
        m_Mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
        m_Mesh->SetIndices(1, {2, 1, 3}, kPrimitiveTriangles);
        // These bounds deliberately differ from the quad's own extent, so a test can tell that a
        // renderer took the box stored in the mesh.
        m_Mesh->SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)));
        m_Channels.sourceMask = 1;
        m_Matrix.SetIdentity();
    }
    ~IntermediateRendererTest() override {
        // Both lists are emptied while the mesh and the device still exist, since members are
        // destroyed only after this body has run.
        m_List.Truncate(0);
        GetRendererScene().ClearIntermediateRenderers();
    }

    // Shadow casting is fixed to off and receiving to on; the two differ so that a swap of the
    // arguments would show.
    MeshIntermediateRenderer* Add(int32_t subMeshIndex, int32_t layer = 0) {
        return AddMeshIntermediateRenderer(m_Matrix, m_Mesh.get(), PPtr<Material>(kMaterialID), layer, false,
                                           true, subMeshIndex, &m_List);
    }
    const std::vector<MeshRecordingVBO::IndexedDraw>& Draws() {
        // The cast relies on the test device handing out recording buffers. The mask 1 equals the
        // source mask the fixture draws with.
        return static_cast<MeshRecordingVBO&>(*m_Mesh->GetSharedVBO(1)).m_IndexedDraws;
    }

    // Declared before the mesh, so that it is created first and destroyed after it.
    MeshTestDevice m_Device;
    MeshHandle m_Mesh;
    VertexChannelBindings m_Channels;
    Matrix4x4f m_Matrix;
    IntermediateRendererList m_List;
};

TEST_F(IntermediateRendererTest, TakesItsTransformTypeAndBoundsFromTheMatrixOnce) {
    struct Case {
        Vector3f scale;
        int32_t transformType;
        float invScale;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0, 1.0f},
        {{2, 2, 2}, 1, 0.5f},
        {{1, 2, 1}, 2, 1.0f},
    };
    for (const Case& c : cases) {
        m_Matrix.SetScale(c.scale);
        // Moving along x after setting the scale keeps the translation itself unscaled.
        m_Matrix.Get(0, 3) = 10.0f;
        MeshIntermediateRenderer* renderer = Add(0);
        ASSERT_NE(renderer, nullptr);
        const TransformInfo& info = renderer->GetTransformInfo();
        EXPECT_EQ(info.transformType, c.transformType) << c.scale.y;
        EXPECT_EQ(info.invScale, c.invScale) << c.scale.y;
        // The transform is complete at creation, with nothing left for a later update.
        EXPECT_FALSE(renderer->IsTransformOrBoundsDirty());
        // Mesh bounds centred at (1, 2, 3), extent 1, scaled, then moved 10 along x.
        const AABB& world = m_List.GetBoundingBoxes().back();
        // For scale 2 the centre (1, 2, 3) becomes (2, 4, 6) and then (12, 4, 6), with extent 2 on
        // each axis.
        EXPECT_EQ(world.m_Center, Vector3f(10 + c.scale.x, 2 * c.scale.y, 3 * c.scale.z)) << c.scale.y;
        EXPECT_EQ(world.m_Extent, c.scale) << c.scale.y;
        EXPECT_EQ(info.localAABB.m_Center, Vector3f(1, 2, 3));
    }
}

TEST_F(IntermediateRendererTest, DrawsOneSubMeshWithOneMaterialOnAValidLayer) {
    // The mesh has sub-meshes 0 and 1 only, so -1 and 7 are out of range on either side, as are
    // the layers 40 and -3.
    MeshIntermediateRenderer* second = Add(1, 5);
    MeshIntermediateRenderer* belowRange = Add(-1, 40);
    MeshIntermediateRenderer* aboveRange = Add(7, -3);
    for (MeshIntermediateRenderer* renderer : {second, belowRange, aboveRange})
        renderer->Render(0, m_Channels);
    ASSERT_EQ(Draws().size(), 3u);
    // Sub-mesh 1 starts after three 16-bit indices, hence byte 6.
    EXPECT_EQ(Draws()[0].firstIndexByte, 6u);
    EXPECT_EQ(belowRange->GetSubsetIndex(0), 0) << "sub-mesh -1 draws sub-mesh 0";
    EXPECT_EQ(aboveRange->GetSubsetIndex(0), 0) << "sub-mesh 7 draws sub-mesh 0";
    for (size_t draw : {1, 2})
        EXPECT_EQ(Draws()[draw].firstIndexByte, 0u) << draw;

    const std::vector<SceneNode>& nodes = m_List.GetSceneNodes();
    ASSERT_EQ(nodes.size(), 3u);
    // The valid layer 5 is kept, while both invalid ones become 0, in the node as well as in the
    // renderer.
    const int32_t layers[] = {5, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i].layer, layers[i]) << i;
        EXPECT_EQ(nodes[i].renderer->GetLayer(), layers[i]) << i;
    }
    EXPECT_EQ(second->GetMaterialCount(), 1);
    // Slot 3 does not exist, yet the request is answered with the only material.
    EXPECT_EQ(second->GetMaterial(3).GetInstanceID(), kMaterialID);
    EXPECT_EQ(second->GetSubsetIndex(0), 1);
    EXPECT_FALSE(second->GetCastShadows());
    EXPECT_TRUE(second->GetReceiveShadows());
    EXPECT_TRUE(second->IsVisibleInScene());
    EXPECT_EQ(second->GetRendererType(), kRendererIntermediate);
    EXPECT_EQ(second->GetDistanceSortingOrder(), 0);
}

TEST_F(IntermediateRendererTest, AppliesItsCustomPropertiesBeforeDrawing) {
    MeshIntermediateRenderer* renderer = Add(0);
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    renderer->GetEmbeddedProperties().AddFloat(7, 2.0f);
    renderer->GetEmbeddedProperties().AddVector(9, colour);
    // The renderer is pointed at its own embedded block, so no separate block has to be kept alive
    // for the draw.
    renderer->SetCustomProperties(&renderer->GetEmbeddedProperties());
    renderer->Render(0, m_Channels);
    const std::vector<GfxPropertyEntry>& entries = m_Device.GetPropertyEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].nameID, 7);
    EXPECT_EQ(entries[0].kind, 1);
    EXPECT_EQ(entries[0].componentCount, 1);
    EXPECT_EQ(entries[0].valueIndex, 0);
    EXPECT_EQ(entries[1].nameID, 9);
    EXPECT_EQ(entries[1].componentCount, 4);
    // The float occupies value 0, so the vector's four components start at index 1, and five
    // values are stored in all.
    EXPECT_EQ(entries[1].valueIndex, 1);
    EXPECT_EQ(m_Device.GetPropertyValues(), (std::vector<float>{2.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Draws().size(), 1u);
}

// The renderer outlives its mesh in the list; under the sanitizer a renderer that missed the
// mesh's notice would read the freed mesh.
TEST_F(IntermediateRendererTest, DrawsNothingWithoutAMesh) {
    MeshIntermediateRenderer* orphaned = Add(1);
    // Destroys the mesh while the renderer still refers to it.
    m_Mesh.reset();
    EXPECT_EQ(orphaned->GetMesh(), nullptr);
    orphaned->Render(0, m_Channels);
    EXPECT_EQ(m_List.GetRendererCount(), 1u) << "it stays in its list";

    // Sub-mesh 3 is requested of no mesh at all, so creation must cope without looking it up. The
    // matrix is the identity, which leaves the empty box at the origin.
    MeshIntermediateRenderer* meshless =
        AddMeshIntermediateRenderer(m_Matrix, nullptr, PPtr<Material>(), 0, true, true, 3, &m_List);
    meshless->Render(0, m_Channels);
    EXPECT_EQ(m_List.GetBoundingBoxes().back().m_Extent, Vector3f::zero);
    EXPECT_EQ(m_List.GetBoundingBoxes().back().m_Center, Vector3f::zero);
}

TEST_F(IntermediateRendererTest, SortedDrawsKeepTheirOrderAndGivenBounds) {
    // Neither the mesh's box nor the matrix could produce these bounds, so finding them in the
    // list proves that the given ones were used unchanged.
    const AABB bounds(Vector3f(5, 0, 0), Vector3f(2, 2, 2));
    MeshIntermediateRendererWithDistanceSortingOrder* renderer = AddMeshIntermediateRendererWithSortingOrder(
        m_Matrix, m_Mesh.get(), -7, bounds, PPtr<Material>(kMaterialID), 3, true, false, 1, &m_List);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetDistanceSortingOrder(), -7);
    EXPECT_EQ(m_List.GetBoundingBoxes().back().m_Center, bounds.m_Center);
    EXPECT_EQ(m_List.GetBoundingBoxes().back().m_Extent, bounds.m_Extent);
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].firstIndexByte, 6u);
}

TEST_F(IntermediateRendererTest, EmptyingAListReturnsEveryBlockForTheNextFrame) {
    // The two kinds of renderer are tracked in separate sets, so each must get its own addresses
    // back. Sets compare equal whatever order the blocks are handed out in.
    std::set<const void*> firstFrame[2];
    for (int32_t frame = 0; frame < 3; ++frame) {
        std::set<const void*> blocks[2];
        for (int32_t i = 0; i < 300; ++i) {
            blocks[0].insert(Add(0));
            blocks[1].insert(AddMeshIntermediateRendererWithSortingOrder(
                m_Matrix, m_Mesh.get(), i, AABB::zero, PPtr<Material>(), 0, true, true, 0, &m_List));
        }
        m_List.Truncate(0);
        EXPECT_EQ(m_List.GetRendererCount(), 0u);
        for (int kind = 0; kind < 2; ++kind) {
            // The first frame only records the addresses. A block that Truncate failed to return
            // would force a new address in a later frame and make the sets differ.
            if (frame == 0)
                firstFrame[kind] = blocks[kind];
            else
                EXPECT_EQ(blocks[kind], firstFrame[kind]) << "frame " << frame << " reuses the same blocks";
        }
    }
}

TEST_F(IntermediateRendererTest, WithoutACameraTheSceneDrawsItUntilTheFrameEnds) {
    Add(0);
    MeshIntermediateRenderer* everyCamera =
        AddMeshIntermediateRenderer(m_Matrix, m_Mesh.get(), PPtr<Material>(), 2, true, true, 0, nullptr);
    IntermediateRendererList& scene = GetRendererScene().GetIntermediateRenderers();
    ASSERT_EQ(scene.GetRendererCount(), 1u);
    EXPECT_EQ(scene.GetSceneNodes()[0].renderer, everyCamera);
    EXPECT_EQ(scene.GetSceneNodes()[0].layer, 2);
    EXPECT_EQ(m_List.GetRendererCount(), 1u);
    // What the player loop calls once the frame's cameras have rendered.
    RendererServices().TruncateIntermediateRenderers(0);
    EXPECT_EQ(scene.GetRendererCount(), 0u);
    EXPECT_EQ(m_List.GetRendererCount(), 1u) << "a camera's list is the camera's to empty";
}

} // namespace
} // namespace Orvex
