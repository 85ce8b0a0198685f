/*
 * Draws a red left half and a green right half through GLES2VBO and DynamicGLES2VBO, then checks
 * pixels, buffer names, usage hints, loss flags and the draw statistics. GLES2VBOTest starts the
 * pass-through program and prepares the vertices and bindings, which the cases wrap in a
 * VertexBufferData and upload. Cases on DynamicGLES2VBOTest go through chunks instead: get, fill,
 * release, draw. The statistics belong to the fixture's device and add up within a test, so later
 * expectations include earlier draws.
 */
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr GLESTestPixel kRed = {255, 0, 0, 255};
constexpr GLESTestPixel kGreen = {0, 255, 0, 255};
constexpr GLESTestPixel kBlack = {0, 0, 0, 255};
// One bit per channel, the form that both the stream's channelMask and GetChunk take.
constexpr uint32_t kPositionColor = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;

// Copies no vertices: the result points into the vector, which must stay alive and unresized until
// the data has been uploaded.
VertexBufferData PositionColorData(const std::vector<GLES2TestVertex>& vertices) {
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // Colour starts at byte 12, behind three floats of 4 bytes, and ends at 16, the stride of the
    // stream.
    data.channels[kShaderChannelColor] = {0, 12, 2, 1};
    data.streams[0].channelMask = kPositionColor;
    data.streams[0].stride = sizeof(GLES2TestVertex);
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(GLES2TestVertex));
    data.vertexCount = static_cast<uint32_t>(vertices.size());
    return data;
}

