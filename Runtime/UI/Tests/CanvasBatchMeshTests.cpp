#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/NewMeshObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/CanvasRenderEntry.h"
#include "Runtime/UI/GenerateCanvasBatches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Vertices at x = 0, 1, 2, ... of the colour, normal +X and tangent +X.
std::vector<UIVertex> Vertices(size_t count, Color32Layout color = {255, 255, 255, 255}) {
    std::vector<UIVertex> vertices(count);
    for (size_t i = 0; i < count; ++i) {
        vertices[i].position = {float(i), 1.0f, 0.0f};
        vertices[i].normal = {1.0f, 0.0f, 0.0f};
        vertices[i].tangent = {1.0f, 0.0f, 0.0f, -1.0f};
        vertices[i].color = color;
    }
    return vertices;
}

CanvasRenderEntry Entry(int32_t material, const std::vector<UIVertex>& vertices) {
    CanvasRenderEntry entry;
    entry.instruction = {material, 0, int32_t(vertices.size()), false};
    entry.vertexData = vertices.data();
    entry.matrix.SetIdentity();
    return entry;
}

CanvasRenderEntry Placeholder() {
    CanvasRenderEntry entry;
    entry.instruction = {0, 0, 0, true};
    return entry;
}

class CanvasBatchMeshTest : public CameraTest {
protected:
    void TearDown() override {
        ClearCanvasBatches(m_Map);
        CameraTest::TearDown();
    }

    void Generate(const std::vector<CanvasRenderEntry>& entries, float alpha = 1.0f) {
        GenerateCanvasBatches(entries.data(), int32_t(entries.size()), alpha, m_Map);
    }
    const Mesh& MeshOf(uint32_t batch) { return *m_Map.at(batch).batchMesh; }
    ColorRGBA32 ColorOf(uint32_t batch, size_t vertex) {
        return MeshOf(batch).GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(vertex);
    }

    CanvasBatchMap m_Map;
};

TEST_F(CanvasBatchMeshTest, NothingDrawnLeavesBatchZeroWithAnEmptyMesh) {
    const std::vector<UIVertex> quad = Vertices(4);
    Generate({Entry(0, quad)});
    ASSERT_EQ(m_Map.size(), 1u);
    ASSERT_NE(m_Map[0].batchMesh, nullptr);
    EXPECT_STREQ(MeshOf(0).GetName(), "BatchedMesh");
    EXPECT_EQ(MeshOf(0).GetHideFlags(), 13u);
    EXPECT_EQ(MeshOf(0).GetSubMeshCount(), 0u);
    EXPECT_TRUE(m_Map[0].subMeshMaterials.empty());
}

