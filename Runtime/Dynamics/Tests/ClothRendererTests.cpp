/*
 * Renders cloths through a recording device and checks when vertex data is uploaded, what is drawn
 * and how far the bounds reach. MakeRenderer builds a cloth object with its renderer, Asking
 * states the channels a pass wants, and BufferOf reads back the uploads and draws that the buffer
 * recorded. The device made in SetUp has to exist before a renderer asks for its buffer. Upload
 * counts add up over a test, so each expected number depends on the draws before it.
 */
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/Tests/MeshTestGeometry.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Orvex {
namespace {

// Each channel is a bit of its own, so they combine with | into the mask a pass asks for, and the
// renderer's uploaded and unavailable channels are compared in the same bits.
constexpr uint32_t kPosition = 1, kNormal = 2, kColour = 4, kUV0 = 8;

VertexChannelBindings Asking(uint32_t channels) {
    VertexChannelBindings bindings;
    bindings.sourceMask = channels;
    return bindings;
}

class ClothRendererTest : public PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        m_Device = std::make_unique<MeshTestDevice>();
    }
    // The device goes last, so whatever the base teardown releases can still reach it.
    void TearDown() override {
        PhysicsSceneTest::TearDown();
        m_Device.reset();
    }

    // A free cloth of the mesh (none for null) with a cloth renderer, loaded.
    ClothRenderer& MakeRenderer(TestMesh* mesh) {
        // Each call makes a new object and points m_Cloth at its cloth, so after a second call the
        // first cloth is no longer reachable through the fixture.
        DynamicsTestObject& object = Make("cloth", 1);
        m_Cloth = &object.Add<InteractiveCloth>();
        if (mesh != nullptr)
            m_Cloth->SetMesh(PPtr<Mesh>((*mesh)->GetInstanceID()));
        auto& renderer = object.Add<ClothRenderer>();
        // Activation comes after the mesh is set and both components are added, so the load finds
        // them complete.
        object.Activate();
        return renderer;
    }
    // The cast is unchecked: it holds only while the test device hands out recording buffers.
    static MeshRecordingVBO& BufferOf(ClothRenderer& renderer) {
        return *static_cast<MeshRecordingVBO*>(renderer.GetVertexBuffer());
    }

    std::unique_ptr<MeshTestDevice> m_Device;
    InteractiveCloth* m_Cloth = nullptr;
};

// A pass asking for a channel the cloth lacks uploads at every draw; one asking only for what was
// uploaded draws the buffer as it is until the kit has new results or the buffer is lost.
TEST_F(ClothRendererTest, UploadsOnlyForNewResultsMissingChannelsOrALostBuffer) {
    TestMesh mesh;
    mesh.MakeGrid(2, 1);
    ClothRenderer& renderer = MakeRenderer(&mesh);
    MeshRecordingVBO& buffer = BufferOf(renderer);
    // The grid has no uvs, so kUV0 cannot be met: the first draw uploads the other two channels,
    // and the second uploads again although nothing moved, which makes two.
    renderer.Render(0, Asking(kPosition | kNormal | kUV0));
    EXPECT_EQ(renderer.GetUploadedChannels(), kPosition | kNormal);
    EXPECT_EQ(renderer.GetUnavailableChannels(), kUV0);
    renderer.Render(0, Asking(kPosition | kNormal | kUV0));
    EXPECT_EQ(buffer.m_VertexUploads, 2);
    ASSERT_EQ(buffer.m_IndexedDraws.size(), 2u);
    // A grid of 2 by 2 cells has 3 * 3 = 9 vertices and 2 * 2 * 2 triangles, or 24 indices.
    EXPECT_EQ(buffer.m_IndexedDraws[1].indexCount, 24u);
    EXPECT_EQ(buffer.m_IndexedDraws[1].vertexCount, 9u);
    EXPECT_EQ(buffer.m_Indices.size(), 24u);

    renderer.Render(0, Asking(kPosition | kNormal));
    EXPECT_EQ(buffer.m_VertexUploads, 2) << "nothing new: the buffer is drawn as it is";
    // The cloth passes its settings on before the scene steps; the step is what gives the kit new
    // results to upload.
    m_Cloth->FixedUpdate();
    Step(1);
    renderer.Render(0, Asking(kPosition | kNormal));
    EXPECT_EQ(buffer.m_VertexUploads, 3) << "the kit's new results";
    // No step lies between this draw and the last, so the lost buffer is the one reason left for a
    // fourth upload.
    buffer.m_Lost = true;
    renderer.Render(0, Asking(kPosition | kNormal));
    EXPECT_EQ(buffer.m_VertexUploads, 4) << "a lost buffer is filled again";
}

