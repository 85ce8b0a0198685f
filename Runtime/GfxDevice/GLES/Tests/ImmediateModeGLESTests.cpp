/*
 * Draws through the device's immediate mode and checks the result in three ways: pixels read back
 * from a small target, the frame's draw statistics and counts of GL calls. A case sets a program,
 * calls ImmediateBegin, sets the current colour or texture coordinates, adds vertices and calls
 * ImmediateEnd, which draws what is still pending. Long runs are also drawn in between, so several
 * cases fix where a batch may be cut. Statistics are reset after the set-up, so that they cover
 * only the draws under test.
 */
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Small enough to read back whole, and even, so the pixel at column 4, row 4 lies next to the
// centre.
constexpr int kImmediateTargetSize = 8;

// Draws the vertex colour at the position as given.
constexpr const char* kVertexColor = "!!GLES\n"
                                     "varying lowp vec4 v_color;\n"
                                     "#ifdef VERTEX\n"
                                     "attribute vec4 _glesVertex;\n"
                                     "attribute vec4 _glesColor;\n"
                                     "void main() { gl_Position = _glesVertex; v_color = _glesColor; }\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "void main() { gl_FragColor = v_color; }\n"
                                     "#endif\n";

// Draws texture coordinates of unit 2 as the colour.
constexpr const char* kTexCoordColor = "!!GLES\n"
                                       "varying lowp vec4 v_color;\n"
                                       "#ifdef VERTEX\n"
                                       "attribute vec4 _glesVertex;\n"
                                       "attribute vec4 _glesMultiTexCoord2;\n"
                                       "void main() { gl_Position = _glesVertex;\n"
                                       "  v_color = vec4(_glesMultiTexCoord2.xyz, 1.0); }\n"
                                       "#endif\n"
                                       "#ifdef FRAGMENT\n"
                                       "void main() { gl_FragColor = v_color; }\n"
                                       "#endif\n";

class ImmediateModeGLESTest : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kImmediateTargetSize);
    }
    // The program is released first, while the device and screen that it was made on are still up.
    void TearDown() override {
        m_Program.reset();
        TearDownScreen();
    }

    // The output is a member because UseProgram is handed a pointer to its parameters, which must
    // stay valid for the draws that follow.
    void UseProgramText(const char* text) {
        m_Output = std::make_unique<GpuProgramOutput>();
        m_Program = m_Device->CreateGpuProgram(text, *m_Output);
        // The cast gives null both when nothing was created and when another kind of program came
        // back, so one check covers both.
        auto* program = dynamic_cast<GlslGpuProgramGLES*>(m_Program.get());
        ASSERT_TRUE(program != nullptr && program->GetGLProgram(0) != 0);
        m_Output->GetParameters()->PrepareIfChanged();
        UseProgram(program, m_Output->GetParameters(), nullptr);
    }
    void ClearTarget() { m_Device20->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0); }
    GLESTestPixel ReadCentre() {
        std::vector<uint8_t> pixels(kImmediateTargetSize * kImmediateTargetSize * 4);
        EXPECT_TRUE(
            m_Device->CaptureScreenshot(0, 0, kImmediateTargetSize, kImmediateTargetSize, pixels.data()));
        // Four rows of 8 pixels plus 4 more is pixel 36, at 4 bytes each: byte 144 of 256.
        const size_t at = (4 * kImmediateTargetSize + 4) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
    // A full-target quad as four vertices in quad order.
    void AddQuadCorners() {
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateVertex(1, 1, 0);
        m_Device->ImmediateVertex(-1, 1, 0);
    }
    const GfxDeviceStats::DrawStats& Stats() const { return m_Device->GetFrameStats().GetDraw(); }

    std::unique_ptr<GpuProgramOutput> m_Output;
    std::unique_ptr<GpuProgram> m_Program;
};