TEST_F(CanvasBatchMeshTest, OneMaterialSharesASubMeshAndAPlaceholderSplitsIt) {
    const std::vector<UIVertex> quad = Vertices(4);
    Generate({Entry(7, quad), Entry(7, quad)});
    EXPECT_EQ(MeshOf(0).GetSubMeshCount(), 1u);
    EXPECT_EQ(MeshOf(0).GetSubMesh(0).indexCount, 12u);

    Generate({Entry(7, quad), Placeholder(), Entry(7, quad)});
    const CanvasMeshBatch& batch = m_Map[0];
    ASSERT_EQ(MeshOf(0).GetSubMeshCount(), 3u);
    EXPECT_EQ(batch.subMeshIsNestedCanvas, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(batch.subMeshMaterials[0], 7);
    EXPECT_EQ(batch.subMeshMaterials[2], 7);
    EXPECT_EQ(MeshOf(0).GetSubMesh(1).indexCount, 0u);
    // The second quad's triangles start at its own vertices.
    EXPECT_EQ(MeshOf(0).GetSubMeshIndexPointer(2)[0], 4);
    EXPECT_EQ(MeshOf(0).GetSubMesh(2).firstVertex, 4u);
}

TEST_F(CanvasBatchMeshTest, RunsAreCutIntoBatchesBelowTheIndexRange) {
    const std::vector<UIVertex> big = Vertices(40000), smaller = Vertices(30000), huge = Vertices(70000);
    Generate({Entry(1, big), Entry(2, smaller)});
    ASSERT_EQ(m_Map.size(), 2u);
    EXPECT_EQ(MeshOf(0).GetVertexCount(), 40000u);
    EXPECT_EQ(MeshOf(1).GetVertexCount(), 30000u);
    EXPECT_EQ(MeshOf(1).GetSubMesh(0).indexCount, 30000u / 4 * 6);

    ConsoleCapture console;
    Generate({Entry(1, huge)});
    EXPECT_EQ(MeshOf(0).GetSubMeshCount(), 0u);
    EXPECT_EQ(MeshOf(1).GetVertexCount(), 0u);
    EXPECT_EQ(MeshOf(1).GetSubMeshCount(), 0u);
    EXPECT_NE(console.GetText().find("Canvas element contains more than 65535 vertices. This is not supported\n"),
              std::string::npos)
        << console.GetText();
}

// Meshes are filled again in place: nothing of a larger build stays behind in them, and batches
// the smaller one does not use are cleared.
TEST_F(CanvasBatchMeshTest, ARebuildKeepsNothingOfTheOneBefore) {
    const std::vector<UIVertex> big = Vertices(40000), smaller = Vertices(30000);
    const std::vector<UIVertex> quad = Vertices(4, {255, 0, 0, 255});
    Generate({Entry(1, big), Entry(2, smaller)});
    ASSERT_EQ(m_Map.size(), 2u);

    Generate({Entry(3, quad)});
    ASSERT_EQ(m_Map.size(), 2u);
    EXPECT_EQ(m_Map[1].batchMesh, nullptr);
    EXPECT_TRUE(m_Map[1].subMeshMaterials.empty());
    EXPECT_EQ(m_Map[0].subMeshMaterials, std::vector<int32_t>{3});
    EXPECT_STREQ(MeshOf(0).GetName(), "BatchedMesh");
    EXPECT_EQ(MeshOf(0).GetVertexCount(), 4u);
    ASSERT_EQ(MeshOf(0).GetSubMeshCount(), 1u);
    EXPECT_EQ(MeshOf(0).GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(MeshOf(0).GetTotalIndexCount(), 6u);
    EXPECT_EQ(ColorOf(0, 3).g, 0);
    EXPECT_EQ(MeshOf(0).GetLocalAABB().m_Center, Vector3f(1.5f, 1, 0));

    Generate({});
    EXPECT_EQ(MeshOf(0).GetVertexCount(), 0u);
    EXPECT_EQ(MeshOf(0).GetSubMeshCount(), 0u);
    EXPECT_EQ(MeshOf(0).GetLocalAABB().m_Extent, Vector3f(0, 0, 0));
    EXPECT_TRUE(m_Map[0].subMeshMaterials.empty());
}

// An entry counted without vertex data keeps its place with zero vertices: the entries after it
// stay in the ranges their sub-meshes index.
TEST_F(CanvasBatchMeshTest, AnEntryWithoutVertexDataKeepsItsPlace) {
    const std::vector<UIVertex> quad = Vertices(4), other = Vertices(4, {0, 0, 255, 255});
    std::vector<CanvasRenderEntry> entries = {Entry(1, quad), Entry(1, quad), Entry(2, other)};
    entries[0].vertexData = nullptr;
    Generate(entries);
    ASSERT_EQ(MeshOf(0).GetVertexCount(), 12u);
    ASSERT_EQ(MeshOf(0).GetSubMeshCount(), 2u);
    EXPECT_EQ(MeshOf(0).GetSubMesh(1).firstVertex, 8u);
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(ColorOf(0, v).a, 0) << v;
        EXPECT_EQ(ColorOf(0, 4 + v).r, 255) << v;
        EXPECT_EQ(ColorOf(0, 8 + v).b, 255) << v;
        EXPECT_EQ(ColorOf(0, 8 + v).r, 0) << v;
    }
}

TEST_F(CanvasBatchMeshTest, VerticesComeInCanvasSpaceWithDirectionsOnlyTurned) {
    const std::vector<UIVertex> quad = Vertices(4);
    CanvasRenderEntry entry = Entry(1, quad);
    entry.matrix.SetScale(Vector3f(2, 2, 2));
    entry.matrix.Get(1, 3) = 5;
    Generate({entry});
    std::vector<Vector3f> positions(4);
    MeshOf(0).GetVertices(positions.data());
    EXPECT_EQ(positions[3], Vector3f(6, 7, 0));
    const auto normals = MeshOf(0).GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    EXPECT_EQ(normals.Get(3), Vector3f(1, 0, 0));
    EXPECT_EQ(MeshOf(0).GetLocalAABB().m_Center, Vector3f(3, 7, 0));
}

TEST_F(CanvasBatchMeshTest, TheCanvasAlphaGoesThroughAByte) {
    const std::vector<UIVertex> quad = Vertices(4);
    Generate({Entry(1, quad)}, 0.5f);
    EXPECT_EQ(ColorOf(0, 0).a, 128);
    EXPECT_EQ(ColorOf(0, 0).r, 255);
}

template <typename T>
std::vector<T> ChannelOf(const Mesh& mesh, int32_t channel) {
    std::vector<T> values(mesh.GetVertexCount());
    const StrideIterator<T> in = mesh.GetVertexData().MakeStrideIterator<T>(channel);
    for (size_t v = 0; v < values.size(); ++v)
        values[v] = in.Get(v);
    return values;
}

// The batch mesh, laid out once for all of its vertices, is the mesh its channels' setters and a
// sub-mesh's indices set one after another make from the same values: layout, bytes, sub-meshes.
TEST_F(CanvasBatchMeshTest, IsTheMeshTheChannelSettersMake) {
    std::vector<std::vector<UIVertex>> quads;
    for (int i = 0; i < 12; ++i)
        quads.push_back(Vertices(4, {uint8_t(20 * i), 255, 128, 255}));
    std::vector<CanvasRenderEntry> entries;
    for (int i = 0; i < 12; ++i) {
        CanvasRenderEntry entry = Entry(1 + i % 3, quads[size_t(i)]);
        entry.mainIndex = i;
        entry.matrix.Get(0, 3) = float(3 * i);
        entry.rect = {float(3 * i), 0, 4, 1};
        entries.push_back(entry);
    }
    entries[5].vertexData = nullptr;
    Generate(entries);
    const Mesh& built = MeshOf(0);
    ASSERT_GT(built.GetSubMeshCount(), 3u);

    Mesh* made = NewMeshObject(4, kMemGeometry);
    ASSERT_NE(made, nullptr);
    made->SetVertices(ChannelOf<Vector3f>(built, kShaderChannelVertex));
    made->SetNormals(ChannelOf<Vector3f>(built, kShaderChannelNormal).data(), built.GetVertexCount());
    made->SetColors(ChannelOf<ColorRGBA32>(built, kShaderChannelColor).data(), built.GetVertexCount());
    made->SetUv(0, ChannelOf<Vector2f>(built, kShaderChannelTexCoord0).data(), built.GetVertexCount());
    made->SetUv(1, ChannelOf<Vector2f>(built, kShaderChannelTexCoord1).data(), built.GetVertexCount());
    made->SetTangents(ChannelOf<Vector4f>(built, kShaderChannelTangent).data(), built.GetVertexCount());
    made->SetSubMeshCount(built.GetSubMeshCount(), false);
    for (uint32_t i = 0; i < built.GetSubMeshCount(); ++i)
        made->SetIndices(built.GetSubMeshIndexPointer(i), built.GetSubMesh(i).indexCount, i, kPrimitiveTriangles,
                         kIndices16Bit);

    const VertexData& a = built.GetVertexData();
    const VertexData& b = made->GetVertexData();
    EXPECT_EQ(a.GetChannelMask(), b.GetChannelMask());
    ASSERT_EQ(a.GetDataSize(), b.GetDataSize());
    for (int32_t c = 0; c < kShaderChannelCount; ++c) {
        EXPECT_EQ(a.GetChannel(c).stream, b.GetChannel(c).stream) << c;
        EXPECT_EQ(a.GetChannel(c).offset, b.GetChannel(c).offset) << c;
        EXPECT_EQ(a.GetChannel(c).format, b.GetChannel(c).format) << c;
        EXPECT_EQ(a.GetChannel(c).dimension, b.GetChannel(c).dimension) << c;
    }
    EXPECT_EQ(std::memcmp(a.GetDataPtr(), b.GetDataPtr(), a.GetDataSize()), 0);
    EXPECT_EQ(built.GetIndexBuffer(), made->GetIndexBuffer());
    for (uint32_t i = 0; i < built.GetSubMeshCount(); ++i) {
        const SubMesh& x = built.GetSubMesh(i);
        const SubMesh& y = made->GetSubMesh(i);
        EXPECT_EQ(x.firstByte, y.firstByte) << i;
        EXPECT_EQ(x.indexCount, y.indexCount) << i;
        EXPECT_EQ(x.firstVertex, y.firstVertex) << i;
        EXPECT_EQ(x.vertexCount, y.vertexCount) << i;
        EXPECT_EQ(x.localAABB.m_Center, y.localAABB.m_Center) << i;
        EXPECT_EQ(x.localAABB.m_Extent, y.localAABB.m_Extent) << i;
    }
    DestroySingleObject(made);
}

class DeviceWithSRGB : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return true; }
    bool HasSRGBReadWrite() const override { return true; }
};

TEST_F(CanvasBatchMeshTest, LinearSpaceConvertsColoursButNotAlpha) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_ActiveColorSpace = 1;
    DeviceWithSRGB device;
    SetManagerInContext(kPlayerSettingsSlot, &settings);
    InstallModuleInterface<GfxDeviceQueries>(&device);
    const std::vector<UIVertex> quad = Vertices(4, {128, 128, 128, 255});
    Generate({Entry(1, quad)});
    InstallModuleInterface<GfxDeviceQueries>(nullptr);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    const ColorRGBA32 color = ColorOf(0, 0);
    EXPECT_EQ(color.r, 55);
    EXPECT_EQ(color.g, 55);
    EXPECT_EQ(color.b, 55);
    EXPECT_EQ(color.a, 255);
}

} // namespace
} // namespace Orvex