TEST_F(ClothRendererTest, AMeshWithoutColoursIsDrawnOpaqueWhite) {
    TestMesh mesh;
    mesh.MakeGrid(1, 1);
    ClothRenderer& renderer = MakeRenderer(&mesh);
    renderer.Render(0, Asking(kPosition | kNormal | kColour));
    VertexStreamMapping mapping;
    ASSERT_TRUE(renderer.GetVertexBuffer()->MapVertexStream(mapping, 0));
    // Position and normal take 12 bytes each and the colour 4, which gives the stride of 28 and
    // puts the colour at byte 24.
    EXPECT_EQ(mapping.stride, 28u);
    ASSERT_EQ(mapping.vertexCount, 4u);
    for (uint32_t i = 0; i < mapping.vertexCount; ++i) {
        uint32_t colour = 0;
        std::memcpy(&colour, mapping.data + i * mapping.stride + 24, sizeof colour);
        EXPECT_EQ(colour, 0xFFFFFFFFu) << i;
    }
    renderer.GetVertexBuffer()->UnmapVertexStream(0);
}

TEST_F(ClothRendererTest, AClothWithoutVerticesDrawsAndUploadsNothing) {
    ClothRenderer& renderer = MakeRenderer(nullptr);
    renderer.Render(0, Asking(kPosition | kNormal));
    EXPECT_EQ(BufferOf(renderer).m_VertexUploads, 0);
    EXPECT_TRUE(BufferOf(renderer).m_IndexedDraws.empty());
}

TEST_F(ClothRendererTest, BeingUnseenPausesTheClothOnceUnlessTurnedOff) {
    TestMesh mesh;
    mesh.MakeGrid(1, 1);
    for (bool pause : {true, false}) {
        ClothRenderer& renderer = MakeRenderer(&mesh);
        renderer.SetPauseWhenNotVisible(pause);
        // Counts are compared with the starting value, so the test does not depend on what loading
        // left there. With the pause turned off, becoming visible must not lower the count either.
        const int32_t before = m_Cloth->GetPauseCount();
        renderer.BecameInvisible();
        renderer.BecameInvisible();
        EXPECT_EQ(m_Cloth->GetPauseCount(), before + (pause ? 1 : 0)) << pause;
        renderer.BecameVisible();
        EXPECT_EQ(m_Cloth->GetPauseCount(), before) << pause;
    }
}

// Vertex 1 repeats vertex 0 with another uv, so the cloth draws a render copy of it and the last
// drawn vertex lies past the first welded-count draw positions.
TEST_F(ClothRendererTest, TheBoundsHoldEveryDrawnVertex) {
    TestMesh mesh;
    // Both triangles cover the same three places, one through vertex 0 and the other through
    // vertex 1. Vertex 3 alone reaches z = 5, so bounds that left it out would fail on the z axis.
    mesh.Set({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 5}}, {0, 2, 3, 1, 3, 2});
    const Vector2f uvs[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    mesh->SetUv(0, uvs, 4);
    ClothRenderer& renderer = MakeRenderer(&mesh);
    ASSERT_EQ(m_Cloth->GetSimVertexCount(), 3u);
    ASSERT_EQ(m_Cloth->GetRenderVertexCount(), 4u);
    // Nothing has been rendered or stepped yet, so the bounds have to be brought up to date here
    // before they are read.
    renderer.UpdateClothData();
    const DynamicArray<Vector3f>& drawn = m_Cloth->GetDrawPositions();
    for (uint32_t i = 0; i < m_Cloth->GetRenderVertexCount(); ++i) {
        // A point is inside when its distance from the centre is at most the half extent on each
        // axis; z from 0 to 5 needs a half extent of at least 2.5 around 2.5. The small margin
        // allows for rounding.
        const Vector3f offset = drawn[i] - renderer.GetClothBounds().m_Center;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::fabs(offset[axis]), renderer.GetClothBounds().m_Extent[axis] + 1e-5f) << i;
    }
}

} // namespace
} // namespace Orvex