// Leaves no array buffer bound, whatever was bound before the call.
GLint BufferParameter(GLuint buffer, GLenum parameter) {
    GLint value = 0;
    GL().bindBuffer(GL_ARRAY_BUFFER, buffer);
    GL().getBufferParameteriv(GL_ARRAY_BUFFER, parameter, &value);
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    return value;
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class GLES2VBOTest : public testing::Test {
protected:
    void SetUp() override {
        m_Program = StartColorPassThroughDrawing();
        // A fatal failure in SetUp keeps the test body from running, so no case draws without a
        // program.
        ASSERT_NE(m_Program, 0u);
        // StartColorPassThroughDrawing has just reset the caps record; set before that call, the
        // flag would be lost.
        GetGLESCaps().hasMapBufferRange = true;
        // Inputs are numbered from one: position as 1 and colour as 2 reach attribute locations 0
        // and 1, where LinkGLES2TestProgram bound their names.
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_Bindings.Bind(kShaderChannelColor, 2);
        // Left half red, right half green: two quads.
        AppendRectangle(m_Vertices, -1, -1, 0, 1, kRed);
        AppendRectangle(m_Vertices, 0, -1, 1, 1, kGreen);
    }
    void TearDown() override {
        // GL only marks a program for deletion while it is in use, so it is taken out of use
        // first.
        GL().useProgram(0);
        GL().deleteProgram(m_Program);
    }

    void ExpectBothHalvesDrawn() {
        // The target is 8 pixels wide: column 1 lies in the left half, 0 to 3, and column 6 in the
        // right, 4 to 7. Both keep clear of the shared edge.
        EXPECT_EQ(ReadFramebufferPixel(1, 4), kRed);
        EXPECT_EQ(ReadFramebufferPixel(6, 4), kGreen);
    }
    const GfxDeviceStats::DrawStats& Stats() const { return m_Device.GetFrameStats().GetDraw(); }

    RecordingGfxDevice m_Device;
    GLuint m_Program = 0;
    VertexChannelBindings m_Bindings;
    std::vector<GLES2TestVertex> m_Vertices;
    const uint16_t m_Quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Each quad is cut along the diagonal from its first corner: 0, 1, 2, 3 becomes 0, 1, 2 and 0,
    // 2, 3. The second quad is the same plus 4.
    const uint16_t m_Triangles[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
};

TEST_F(GLES2VBOTest, StaticMeshDrawsFromOneStaticBufferAndDropsItsCopy) {
    // No stream mode or index flag is set, so this case also pins the defaults: vertices and
    // indices count as static.
    GLES2VBO vbo(m_Device);
    vbo.UpdateVertexData(PositionColorData(m_Vertices));
    vbo.UpdateIndexData(m_Triangles, 12);
    EXPECT_FALSE(vbo.IsUsingSourceVertices());
    EXPECT_FALSE(vbo.IsUsingSourceIndices());
    EXPECT_EQ(vbo.GetVertexCopy(), nullptr);
    EXPECT_EQ(vbo.GetVertexBuffer(1), 0u);
    EXPECT_EQ(BufferParameter(vbo.GetVertexBuffer(0), GL_BUFFER_USAGE), GL_STATIC_DRAW);
    // Eight vertices of 16 bytes.
    EXPECT_EQ(BufferParameter(vbo.GetVertexBuffer(0), GL_BUFFER_SIZE), 128);

    vbo.DrawVBO(m_Bindings, 0, 12, GLES2VBO::kTriangles, 0, 8);
    ExpectBothHalvesDrawn();
    EXPECT_EQ(Stats().calls, 1u);
    // Twelve indices make 12 / 3 = 4 triangles. The vertex figure is the 8 passed to the draw, not
    // the 12 indices.
    EXPECT_EQ(Stats().triangles, 4u);
    EXPECT_EQ(Stats().vertices, 8u);
}

// The packed copy is a multiple of 16 bytes, so 65 vertices of 16 bytes are the smallest set past
// the client-memory limit.
TEST_F(GLES2VBOTest, SmallDynamicDataDrawsFromClientMemoryLargerFromThreeStreamBuffers) {
    struct Case {
        uint32_t vertexCount;
        bool buffers;
    };
    // 64 vertices take 1024 bytes and stay in client memory; 65 take 1040 and go to buffers.
    for (const Case c : {Case{64, false}, Case{65, true}}) {
        std::vector<GLES2TestVertex> vertices = m_Vertices;
        // The padding repeats the last vertex and is never drawn, as the indices reach only 0 to
        // 7.
        vertices.resize(c.vertexCount, m_Vertices.back());
        GLES2VBO vbo(m_Device);
        vbo.SetVertexStreamMode(0, VBO::kStreamDynamic);
        vbo.UpdateVertexData(PositionColorData(vertices));
        EXPECT_EQ(vbo.IsUsingSourceVertices(), !c.buffers) << c.vertexCount;
        // Either all three slots hold a buffer after the first upload or none does.
        for (int32_t index = 0; index < 3; ++index) {
            EXPECT_EQ(vbo.GetVertexBuffer(index) != 0, c.buffers) << c.vertexCount;
            if (c.buffers) {
                EXPECT_EQ(BufferParameter(vbo.GetVertexBuffer(index), GL_BUFFER_USAGE), GL_STREAM_DRAW);
            }
        }
        EXPECT_NE(vbo.GetVertexCopy(), nullptr) << "dynamic data keeps its copy";
        // Without this the second round could pass on pixels left by the first.
        ClearGLES2TestTarget();
        vbo.DrawCustomIndexed(m_Bindings, m_Triangles, 12, GLES2VBO::kTriangles, 0, 8, 8);
        ExpectBothHalvesDrawn();
    }
}

TEST_F(GLES2VBOTest, IndexBufferUnlessIndicesAreSmallAndDynamic) {
    struct Case {
        bool dynamic;
        uint32_t count;
        bool buffer;
    };
    // Only the number of indices matters here, as nothing is drawn with them.
    std::vector<uint16_t> indices(513, 0);
    // Dynamic indices stay in client memory up to and including 512; 513 get a buffer. Static ones
    // get a buffer even when there are just three.
    for (const Case c : {Case{true, 512, false}, Case{true, 513, true}, Case{false, 3, true}}) {
        GLES2VBO vbo(m_Device);
        vbo.SetIndicesDynamic(c.dynamic);
        vbo.UpdateIndexData(indices.data(), c.count);
        EXPECT_EQ(!vbo.IsUsingSourceIndices(), c.buffer) << c.count;
        // The usage follows the dynamic flag alone, so it is also reported in the first case,
        // which has no buffer.
        EXPECT_EQ(vbo.GetIndexUsage(), static_cast<uint32_t>(c.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW));
    }
}

TEST_F(GLES2VBOTest, TurningDynamicStaticDeletesTheTwoExtraBuffers) {
    std::vector<GLES2TestVertex> vertices = m_Vertices;
    // 100 vertices take 1600 bytes, above the client-memory limit, so the dynamic upload really
    // makes the extra buffers.
    vertices.resize(100, m_Vertices.back());
    GLES2VBO vbo(m_Device);
    vbo.SetVertexStreamMode(0, VBO::kStreamDynamic);
    vbo.UpdateVertexData(PositionColorData(vertices));
    // The names are noted before the switch: afterwards the object answers 0, and GL could no
    // longer be asked about them.
    const GLuint extra[2] = {vbo.GetVertexBuffer(1), vbo.GetVertexBuffer(2)};
    ASSERT_NE(extra[0], 0u);
    vbo.SetVertexStreamMode(0, VBO::kStreamStatic);
    // The result of the mode change is checked after a fresh upload, which is what brings the
    // object to a single buffer.
    vbo.UpdateVertexData(PositionColorData(vertices));
    EXPECT_EQ(vbo.GetVertexBuffer(1), 0u);
    EXPECT_EQ(vbo.GetVertexBuffer(2), 0u);
    EXPECT_FALSE(GL().isBuffer(extra[0]));
    EXPECT_FALSE(GL().isBuffer(extra[1]));
    EXPECT_EQ(vbo.GetVertexUsage(), static_cast<uint32_t>(GL_STATIC_DRAW));
}

TEST_F(GLES2VBOTest, QuadIndicesDrawAsTwoTrianglesEachOnBothDrawPaths) {
    GLES2VBO vbo(m_Device);
    vbo.UpdateVertexData(PositionColorData(m_Vertices));
    vbo.UpdateIndexData(m_Quads, 8);
    vbo.DrawVBO(m_Bindings, 0, 8, GLES2VBO::kQuads, 0, 8);
    ExpectBothHalvesDrawn();
    // Eight indices are two quads, each drawn as two triangles. The second draw below adds four
    // more, hence 8 there.
    EXPECT_EQ(Stats().triangles, 4u);

    ClearGLES2TestTarget();
    vbo.DrawCustomIndexed(m_Bindings, m_Quads, 8, GLES2VBO::kQuads, 0, 8, 8);
    ExpectBothHalvesDrawn();
    EXPECT_EQ(Stats().triangles, 8u);
    EXPECT_EQ(Stats().calls, 2u);
}

TEST_F(GLES2VBOTest, LostBufferWithoutCopyIsSkippedAndReportedOnce) {
    GLES2VBO vbo(m_Device);
    vbo.UpdateVertexData(PositionColorData(m_Vertices));
    vbo.UpdateIndexData(m_Triangles, 12);
    vbo.MarkBuffersLost();
    EXPECT_TRUE(vbo.IsVertexBufferLost());
    EXPECT_TRUE(vbo.IsIndexBufferLost());
    // Brings back the indices but not the vertices, so the draws below have a valid index buffer
    // and must still be skipped.
    vbo.Recreate();
    EXPECT_TRUE(vbo.IsVertexBufferLost()) << "a static mesh has no copy to rebuild from";
    EXPECT_FALSE(vbo.IsIndexBufferLost());

    ConsoleCapture console;
    vbo.DrawVBO(m_Bindings, 0, 12, GLES2VBO::kTriangles, 0, 8);
    vbo.DrawVBO(m_Bindings, 0, 12, GLES2VBO::kTriangles, 0, 8);
    // Two skipped draws leave one message, so a mesh drawn every frame does not flood the log.
    EXPECT_EQ(CountOf(console.GetText(), "CPU copy is gone"), 1u);
    // Still the black that SetUp cleared to, which together with the call count of 0 shows that
    // nothing reached GL.
    EXPECT_EQ(ReadFramebufferPixel(1, 4), kBlack);
    EXPECT_EQ(Stats().calls, 0u);

    // A new upload ends the lost state, and the same object draws again without being remade.
    vbo.UpdateVertexData(PositionColorData(m_Vertices));
    EXPECT_FALSE(vbo.IsVertexBufferLost());
    vbo.DrawVBO(m_Bindings, 0, 12, GLES2VBO::kTriangles, 0, 8);
    ExpectBothHalvesDrawn();
}

TEST_F(GLES2VBOTest, ClientMemoryBufferIsLostAfterContextLossToo) {
    GLES2VBO vbo(m_Device);
    vbo.SetVertexStreamMode(0, VBO::kStreamDynamic);
    vbo.UpdateVertexData(PositionColorData(m_Vertices));
    ASSERT_FALSE(vbo.IsVertexBufferLost());
    // Eight vertices take 128 bytes and stay in client memory, so no GL buffer is there to be
    // lost. The loss is reported all the same, and callers need not know where the data was kept.
    vbo.MarkBuffersLost();
    EXPECT_TRUE(vbo.IsVertexBufferLost());
}

TEST_F(GLES2VBOTest, MappedDynamicStreamWritesTheNextOfThreeBuffers) {
    std::vector<GLES2TestVertex> vertices = m_Vertices;
    vertices.resize(100, m_Vertices.back());
    GLES2VBO vbo(m_Device);
    vbo.SetVertexStreamMode(0, VBO::kStreamDynamic);
    vbo.UpdateVertexData(PositionColorData(vertices));
    // The buffers are taken in turn, wrapping from 2 to 0, so one is written again only at the
    // third map after its last use.
    for (int32_t expected : {1, 2, 0}) {
        VertexStreamMapping mapping;
        ASSERT_TRUE(vbo.MapVertexStream(mapping, 0));
        EXPECT_EQ(vbo.GetCurrentVertexBuffer(), expected);
        EXPECT_TRUE(vbo.IsVertexStreamMapped(0));
        // Checked fatally before the copy below, which would otherwise write past a smaller
        // mapping.
        ASSERT_EQ(mapping.vertexCount, 100u);
        ASSERT_EQ(mapping.stride, sizeof(GLES2TestVertex));
        // Everything green this time.
        for (GLES2TestVertex& vertex : vertices)
            std::memcpy(vertex.color, kGreen.data(), 4);
        // The whole stream is written in each round, since each round gets a different buffer.
        std::memcpy(mapping.data, vertices.data(), vertices.size() * sizeof(GLES2TestVertex));
        vbo.UnmapVertexStream(0);
        EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
    }
    vbo.DrawCustomIndexed(m_Bindings, m_Triangles, 12, GLES2VBO::kTriangles, 0, 8, 8);
    // The first upload made this pixel's quad red; green shows that the draw reads the buffer
    // mapped last.
    EXPECT_EQ(ReadFramebufferPixel(1, 4), kGreen);
}

TEST_F(GLES2VBOTest, ProgramInputWithoutMeshChannelHasItsArrayDisabled) {
    VertexChannelBindings bindings = m_Bindings;
    // The mesh data has no normal channel, so input 3 is asked for with nothing to feed it.
    bindings.Bind(kShaderChannelNormal, 3);
    GLES2VBO vbo(m_Device);
    vbo.UpdateVertexData(PositionColorData(m_Vertices));
    vbo.DrawCustomIndexed(bindings, m_Triangles, 12, GLES2VBO::kTriangles, 0, 8, 8);
    // Bits stand for the one-based inputs: 1 and 2 are on, and bit 3, the normal, stays clear.
    EXPECT_EQ(GetEnabledVertexAttributes(), 1u << 1 | 1u << 2);
    // Starts at 1 so that a query that writes nothing fails the check.
    GLint normalEnabled = 1;
    // GL counts locations from zero, which puts input 3 at location 2.
    GL().getVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &normalEnabled);
    EXPECT_EQ(normalEnabled, 0);
    ExpectBothHalvesDrawn();
}

// Unit 0 generates coordinates, unit 1 generates and projects them.
class TexGenDevice : public RecordingGfxDevice {
public:
    bool AnyTexGenEnabled() const override { return true; }
    bool IsTexGenEnabled(int32_t unit) const override { return unit <= 1; }
    bool AnyTextureProjected() const override { return true; }
    // Unit 1 answers yes to generation as well, which makes it the unit where the two rules
    // compete.
    bool IsTextureProjected(int32_t unit) const override { return unit == 1; }
};

TEST_F(GLES2VBOTest, TexGenUnitsReadPositionsAndProjectedOnesNormals) {
    TexGenDevice device;
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelNormal, 3);
    // Nothing is drawn from these arrays; only their addresses are compared, so zeros will do.
    const float positions[12] = {};
    const float normals[12] = {};
    GLESVertexArrays arrays;
    arrays.pointers[kShaderChannelVertex] = positions;
    arrays.pointers[kShaderChannelNormal] = normals;
    for (int32_t channel : {kShaderChannelVertex, kShaderChannelNormal}) {
        // Three floats of 4 bytes, tightly packed.
        arrays.strides[channel] = 12;
        arrays.components[channel] = 3;
        arrays.types[channel] = GL_FLOAT;
    }
    // With an array buffer bound, GL would take the client addresses as offsets into it.
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    SetupVertexAttributes(device, bindings, arrays, 0);
    // Inputs 1 and 3 are position and normal, 5 and 6 the coordinates of units 0 and 1. Input 4
    // has no location, so the location is one less than the number up to 3 and two less from 5 on:
    // the normal is at 2, the units at 3 and 4.
    EXPECT_EQ(GetEnabledVertexAttributes(), 1u << 1 | 1u << 3 | 1u << 5 | 1u << 6);
    // Asks GL for the address it recorded rather than trusting the caller's own bookkeeping.
    const auto pointerOf = [](GLuint location) {
        void* pointer = nullptr;
        GL().getVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        return static_cast<const void*>(pointer);
    };
    EXPECT_EQ(pointerOf(3), static_cast<const void*>(positions));
    EXPECT_EQ(pointerOf(4), static_cast<const void*>(normals)) << "projection wins over generation";
    EXPECT_EQ(pointerOf(2), static_cast<const void*>(normals));
}

