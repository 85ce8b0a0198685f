#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

struct MeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using MeshHandle = std::unique_ptr<Mesh, MeshDeleter>;

MeshHandle MakeMesh() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
    return MeshHandle(
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
}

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
    source->SetMeshUsageFlags(4);
    source->SetIsReadable(false);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));

    MeshHandle copy = MakeMesh();
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    EXPECT_STREQ(copy->GetName(), "Ramp");
    ASSERT_EQ(copy->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetVertices()[3].z, 7.0f);
    ASSERT_EQ(copy->GetSubMeshCount(), 2u);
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
    const size_t indexCount = 8 + 4 + 44 + 16 + 4 + 4 + 4 + 8;
    ASSERT_GT(bytes.size(), indexCount + 16);
    EXPECT_EQ(ReadInt(bytes, indexCount), 6);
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
    for (size_t i = 0; i + 8 <= bytes.size(); i += 4)
        if (ReadInt(bytes, i) == 1 && ReadInt(bytes, i + 4) == 3 && ReadInt(bytes, i + 8) == 6)
            offset = i + 4;
    ASSERT_NE(offset, 0u);
    const int32_t many = 1000;
    std::memcpy(bytes.data() + offset, &many, sizeof many);
    MeshHandle copy = MakeMesh();
    ReadObjectFromVector(*copy, bytes, 0);
    EXPECT_EQ(copy->GetVertexCount(), 0u);
}

} // namespace
} // namespace Orvex