TEST_F(ImmediateModeGLESTest, ColorChannelsClampAndTruncate) {
    struct Case {
        float r, g, b, a;
        uint32_t packed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are clamped to 0..1, multiplied by 255 and cut off, with red in the lowest byte. So
    // 0.5 gives 127.5 and then 0x7F, and 0.999 gives 254.7 and then 0xFE, where rounding would
    // have made 0xFF. NaN has to end up as 0, whatever its sign.
    const Case cases[] = {
        {1.5f, -0.2f, 0.5f, 1.0f, 0xFF7F00FFu},
        {0.0f, 1.0f, 0.999f, 0.1f, 0x19FEFF00u},
        {nan, 2.0f, -nan, 0.0f, 0x0000FF00u},
    };
    for (const Case& c : cases) {
        m_Device->ImmediateColor(c.r, c.g, c.b, c.a);
        EXPECT_EQ(m_Device20->GetImmediateMode().GetCurrent().color, c.packed)
            << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

TEST_F(ImmediateModeGLESTest, ColoredQuadsDrawFromTheSharedIndexBuffer) {
    UseProgramText(kVertexColor);
    ClearTarget();
    m_Device->ResetFrameStats();
    // Quads have to go through drawElements, since GLES2 has no quad primitive and each one is
    // drawn as two indexed triangles.
    GLESCallCounter<&GLESEntryPoints::drawElements> draws;
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    AddQuadCorners();
    // A second quad off the target.
    for (int corner = 0; corner < 4; ++corner)
        m_Device->ImmediateVertex(5, 5 + static_cast<float>(corner & 1), 0);
    m_Device->ImmediateEnd();
    // Both quads share one call: 8 vertices, and 2 triangles per quad make 4.
    EXPECT_EQ(draws.Count(), 1);
    EXPECT_EQ(Stats().calls, 1u);
    EXPECT_EQ(Stats().triangles, 4u);
    EXPECT_EQ(Stats().trianglesSecond, 4u);
    EXPECT_EQ(Stats().vertices, 8u);
    const GLESTestPixel centre = ReadCentre();
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    // The 127 may move by one on its way through the low-precision varying and the framebuffer.
    EXPECT_NEAR(centre[2], 127, 1);
}

TEST_F(ImmediateModeGLESTest, BatchesFlushOnAPrimitiveBoundaryPast2044Vertices) {
    UseProgramText(kVertexColor);
    struct Case {
        GfxPrimitiveType mode;
        int flushingVertex;
        uint32_t firstBatchPrimitives;
    };
    // A batch is drawn when a vertex arrives, at least 2044 are waiting and they form whole
    // primitives. Both 4 and 2 divide 2044, so vertex 2045 triggers it, after 511 quads (1022
    // triangles) or 1022 lines. For triangles the first fitting count is 2046, which makes 682 of
    // them and puts the draw at vertex 2047.
    const Case cases[] = {
        {kPrimitiveTriangles, 2047, 682}, {kPrimitiveQuads, 2045, 1022}, {kPrimitiveLines, 2045, 1022}};
    for (const Case& c : cases) {
        m_Device->ResetFrameStats();
        m_Device->ImmediateBegin(c.mode);
        for (int vertex = 1; vertex < c.flushingVertex; ++vertex)
            m_Device->ImmediateVertex(0, 0, 0);
        EXPECT_EQ(Stats().calls, 0u) << c.mode;
        m_Device->ImmediateVertex(0, 0, 0);
        EXPECT_EQ(Stats().calls, 1u) << c.mode;
        EXPECT_EQ(Stats().triangles, c.firstBatchPrimitives) << c.mode;
        // The vertex that triggered the draw is not part of it but opens the next batch.
        EXPECT_EQ(m_Device20->GetImmediateMode().GetVertexCount(), 1u) << c.mode;
        m_Device->ImmediateEnd();
        // The single vertex left over still goes out as a call of its own.
        EXPECT_EQ(Stats().calls, 2u) << c.mode;
    }
}

TEST_F(ImmediateModeGLESTest, StripCutIntoBatchesKeepsItsJoiningTriangles) {
    UseProgramText(kVertexColor);
    ClearTarget();
    m_Device->ResetFrameStats();
    m_Device->ImmediateBegin(kPrimitiveTriangleStrip);
    m_Device->ImmediateColor(0.0f, 1.0f, 0.0f, 1.0f);
    // Degenerate up to the cut at 2,044; the last four vertices make a full-target quad whose two
    // triangles both join the batches.
    for (int vertex = 0; vertex < 2042; ++vertex)
        m_Device->ImmediateVertex(-1, -1, 0);
    // This is vertex 2043 and the next one is 2044, the last before the cut. The two visible
    // triangles use vertices 2043 to 2045 and 2044 to 2046, so each needs vertices from both
    // sides.
    m_Device->ImmediateVertex(-1, -1, 0);
    m_Device->ImmediateVertex(1, -1, 0);
    m_Device->ImmediateVertex(-1, 1, 0);
    m_Device->ImmediateVertex(1, 1, 0);
    m_Device->ImmediateEnd();
    EXPECT_EQ(Stats().calls, 2u);
    // The first batch has 2044 vertices and 2042 triangles. The second repeats the last two
    // vertices before the two new ones, and those four give the missing 2 triangles. Without the
    // repeat nothing visible would be drawn.
    EXPECT_EQ(Stats().triangles, 2046u - 2u) << "as many triangles as the uncut strip";
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 255, 0, 255}));
}

