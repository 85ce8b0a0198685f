/*
 * Draws small quads through the GLES 3.0 device into an off-screen target and checks the pixels
 * read back, the frame statistics, the logged errors and the number of GL calls. One fixture
 * brings up the device with identity matrices and a black target; a second builds on it and adds
 * the device's dynamic vertex buffer. Tests usually follow one path: set state or a program, draw,
 * read one or two pixels, then look for logged messages or a GL error. Call counts come from
 * swapping or counting entries of the GL() table, which is shared state and has to be put back.
 * Buffers come from the BufferManagerGLES30 singleton, so pool counts are compared with a value
 * taken beforehand.
 */
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/ErrorLogRecorder.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr int kDrawTargetSize = 8;

// A quad of one tint through the built-in transform, whose declaration comes first.
#define ORVEX_TINTED_QUAD_STAGES                                                                             \
    "uniform lowp vec4 _Tint;\n"                                                                             \
    "#ifdef VERTEX\n"                                                                                        \
    "in highp vec4 _glesVertex;\n"                                                                           \
    "void main() {\n"                                                                                        \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                    \
    "}\n"                                                                                                    \
    "#endif\n"                                                                                               \
    "#ifdef FRAGMENT\n"                                                                                      \
    "out lowp vec4 fragColor;\n"                                                                             \
    "void main() {\n"                                                                                        \
    "  fragColor = _Tint;\n"                                                                                 \
    "}\n"                                                                                                    \
    "#endif\n"

// The built-in transform in a uniform block, the tint a plain uniform.
constexpr const char* kBlockTransformQuad = "!!GLES3\n"
                                            "#version 300 es\n"
                                            "uniform PerDraw {\n"
                                            "  highp mat4 glstate_matrix_mvp;\n"
                                            "};\n" ORVEX_TINTED_QUAD_STAGES;
// Both plain uniforms.
constexpr const char* kUniformTransformQuad =
    "!!GLES3\n"
    "#version 300 es\n"
    "uniform highp mat4 glstate_matrix_mvp;\n" ORVEX_TINTED_QUAD_STAGES;
#undef ORVEX_TINTED_QUAD_STAGES

// Interleaved with a stride of 24 bytes, the normal 12 bytes in. MakeQuadMesh hands over only the
// address of the first position and a vertex count, so the two arrays must stay adjacent and in
// this order.
struct DrawVertex {
    float position[3];
    float normal[3];
};

// The 3.0 device on its own screen. It has no vertex buffers yet, so a quad is drawn from client
// memory at the attribute locations the programs are linked with: position 0, normal 2.
class GLES30DrawTest : public GLES2ScreenTest {
protected:
    // A failed assertion here makes gtest skip the test body, but TearDown still runs. The error
    // recorder is made last, so the checks for an empty log concern the test itself and not the
    // bring-up of the screen.
    void SetUp() override {
        ASSERT_NE(GetGLES3TestContext(), nullptr);
        SetUpScreen(kDrawTargetSize, 3);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetViewMatrix(identity);
        m_Device->SetProjectionMatrix(identity);
        // Tests clear only the colour between draws that all lie at z = 0. With the depth function
        // disabled, a later quad covers an earlier one without the depth buffer being cleared.
        m_Device->SetDepthState(m_Device->CreateDepthState(DepthState{false, kFuncDisabled}));
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        m_Errors = std::make_unique<ErrorLogRecorder>();
    }
    // Undoes SetUp in reverse: the recorder goes before the screen it was created on top of.
    void TearDown() override {
        m_Errors.reset();
        TearDownScreen();
    }

    // Lets the device apply its state and program first, then sets the attributes by hand. Needs
    // either a program chosen through UseProgram or fixed-function state from which the device can
    // supply one. The assertion inside leaves only this helper, so a calling test goes on to its
    // own checks.
    void DrawQuad() {
        const DrawVertex vertices[4] = {{{-1, -1, 0}, {0, 0, 1}},
                                    {{1, -1, 0}, {0, 0, 1}},
                                    {{1, 1, 0}, {0, 0, 1}},
                                    {{-1, 1, 0}, {0, 0, 1}}};
        m_Device->SetHasVertexColor(false);
        m_Device->BeforeDrawCall(false);
        ASSERT_TRUE(m_Device->DrawHasProgram());
        // With a buffer bound, GL would read the pointers below as offsets into that buffer
        // instead of as client addresses.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), vertices[0].position);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), vertices[0].normal);
        // GL takes client arrays during the call, so the local vertices need to live only this
        // long. Both arrays are disabled straight afterwards, since an enabled one would keep
        // pointing into a dead stack frame for the next draw.
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(2);
    }

    // Two full-target triangles in the colour, then degenerate ones up to the count.
    void AddTriangles(uint32_t count) {
        // The first three corners make the triangle below the diagonal, the next three the one
        // above it. From the seventh vertex on, the first corner repeats, so those triangles have
        // no area. A count below six leaves the second triangle incomplete, and GL drops it: with
        // 4 or 5 vertices only the lower right half is filled.
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (uint32_t vertex = 0; vertex < count; ++vertex) {
            const float* corner = corners[vertex < 6 ? vertex : 0];
            m_Device->ImmediateVertex(corner[0], corner[1], 0);
        }
    }
    const GfxDeviceStats::DrawStats& Stats() const { return m_Device->GetFrameStats().GetDraw(); }