TEST_F(GLES2VBOTest, RecreateRebuildsKeptDataAfterContextLoss) {
    std::vector<GLES2TestVertex> vertices = m_Vertices;
    vertices.resize(100, m_Vertices.back());
    GLES2VBO vbo(m_Device);
    vbo.SetVertexStreamMode(0, VBO::kStreamDynamic);
    vbo.UpdateVertexData(PositionColorData(vertices));
    vbo.UpdateIndexData(m_Triangles, 12);
    // No MarkBuffersLost comes first: Recreate alone has to leave both flags clear and buffers
    // that can be drawn. It can rebuild the vertices because dynamic data keeps its copy.
    vbo.Recreate();
    EXPECT_FALSE(vbo.IsVertexBufferLost());
    EXPECT_FALSE(vbo.IsIndexBufferLost());
    vbo.DrawVBO(m_Bindings, 0, 12, GLES2VBO::kTriangles, 0, 8);
    ExpectBothHalvesDrawn();
}

class DynamicGLES2VBOTest : public GLES2VBOTest {
protected:
    // Writes the test rectangles into a chunk of the kind and draws it.
    void DrawChunk(DynamicVBO::Kind kind, const uint16_t* indices, uint32_t indexCount) {
        void* vertices = nullptr;
        void* chunkIndices = nullptr;
        // The pointers are for writing between GetChunk and ReleaseChunk. The release states how
        // much was filled in, and that is what DrawChunk uses.
        ASSERT_TRUE(m_Dynamic.GetChunk(kPositionColor, 8, indexCount, kind, &vertices, &chunkIndices));
        std::memcpy(vertices, m_Vertices.data(), m_Vertices.size() * sizeof(GLES2TestVertex));
        // A quad chunk is called with null indices, and memcpy must not be given a null pointer
        // even for zero bytes. Each index takes 2 bytes.
        if (indexCount != 0)
            std::memcpy(chunkIndices, indices, indexCount * 2);
        m_Dynamic.ReleaseChunk(8, indexCount);
        m_Dynamic.DrawChunk(m_Bindings);
    }

