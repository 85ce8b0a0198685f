/*
 * Checks the meshes that GenerateCanvasBatches fills from lists of canvas entries: how runs share
 * sub-meshes, where batches are cut, and how vertices, tints and bounds come out. A test wraps
 * vertex vectors as entries, sends them through the fixture's Generate into its batch map and
 * reads the mesh channels back. The map lives through one test, so a second Generate refills the
 * batches of the first. Entries point at their vertices, so the vectors must outlive the call. The
 * larger tests compare against a second source: a mesh made by the channel setters, or scalar
 * formulas whose results must match bit for bit.
 */
#include "Runtime/UI/Tests/CanvasTestEnvironment.h"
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
#include "Runtime/UI/SortCanvasRenderEntries.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace Orvex {
namespace {

// Vertices at x = 0, 1, 2, ... of the colour, normal +X and tangent +X.
std::vector<UIVertex> Vertices(size_t count, Color32Layout color = {255, 255, 255, 255}) {
    // Fields not set below, the two uv sets among them, keep whatever UIVertex's own
    // initialisation gives them.
    std::vector<UIVertex> vertices(count);
    for (size_t i = 0; i < count; ++i) {
        vertices[i].position = {float(i), 1.0f, 0.0f};
        vertices[i].normal = {1.0f, 0.0f, 0.0f};
        vertices[i].tangent = {1.0f, 0.0f, 0.0f, -1.0f};
        vertices[i].color = color;
    }
    return vertices;
}

// Takes the vertices by reference and stores their data pointer, so a temporary vector, or one
// resized afterwards, would leave the entry dangling. The identity matrix makes canvas positions
// equal the vertex positions until a test changes it.
CanvasRenderEntry Entry(int32_t material, const std::vector<UIVertex>& vertices) {
    CanvasRenderEntry entry;
    entry.instruction = {material, 0, int32_t(vertices.size()), false};
    entry.vertexData = vertices.data();
    entry.matrix.SetIdentity();
    return entry;
}

// Holds the place of a nested canvas: no vertices and no material, with the last instruction field
// set. It adds nothing to the vertex stream but gets a sub-mesh of its own.
CanvasRenderEntry Placeholder() {
    CanvasRenderEntry entry;
    entry.instruction = {0, 0, 0, true};
    return entry;
}

// In the canvas tests' world, so that the canvas classes are there for the program's other cases
// whichever case runs first.
class CanvasBatchMeshTest : public CanvasTest {
protected:
    // The batches are cleared before the base fixture takes its world down, so the meshes go while
    // that world still stands.
    void TearDown() override {
        ClearCanvasBatches(m_Map);
        CanvasTest::TearDown();
    }

    // An empty list is allowed: the count is then 0 and the data pointer may be null.
    void Generate(const std::vector<CanvasRenderEntry>& entries, float alpha = 1.0f) {
        GenerateCanvasBatches(entries.data(), int32_t(entries.size()), alpha, m_Map);
    }
    // The batch must be in the map and hold a mesh. at() throws for an unknown batch instead of
    // adding one, but a batch cleared by a smaller rebuild stays in the map with a null mesh,
    // which must not be read through here.
    const Mesh& MeshOf(uint32_t batch) { return *m_Map.at(batch).batchMesh; }
    // Goes through the stride iterator because the channels are interleaved with others or offset
    // as the mesh's layout decides; the type asked for has to match how the channel is stored.
    ColorRGBA32 ColorOf(uint32_t batch, size_t vertex) {
        return MeshOf(batch).GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(vertex);
    }