    std::unique_ptr<ErrorLogRecorder> m_Errors;
};

void ExpectPixelNear(const GLESTestPixel& actual, const GLESTestPixel& expected, const char* what) {
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << what << ", channel " << channel;
}

TEST_F(GLES30DrawTest, ALitFixedFunctionQuadTakesItsTransformFromAUniformBlock) {
    UseFrontalLight();
    // Half the target: the transform reaches the generated program through its block.
    Matrix4x4f half;
    // The quad's corners move to -0.5 and 0.5, so the centre is lit and pixel (0, 0) keeps the
    // clear colour. With a transform that never reached the program, the corner check would not
    // hold together with the centre one.
    half.SetIdentity();
    half.Get(0, 0) = 0.5f;
    half.Get(1, 1) = 0.5f;
    m_Device->SetProjectionMatrix(half);
    DrawQuad();
    // Ambient 0.2 x 0.5 plus diffuse 0.6 with N.L = 1.
    ExpectPixelNear(ReadFramebufferPixel(4, 4), {179, 179, 179, 255}, "lit centre");
    EXPECT_EQ(ReadFramebufferPixel(0, 0), kOpaqueBlack);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLES30DrawTest, AGLSLQuadReadsItsBuiltinMatrixFromItsUniformBlockUploadedOnlyWhenChanged) {
    GlslGpuProgramGLES* program = MakeProgram(kBlockTransformQuad);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters* parameters = m_Outputs.back()->GetParameters();
    // Confirms that the transform really sits in a block. Without one, the later check for zero
    // buffer uploads would pass without testing anything.
    ASSERT_EQ(parameters->GetConstantBuffers().size(), 1u);
    std::vector<uint8_t> values(parameters->GetValuesSize(), 0);
    const float tint[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // The tint is copied to offset 0, so the test relies on _Tint being the first value in the
    // program's parameter layout.
    std::memcpy(values.data(), tint, sizeof(tint));
    UseProgram(program, parameters, values.data());
    Matrix4x4f half;
    half.SetIdentity();
    half.Get(0, 0) = 0.5f;
    half.Get(1, 1) = 0.5f;
    m_Device->SetProjectionMatrix(half);
    DrawQuad();
    EXPECT_EQ(ReadFramebufferPixel(4, 4), (GLESTestPixel{0, 255, 0, 255}));
    EXPECT_EQ(ReadFramebufferPixel(0, 0), kOpaqueBlack);
    EXPECT_EQ(ReadFramebufferPixel(7, 7), kOpaqueBlack);
    // The same transform again changes no block: nothing is uploaded.
    GLESCallCounter<&GLESEntryPoints::bufferData> uploads;
    // The counter above starts after the first draw, whose upload is therefore left out. Program,
    // values and matrices are unchanged, so this draw may reuse the block as it stands.
    DrawQuad();
    EXPECT_EQ(uploads.Count(), 0);
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each program keeps the built-in matrices it was sent: a draw sends one only when it differs
// from what that program holds, whatever another program was sent meanwhile.
TEST_F(GLES30DrawTest, AGLSLQuadsBuiltinMatrixIsSentToEachProgramOnlyWhenItHoldsAnother) {
    // Owns the value bytes that UseProgram is given by pointer, so it has to outlive the draws
    // made with it.
    struct TintedProgram {
        GlslGpuProgramGLES* program;
        const GpuProgramParameters* parameters;
        std::vector<uint8_t> values;
    };
    // Builds a separate program object on each call, even from the same source. The parameters
    // belong to the output that MakeProgram added last, so they are fetched before another program
    // is made.
    const auto make = [this](const float(&tint)[4]) {
        GlslGpuProgramGLES* program = MakeProgram(kUniformTransformQuad);
        const GpuProgramParameters* parameters = m_Outputs.back()->GetParameters();
        std::vector<uint8_t> values(parameters->GetValuesSize(), 0);
        std::memcpy(values.data(), tint, sizeof(tint));
        return TintedProgram{program, parameters, values};
    };
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f}, red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    TintedProgram greenQuad = make(green), redQuad = make(red);
    ASSERT_NE(greenQuad.program, nullptr);
    ASSERT_NE(redQuad.program, nullptr);
    // With no block, the matrix goes out through uniformMatrix4fv, which is the call counted
    // below.
    ASSERT_TRUE(greenQuad.parameters->GetConstantBuffers().empty());
    Matrix4x4f half, whole;
    half.SetIdentity();
    half.Get(0, 0) = half.Get(1, 1) = 0.5f;
    whole.SetIdentity();
    const GLESTestPixel greenPixel{0, 255, 0, 255}, redPixel{255, 0, 0, 255};
    // The projection, the program, then the corner and centre pixels the quad leaves and the
    // matrices sent for it.
    struct Step {
        const Matrix4x4f* projection;
        TintedProgram* quad;
        GLESTestPixel corner, centre;
        int sent;
    };
    // Green holds nothing at first, so step 0 sends and step 1 does not. Step 3 sends although the
    // projection is unchanged, because red has received none yet. Step 4 sends nothing: green
    // still holds the whole transform from step 2, whatever red was sent. Step 6 sends, because
    // only red got the half transform in step 5. A single record shared by both programs would go
    // wrong at steps 3 and 6.
    const Step steps[] = {
        {&half, &greenQuad, kOpaqueBlack, greenPixel, 1}, {&half, &greenQuad, kOpaqueBlack, greenPixel, 0},
        {&whole, &greenQuad, greenPixel, greenPixel, 1},  {&whole, &redQuad, redPixel, redPixel, 1},
        {&whole, &greenQuad, greenPixel, greenPixel, 0},  {&half, &redQuad, kOpaqueBlack, redPixel, 1},
        {&half, &greenQuad, kOpaqueBlack, greenPixel, 1},
    };
    for (size_t step = 0; step < std::size(steps); ++step) {
        const Step& at = steps[step];
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        m_Device->SetProjectionMatrix(*at.projection);
        UseProgram(at.quad->program, at.quad->parameters, at.quad->values.data());
        // Made anew for each step and only after the program is chosen, so it counts just what the
        // draw itself sends.
        GLESCallCounter<&GLESEntryPoints::uniformMatrix4fv> sent;
        DrawQuad();
        EXPECT_EQ(sent.Count(), at.sent) << "step " << step;
        EXPECT_EQ(ReadFramebufferPixel(0, 0), at.corner) << "step " << step;
        EXPECT_EQ(ReadFramebufferPixel(4, 4), at.centre) << "step " << step;
    }
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLES30DrawTest, ImmediateBatchesFromTwoKilobytesUpComeFromThePool) {
    struct Case {
        uint32_t vertices;
        // How many buffers the batch adds to the pool's pending list. The limit is 2,048 bytes,
        // which falls between four vertices and five.
        size_t pooled;
    };
    // 412 bytes a vertex: 4 are 1,648 bytes, 5 are 2,060, 100 are 41,200.
    const Case cases[] = {{100, 1}, {4, 0}, {5, 1}};
    m_Device->SetHasVertexColor(true);
    for (const Case& c : cases) {
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        // Buffers from earlier cases may still be waiting, so only the growth counts. Both numbers
        // are unsigned: the difference would wrap to a huge value if the list shrank in between.
        const size_t pending = BufferManagerGLES30::Get().GetPendingCount();
        m_Device->ImmediateBegin(kPrimitiveTriangles);
        m_Device->ImmediateColor(0.0f, 0.0f, 1.0f, 1.0f);
        AddTriangles(c.vertices);
        m_Device->ImmediateEnd();
        // Drawn in this frame, a pooled buffer waits in the pool.
        EXPECT_EQ(BufferManagerGLES30::Get().GetPendingCount() - pending, c.pooled) << c.vertices;
        // This pixel lies below the diagonal, in the first triangle. It is the one spot that all
        // the cases fill, since four or five vertices complete no second triangle.
        EXPECT_EQ(ReadFramebufferPixel(6, 1), (GLESTestPixel{0, 0, 255, 255})) << c.vertices;
    }
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
}

// The index count of the last glDrawElements.
class DrawElementsRecorder {
public:
    // Puts a forwarding function into the GL() table, so draws still happen. A lambda stored as a
    // plain function pointer can capture nothing, hence the static members. Only one recorder may
    // exist at a time: a second would save the forwarder as the original, and the forwarder would
    // then call itself without end.
    DrawElementsRecorder() {
        s_Original = GL().drawElements;
        GL().drawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
            s_Count = count;
            s_Original(mode, count, type, indices);
        };
    }
    ~DrawElementsRecorder() { GL().drawElements = s_Original; }
    GLsizei Count() const { return s_Count; }

private:
    static inline PFNGLDRAWELEMENTSPROC s_Original = nullptr;
    // Not reset by the constructor, so Count() means something only after a draw has gone through
    // the current recorder.
    static inline GLsizei s_Count = 0;
};

