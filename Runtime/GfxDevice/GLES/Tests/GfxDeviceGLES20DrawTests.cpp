/*
 * Draws small quads through a GLES 2 device and checks the pixels, uniforms and state values that
 * come out. A typical test sets matrices, fog, lights, textures or renderer properties on the
 * device and makes a program current with UseProgram. It then either draws with DrawQuad and reads
 * one pixel back, or calls BeforeDrawCall to have the per-draw values computed without drawing.
 * State must be set before that call, because the values are computed and sent there. The light
 * pre-pass test works on plain capability records without a device, and the binary cache test
 * creates devices of its own.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The target is 8 by 8 pixels and each quad covers all of it, so the centre pixel stands for the
// whole image and no edge rule can affect a result.
constexpr int kTargetSize = 8;

// A full-target rectangle in the colour of its uniform, placed by the device's matrix.
constexpr const char* kTintedQuad = "!!GLES\n"
                                    "uniform lowp vec4 _Tint;\n"
                                    "#ifdef VERTEX\n"
                                    "uniform highp mat4 glstate_matrix_mvp;\n"
                                    "attribute vec4 _glesVertex;\n"
                                    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "void main() { gl_FragColor = _Tint; }\n"
                                    "#endif\n";

// Reads the per-draw matrices the device computes.
constexpr const char* kMatrixReader =
    "!!GLES\n"
    "varying lowp vec4 v;\n"
    "#ifdef VERTEX\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "uniform highp mat4 _World2Object;\n"
    "uniform highp mat3 _glesNormalMatrix;\n"
    "uniform highp mat4 glstate_matrix_texture0;\n"
    "uniform highp mat4 glstate_matrix_texture1;\n"
    "uniform highp mat4 glstate_matrix_texture2;\n"
    "attribute vec4 _glesVertex;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v = _World2Object * _glesVertex + vec4(_glesNormalMatrix * _glesVertex.xyz, 0.0)\n"
    "    + glstate_matrix_texture0 * _glesVertex + glstate_matrix_texture1 * _glesVertex\n"
    "    + glstate_matrix_texture2 * _glesVertex;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() { gl_FragColor = v; }\n"
    "#endif\n";

// Tightly packed positions: three floats make 12 bytes, which DrawQuad passes on as the stream's
// stride. A field added here changes the stride by itself, but the channel's offset and component
// count in DrawQuad are written by hand.
struct Vertex {
    float x, y, z;
};

Matrix4x4f Identity() {
    Matrix4x4f matrix;
    return matrix.SetIdentity();
}

Matrix4x4f Translation(float x, float y, float z) {
    Matrix4x4f matrix;
    return matrix.SetTranslate({x, y, z});
}

// Starts each test with identity view and projection matrices, so that quad corners at -1 and 1
// land exactly on the edges of the target. Programs come from MakeProgram, and the helpers take
// m_Outputs.back() as the output of the program made last.
class GfxDeviceGLES20DrawTest : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kTargetSize);
        // Setting the view also resets the world matrix, so these two calls leave the whole vertex
        // transform at identity.
        m_Device->SetViewMatrix(Identity());
        m_Device->SetProjectionMatrix(Identity());
    }
    void TearDown() override {
        TearDownScreen();
    }

    const GpuProgramOutput& OutputOf(size_t index) const { return *m_Outputs[index]; }

    // The tinted-quad program in force with the colour as its value.
    void UseTintedQuad(const float color[4]) {
        // MakeProgram comes first, since m_Outputs.back() below must be the output that belongs to
        // this program. Another program made in between would pair the wrong parameter table with
        // it.
        GlslGpuProgramGLES* program = MakeProgram(kTintedQuad);
        // A fatal assertion in a helper returns from the helper only. The calling test runs on,
        // and its pixel checks then fail as well.
        ASSERT_NE(program, nullptr);
        // UseProgram takes parameter values as raw bytes. The four floats of the colour fill the
        // 16 bytes exactly.
        uint8_t values[16];
        std::memcpy(values, color, sizeof(values));
        UseProgram(program, m_Outputs.back()->GetParameters(), values);
    }

    // A full-target quad drawn through a buffer of the device.
    // A quad of positions only; bindColor asks for the colours it lacks, as a pass's bindings may.
    void DrawQuad(bool bindColor = false) {
        const Vertex vertices[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        VertexBufferData data;
        // The quad has one stream with positions at offset 0 and three components per vertex. No
        // other channel is described, which is what the bindColor case relies on.
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = sizeof(Vertex);
        data.buffer = reinterpret_cast<const uint8_t*>(vertices);
        data.bufferSize = sizeof(vertices);
        data.vertexCount = 4;
        // The buffer lives for this one draw. It is created, filled, drawn and deleted here, so no
        // test inherits vertex state from an earlier quad through a shared buffer.
        VBO* vbo = m_Device->CreateVBO();
        auto* buffer = static_cast<GLES2VBO*>(vbo);
        buffer->UpdateVertexData(data);
        // Two triangles share the diagonal from corner 0 to corner 2. The draw below therefore
        // passes 6 indices but a range of 4 vertices.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        buffer->UpdateIndexData(indices, 6);
        VertexChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, 1);
        if (bindColor)
            bindings.Bind(kShaderChannelColor, 2);
        buffer->DrawVBO(bindings, 0, 6, GLES2VBO::kTriangles, 0, 4);
        m_Device->DeleteVBO(vbo);
    }

    // Reads the whole current render target back and returns the pixel in column 4 of row 4. Since
    // it follows the current target, a test that switches targets reads whichever one it set last.
    GLESTestPixel ReadCentre() {
        std::vector<uint8_t> pixels(kTargetSize * kTargetSize * 4, 0);
        GfxImageTarget image{pixels.data(), kTargetSize, kTargetSize, kTargetSize * 4};
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kTargetSize, kTargetSize, 0, 0));
        // Four bytes per pixel and 8 pixels per row: (4 x 8 + 4) x 4 gives byte 144, the red
        // channel of the pixel, with green, blue and alpha in the three bytes after it.
        const size_t at = (4 * kTargetSize + 4) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // Asks GL for the value stored in the linked program, so it shows what the device really sent
    // rather than what it computed. Index 0 selects the program's variant without fog. The device
    // must have run BeforeDrawCall first, or the uniform still holds an older value.
    Matrix4x4f ReadMatrix(const GlslGpuProgramGLES& program, const char* name) {
        Matrix4x4f matrix;
        // GL writes nothing for a location of -1, so a failed lookup returns zeros, which match
        // none of the matrices the tests expect.
        matrix.SetZero();
        const GLint location = GL().getUniformLocation(program.GetGLProgram(0), name);
        // A uniform the linker finds unused has no location. That is why the matrix-reading shader
        // adds every one of its matrices into its varying: dropping a term there would make this
        // check fail.
        EXPECT_GE(location, 0) << name;
        GL().getUniformfv(program.GetGLProgram(0), location, matrix.m_Data);
        return matrix;
    }

};

// Compares element by element with a tolerance of 0.00001, because products and inverses of float
// matrices need not be bit-exact. The name and the element index in the message tell which matrix
// and which cell differ.
void ExpectMatrixNear(const Matrix4x4f& actual, const Matrix4x4f& expected, const char* what) {
    for (int element = 0; element < 16; ++element)
        EXPECT_NEAR(actual.m_Data[element], expected.m_Data[element], 1e-5f)
            << what << " element " << element;
}

// Checks the same path against two targets in turn: orange into the back buffer, teal into a
// render texture, then back again to see that the second draw did not touch the first image.
TEST_F(GfxDeviceGLES20DrawTest, GlesTextDrawsAColouredQuadIntoTheBackBufferAndARenderTexture) {
    const float orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    UseTintedQuad(orange);
    EXPECT_TRUE(m_Device->IsShaderActive(0));
    DrawQuad();
    const GLESTestPixel drawn = ReadCentre();
    EXPECT_EQ(drawn[0], 255);
    // Half of 255 is 127.5, which a driver may round either way, so both 127 and 128 have to pass.
    EXPECT_NEAR(drawn[1], 128, 1);
    EXPECT_EQ(drawn[2], 0);

    RenderSurfaceHandle texture = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), kTargetSize,
                                                                     kTargetSize, 1, 0, 2, 0, 0);
    // From here on draws and readbacks go to the texture. The framebuffer check below confirms
    // that the one GL has bound is the one the device keeps for this colour surface without a
    // depth surface.
    m_Device->SetRenderTargets(texture, nullptr);
    const float teal[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    UseTintedQuad(teal);
    DrawQuad();
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 255, 255, 255}));
    EXPECT_EQ(GetBoundFramebuffer(), m_Device->GetFramebuffer(texture, nullptr));
    // Returning to the back buffer comes before the texture surface is destroyed, so the surface
    // is no longer the current target when it goes away.
    m_Device->SetRenderTargets(m_BackColor, nullptr);
    EXPECT_EQ(ReadCentre()[0], 255) << "the back buffer keeps its quad";
    m_Device->DestroyRenderSurface(texture);
}

// Several draws share one timing run: the call counter moves with each draw, while the ticks are
// added when the run closes at the end of the frame.
TEST_F(GfxDeviceGLES20DrawTest, AFramesDrawsAreTimedAsOneRunThatItsEndCloses) {
    const float orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    UseTintedQuad(orange);
    // This is a reference into the device's live statistics, so the checks below see each change,
    // the resets included, without fetching it again.
    const GfxDeviceStats::DrawStats& stats = m_Device->GetFrameStats().GetDraw();
    m_Device->ResetFrameStats();
    m_Device->BeginFrame();
    DrawQuad();
    DrawQuad();
    EXPECT_EQ(stats.calls, 2u);
    EXPECT_EQ(stats.drawTicks, 0u) << "the run is open until the frame ends";
    m_Device->EndFrame();
    EXPECT_GT(stats.drawTicks, 0u);

    // A draw after the frame's end opens a run that the reset drops: a frame without draws has no
    // draw time.
    DrawQuad();
    // The reset has to discard the open run and not just zero the totals. Otherwise the EndFrame
    // below would close that run and charge its time to a frame that drew nothing.
    m_Device->ResetFrameStats();
    m_Device->BeginFrame();
    m_Device->EndFrame();
    EXPECT_EQ(stats.calls, 0u);
    EXPECT_EQ(stats.drawTicks, 0u);
}

TEST_F(GfxDeviceGLES20DrawTest, DrawWithoutAGLSLProgramUsesTheGeneratedProgram) {
    // The target starts blue, so red at the end can only come from the draw and not from an
    // earlier image.
    m_Device20->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    UseProgram(nullptr, nullptr, nullptr);
    EXPECT_FALSE(m_Device->IsShaderActive(0));
    // A program left bound by someone else must not be drawn with.
    GlslGpuProgramGLES* stray = MakeProgram(kTintedQuad);
    ASSERT_NE(stray, nullptr);
    // The stray program is bound straight through GL, behind the device's back. GL starts uniforms
    // at zero, so a draw with it would leave a pixel of all zeros instead of the red expected
    // below.
    GL().useProgram(stray->GetGLProgram(0));
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    m_Device->SetColor(red);
    m_Device20->SetHasVertexColor(false);
    GLESCallCounter<&GLESEntryPoints::drawElements> draws;
    DrawQuad();
    EXPECT_EQ(draws.Count(), 1);
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{255, 0, 0, 255}));
}

// A disabled colour array reads as opaque black: a mesh without colours must take the pass's colour,
// whatever the draw before it had.
TEST_F(GfxDeviceGLES20DrawTest, AMeshWithoutColoursIsDrawnInThePassColour) {
    UseProgram(nullptr, nullptr, nullptr);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    m_Device->SetColor(red);
    for (const bool bindColor : {false, true}) {
        m_Device20->SetHasVertexColor(true);
        DrawQuad(bindColor);
        EXPECT_EQ(ReadCentre(), (GLESTestPixel{255, 0, 0, 255})) << "colours bound: " << bindColor;
    }
}

// A plain program object handed to UseProgram must not count as an active shader. A GLSL program
// set after it then has to take effect normally, which the blue pixel shows.
TEST_F(GfxDeviceGLES20DrawTest, OnlyGLSLProgramsOfStageOneBecomeCurrent) {
    GpuProgram plain;
    GpuProgramParameters table;
    UseProgram(&plain, &table, nullptr);
    EXPECT_FALSE(m_Device->IsShaderActive(1));
    GlslGpuProgramGLES* program = MakeProgram(kTintedQuad);
    ASSERT_NE(program, nullptr);
    float color[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    UseProgram(program, m_Outputs.back()->GetParameters(), reinterpret_cast<const uint8_t*>(color));
    // The values are copied when set: the caller's block may change before the draw.
    color[2] = 0.0f;
    DrawQuad();
    // Blue at full strength proves the copy: had the draw read the caller's array, its blue
    // channel would already be 0 and the pixel black.
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 0, 255, 255}));
}

// Follows one transform through the matrices derived from it. BeforeDrawCall does the computing,
// so it runs again after the projection changes, and the uniforms are read back from GL each time.
TEST_F(GfxDeviceGLES20DrawTest, BuiltinMatricesFollowTheTransformAndTheUniformScale) {
    GlslGpuProgramGLES* program = MakeProgram(kMatrixReader);
    ASSERT_NE(program, nullptr);
    UseProgram(program, m_Outputs.back()->GetParameters(), nullptr);
    Matrix4x4f projection;
    projection.SetScale({0.5f, 0.5f, 0.5f});
    m_Device->SetProjectionMatrix(projection);
    m_Device->SetViewMatrix(Translation(0.25f, 0.0f, 0.0f));
    // Scale 2, then moved to (1, 2, 3).
    Matrix4x4f world = Translation(1.0f, 2.0f, 3.0f);
    world.Scale({2.0f, 2.0f, 2.0f});
    m_Device->SetWorldMatrix(world);
    m_Device->SetTransformType(1, false);
    // The world scales by 2, so 0.5 is the factor that brings its basis back to unit length. It
    // enters the inverse world matrix and the normal matrix, while the combined matrix keeps the
    // full scale.
    m_Device->SetScaleParam(0.5f);
    m_Device->BeforeDrawCall(false);

    // Projection x view x world: the basis 0.5 x 2, the origin at 0.5 x (1.25, 2, 3).
    ExpectMatrixNear(ReadMatrix(*program, "glstate_matrix_mvp"), Translation(0.625f, 1.0f, 1.5f), "mvp");
    // The world with its basis halved is a plain move, whose inverse moves back.
    ExpectMatrixNear(ReadMatrix(*program, "_World2Object"), Translation(-1.0f, -2.0f, -3.0f),
                     "world to object");
    float normal[9] = {};
    GL().getUniformfv(program->GetGLProgram(0),
                      GL().getUniformLocation(program->GetGLProgram(0), "_glesNormalMatrix"), normal);
    // View and world contain no rotation, and the basis of 2 times the scale parameter 0.5 is 1,
    // so the normal matrix comes out as identity.
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int element = 0; element < 9; ++element)
        EXPECT_NEAR(normal[element], identity3[element], 1e-5f) << "normal matrix element " << element;

    // A projection set alone between two draws of one transform still reaches the product.
    m_Device->SetProjectionMatrix(Identity());
    m_Device->BeforeDrawCall(false);
    // With an identity projection the product is view x world alone: the offsets add to 0.25 + 1 =
    // 1.25 in x, and the basis stays at 2 because the uniform scale parameter does not apply here.
    Matrix4x4f viewWorld = Translation(1.25f, 2.0f, 3.0f);
    viewWorld.Scale({2.0f, 2.0f, 2.0f});
    ExpectMatrixNear(ReadMatrix(*program, "glstate_matrix_mvp"), viewWorld, "mvp after a new projection");
}

TEST_F(GfxDeviceGLES20DrawTest, TextureMatricesByTexGenModeAndIdentityForUnknownModes) {
    GlslGpuProgramGLES* program = MakeProgram(kMatrixReader);
    ASSERT_NE(program, nullptr);
    UseProgram(program, m_Outputs.back()->GetParameters(), nullptr);
    const Matrix4x4f shifted = Translation(0.5f, 0.25f, 0.0f);
    // Setting a texture is what brings a unit into use. Units 0 and 1 are set here and unit 2 is
    // left alone, for the last check of the test.
    for (int32_t unit = 0; unit < 2; ++unit)
        m_Device->SetTexture(2, unit, unit, 0, 2, 0.0f);
    m_Device->SetTextureTransform(0, 2, 2, false, shifted);
    m_Device->SetTextureTransform(1, 2, 9, false, Translation(3.0f, 3.0f, 3.0f));
    // Capture starts after the transforms are set, so the message looked for below must come from
    // the matrix computation in BeforeDrawCall and not from SetTextureTransform.
    ConsoleCapture console;
    m_Device->BeforeDrawCall(false);
    ExpectMatrixNear(ReadMatrix(*program, "glstate_matrix_texture0"), shifted, "object-linear unit");
    // Not the matrix of the unit before it, nor its own.
    ExpectMatrixNear(ReadMatrix(*program, "glstate_matrix_texture1"), Identity(), "unknown mode");
    EXPECT_NE(console.GetText().find("Unknown TexGen mode 9"), std::string::npos) << console.GetText();
    ExpectMatrixNear(ReadMatrix(*program, "glstate_matrix_texture2"), Identity(), "unit not in use");
}

TEST_F(GfxDeviceGLES20DrawTest, FogParametersFromDensityStartAndEnd) {
    struct Case {
        int32_t mode;
        float density, start, end;
        ShaderVector4 expected;
    };
    // The vector holds density / sqrt(ln 2), density / ln 2, -1 / (end - start) and end / (end -
    // start). For 10 to 20 the last two are -0.1 and 2, so -0.1 x depth + 2 falls from 1 at depth
    // 10 to 0 at depth 20. They are 0 when start equals end, which avoids a division by zero, and
    // in mode 2. The last case also supplies the value checked after fog is disabled.
    const Case cases[] = {
        {1, 0.5f, 10.0f, 20.0f, {0.6005612f, 0.7213475f, -0.1f, 2.0f}},
        {1, 0.5f, 10.0f, 10.0f, {0.6005612f, 0.7213475f, 0.0f, 0.0f}},
        {2, 1.0f, 10.0f, 20.0f, {1.2011224f, 1.442695f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        FogParams fog;
        fog.mode = c.mode;
        fog.density = c.density;
        fog.start = c.start;
        fog.end = c.end;
        fog.color[1] = 0.75f;
        m_Device->EnableFog(fog);
        m_Device->BeforeDrawCall(false);
        const ShaderVector4& params = m_Device->GetBuiltinParamValues().GetVector(kBuiltinFogParams);
        EXPECT_FLOAT_EQ(params.x, c.expected.x) << c.mode << " " << c.end;
        EXPECT_FLOAT_EQ(params.y, c.expected.y) << c.mode << " " << c.end;
        EXPECT_FLOAT_EQ(params.z, c.expected.z) << c.mode << " " << c.end;
        EXPECT_FLOAT_EQ(params.w, c.expected.w) << c.mode << " " << c.end;
        EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kBuiltinFogColor).y, 0.75f);
    }
    // Without fog the last values stay.
    m_Device->DisableFog();
    m_Device->BeforeDrawCall(false);
    EXPECT_FLOAT_EQ(m_Device->GetBuiltinParamValues().GetVector(kBuiltinFogParams).x, 1.2011224f);
}

// Renderer properties are a one-shot list laid over the program's own values. The test checks that
// they win for the draw that follows, and that the list is empty afterwards whether or not it
// could be applied.
TEST_F(GfxDeviceGLES20DrawTest, RendererPropertiesReachTheProgramForOneDrawOnly) {
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    UseTintedQuad(black);
    int32_t tint = -1;
    FastPropertyName::Init(tint, "_Tint");
    // Were the name not in the parameter table, the property could never be sent and the case that
    // expects black would pass for the wrong reason.
    ASSERT_NE(m_Outputs.back()->GetParameters()->FindParam(tint), nullptr);
    struct Case {
        uint8_t rows;
        GLESTestPixel expected;
    };
    // A matrix entry for a vector uniform is not sent.
    const Case cases[] = {{1, {255, 0, 255, 255}}, {4, {0, 0, 0, 255}}};
    for (const Case& c : cases) {
        m_Device20->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        GfxPropertyEntry entry;
        entry.nameID = tint;
        entry.kind = c.rows;
        std::vector<float> values(16, 0.0f);
        // Red, blue and alpha are 1, so the vector case turns the program's opaque black into
        // magenta. The same 16 floats serve as a matrix in the second case, where black has to
        // remain.
        values[0] = values[2] = values[3] = 1.0f;
        m_Device->SetMaterialProperties(&entry, 1, values.data(), values.size());
        // The program's own value is sent first, then the renderer's over it.
        const float own[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        UseProgram(m_Programs.back().get(), m_Outputs.back()->GetParameters(),
                   reinterpret_cast<const uint8_t*>(own));
        DrawQuad();
        EXPECT_EQ(ReadCentre(), c.expected) << int(c.rows);
        EXPECT_TRUE(m_Device->GetPropertyEntries().empty());
        EXPECT_TRUE(m_Device->GetPropertyValues().empty());
    }
    // Without a program the list is dropped unapplied.
    GfxPropertyEntry entry;
    entry.nameID = tint;
    entry.kind = 1;
    const float values[4] = {1, 1, 1, 1};
    m_Device->SetMaterialProperties(&entry, 1, values, 4);
    UseProgram(nullptr, nullptr, nullptr);
    // No quad is needed here: the preparation for a draw consumes the list, even when there is no
    // program to receive it.
    m_Device->BeforeDrawCall(false);
    EXPECT_TRUE(m_Device->GetPropertyEntries().empty());
}

// Setting a view discards the world matrix, so callers set the view first and the world after it.
// The second half does so and gets view x world, in which the two moves add up to (1, 2, 0).
TEST_F(GfxDeviceGLES20DrawTest, SettingTheViewResetsTheWorldMatrix) {
    m_Device->SetWorldMatrix(Translation(1.0f, 0.0f, 0.0f));
    m_Device->SetViewMatrix(Translation(0.0f, 2.0f, 0.0f));
    ExpectMatrixNear(m_Device->GetWorldMatrix(), Identity(), "world");
    m_Device->SetWorldMatrix(Translation(1.0f, 0.0f, 0.0f));
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    ExpectMatrixNear(worldView, Translation(1.0f, 2.0f, 0.0f), "world view");
}

TEST_F(GfxDeviceGLES20DrawTest, MaterialShininessIsScaledAndClamped) {
    struct Case {
        float shininess, stored;
    };
    // The stored value is the input times 128, held to the range 0 to 128: 2.0 would give 256 and
    // stops at 128, 0.5 gives 64, and -0.5 stops at 0.
    const Case cases[] = {{2.0f, 128.0f}, {0.5f, 64.0f}, {-0.5f, 0.0f}};
    const float color[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    for (const Case& c : cases) {
        m_Device->SetMaterial(color, color, color, color, c.shininess);
        EXPECT_EQ(m_Device20->GetStateBlock().materialShininess, c.stored) << c.shininess;
    }
    const GLES2StateBlock& state = m_Device20->GetStateBlock();
    EXPECT_EQ(state.materialAmbient[3], 1.0f);
    // All four colours go in with alpha 0.5. Diffuse alone keeps it, while ambient, specular and
    // emission are stored with alpha 1.
    EXPECT_EQ(state.materialDiffuse[3], 0.5f);
    EXPECT_EQ(state.materialSpecular[3], 1.0f);
    EXPECT_EQ(state.materialEmission[3], 1.0f);
}

// The argument is the number of lights that stay: with four set and 2 passed, lights 0 and 1 keep
// their values, while 2 and 3 get a black colour and the position (0, 0, 1, 0).
TEST_F(GfxDeviceGLES20DrawTest, DisablingLightsResetsOnlyThoseFromTheCount) {
    VertexLightDesc light;
    light.type = 1;
    light.color[0] = 1.0f;
    light.position[0] = 1.0f;
    for (int32_t index = 0; index < 4; ++index)
        m_Device->SetLight(index, light);
    m_Device->DisableLights(2);
    EXPECT_EQ(m_Device20->GetStateBlock().lightCount, 2);
    const BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    for (int32_t index = 0; index < 4; ++index) {
        const bool kept = index < 2;
        EXPECT_EQ(values.GetVector(index).x, kept ? 1.0f : 0.0f) << index;
        EXPECT_EQ(values.GetVector(BuiltinParamValues::kLightPositionFirst + index) ==
                      (ShaderVector4{0, 0, 1, 0}),
                  !kept)
            << index;
    }
}

TEST_F(GfxDeviceGLES20DrawTest, TextureUnitsOf32OrMoreAreRefused) {
    GLESCallCounter<&GLESEntryPoints::activeTexture> units;
    ConsoleCapture console;
    // 32 is the first index past the range, 40 lies further out, and -1 covers the negative side.
    // None of them may reach GL or raise the number of units in use.
    for (int32_t unit : {32, 40, -1}) {
        m_Device->SetTexture(2, unit, 0, 0, 2, 0.0f);
        m_Device->SetTextureTransform(unit, 2, 2, true, Identity());
    }
    EXPECT_EQ(units.Count(), 0);
    EXPECT_EQ(m_Device20->GetStateBlock().activeTextureUnitCount, 0);
    EXPECT_NE(console.GetText().find("Texture unit 32 is out of range"), std::string::npos)
        << console.GetText();
    m_Device->SetTexture(2, 31, 0, 0, 2, 0.0f);
    EXPECT_EQ(units.Count(), 1);
    // The count is the highest unit used plus one, so setting unit 31 alone gives 32.
    EXPECT_EQ(m_Device20->GetStateBlock().activeTextureUnitCount, 32);
}

TEST_F(GfxDeviceGLES20DrawTest, TextureAlreadyOnItsUnitOnlyChangesTheActiveUnit) {
    const TextureID texture = m_Device->CreateTextureID();
    const GLESTestPixel texel = {255, 255, 255, 255};
    m_Device->UploadTexture2D(texture, 2, texel.data(), 4, 1, 1, 4, 1, 0, 0, 0, 0);
    m_Device->SetTexture(2, 1, 1, texture, 2, 0.0f);
    // Setting unit 0 moves GL's active unit away from unit 1. Without this step the repeated call
    // below would have nothing to switch, and the single activeTexture call it expects would not
    // happen.
    m_Device->SetTexture(2, 0, 0, 0, 2, 0.0f);
    GLESCallCounter<&GLESEntryPoints::bindTexture> binds;
    GLESCallCounter<&GLESEntryPoints::activeTexture> units;
    m_Device->SetTexture(2, 1, 1, texture, 2, 0.0f);
    EXPECT_EQ(binds.Count(), 0);
    EXPECT_EQ(units.Count(), 1);
    m_Device->DeleteTexture(texture);
}

TEST_F(GfxDeviceGLES20DrawTest, TexGenQueriesFollowTheModeAndAreOffUnderAProgram) {
    struct Case {
        int32_t mode;
        bool texGen, projected;
    };
    // Modes 2 and 3 report generated coordinates, modes 1, 4 and 5 report projection, and mode 0
    // neither. With one unit in use, the queries over all units must agree with those for unit 0.
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, true, false},
                          {3, true, false},  {4, false, true}, {5, false, true}};
    m_Device->SetTexture(2, 0, 0, 0, 2, 0.0f);
    for (const Case& c : cases) {
        m_Device->SetTextureTransform(0, 2, c.mode, true, Identity());
        EXPECT_EQ(m_Device->IsTexGenEnabled(0), c.texGen) << c.mode;
        EXPECT_EQ(m_Device->IsTextureProjected(0), c.projected) << c.mode;
        EXPECT_EQ(m_Device->AnyTexGenEnabled(), c.texGen) << c.mode;
        EXPECT_EQ(m_Device->AnyTextureProjected(), c.projected) << c.mode;
    }
    EXPECT_FALSE(m_Device->IsTextureProjected(1)) << "unit not in use";
    GlslGpuProgramGLES* program = MakeProgram(kTintedQuad);
    ASSERT_NE(program, nullptr);
    UseProgram(program, m_Outputs.back()->GetParameters(), nullptr);
    EXPECT_FALSE(m_Device->IsTextureProjected(0));
    EXPECT_FALSE(m_Device->AnyTextureProjected());
}

TEST_F(GfxDeviceGLES20DrawTest, OnlyA2DTextureMatrixIsProjective) {
    Matrix4x4f projective = Identity();
    // Element 11 of this column-major matrix is the w row of the third column. A value other than
    // 0 makes w depend on the third coordinate, which is what turns the matrix projective.
    projective.m_Data[11] = 1.0f;
    struct Case {
        int32_t dimension;
        bool identity;
        // The cases refer to the two local matrices instead of copying them, so both must be
        // declared before the table and outlive the loop.
        const Matrix4x4f& matrix;
        bool projectiveExpected;
    };
    const Matrix4x4f affine = Translation(1.0f, 0.0f, 0.0f);
    const Case cases[] = {{2, false, projective, true},
                          {4, false, projective, false},
                          {2, true, projective, false},
                          {2, false, affine, false}};
    for (const Case& c : cases) {
        m_Device->SetTextureTransform(0, c.dimension, 0, c.identity, c.matrix);
        EXPECT_EQ(m_Device20->GetStateBlock().textureUnits[0].matrixIsProjective, c.projectiveExpected)
            << c.dimension << " " << c.identity;
    }
}

TEST(LightPrePassSupport, NeedsEveryFeatureAndEnoughMemory) {
    struct Case {
        const char* what;
        // A lambda without captures converts to a plain function pointer, so each row can carry
        // its own change to the two records.
        void (*change)(GfxDeviceCaps&, GLESCaps&);
        uint32_t memoryMB;
        bool expected;
    };
    // The memory limit is 450 MB inclusive, so 449 fails and 450 passes. A size of 0 means unknown
    // and does not rule the feature out.
    const Case cases[] = {
        {"all present", [](GfxDeviceCaps&, GLESCaps&) {}, 512, true},
        {"memory unknown", [](GfxDeviceCaps&, GLESCaps&) {}, 0, true},
        {"memory 449", [](GfxDeviceCaps&, GLESCaps&) {}, 449, false},
        {"memory 450", [](GfxDeviceCaps&, GLESCaps&) {}, 450, true},
        {"shader level 20", [](GfxDeviceCaps& caps, GLESCaps&) { caps.shaderLevel = 20; }, 512, false},
        {"no render textures", [](GfxDeviceCaps&, GLESCaps& gles) { gles.hasRenderTextures = false; }, 512,
         false},
        {"no depth format",
         [](GfxDeviceCaps& caps, GLESCaps&) { caps.supportsRenderTextureFormat[1] = false; }, 512, false},
        {"no depth cubes", [](GfxDeviceCaps&, GLESCaps& gles) { gles.hasDepthCubeTextures = false; }, 512,
         false},
        {"no packed depth", [](GfxDeviceCaps&, GLESCaps& gles) { gles.hasPackedDepthStencil = false; }, 512,
         false},
    };
    for (const Case& c : cases) {
        GfxDeviceCaps caps;
        GLESCaps gles;
        // Each case starts from records in which everything is present and then takes away at most
        // one thing, so a false result can be traced to that one change.
        caps.shaderLevel = 30;
        caps.supportsRenderTextureFormat[1] = true;
        gles.hasRenderTextures = true;
        gles.hasDepthCubeTextures = true;
        gles.hasPackedDepthStencil = true;
        c.change(caps, gles);
        ComputeLightPrePassSupport(caps, gles, c.memoryMB);
        EXPECT_EQ(caps.hasLightPrePass, c.expected) << c.what;
    }
}

class ProgramBinaryCacheSetupTest : public GLESTestContextTest {
protected:
    void TearDown() override {
        // The capability record outlives the devices made here, so the flag is cleared to keep a
        // later test from finding the cache switched on.
        GetGLESCaps().hasProgramBinaryCache = false;
        // The path is empty when the test stopped before its folder was made, and then there is
        // nothing to delete.
        if (!m_Root.empty())
            std::filesystem::remove_all(m_Root);
    }
    std::string m_Root;
};

TEST_F(ProgramBinaryCacheSetupTest, CacheIsOnWhenTheDriverHasBinariesAndACachesFolderIsGiven) {
    GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool driverHasBinaries = HasGLExtension(GetGLExtensionsString(), "GL_OES_get_program_binary");
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/orvex-device-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The path is stored at once, so TearDown removes the folder even if a later assertion ends
    // the test. The hooks also point into this string, which must stay unchanged while they are in
    // use.
    m_Root = pattern;
    GLESDeviceContextHooks hooks;
    hooks.cachesFolder = m_Root.c_str();
    auto device = CreateGfxDeviceGLES(2, hooks);
    ASSERT_NE(device, nullptr);
    // The expectation follows the driver: with the extension the flag is set and the subfolder
    // exists, without it neither may be the case. The test therefore holds on both kinds of
    // driver.
    EXPECT_EQ(GetGLESCaps().hasProgramBinaryCache, driverHasBinaries);
    EXPECT_EQ(std::filesystem::is_directory(m_Root + "/OrvexShaderCache/"), driverHasBinaries);
    device.reset();
    // Without a folder there is nowhere to keep binaries.
    device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
    EXPECT_FALSE(GetGLESCaps().hasProgramBinaryCache);
}

} // namespace
} // namespace Orvex
