/*
 * Checks when a mesh fills its GPU buffer, which channels go in, and when it drops its own copy of
 * the vertices. Each test builds a triangle, calls GetSharedVBO, GetVertexBufferData or OnLoaded
 * on it, then reads the upload counts and contents kept by the recording buffer, or the created
 * and deleted counts kept by the test device. The counts add up over a test, so the order of the
 * calls is part of what is checked.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// One bit per channel, so masks join with | and compare directly with GetChannelsInBuffer.
constexpr uint32_t kPosition = 1u << kShaderChannelVertex, kNormal = 1u << kShaderChannelNormal,
                   kColor = 1u << kShaderChannelColor, kUV0 = 1u << kShaderChannelTexCoord0,
                   kUV1 = 1u << kShaderChannelTexCoord1;

// GoogleTest builds a new fixture for each test, so the device's counts start afresh. Mesh handles
// are locals of the test body and go before m_Device does.
class MeshUpload : public testing::Test {
protected:
    // Has positions, normals and three indices but no colours, UVs or bone weights; tests that
    // expect a channel to be made up rely on that.
    MeshHandle MakeTriangle() {
        MeshHandle mesh = MakeMesh();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh->SetNormals(normals, 3);
        mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
        return mesh;
    }
    // An unchecked downcast: it holds only for buffers that really are MeshRecordingVBO objects,
    // and vbo must not be null when the result is read.
    static MeshRecordingVBO& Buffer(VBO* vbo) { return *static_cast<MeshRecordingVBO*>(vbo); }

    MeshTestDevice m_Device;
};

TEST_F(MeshUpload, TheBufferIsFilledOnceAndOnlyGrowsItsChannels) {
    MeshHandle mesh = MakeTriangle();
    VBO* buffer = mesh->GetSharedVBO(0);
    ASSERT_NE(buffer, nullptr);
    // A request of 0 still puts positions in the buffer.
    EXPECT_EQ(mesh->GetChannelsInBuffer(), kPosition);
    EXPECT_EQ(mesh->GetSharedVBO(0), buffer);
    EXPECT_EQ(Buffer(buffer).m_VertexUploads, 1);
    EXPECT_EQ(Buffer(buffer).m_Indices, (std::vector<uint16_t>{0, 1, 2}));
    // Adding normals rewrites the vertices, 1 upload to 2, but leaves the indices at one upload.
    mesh->GetSharedVBO(kPosition | kNormal);
    EXPECT_EQ(Buffer(buffer).m_VertexUploads, 2);
    EXPECT_EQ(Buffer(buffer).m_IndexUploads, 1);
    // A narrower request takes nothing out: the buffer already covers it, so there is no third
    // upload.
    mesh->GetSharedVBO(kPosition);
    EXPECT_EQ(mesh->GetChannelsInBuffer(), kPosition | kNormal);
    EXPECT_EQ(Buffer(buffer).m_VertexUploads, 2);
}

TEST_F(MeshUpload, AMeshWithoutIndicesHasNoBufferUntilItHasIndicesAgain) {
    MeshHandle mesh = MakeTriangle();
    ASSERT_NE(mesh->GetSharedVBO(0), nullptr);
    // An empty index list makes the next GetSharedVBO delete the buffer and return null.
    mesh->SetIndices(0, {}, kPrimitiveTriangles);
    EXPECT_EQ(mesh->GetSharedVBO(0), nullptr);
    EXPECT_EQ(m_Device.m_DeletedBuffers, 1);
    mesh->SetIndices(0, {2, 1, 0}, kPrimitiveTriangles);
    VBO* again = mesh->GetSharedVBO(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_Device.m_CreatedBuffers, 2);
    EXPECT_EQ(Buffer(again).m_VertexUploads, 1) << "vertices go to the new buffer too";
    EXPECT_EQ(Buffer(again).m_Indices, (std::vector<uint16_t>{2, 1, 0}));
}

TEST_F(MeshUpload, AskingForColoursGivesTheMeshWhiteOnesThatComeBackAfterRemoval) {
    MeshHandle mesh = MakeTriangle();
    mesh->GetSharedVBO(kPosition | kColor);
    ASSERT_TRUE(mesh->GetVertexData().HasChannel(kShaderChannelColor));
    // Vertex 2 is the last one, so the white fill has to reach the end of the channel.
    EXPECT_EQ(mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(2).GetUInt32(),
              0xFFFFFFFFu);
    mesh->SetColors(nullptr, 0);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelColor));
    // Only positions are asked for here. Colour returns because the buffer's channel mask still
    // holds it from the first request.
    mesh->GetSharedVBO(kPosition);
    EXPECT_TRUE(mesh->GetVertexData().HasChannel(kShaderChannelColor)) << "the buffer's colour bit stays";
}

TEST_F(MeshUpload, ASecondUVSetIsDescribedAsTheFirst) {
    MeshHandle mesh = MakeTriangle();
    // The values don't matter, as only the layout is compared.
    const Vector2f uvs[3] = {};
    mesh->SetUv(0, uvs, 3);
    VertexBufferData data;
    mesh->GetVertexBufferData(data, kPosition | kUV1);
    const ChannelInfo& uv0 = data.channels[kShaderChannelTexCoord0];
    const ChannelInfo& uv1 = data.channels[kShaderChannelTexCoord1];
    EXPECT_EQ(uv1.offset, uv0.offset);
    EXPECT_EQ(uv1.dimension, 2);
    // The stream that holds the first set must also announce the second, since both channels point
    // at the same bytes.
    EXPECT_NE(data.streams[uv0.stream].channelMask & kUV1, 0u);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelTexCoord1)) << "the mesh itself is unchanged";
}

TEST_F(MeshUpload, OnlyReadableOrKeptMeshesAreUploadedAgain) {
    MeshHandle mesh = MakeTriangle();
    mesh->SetIsReadable(false);
    VBO* buffer = mesh->GetSharedVBO(0);
    // The new vertices don't reach the buffer: the mesh was made non-readable before its first
    // upload, and the count stays at 1.
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    EXPECT_EQ(mesh->GetSharedVBO(0), buffer);
    EXPECT_EQ(Buffer(buffer).m_VertexUploads, 1);

    MeshHandle dynamic = MakeTriangle();
    dynamic->MarkDynamic();
    VBO* lost = dynamic->GetSharedVBO(0);
    EXPECT_EQ(lost->GetVertexStreamMode(0), VBO::kStreamDynamic);
    // Marks the buffer as lost by hand. The next request must refill the same object, which is why
    // the count is read through the old pointer.
    Buffer(lost).m_Lost = true;
    dynamic->GetSharedVBO(0);
    EXPECT_EQ(Buffer(lost).m_VertexUploads, 2);
}

TEST_F(MeshUpload, ANonReadableMeshGivesUpItsVerticesAfterUploadingThemWithColours) {
    MeshHandle mesh = MakeTriangle();
    mesh->SetIsReadable(false);
    // OnLoaded must upload before it frees the vertices, or the later GetSharedVBO would have
    // nothing to show.
    mesh->OnLoaded(kAwakeFromCode);
    EXPECT_EQ(mesh->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 3u) << "buffers may read the indices again";
    VBO* buffer = mesh->GetSharedVBO(0);
    ASSERT_NE(buffer, nullptr);
    const VertexBufferData& uploaded = Buffer(buffer).m_LastVertices;
    // MakeTriangle sets no colours, so a non-zero dimension means they were added before the
    // upload.
    EXPECT_NE(uploaded.channels[kShaderChannelColor].dimension, 0);

    MeshHandle kept = MakeTriangle();
    kept->SetIsReadable(false);
    kept->SetKeepVertices(true);
    kept->OnLoaded(kAwakeFromCode);
    EXPECT_NE(kept->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_FALSE(kept->GetVertexData().HasChannel(kShaderChannelColor));
}

TEST_F(MeshUpload, ASkinnedMeshIsNotUploadedWhenLoaded) {
    MeshHandle mesh = MakeTriangle();
    // Zeroed influences are enough: having bone weights at all is what holds back the upload.
    const BoneInfluence skin[3] = {};
    mesh->SetBoneWeights(skin, 3);
    mesh->OnLoaded(kAwakeFromCode);
    EXPECT_EQ(m_Device.m_CreatedBuffers, 0);
    MeshHandle plain = MakeTriangle();
    plain->OnLoaded(kAwakeFromCode);
    EXPECT_EQ(m_Device.m_CreatedBuffers, 1);
}

} // namespace
} // namespace Orvex