TEST_F(ImmediateModeGLESTest, TexCoordsReachTheirUnitsAttribute) {
    UseProgramText(kTexCoordColor);
    ClearTarget();
    ConsoleCapture console;
    m_Device->ImmediateBegin(kPrimitiveQuads);
    // The other units stay white, so an attribute fed from the wrong unit would show white instead
    // of green.
    m_Device->ImmediateTexCoordAll(1.0f, 1.0f, 1.0f);
    m_Device->ImmediateTexCoord(2, 0.0f, 1.0f, 0.0f);
    // A unit out of range is reported on the console and otherwise ignored; the quad is still
    // drawn with the values set before.
    m_Device->ImmediateTexCoord(8, 1.0f, 0.0f, 0.0f);
    AddQuadCorners();
    m_Device->ImmediateEnd();
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 255, 0, 255}));
    EXPECT_NE(console.GetText().find("Invalid unit for texcoord"), std::string::npos);
    EXPECT_EQ(m_Device20->GetImmediateMode().GetCurrent().texCoords[7][0], 1.0f);
}

TEST_F(ImmediateModeGLESTest, UnknownModesAndEmptyBatchesDrawNothing) {
    UseProgramText(kVertexColor);
    m_Device->ResetFrameStats();
    GLESCallCounter<&GLESEntryPoints::drawArrays> draws;
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateEnd();
    // Points are not a mode that this path draws, so four perfectly good vertices must vanish
    // without a call.
    m_Device->ImmediateBegin(kPrimitivePoints);
    AddQuadCorners();
    m_Device->ImmediateEnd();
    EXPECT_EQ(draws.Count(), 0);
    // The statistics cover indexed draws too, which the drawArrays counter can't see.
    EXPECT_EQ(Stats().calls, 0u);
}

TEST_F(ImmediateModeGLESTest, InvalidatingTheStateDeletesTheQuadIndexBuffer) {
    UseProgramText(kVertexColor);
    GLint bound = 0;
    m_Device->ImmediateBegin(kPrimitiveQuads);
    AddQuadCorners();
    // Placed right before ImmediateEnd, so it counts the buffer made by the first quad draw.
    GLESCallCounter<&GLESEntryPoints::genBuffers> made;
    m_Device->ImmediateEnd();
    m_Device->ImmediateBegin(kPrimitiveQuads);
    AddQuadCorners();
    m_Device->ImmediateEnd();
    EXPECT_EQ(made.Count(), 1) << "made once, on the first quad draw";
    GL().getIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    // The index buffer must not stay bound: GL would take the client index pointer of a later draw
    // as an offset into it.
    EXPECT_EQ(bound, 0);
    // After this the old buffer no longer counts, so the next quad draw has to generate a new one.
    m_Device->InvalidateState();
    m_Device->ImmediateBegin(kPrimitiveQuads);
    AddQuadCorners();
    m_Device->ImmediateEnd();
    EXPECT_EQ(made.Count(), 2);
}

TEST_F(ImmediateModeGLESTest, ScreenshotReadsThePendingTarget) {
    RenderSurfaceHandle texture = m_Device->CreateRenderColorSurface(
        m_Device->CreateTextureID(), kImmediateTargetSize, kImmediateTargetSize, 1, 0, 2, 0, 0);
    ClearTarget();
    // Bound lazily: the screenshot binds it, with its clear on entry.
    m_Device->SetRenderTargets(texture, nullptr);
    // The texture is cleared to blue while the back colour surface holds black, so the colour read
    // back tells which of the two the screenshot came from.
    m_Device20->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    m_Device->SetRenderTargets(m_BackColor, nullptr);
    // Black here means that the blue clear went to the texture and did not spill onto the back
    // surface.
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 0, 0, 255}));
    m_Device->SetRenderTargets(texture, nullptr);
    // No draw comes between setting the target and reading it, so the screenshot itself has to
    // make the switch.
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 0, 255, 255}));
    // Switches away first, so that the surface being destroyed is not the current target.
    m_Device->SetRenderTargets(m_BackColor, nullptr);
    m_Device->DestroyRenderSurface(texture);
}

} // namespace
} // namespace Orvex
