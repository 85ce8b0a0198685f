/*
 * Pins down the serialized form of a mesh in two ways. Round trips write a mesh to bytes, read
 * them into a fresh mesh and compare the two, with and without mesh compression. Layout tests
 * instead read integers and floats at offsets summed by hand from the sizes of the preceding
 * fields, so the name is set explicitly there because its length moves everything after it. A last
 * test checks the names, types, versions and field order in the generated type tree.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Copies the bytes instead of casting the pointer because offsets need not be multiples of four;
// the blend-shape test reads at offset 90. The caller must make sure that four bytes exist at the
// offset.
int32_t ReadInt(const DynamicArray<uint8_t>& bytes, size_t offset) {
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(MeshStoredForm, PositionsIndicesSubMeshesAndFlagsReadBackAsWritten) {
    MeshHandle source = MakeMesh();
    source->SetName("Ramp");
    source->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 2}, {-3, 0.5f, 7}});
    source->SetSubMeshCount(2);
    source->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    source->SetIndices(1, {0, 2, 3, 1}, kPrimitiveTriangleStrip);
    // A fresh mesh is readable, so storing false shows that the flag really came from the bytes
    // and not from the copy's starting state.
    source->SetMeshUsageFlags(4);
    source->SetIsReadable(false);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));

    MeshHandle copy = MakeMesh();
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    EXPECT_STREQ(copy->GetName(), "Ramp");
    ASSERT_EQ(copy->GetVertexCount(), 4u);
    Vector3f positions[4];
    copy->GetVertices(positions);
    EXPECT_EQ(positions[3].z, 7.0f);
    ASSERT_EQ(copy->GetSubMeshCount(), 2u);
    // The first sub-mesh has three 2-byte indices, so the second starts at byte 6. Its third
    // index, read through the pointer below, is the 3 in 0, 2, 3, 1.
    EXPECT_EQ(copy->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(copy->GetSubMesh(1).topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(copy->GetSubMeshIndexPointer(1)[2], 3);
    EXPECT_EQ(copy->GetMeshUsageFlags(), 4);
    EXPECT_FALSE(copy->GetIsReadable());
}

// Name "Ramp" (4 + 4 bytes), two sub-meshes of 44 bytes, four empty blend-shape lists, no bind
// poses, no bone hashes, the root hash, five flag bytes padded to 8, then the index bytes.
TEST(MeshStoredForm, SixIndexBytesArePaddedToEightBeforeTheSkin) {
    MeshHandle mesh = MakeMesh();
    mesh->SetName("Ramp");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*mesh, bytes, 0));
    // The sum is 92: name 8, sub-mesh count 4, one record of 44, empty blend-shape lists 16,
    // bind-pose count 4, bone-hash count 4, root hash 4 and flags 8. The byte count of the indices
    // sits there.
    const size_t indexCount = 8 + 4 + 44 + 16 + 4 + 4 + 4 + 8;
    // The last read below starts 12 bytes after the index count and ends at 16, so this check
    // keeps all of them inside the buffer.
    ASSERT_GT(bytes.size(), indexCount + 16);
    EXPECT_EQ(ReadInt(bytes, indexCount), 6);
    // This integer covers the last two index bytes and the two bytes after them. The mask removes
    // the third index, 2, from the low half and leaves the padding, which must be zero.
    EXPECT_EQ(ReadInt(bytes, indexCount + 4 + 4) & 0xFFFF0000, 0);
    EXPECT_EQ(ReadInt(bytes, indexCount + 12), 0) << "the skin's count follows the padding";
}

TEST(MeshStoredForm, AVertexLayoutThatDoesNotFitItsBlobGivesNoVertices) {
    MeshHandle source = MakeMesh();
    source->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));
    // The vertex count sits 4 bytes after the current channels; claim more vertices than stored.
    size_t offset = 0;
    // Finds the vertex count by its neighbours instead of by a fixed offset: 1 for the channels, 3
    // for the vertices, then 6. The last match wins, and a match sets the offset to at least 4, so
    // 0 afterwards means that nothing was found.
    for (size_t i = 0; i + 8 <= bytes.size(); i += 4)
        if (ReadInt(bytes, i) == 1 && ReadInt(bytes, i + 4) == 3 && ReadInt(bytes, i + 8) == 6)
            offset = i + 4;
    ASSERT_NE(offset, 0u);
    const int32_t many = 1000;
    // Only the count changes and the blob keeps its three vertices, so the layout now asks for far
    // more bytes than are stored.
    std::memcpy(bytes.data() + offset, &many, sizeof many);
    MeshHandle copy = MakeMesh();
    // OnLoaded is not called, so the vertices must already be gone when reading ends.
    ReadObjectFromVector(*copy, bytes, 0);
    EXPECT_EQ(copy->GetVertexCount(), 0u);
}

float ReadFloat(const DynamicArray<uint8_t>& bytes, size_t offset) {
    float value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Builds a triangle with normals, texture coordinates, skin and one bind pose, so that a round
// trip has something to lose in each of them. The middle vertex is split evenly between two bones,
// a weight the compressed test relies on.
MeshHandle MakeFullMesh() {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetNormals(normals, 3);
    const Vector2f uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
    mesh->SetUv(0, uvs, 3);
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}};
    mesh->SetBoneWeights(skin, 3);
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(1, 2, 3));
    mesh->SetBindPoses(&pose, 1);
    // Runs after the skin is set because a skinned mesh keeps its texture coordinates in a second
    // stream. The tests then compare vertex bytes in that final layout.
    mesh->ReformatVertices(3, mesh->GetAvailableChannels());
    return mesh;
}

// The sizes are asserted before each memcmp, so that both ranges are known to have the compared
// length. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    ASSERT_EQ(a.GetVertexCount(), b.GetVertexCount());
    EXPECT_EQ(a.GetAvailableChannels(), b.GetAvailableChannels());
    ASSERT_EQ(a.GetVertexData().GetDataSize(), b.GetVertexData().GetDataSize());
    EXPECT_EQ(std::memcmp(a.GetVertexData().GetDataPtr(), b.GetVertexData().GetDataPtr(), a.GetVertexData().GetDataSize()), 0);
    EXPECT_EQ(a.GetIndexBuffer(), b.GetIndexBuffer());
    ASSERT_EQ(a.GetSkin().size(), b.GetSkin().size());
    EXPECT_EQ(std::memcmp(a.GetSkin().data(), b.GetSkin().data(), a.GetSkin().size() * sizeof(BoneInfluence)), 0);
    EXPECT_EQ(a.GetSubMesh(0).vertexCount, b.GetSubMesh(0).vertexCount);
    EXPECT_EQ(a.GetLocalAABB().m_Extent.y, b.GetLocalAABB().m_Extent.y);
}

TEST(MeshStoredForm, ARawMeshReadsBackIdentical) {
    MeshHandle source = MakeFullMesh();
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));
    MeshHandle copy = MakeMesh();
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    ExpectSameMesh(*source, *copy);
    ASSERT_EQ(copy->GetBindPose().size(), 1u);
    EXPECT_EQ(copy->GetBindPose()[0].Get(1, 3), 2.0f);
}

// After the name, the sub-mesh and the three blend-shape counts, the bind-pose count and its matrix.
TEST(MeshStoredForm, BindPosesAreStoredRowByRow) {
    MeshHandle mesh = MakeFullMesh();
    mesh->SetName("");
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*mesh, bytes, 0));
    // The empty name takes just its 4-byte length, so the matrix starts at 72 and the bind-pose
    // count is the integer before it, at 68.
    const size_t matrix = 4 + 4 + 44 + 4 * 4 + 4;
    ASSERT_EQ(ReadInt(bytes, matrix - 4), 1);
    // The translation 1, 2, 3 is the last column, which row order puts at elements 3, 7 and 11.
    // Column order would put it at 12, 13 and 14.
    EXPECT_EQ(ReadFloat(bytes, matrix + 3 * 4), 1.0f) << "e03";
    EXPECT_EQ(ReadFloat(bytes, matrix + 7 * 4), 2.0f) << "e13";
    EXPECT_EQ(ReadFloat(bytes, matrix + 11 * 4), 3.0f) << "e23";
}

TEST(MeshStoredForm, BlendShapeFramesTakeTenBytesEachWithoutPadding) {
    MeshHandle mesh = MakeMesh();
    mesh->SetName("");
    BlendShapeData shapes;
    // Frames without vertices keep the vertex list empty, so the frame records start at a fixed
    // offset. Normals are on and tangents off, so the flag byte read below differs from its
    // neighbour.
    shapes.shapes.assign(3, MeshBlendShape{0, 0, true, false});
    shapes.fullWeights.assign(3, 100.0f);
    MeshBlendShapeChannel smile;
    smile.name.Assign("smile", kMemGeometry);
    smile.nameHash = 7;
    smile.frameCount = 3;
    shapes.channels.push_back(smile);
    mesh->SetBlendShapeData(shapes);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*mesh, bytes, 0));
    // The sum is 60, with the frame count of 3 just before it at 56. A frame is two 4-byte
    // integers and two flag bytes, so three take 30 and the next count lies at 90. Padding each
    // frame to 12 would move it to 96.
    const size_t frames = 4 + 4 + 44 + 4 + 4;
    ASSERT_EQ(ReadInt(bytes, frames - 4), 3);
    EXPECT_EQ(bytes[frames + 8], 1) << "hasNormals of the first frame";
    EXPECT_EQ(ReadInt(bytes, frames + 30), 1) << "the channel count follows the 30 bytes";
    MeshHandle copy = MakeMesh();
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    ASSERT_EQ(copy->GetBlendShapeData().channels.size(), 1u);
    EXPECT_STREQ(copy->GetBlendShapeData().channels[0].name.c_str(), "smile");
    EXPECT_EQ(copy->GetBlendShapeData().channels[0].frameCount, 3);
}

TEST(MeshStoredForm, CompressedMeshesCarryRawFieldsOnlyInMemoryCopies) {
    MeshHandle source = MakeFullMesh();
    source->SetMeshCompression(1);
    DynamicArray<uint8_t> copyBytes, fileBytes;
    // The flag keeps the raw vertices in the bytes although compression is on, which makes this
    // copy exact. The read below passes the same flag, since it decides which fields the bytes
    // hold.
    ASSERT_TRUE(WriteObjectToVector(*source, copyBytes, kTransferInMemoryCopy));
    ASSERT_TRUE(WriteObjectToVector(*source, fileBytes, 0));
    EXPECT_GT(copyBytes.size(), fileBytes.size()) << "the raw vertices outweigh the packed ones";

    MeshHandle copy = MakeMesh();
    ASSERT_TRUE(ReadObjectFromVector(*copy, copyBytes, kTransferInMemoryCopy));
    ExpectSameMesh(*source, *copy);

    MeshHandle file = MakeMesh();
    ASSERT_TRUE(ReadObjectFromVector(*file, fileBytes, 0));
    ASSERT_EQ(file->GetVertexCount(), 3u);
    Vector3f p[3];
    file->GetVertices(p);
    // Positions come back from the packed form, so they are compared within a tolerance, while the
    // indices must match exactly.
    EXPECT_NEAR(p[1].x, 1.0f, 1e-5f);
    EXPECT_EQ(file->GetIndexBuffer(), source->GetIndexBuffer());
    ASSERT_EQ(file->GetSkin().size(), 3u);
    // Packed weights are whole 31sts. A half would be 15.5 of them, so this one returns as 16/31,
    // about 0.516, instead of 0.5.
    EXPECT_EQ(file->GetSkin()[1].weight[1], float(16 / 31.0));
    EXPECT_TRUE(file->GetVertexData().HasChannel(kShaderChannelNormal));
}

TEST(MeshStoredForm, TheTypeDescriptionNamesTheFieldsVersionsAndRecords) {
    MeshHandle mesh = MakeMesh();
    TypeTree tree;
    // An empty mesh is enough, as the tree describes the fields and not their contents; in the
    // paths below, Array.data stands for the element type of a list.
    GenerateTypeTree(*mesh, tree, 0);
    EXPECT_EQ(tree.m_Type, "Mesh");
    EXPECT_EQ(tree.m_Version, 8);
    struct Case {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"m_SubMeshes.Array.data", "SubMesh"},
        {"m_Shapes.shapes.Array.data.hasTangents", "bool"},
        {"m_BindPose.Array.data.e23", "float"},
        {"m_Skin.Array.data.boneIndex[3]", "int"},
        {"m_VertexData", "VertexData"},
        {"m_VertexData.m_Channels.Array.data.dimension", "UInt8"},
        {"m_VertexData.m_Streams.Array.data.frequency", "UInt16"},
        {"m_CompressedMesh.m_Vertices.m_Range", "float"},
        {"m_CompressedMesh.m_Colors.m_BitSize", "UInt8"},
        {"m_MeshUsageFlags", "int"},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
    }
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_SubMeshes.Array.data")->m_Version, 2);
    // A null result means that the field does not exist: packed integers carry no range, unlike
    // the packed float vertices in the table above.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_CompressedMesh.m_Weights.m_Range"), nullptr) << "integer form";
    const TypeTree& streams = *FindTypeTreeChildByPath(tree, "m_VertexData.m_Streams.Array.data");
    const char* const order[] = {"channelMask", "offset", "stride", "dividerOp", "frequency"};
    size_t i = 0;
    // Lookup by path says nothing about order, so the children are walked in sequence and matched
    // against the expected names.
    for (const TypeTree& field : streams.m_Children)
        EXPECT_EQ(field.m_Name, order[i++]);
}

} // namespace
} // namespace Orvex