    // Base members are built first and destroyed last, so m_Device is there for the whole life of
    // this object.
    DynamicGLES2VBO m_Dynamic{m_Device};
};

TEST_F(DynamicGLES2VBOTest, IndexedAndQuadChunksDrawFromClientMemory) {
    DrawChunk(DynamicVBO::kTriangles, m_Triangles, 12);
    ExpectBothHalvesDrawn();
    EXPECT_EQ(Stats().triangles, 4u);

    ClearGLES2TestTarget();
    DrawChunk(static_cast<DynamicVBO::Kind>(DynamicGLES2VBO::kModeQuadArrays), nullptr, 0);
    ExpectBothHalvesDrawn();
    // Two quads add 4 triangles to the 4 counted above. The chunk brought no indices; they come
    // from the shared quad index buffer checked next.
    EXPECT_EQ(Stats().triangles, 8u);
    EXPECT_NE(m_Dynamic.GetChunkQuadIndexBuffer(), 0u);
}

TEST_F(DynamicGLES2VBOTest, QuadChunkLargerThanTheSharedIndexBufferIsRefused) {
    const auto quads = static_cast<DynamicVBO::Kind>(DynamicGLES2VBO::kModeQuadArrays);
    void* vertices = nullptr;
    void* indices = nullptr;
    // The limit is 65520 vertices, or 16380 quads, whose highest index, 65519, still fits in 16
    // bits. One vertex more is refused with the pointer left null, and the object can still serve
    // the next request.
    EXPECT_FALSE(m_Dynamic.GetChunk(1, 65521, 0, quads, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_TRUE(m_Dynamic.GetChunk(1, 65520, 0, quads, &vertices, &indices));
    EXPECT_NE(vertices, nullptr);
    // Closes the accepted chunk with nothing in it, so it is not left open when the test ends.
    m_Dynamic.ReleaseChunk(0, 0);
}

TEST_F(DynamicGLES2VBOTest, EmptyChunksDrawNothing) {
    struct Case {
        DynamicVBO::Kind kind;
        uint32_t vertices, indices;
    };
    // One zero count is enough to stop the draw: first no vertices but 6 indices, then 8 vertices
    // but no indices.
    for (const Case c : {Case{DynamicVBO::kTriangles, 0, 6}, Case{DynamicVBO::kTriangles, 8, 0}}) {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(m_Dynamic.GetChunk(kPositionColor, 8, 6, c.kind, &vertices, &indices));
        std::memcpy(vertices, m_Vertices.data(), m_Vertices.size() * sizeof(GLES2TestVertex));
        // Both cases asked for room for 8 vertices and 6 indices; that a chunk is empty becomes
        // known only here. The indices are never written, which is harmless as no draw reads them.
        m_Dynamic.ReleaseChunk(c.vertices, c.indices);
        m_Dynamic.DrawChunk(m_Bindings);
    }
    EXPECT_EQ(Stats().calls, 0u);
    EXPECT_EQ(ReadFramebufferPixel(1, 4), kBlack);
}

TEST_F(DynamicGLES2VBOTest, RecreateRebuildsTheQuadIndexBufferOnNextQuadDraw) {
    const auto quads = static_cast<DynamicVBO::Kind>(DynamicGLES2VBO::kModeQuadArrays);
    DrawChunk(quads, nullptr, 0);
    // Recreate only forgets the buffer, so its name reads 0 until the next quad draw makes a new
    // one.
    m_Dynamic.Recreate();
    EXPECT_EQ(m_Dynamic.GetChunkQuadIndexBuffer(), 0u);
    ClearGLES2TestTarget();
    DrawChunk(quads, nullptr, 0);
    EXPECT_NE(m_Dynamic.GetChunkQuadIndexBuffer(), 0u);
    ExpectBothHalvesDrawn();
}

} // namespace
} // namespace Orvex