TEST_F(GLES30DrawTest, ImmediateQuadsDrawSixIndicesAQuadAndCountTwoTriangles) {
    m_Device->SetHasVertexColor(true);
    m_Device->ResetFrameStats();
    DrawElementsRecorder recorder;
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    // Eight quads of four corners are 32 vertices. Each quad becomes two triangles of three
    // indices, which gives 48 indices and 16 triangles. The recorder keeps only the last count, so
    // the single call in the statistics is what shows that one draw held them all.
    for (int quad = 0; quad < 8; ++quad) {
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateVertex(1, 1, 0);
        m_Device->ImmediateVertex(-1, 1, 0);
    }
    m_Device->ImmediateEnd();
    EXPECT_EQ(recorder.Count(), 48);
    EXPECT_EQ(Stats().calls, 1u);
    EXPECT_EQ(Stats().triangles, 16u);
    EXPECT_EQ(Stats().vertices, 32u);
    EXPECT_EQ(ReadFramebufferPixel(4, 4), (GLESTestPixel{255, 0, 0, 255}));
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
}

TEST_F(GLES30DrawTest, ImmediateCoordinatesReachEveryUnitAtOnceButOnlyTheFirstEightOneByOne) {
    m_Device->ImmediateTexCoordAll(0.25f, 0.5f, 0.75f);
    const ImmediateModeGLES& immediate = m_Device->GetImmediateMode();
    // The vertex counts in the pool test rest on this stride. If the immediate vertex changes
    // size, those counts have to be chosen again around the limit.
    EXPECT_EQ(immediate.GetVertexStride(), 412u);
    // The last unit is the one most likely to be missed when all are set, so its index is taken
    // from the device's own limit, capped at 32.
    const int32_t units = std::min(GetGfxDeviceCaps().maxTexUnits, 32);
    EXPECT_EQ(immediate.GetCurrent().texCoords[units - 1][1], 0.5f);
    m_Device->ImmediateTexCoord(7, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(immediate.GetCurrent().texCoords[7][2], 3.0f);
    EXPECT_TRUE(m_Errors->Errors().empty());
    // Unit 7 is the last one accepted. Unit 8 must log a message and keep the 0.75 that the call
    // for all units gave it, not take the 3.0 passed here.
    m_Device->ImmediateTexCoord(8, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(immediate.GetCurrent().texCoords[8][2], 0.75f);
    ASSERT_EQ(m_Errors->Errors().size(), 1u);
    EXPECT_EQ(m_Errors->Errors().front(), "Invalid unit for texcoord");
}

// The four corners in quad order as the mesh's indices.
void UseQuadCorners(VBO& mesh) {
    // Going round the square, these four suit a quad draw only: read as a triangle list they would
    // make one triangle and a spare index.
    static const uint16_t corners[4] = {0, 1, 2, 3};
    IndexBufferData indices;
    indices.indices = corners;
    indices.count = 4;
    mesh.UpdateIndexData(indices);
}

// A full-target quad facing the viewer in a pooled vertex buffer, its corners in quad order.
VBO* MakeQuadMesh(GfxDevice& device) {
    // The caller gets the mesh to look after and must pass it to DeleteVBO before the device is
    // torn down.
    static const DrawVertex vertices[4] = {
        {{-1, -1, 0}, {0, 0, 1}}, {{1, -1, 0}, {0, 0, 1}}, {{1, 1, 0}, {0, 0, 1}}, {{-1, 1, 0}, {0, 0, 1}}};
    VBO* mesh = CreatePositionNormalMesh(device, vertices[0].position, 4);
    UseQuadCorners(*mesh);
    return mesh;
}

TEST_F(GLES30DrawTest, APooledMeshDrawsItsQuadsAsTrianglesFromEitherIndexSourceAndAfterAContextLoss) {
    UseFrontalLight();
    VBO* mesh = MakeQuadMesh(*m_Device);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->GetRuntimeMemorySize(), 0u);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelNormal, 3);
    const uint16_t corners[4] = {0, 1, 2, 3};
    // custom draws with the caller's index array instead of the mesh's own; lost throws the
    // buffers away first. The mesh is the same one in all cases, so the last also shows that it
    // recovers after having been drawn.
    struct Case {
        const char* what;
        bool custom;
        bool lost;
    };
    const Case cases[] = {{"its own indices", false, false},
                          {"the caller's indices", true, false},
                          {"after a context loss", false, true}};
    for (const Case& c : cases) {
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        if (c.lost) {
            // Invalidation comes first, so that Recreate starts from buffers that are already
            // gone. The vertices and indices are not supplied again: the mesh has to refill itself
            // from what it kept.
            BufferManagerGLES30::Get().InvalidateAll();
            mesh->Recreate();
        }
        m_Device->ResetFrameStats();
        if (c.custom)
            mesh->DrawCustomIndexed(bindings, corners, 4, 2, 0, 4, 4);
        else
            mesh->DrawVBO(bindings, 0, 4, 2, 0, 4);
        // Both triangles of the quad: the corners on either side of its diagonal.
        ExpectPixelNear(ReadFramebufferPixel(1, 6), {179, 179, 179, 255}, c.what);
        ExpectPixelNear(ReadFramebufferPixel(6, 1), {179, 179, 179, 255}, c.what);
        // Four indices must count as two triangles. That comes from topology 2 in the draws above,
        // in the argument where a later test passes kTriangleTopology.
        EXPECT_EQ(Stats().triangles, 2u) << c.what;
    }
    m_Device->DeleteVBO(mesh);
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLES30DrawTest, EachStreamHasItsOwnRingSoAMappedStreamAloneIsWrittenAgain) {
    // Stream 0 the corners, stream 1 (dynamic) their colours.
    static const float positions[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    VertexBufferData data;
    // Both streams share one block of 64 bytes. Four corners of 12 bytes fill 0 to 47, and the
    // four-byte colours start at 48 and take 16 more. The offsets and strides given to the streams
    // below must match this packing.
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelColor] = {1, 0, 2, 1};
    data.streams[0] = {1u << kShaderChannelVertex, 0, 12, 0};
    data.streams[1] = {1u << kShaderChannelColor, 48, 4, 0};
    std::vector<uint8_t> bytes(48 + 16);
    std::memcpy(bytes.data(), positions, 48);
    // Sets the first and last byte of each colour, which makes opaque red; green and blue stay at
    // the zero the vector was filled with.
    for (int corner = 0; corner < 4; ++corner)
        bytes[48 + corner * 4] = bytes[48 + corner * 4 + 3] = 255;
    data.buffer = bytes.data();
    data.bufferSize = static_cast<uint32_t>(bytes.size());
    data.vertexCount = 4;
    VBO* mesh = m_Device->CreateVBO();
    mesh->SetVertexStreamMode(1, VBO::kStreamDynamic);
    mesh->UpdateVertexData(data);
    UseQuadCorners(*mesh);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    mesh->DrawVBO(bindings, 0, 4, 2, 0, 4);
    ExpectPixelNear(ReadFramebufferPixel(4, 4), {255, 0, 0, 255}, "first colours");
    // Taken after the first draw as the baseline: the memory size has to grow once the dynamic
    // stream gets another buffer.
    const uint32_t twoStreams = mesh->GetRuntimeMemorySize();

    // Drawn this frame, the colours go into a second buffer of their ring; the corners stay put.
    m_Device->ResetFrameStats();
    VertexStreamMapping mapped;
    ASSERT_TRUE(mesh->MapVertexStream(mapped, 1));
    // Only red and green are written, yet the draw below must show blue 0 and alpha 255. The
    // mapped memory therefore has to hold the earlier colours already, even though the result goes
    // into a different buffer.
    for (int corner = 0; corner < 4; ++corner) {
        auto* color = static_cast<uint8_t*>(mapped.data) + corner * 4;
        color[0] = 0;
        color[1] = 255;
    }
    mesh->UnmapVertexStream(1);
    // Four colours of four bytes. Had the corners been uploaded again too, this would be 64.
    EXPECT_EQ(Stats().vboUploadBytes, 16u);
    EXPECT_GT(mesh->GetRuntimeMemorySize(), twoStreams);
    mesh->DrawVBO(bindings, 0, 4, 2, 0, 4);
    ExpectPixelNear(ReadFramebufferPixel(4, 4), {0, 255, 0, 255}, "mapped colours");
    m_Device->DeleteVBO(mesh);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Sixteen bytes without padding, copied raw into the chunk memory. It must match the layout
// GetChunk gives for kPositionColorMask.
struct ChunkVertex {
    float position[3];
    uint8_t color[4];
};

// Red corners of the whole target in quad order, and the same as a strip.
const std::vector<ChunkVertex> kQuadCorners = {
    {{-1, -1, 0}, {255, 0, 0, 255}}, {{1, -1, 0}, {255, 0, 0, 255}}, {{1, 1, 0}, {255, 0, 0, 255}}, {{-1, 1, 0}, {255, 0, 0, 255}}};
// A strip zigzags, so the last two corners trade places: 0, 1, 3, 2 gives triangles 0-1-3 and
// 1-3-2. The copy is made during static initialisation, which follows the order of definition, so
// kQuadCorners must stay above.
const std::vector<ChunkVertex> kStripCorners = {kQuadCorners[0], kQuadCorners[1], kQuadCorners[3], kQuadCorners[2]};
constexpr uint32_t kPositionColorMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

class DynamicGLES3VBOTest : public GLES30DrawTest {
protected:
    // The base set-up runs first because it creates the device asked for its dynamic buffer here.
    // The cast gives null if the device uses another kind of dynamic buffer, and the test then
    // stops.
    void SetUp() override {
        GLES30DrawTest::SetUp();
        m_Dynamic = dynamic_cast<DynamicGLES3VBO*>(m_Device->GetDynamicVBO());
        ASSERT_NE(m_Dynamic, nullptr);
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_Bindings.Bind(kShaderChannelColor, 2);
    }

    // Room for maxVertices; writes the vertices and indices, releases and draws the chunk.
    void DrawChunk(int32_t mode, uint32_t maxVertices, const std::vector<ChunkVertex>& vertices,
                   const std::vector<uint16_t>& indices) {
        // A chunk goes through a fixed order: get the memory, write it, release it with the counts
        // really used, draw. The mode is a plain integer because the unindexed modes belong to
        // DynamicGLES3VBO and have to be cast to the base class's Kind. The vertices must not
        // outnumber maxVertices, which alone sets how much room is asked for.
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        ASSERT_TRUE(m_Dynamic->GetChunk(kPositionColorMask, maxVertices, static_cast<uint32_t>(indices.size()),
                                        static_cast<DynamicVBO::Kind>(mode), &vertexMemory, &indexMemory));
        std::memcpy(vertexMemory, vertices.data(), vertices.size() * sizeof(ChunkVertex));
        // A copy, not memcpy: GCC 12 at -O3 takes the lent pointer for a dead local of an earlier call.
        std::copy(indices.begin(), indices.end(), static_cast<uint16_t*>(indexMemory));
        m_Dynamic->ReleaseChunk(static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices.size()));
        m_Dynamic->DrawChunk(m_Bindings);
    }

    // Borrowed from the device and not deleted here.
    DynamicGLES3VBO* m_Dynamic = nullptr;
    VertexChannelBindings m_Bindings;
};