    CanvasBatchMap m_Map;
};

TEST_F(CanvasBatchMeshTest, NothingDrawnLeavesBatchZeroWithAnEmptyMesh) {
    const std::vector<UIVertex> quad = Vertices(4);
    // Material 0 is what keeps this entry from being drawn: it has four valid vertices, yet no
    // sub-mesh comes of it.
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
    // Each quad of 4 vertices gives 6 indices, so two quads in one run give 12.
    Generate({Entry(7, quad), Entry(7, quad)});
    EXPECT_EQ(MeshOf(0).GetSubMeshCount(), 1u);
    EXPECT_EQ(MeshOf(0).GetSubMesh(0).indexCount, 12u);

    // The two quads have the same material, but neither may cross the placeholder to join the
    // other, so three sub-meshes result: quad, empty nested canvas, quad.
    Generate({Entry(7, quad), Placeholder(), Entry(7, quad)});
    const CanvasMeshBatch& batch = m_Map[0];
    ASSERT_EQ(MeshOf(0).GetSubMeshCount(), 3u);
    EXPECT_EQ(batch.subMeshIsNestedCanvas, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(batch.subMeshMaterials[0], 7);
    EXPECT_EQ(batch.subMeshMaterials[2], 7);
    EXPECT_EQ(MeshOf(0).GetSubMesh(1).indexCount, 0u);
    // The second quad's triangles start at its own vertices.
    EXPECT_EQ(MeshOf(0).GetSubMeshIndexPointer(2)[0], 4);
    // The first quad owns vertices 0 to 3 and the placeholder adds none, so the second starts at
    // 4. Indices count from the start of the whole batch mesh and not from the sub-mesh.
    EXPECT_EQ(MeshOf(0).GetSubMesh(2).firstVertex, 4u);
}

TEST_F(CanvasBatchMeshTest, RunsAreCutIntoBatchesBelowTheIndexRange) {
    const std::vector<UIVertex> big = Vertices(40000), smaller = Vertices(30000), huge = Vertices(70000);
    // Together the entries have 70000 vertices, past the 65535 limit, while each fits alone. The
    // second therefore opens batch 1 instead of being split or dropped.
    Generate({Entry(1, big), Entry(2, smaller)});
    ASSERT_EQ(m_Map.size(), 2u);
    EXPECT_EQ(MeshOf(0).GetVertexCount(), 40000u);
    EXPECT_EQ(MeshOf(1).GetVertexCount(), 30000u);
    // 30000 vertices are 7500 quads, hence 45000 indices.
    EXPECT_EQ(MeshOf(1).GetSubMesh(0).indexCount, 30000u / 4 * 6);

    // The capture has to exist before Generate runs, or the message would be missed.
    ConsoleCapture console;
    // A single entry over the limit cannot be helped by a new batch. It is left out with a console
    // message, and batch 1 keeps a mesh that is empty, unlike an unused batch, whose mesh is null.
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
    // The key of the unused batch stays in the map; its mesh and materials are what get cleared.
    // The size of the map therefore does not tell how many batches are in use.
    ASSERT_EQ(m_Map.size(), 2u);
    EXPECT_EQ(m_Map[1].batchMesh, nullptr);
    EXPECT_TRUE(m_Map[1].subMeshMaterials.empty());
    EXPECT_EQ(m_Map[0].subMeshMaterials, std::vector<int32_t>{3});
    EXPECT_STREQ(MeshOf(0).GetName(), "BatchedMesh");
    EXPECT_EQ(MeshOf(0).GetVertexCount(), 4u);
    ASSERT_EQ(MeshOf(0).GetSubMeshCount(), 1u);
    EXPECT_EQ(MeshOf(0).GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(MeshOf(0).GetTotalIndexCount(), 6u);
    // The first build's vertices were white, so a green of 0 shows that the colour bytes are the
    // red quad's.
    EXPECT_EQ(ColorOf(0, 3).g, 0);
    // The quad spans x from 0 to 3 at y = 1, giving a centre of 1.5, 1, 0. Bounds left from the
    // 40000-vertex build would lie far to the right.
    EXPECT_EQ(MeshOf(0).GetLocalAABB().m_Center, Vector3f(1.5f, 1, 0));

    // With no entries, batch 0 still keeps its mesh, emptied down to its bounds.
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
    // Drops the pointer but leaves the vertex count at 4, so the entry still takes up four
    // vertices.
    entries[0].vertexData = nullptr;
    Generate(entries);
    ASSERT_EQ(MeshOf(0).GetVertexCount(), 12u);
    ASSERT_EQ(MeshOf(0).GetSubMeshCount(), 2u);
    // Entries 0 and 1 share material 1 and fill vertices 0 to 7, so the blue quad starts at 8. Had
    // the entry without data been skipped, this would be 4 and the indices would point at the
    // wrong vertices.
    EXPECT_EQ(MeshOf(0).GetSubMesh(1).firstVertex, 8u);
    for (size_t v = 0; v < 4; ++v) {
        // The vertices of the entry without data are zeroed, not left as they were, so they have
        // alpha 0.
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
    // Writes the y translation, as Get(row, column) gives a reference into the matrix.
    entry.matrix.Get(1, 3) = 5;
    Generate({entry});
    std::vector<Vector3f> positions(4);
    MeshOf(0).GetVertices(positions.data());
    // Vertex 3 is at 3, 1, 0: doubled it is 6, 2, 0, and the shift of 5 in y makes it 6, 7, 0.
    EXPECT_EQ(positions[3], Vector3f(6, 7, 0));
    const auto normals = MeshOf(0).GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    // The scale of 2 is divided out of the normal and the translation never touches it, so it
    // keeps length 1.
    EXPECT_EQ(normals.Get(3), Vector3f(1, 0, 0));
    EXPECT_EQ(MeshOf(0).GetLocalAABB().m_Center, Vector3f(3, 7, 0));
}

TEST_F(CanvasBatchMeshTest, TheCanvasAlphaGoesThroughAByte) {
    const std::vector<UIVertex> quad = Vertices(4);
    Generate({Entry(1, quad)}, 0.5f);
    // 0.5 * 255 + 0.5 is 128, so the canvas alpha becomes 128 / 255, and a vertex alpha of 255
    // turns that back into 128. Red is untouched, since the canvas alpha scales alpha alone.
    EXPECT_EQ(ColorOf(0, 0).a, 128);
    EXPECT_EQ(ColorOf(0, 0).r, 255);
}

template <typename T>
std::vector<T> ChannelOf(const Mesh& mesh, int32_t channel) {
    // One value for each vertex, packed tightly, so that a channel setter can take data() as a
    // plain array. T must be the type the channel is stored as.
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
    // Neighbours are 3 apart and 4 wide, so each overlaps the next, and they differ in material.
    // An entry cannot move past its neighbour to meet its own material, which is why more than
    // three sub-meshes come out of three materials.
    for (int i = 0; i < 12; ++i) {
        CanvasRenderEntry entry = Entry(1 + i % 3, quads[size_t(i)]);
        entry.mainIndex = i;
        entry.matrix.Get(0, 3) = float(3 * i);
        entry.rect = {float(3 * i), 0, 4, 1};
        entries.push_back(entry);
    }
    // Brings a zeroed stretch of vertices into the comparison as well.
    entries[5].vertexData = nullptr;
    Generate(entries);
    const Mesh& built = MeshOf(0);
    ASSERT_GT(built.GetSubMeshCount(), 3u);

    Mesh* made = NewMeshObject(4, kMemGeometry);
    ASSERT_NE(made, nullptr);
    // The temporary vectors here and below live until their call returns, which is long enough for
    // the setter to read them. The values come from the built mesh itself, so this test proves
    // layout and bookkeeping, not the vertex maths.
    made->SetVertices(ChannelOf<Vector3f>(built, kShaderChannelVertex));
    made->SetNormals(ChannelOf<Vector3f>(built, kShaderChannelNormal).data(), built.GetVertexCount());
    made->SetColors(ChannelOf<ColorRGBA32>(built, kShaderChannelColor).data(), built.GetVertexCount());
    made->SetUv(0, ChannelOf<Vector2f>(built, kShaderChannelTexCoord0).data(), built.GetVertexCount());
    made->SetUv(1, ChannelOf<Vector2f>(built, kShaderChannelTexCoord1).data(), built.GetVertexCount());
    made->SetTangents(ChannelOf<Vector4f>(built, kShaderChannelTangent).data(), built.GetVertexCount());
    // The sub-meshes must be there before SetIndices fills them by number.
    made->SetSubMeshCount(built.GetSubMeshCount(), false);
    for (uint32_t i = 0; i < built.GetSubMeshCount(); ++i)
        made->SetIndices(built.GetSubMeshIndexPointer(i), built.GetSubMesh(i).indexCount, i, kPrimitiveTriangles,
                         kIndices16Bit);

    const VertexData& a = built.GetVertexData();
    const VertexData& b = made->GetVertexData();
    EXPECT_EQ(a.GetChannelMask(), b.GetChannelMask());
    // Has to stop the test on a difference, because the memcmp below reads this many bytes from
    // both buffers.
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

// Reports a present device that can read and write sRGB, so that linear colour space can take
// effect in a test that has no real device.
class DeviceWithSRGB : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return true; }
    bool HasSRGBReadWrite() const override { return true; }
};

TEST_F(CanvasBatchMeshTest, LinearSpaceConvertsColoursButNotAlpha) {
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_ActiveColorSpace = 1;
    DeviceWithSRGB device;
    // Both objects are on the stack and registered by pointer, so they have to be taken out again
    // before the test ends; Generate must run in between.
    SetManagerInContext(kPlayerSettingsSlot, &settings);
    InstallModuleInterface<GfxDeviceQueries>(&device);
    const std::vector<UIVertex> quad = Vertices(4, {128, 128, 128, 255});
    Generate({Entry(1, quad)});
    InstallModuleInterface<GfxDeviceQueries>(nullptr);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    const ColorRGBA32 color = ColorOf(0, 0);
    // 128 / 255 is about 0.502, which the sRGB curve takes to about 0.216; times 255 and rounded
    // that is 55.
    EXPECT_EQ(color.r, 55);
    EXPECT_EQ(color.g, 55);
    EXPECT_EQ(color.b, 55);
    EXPECT_EQ(color.a, 255);
}

// Each vertex as the batch formulas give it, worked one channel at a time in the order they state.
struct ExpectedVertex {
    Vector3f position, normal;
    ColorRGBA32 color;
    Vector2f uv0, uv1;
    Vector4f tangent;
};

// Clamps, then rounds to the nearest byte: -0.2 gives 0, 1.2 gives 255, and 0.5 gives trunc(128.0)
// = 128. The clamp comes first because converting a float outside the range of uint8_t is
// undefined.
uint8_t ReferenceColorByte(float c) {
    c = std::max(c, 0.0f);
    return c > 1.0f ? 255 : uint8_t(std::trunc(c * 255.0f + 0.5f));
}

float ReferenceChannel(float c, bool linear) {
    return linear ? GammaToLinearComponent(c) : c;
}

// Works out an entry's vertices one by one. The sums and products keep a fixed order, since float
// arithmetic rounds differently when regrouped and the caller compares bits. The entry must have
// vertex data.
std::vector<ExpectedVertex> ReferenceVertices(const CanvasRenderEntry& entry, float canvasAlpha, bool linear) {
    const float* m = entry.matrix.m_Data;
    // The matrix is stored by columns, so these are its upper 3x3 part and m[12] to m[14] are the
    // translation.
    float n[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
    // The length of the first column alone divides all nine values. A uniform scale is removed
    // fully, while an uneven one keeps its proportions: scales of 2 and 4 become 1 and 2. A first
    // column of almost no length is left undivided, so there is no division by zero.
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (length > 1e-6f)
        for (float& value : n)
            value /= length;
    const auto turn = [&n](float x, float y, float z) {
        return Vector3f(n[0] * x + n[3] * y + n[6] * z, n[1] * x + n[4] * y + n[7] * z,
                        n[2] * x + n[5] * y + n[8] * z);
    };
    // The canvas alpha is rounded to a byte before use: 0.8 becomes 204 and then 204 / 255.
    const float a8 = float(uint8_t(std::floor(canvasAlpha * 255.0f + 0.5f))) / 255.0f;
    // The entry's colour is converted before it is multiplied with the vertex colour and is not
    // clamped here, so a factor of 1.2 can still brighten a dark vertex. Alpha is never converted.
    const float tint[4] = {ReferenceChannel(entry.color.r, linear), ReferenceChannel(entry.color.g, linear),
                           ReferenceChannel(entry.color.b, linear), a8 * entry.color.a * entry.alpha};
    std::vector<ExpectedVertex> out;
    for (int32_t i = 0; i < entry.instruction.vertexCount; ++i) {
        const UIVertex& v = entry.vertexData[i];
        const float x = v.position.x, y = v.position.y, z = v.position.z;
        ExpectedVertex e;
        e.position = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                      m[2] * x + m[6] * y + m[10] * z + m[14]};
        e.normal = turn(v.normal.x, v.normal.y, v.normal.z);
        const uint8_t bytes[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        uint8_t* color[4] = {&e.color.r, &e.color.g, &e.color.b, &e.color.a};
        for (int c = 0; c < 4; ++c)
            *color[c] = ReferenceColorByte(tint[c] * ReferenceChannel(float(bytes[c]) / 255.0f, linear && c < 3));
        e.uv0 = {v.uv0.x, v.uv0.y};
        e.uv1 = {v.uv1.x, v.uv1.y};
        const Vector3f t = turn(v.tangent.x, v.tangent.y, v.tangent.z);
        // w is a sign and not a direction, so it is copied unturned.
        e.tangent = {t.x, t.y, t.z, v.tangent.w};
        out.push_back(e);
    }
    return out;
}

// Stricter than ==, as 0.0 and -0.0 differ here. It suits types without padding, whose bytes are
// all values.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Entries of three materials, some overlapping, with random matrices (scaled, turned, moved),
// colours past both ends of 0..1, group alphas and vertex fields (some shared within an entry),
// one entry of six vertices. The mesh holds every entry's vertices in draw order, bit for bit as
// the formulas give them, and each sub-mesh's box is its whole quads'.
class CanvasBatchVertexTest : public CanvasBatchMeshTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CanvasBatchVertexTest, EveryVertexIsTheFormulasValueInDrawOrder) {
    const bool linear = GetParam();
    PlayerSettings settings(kMemManager, kCreateObjectDefault);
    settings.m_ActiveColorSpace = linear ? 1 : 0;
    DeviceWithSRGB device;
    SetManagerInContext(kPlayerSettingsSlot, &settings);
    InstallModuleInterface<GfxDeviceQueries>(&device);
    // The reference uses the test parameter while the mesh builder asks the program's state; if
    // the two disagreed, every colour check after this would be meaningless.
    ASSERT_EQ(IsLinearColorSpace(), linear);

    // A fixed seed makes the generator repeat its sequence on each run.
    std::mt19937 random(11);
    const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    constexpr int kEntries = 40;
    std::vector<std::vector<UIVertex>> vertices(kEntries);
    std::vector<CanvasRenderEntry> entries;
    for (int i = 0; i < kEntries; ++i) {
        // Sized before Entry takes the data pointer further down, and not resized after that. The
        // six vertices of entry 17 are one whole quad and two left over.
        vertices[size_t(i)].resize(i == 17 ? 6 : 4);
        for (UIVertex& v : vertices[size_t(i)]) {
            v.position = {uniform(-50, 50), uniform(-50, 50), uniform(-5, 5)};
            v.normal = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
            v.color = {uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
            v.uv0 = {uniform(0, 1), uniform(0, 1)};
            v.uv1 = {uniform(-1, 1), uniform(-1, 1)};
            v.tangent = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), i % 2 ? 1.0f : -1.0f};
        }
        // Every third entry's vertices share their first one's normal, tangent and colour, as an
        // element's mostly do, but for the tangent's sign of the third and one colour bit of the last.
        if (i % 3 == 1) {
            std::vector<UIVertex>& shared = vertices[size_t(i)];
            for (size_t k = 1; k < shared.size(); ++k) {
                shared[k].normal = shared[0].normal;
                shared[k].tangent = shared[0].tangent;
                shared[k].color = shared[0].color;
            }
            // Results kept from the first vertex may not be reused for these two: the third
            // differs only in the tangent's sign and the fourth only in the lowest bit of blue.
            shared[2].tangent.w = -shared[0].tangent.w;
            shared[3].color.b ^= 1;
        }
        CanvasRenderEntry entry = Entry(1 + i % 3, vertices[size_t(i)]);
        entry.mainIndex = i;
        // Elements 3, 7, 11 and 15 form the bottom row, set to 0, 0, 0, 1. This keeps the matrix
        // affine, which the reference formulas assume by leaving that row out.
        for (int c = 0; c < 16; ++c)
            entry.matrix.m_Data[c] = c % 4 == 3 ? (c == 15 ? 1.0f : 0.0f) : uniform(-2, 2);
        entry.matrix.Get(0, 3) = uniform(-100, 100);
        entry.matrix.Get(1, 3) = uniform(-100, 100);
        // Replaces the whole random matrix, translation included, for entries 0, 5, 10 and so on.
        if (i % 5 == 0)
            entry.matrix.SetIdentity();
        entry.color = ColorRGBAf(uniform(-0.2f, 1.2f), uniform(0, 1), uniform(0, 1.2f), uniform(0, 1));
        entry.alpha = uniform(0, 1);
        // Every fourth entry overlaps the one before it; the others stand apart.
        entry.rect = {float(i % 4 == 0 ? 10 * (i - 1) : 10 * i), 0, 8, 8};
        // Entry 4, for example, lies at x = 30, exactly on entry 3, and their materials are 2 and
        // 1, so their order has to hold. The remaining entries are 10 apart and 8 wide, free to
        // move towards their own material.
        entries.push_back(entry);
    }
    const float canvasAlpha = 0.8f;
    Generate(entries, canvasAlpha);

    std::vector<CanvasRenderEntry> sorted(entries.size());
    // The buffer starts with room for every entry and shrinks to the number written. The draw
    // order is taken from the sorter as given, so this test checks vertices against that order and
    // not the order itself.
    sorted.resize(size_t(SortCanvasRenderEntries(entries.data(), int32_t(entries.size()), sorted.data())));
    std::vector<ExpectedVertex> expected;
    // Where each run of one material starts among the vertices.
    std::vector<size_t> runFirst;
    MinMaxAABB meshBox;
    // A change of material is enough to find the runs, as there are no placeholders and the
    // entries differ in no other instruction field that is set here but the vertex count. All 162
    // vertices fit one batch.
    for (size_t e = 0; e < sorted.size(); ++e) {
        if (e == 0 || sorted[e].instruction.materialID != sorted[e - 1].instruction.materialID)
            runFirst.push_back(expected.size());
        for (const ExpectedVertex& v : ReferenceVertices(sorted[e], canvasAlpha, linear)) {
            expected.push_back(v);
            meshBox.Encapsulate(v.position);
        }
    }
    // The end of the last run is added as a closing mark, so that run r spans runFirst[r] to
    // runFirst[r + 1].
    runFirst.push_back(expected.size());
    std::vector<MinMaxAABB> runBoxes(runFirst.size() - 1);
    // Integer division drops the vertices past the last whole quad: a run of 14 counts 14 / 4 * 4
    // = 12. The mesh's own box above takes in all vertices, those two as well.
    for (size_t r = 0; r < runBoxes.size(); ++r)
        for (size_t v = runFirst[r]; v < runFirst[r] + (runFirst[r + 1] - runFirst[r]) / 4 * 4; ++v)
            runBoxes[r].Encapsulate(expected[v].position);
    // Taken out before the checks, because a failing ASSERT returns at once and the stack objects
    // go with it.
    InstallModuleInterface<GfxDeviceQueries>(nullptr);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);

    const Mesh& mesh = MeshOf(0);
    // The loop below indexes each channel up to the expected count, so a mismatch must end the
    // test here.
    ASSERT_EQ(mesh.GetVertexCount(), expected.size());
    const std::vector<Vector3f> positions = ChannelOf<Vector3f>(mesh, kShaderChannelVertex);
    const std::vector<Vector3f> normals = ChannelOf<Vector3f>(mesh, kShaderChannelNormal);
    const std::vector<ColorRGBA32> colors = ChannelOf<ColorRGBA32>(mesh, kShaderChannelColor);
    const std::vector<Vector2f> uv0 = ChannelOf<Vector2f>(mesh, kShaderChannelTexCoord0);
    const std::vector<Vector2f> uv1 = ChannelOf<Vector2f>(mesh, kShaderChannelTexCoord1);
    const std::vector<Vector4f> tangents = ChannelOf<Vector4f>(mesh, kShaderChannelTangent);
    for (size_t v = 0; v < expected.size(); ++v) {
        EXPECT_TRUE(SameBits(positions[v], expected[v].position)) << v;
        EXPECT_TRUE(SameBits(normals[v], expected[v].normal)) << v;
        EXPECT_TRUE(SameBits(colors[v], expected[v].color)) << v;
        EXPECT_TRUE(SameBits(uv0[v], expected[v].uv0)) << v;
        EXPECT_TRUE(SameBits(uv1[v], expected[v].uv1)) << v;
        EXPECT_TRUE(SameBits(tangents[v], expected[v].tangent)) << v;
    }
    ASSERT_EQ(mesh.GetSubMeshCount(), runBoxes.size());
    for (size_t i = 0; i < runBoxes.size(); ++i) {
        const MinMaxAABB& box = runBoxes[i];
        // Centre and extent are computed as half the sum and half the difference of the corners;
        // another form of the same maths could round differently and fail the bit comparison.
        EXPECT_TRUE(SameBits(mesh.GetSubMesh(i).localAABB.m_Center, (box.m_Min + box.m_Max) * 0.5f)) << i;
        EXPECT_TRUE(SameBits(mesh.GetSubMesh(i).localAABB.m_Extent, (box.m_Max - box.m_Min) * 0.5f)) << i;
    }
    EXPECT_TRUE(SameBits(mesh.GetLocalAABB().m_Center, (meshBox.m_Min + meshBox.m_Max) * 0.5f));
    EXPECT_TRUE(SameBits(mesh.GetLocalAABB().m_Extent, (meshBox.m_Max - meshBox.m_Min) * 0.5f));
}

// Bool() yields false and then true, so the test runs once in gamma and once in linear space.
INSTANTIATE_TEST_SUITE_P(GammaAndLinear, CanvasBatchVertexTest, ::testing::Bool());

} // namespace
} // namespace Orvex
