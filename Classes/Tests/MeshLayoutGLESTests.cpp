// Meshes stored with stream compression, loaded while the OpenGL ES 2.0 device runs on Mesa, whose
// driver takes half-float vertices: they keep the compact layout they were stored in.
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Meshes/Tests/StoredMeshBytes.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class MeshLayoutGLESTest : public GLESTestEnvironment {
protected:
    void SetUp() override { SetUpWithAPI(apiOpenGLES2); }
};

TEST_F(MeshLayoutGLESTest, CompressedStreamsKeepTheirHalfFloatOrByteNormals) {
    struct Case {
        const char* what;
        uint8_t compression;
        uint8_t format;
        StoredBytes normal;
    };
    const Case cases[] = {
        {"half floats", 1, kChannelFormatFloat16,
         StoredBytes().U16(0x0000).U16(0x3C00).U16(0xBC00).U16(0x3C00)},
        {"bytes", 2, kChannelFormatByte, StoredBytes().U8(0).U8(127).U8(0x81).U8(127)},
    };
    for (const Case& c : cases) {
        MeshHandle mesh = MakeMesh();
        ASSERT_TRUE(StoredMesh::TriangleWithNormals(c.compression, c.format, c.normal).ReadInto(*mesh))
            << c.what;
        mesh->OnLoaded(kAwakeFromFile);
        const VertexData& vertices = mesh->GetVertexData();
        EXPECT_EQ(vertices.GetChannel(kShaderChannelNormal).format, c.format) << c.what;
        EXPECT_EQ(vertices.GetStream(0).stride, 12 + 4 * (c.compression == 1 ? 2 : 1)) << c.what;
        Vector3f positions[3];
        mesh->GetVertices(positions);
        EXPECT_EQ(positions[2].y, 1.0f) << c.what;
    }
}

} // namespace
} // namespace Orvex