TEST_F(DynamicGLES3VBOTest, ChunksOfEveryModeDrawFromClientMemoryOrAPooledMappingAndCountTheirPrimitives) {
    const std::vector<uint16_t> none;
    const std::vector<uint16_t> tenIndices(10, 0);
    struct Case {
        const char* what;
        int32_t mode;
        // The requested room decides where the memory comes from, not what is written: 4 vertices
        // are 64 bytes and stay in client memory, while 100 are 1,600 and get a pooled buffer
        // although only four are filled in.
        uint32_t maxVertices;
        const std::vector<ChunkVertex>& vertices;
        std::vector<uint16_t> indices;
        bool pooled;
        // False for lines and points, whose ten indices all name vertex 0, so there is no filled
        // area to look at.
        bool fills;
        // The statistics count two triangles for each line or point: ten line indices are five
        // lines and count 10, ten points count 20.
        uint32_t primitives;
    };
    const Case cases[] = {
        {"indexed triangles", DynamicVBO::kTriangles, 4, kQuadCorners, {0, 1, 2, 0, 2, 3}, false, true, 2},
        {"a kilobyte of vertices", DynamicVBO::kTriangles, 100, kQuadCorners, {0, 1, 2, 0, 2, 3}, true, true, 2},
        {"unindexed strip", DynamicGLES3VBO::kModeTriangleStripArrays, 4, kStripCorners, none, false, true, 2},
        {"unindexed quads", DynamicGLES3VBO::kModeQuadArrays, 4, kQuadCorners, none, false, true, 2},
        {"indexed strip", DynamicVBO::kTriangleStrip, 4, kStripCorners, {0, 1, 2, 3}, false, true, 2},
        {"ten line indices", DynamicVBO::kLines, 4, kQuadCorners, tenIndices, false, false, 10},
        {"ten point indices", DynamicVBO::kPoints, 4, kQuadCorners, tenIndices, false, false, 20},
    };
    for (const Case& c : cases) {
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        m_Device->ResetFrameStats();
        DrawChunk(c.mode, c.maxVertices, c.vertices, c.indices);
        EXPECT_EQ(m_Dynamic->GetVertexBuffer() != nullptr, c.pooled) << c.what;
        EXPECT_EQ(Stats().calls, 1u) << c.what;
        EXPECT_EQ(Stats().triangles, c.primitives) << c.what;
        EXPECT_EQ(Stats().vertices, c.vertices.size()) << c.what;
        if (c.fills) {
            EXPECT_EQ(ReadFramebufferPixel(1, 6), (GLESTestPixel{255, 0, 0, 255})) << c.what;
            EXPECT_EQ(ReadFramebufferPixel(6, 1), (GLESTestPixel{255, 0, 0, 255})) << c.what;
        }
    }
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DynamicGLES3VBOTest, QuadChunksPastTheSixteenBitIndicesAndRefusedMappingsAreRefused) {
    const auto quads = static_cast<DynamicVBO::Kind>(DynamicGLES3VBO::kModeQuadArrays);
    void* vertices = nullptr;
    void* indices = nullptr;
    // 65,520 vertices are 16,380 quads with 65,519 as their highest index, which fits sixteen
    // bits. That is the largest request granted; one vertex more is refused and leaves the pointer
    // untouched.
    EXPECT_FALSE(m_Dynamic->GetChunk(1, 65521, 0, quads, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    EXPECT_TRUE(m_Dynamic->GetChunk(1, 65520, 0, quads, &vertices, &indices));
    EXPECT_NE(vertices, nullptr);
    // Ends the granted chunk with nothing in it, so that the next request starts afresh.
    m_Dynamic->ReleaseChunk(0, 0);

    static PFNGLMAPBUFFERRANGEPROC original = GL().mapBufferRange;
    GL().mapBufferRange = [](GLenum, GLintptr, GLsizeiptr, GLbitfield) -> void* { return nullptr; };
    // The granted request left an address here. It is cleared so that the check below can tell
    // whether the refused one wrote to it.
    vertices = nullptr;
    // 100 vertices are 1,600 bytes, the size that takes the pooled path, so this request reaches
    // the failing map call. The real entry is put back before any check, because the table also
    // serves whatever runs next.
    const bool granted = m_Dynamic->GetChunk(kPositionColorMask, 100, 0, DynamicVBO::kTriangles, &vertices, &indices);
    GL().mapBufferRange = original;
    EXPECT_FALSE(granted);
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(m_Dynamic->GetVertexBuffer(), nullptr);
    // Nothing of the refused chunk is drawn.
    m_Device->ResetFrameStats();
    // A refused chunk is not released. Drawing at this point must be harmless and must not repeat
    // the earlier chunk.
    m_Dynamic->DrawChunk(m_Bindings);
    EXPECT_EQ(Stats().calls, 0u);
}

TEST_F(DynamicGLES3VBOTest, QuadIndicesAreRemadeAfterAContextLossAndSwappedRatherThanRewrittenWhileDrawn) {
    const auto quads = DynamicGLES3VBO::kModeQuadArrays;
    DrawChunk(quads, 4, kQuadCorners, {});
    // Kept only to compare addresses with later buffers. One quad needs six two-byte indices, 12
    // bytes.
    const DataBufferGLES30* first = m_Dynamic->GetQuadIndexBuffer();
    ASSERT_NE(first, nullptr);
    // Eight vertices need more indices while the first ones may still be read.
    std::vector<ChunkVertex> twoQuads = kQuadCorners;
    twoQuads.insert(twoQuads.end(), kQuadCorners.begin(), kQuadCorners.end());
    DrawChunk(quads, 8, twoQuads, {});
    EXPECT_NE(m_Dynamic->GetQuadIndexBuffer(), first);
    // Two quads need 12 indices of two bytes each. The larger set lives in a different buffer
    // object, so the one used by the draw just made is not overwritten.
    EXPECT_EQ(m_Dynamic->GetQuadIndexBuffer()->GetSize(), 24);

    BufferManagerGLES30::Get().InvalidateAll();
    m_Dynamic->Recreate();
    // Recreate only drops the old buffer. The indices are built again when the next quad chunk
    // asks for them, as the draw below shows.
    EXPECT_EQ(m_Dynamic->GetQuadIndexBuffer(), nullptr);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    DrawChunk(quads, 4, kQuadCorners, {});
    EXPECT_NE(m_Dynamic->GetQuadIndexBuffer(), nullptr);
    EXPECT_EQ(ReadFramebufferPixel(1, 6), (GLESTestPixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadFramebufferPixel(6, 1), (GLESTestPixel{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The volume's texel at the middle of its second slice on the whole target.
constexpr const char* kVolumeQuad = "!!GLES3\n"
                                    "#version 300 es\n"
                                    "uniform highp sampler3D _Volume;\n"
                                    "#ifdef VERTEX\n"
                                    "in highp vec4 _glesVertex;\n"
                                    "void main() {\n"
                                    "  gl_Position = _glesVertex;\n"
                                    "}\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "out lowp vec4 fragColor;\n"
                                    "void main() {\n"
                                    "  fragColor = texture(_Volume, vec3(0.5, 0.5, 0.75));\n"
                                    "}\n"
                                    "#endif\n";

// Turns ARGB32 pixels into RGBA32 ones, as the texture area's blitter would.
class ARGBToRGBABlitter : public GfxImageServices {
public:
    bool BlitImage(const GfxImageLayout& source, const uint8_t* from, const GfxImageLayout& destination,
                   uint8_t* to) override {
        // Handles this one pair of formats and reports failure for the rest, leaving the
        // destination unwritten.
        if (source.format != 5 || destination.format != 4)
            return false;
        // Each output channel takes the byte after its own, wrapping round: A, R, G, B becomes R,
        // G, B, A, so {255, 0, 255, 0} turns into {0, 255, 0, 255}. Pixels are taken as tightly
        // packed, with no padding at the end of a row.
        for (int32_t pixel = 0; pixel < source.width * source.height; ++pixel)
            for (int32_t channel = 0; channel < 4; ++channel)
                to[pixel * 4 + channel] = from[pixel * 4 + (channel + 1) % 4];
        return true;
    }
};

TEST_F(GLES30DrawTest, AVolumeTexturedQuadShowsItsSecondSliceAndBadVolumesAreRefusedLogged) {
    // 1 x 1 x 2, then its one-texel second level: red, green, blue; as RGBA32 and as ARGB32.
    const uint8_t rgba[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    // Two four-byte texels for level 0 and one for level 1, as the depth halves from 2 to 1. The
    // shader samples at depth 0.75, the middle of the second of two slices, so green proves both
    // the slice and the level: the first slice is red and the smaller level blue.
    const uint8_t argb[12] = {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255};
    constexpr int32_t kRGBA32 = 4;
    constexpr int32_t kARGB32 = 5;
    ARGBToRGBABlitter blitter;
    // Registers the address of a local object, which is why the registration is cleared again
    // after the loop, before the blitter goes out of scope.
    InstallModuleInterface<GfxImageServices>(&blitter);
    GlslGpuProgramGLES* program = MakeProgram(kVolumeQuad);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters* parameters = m_Outputs.back()->GetParameters();
    // The extra 16 bytes keep the vector from being empty, so data() gives a real address even if
    // the program has no plain values.
    std::vector<uint8_t> values(parameters->GetValuesSize() + 16, 0);
    const TextureID volume = m_Device->CreateTextureID();
    for (const auto& [format, texels] : {std::pair{kRGBA32, rgba}, std::pair{kARGB32, argb}}) {
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        // Inside the loop texels is a pointer, so the size is taken from the rgba array; both
        // arrays are 12 bytes long. The second pass uploads over the same texture ID and so also
        // tests replacing a volume.
        m_Device->UploadTexture3D(volume, texels, sizeof(rgba), 1, 1, 2, format, 2, 0);
        m_Device->SetTextureParams(volume, 3, 0, 1, 1, false, 0);
        UseProgram(program, parameters, values.data());
        m_Device->SetTexture(1, 0, 0, volume, 3, 0.0f);
        DrawQuad();
        EXPECT_EQ(ReadFramebufferPixel(4, 4), (GLESTestPixel{0, 255, 0, 255})) << "format " << format;
    }
    InstallModuleInterface<GfxImageServices>(nullptr);
    GLint maxLevel = -1;
    // Asks about the texture left bound by the last draw. Two levels make 1 the highest level
    // index.
    glGetTexParameteriv(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 1);
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();

    // Compressed data has no 3D form; a chain longer than the data stops where the data ends.
    constexpr int32_t kDXT5 = 12;
    m_Device->UploadTexture3D(volume, rgba, sizeof(rgba), 4, 4, 1, kDXT5, 1, 0);
    // Eight bytes hold exactly level 0, two texels of four bytes, and leave nothing for the four
    // bytes of level 1. The log is checked in the order of these two calls.
    m_Device->UploadTexture3D(volume, rgba, 8, 1, 1, 2, kRGBA32, 2, 0);
    ASSERT_EQ(m_Errors->Errors().size(), 2u);
    EXPECT_EQ(m_Errors->Errors()[0], "Compressed 3D textures are not supported!");
    EXPECT_NE(m_Errors->Errors()[1].find("too few for level 1"), std::string::npos) << m_Errors->Errors()[1];
    m_Device->FreeTextureID(volume);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A mesh draw leaves its buffers bound; the client-memory draws after it bind 0 themselves.
TEST_F(DynamicGLES3VBOTest, AMeshDrawBindsOnlyItsBuffersAndClientMemoryDrawsAfterItStillLand) {
    VBO* mesh = MakeQuadMesh(*m_Device);
    ASSERT_NE(mesh, nullptr);
    // Replaces the quad corners with a plain triangle list, so that the draw uses the mesh's own
    // index buffer directly.
    static const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    IndexBufferData indices;
    indices.indices = triangles;
    indices.count = 6;
    mesh->UpdateIndexData(indices);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelNormal, 3);
    constexpr int32_t kTriangleTopology = 0;
    mesh->DrawVBO(bindings, 0, 6, kTriangleTopology, 0, 4);
    // No light is set up here, so the exact colour is not known in advance. It only has to differ
    // from the clear colour, and it serves as the reference for the last draw.
    const GLESTestPixel meshPixel = ReadFramebufferPixel(6, 1);
    EXPECT_NE(meshPixel, (GLESTestPixel{0, 0, 0, 255}));
    {
        // Its vertex buffer and its index buffer, as a hand-written draw binds them.
        GLESCallCounter<&GLESEntryPoints::bindBuffer> binds;
        // Counted on the second draw, so that binds made while the buffers are first filled do not
        // get in.
        mesh->DrawVBO(bindings, 0, 6, kTriangleTopology, 0, 4);
        EXPECT_EQ(binds.Count(), 2);
    }

    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    DrawChunk(DynamicVBO::kTriangles, 4, kQuadCorners, {0, 1, 2, 0, 2, 3});
    // Makes sure the chunk did come from client memory. A pooled one would bind its own buffer and
    // would not show that the mesh's binding was cleared.
    ASSERT_EQ(m_Dynamic->GetVertexBuffer(), nullptr);
    EXPECT_EQ(ReadFramebufferPixel(1, 6), (GLESTestPixel{255, 0, 0, 255})) << "chunk";
    EXPECT_EQ(ReadFramebufferPixel(6, 1), (GLESTestPixel{255, 0, 0, 255})) << "chunk";

    // Binds the mesh's buffers once more ahead of the immediate draw. The clear that follows
    // removes its pixels, so any blue read back comes from the immediate triangles.
    mesh->DrawVBO(bindings, 0, 6, kTriangleTopology, 0, 4);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    m_Device->SetHasVertexColor(true);
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateColor(0.0f, 0.0f, 1.0f, 1.0f);
    AddTriangles(6);
    m_Device->ImmediateEnd();
    EXPECT_EQ(ReadFramebufferPixel(1, 6), (GLESTestPixel{0, 0, 255, 255})) << "immediate";
    EXPECT_EQ(ReadFramebufferPixel(6, 1), (GLESTestPixel{0, 0, 255, 255})) << "immediate";

    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    // The reverse direction: after the chunk and the immediate draws, the mesh must bind its
    // buffers and attributes again and give the same pixel as at the start.
    mesh->DrawVBO(bindings, 0, 6, kTriangleTopology, 0, 4);
    EXPECT_EQ(ReadFramebufferPixel(6, 1), meshPixel) << "mesh again";
    m_Device->DeleteVBO(mesh);
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace Orvex
