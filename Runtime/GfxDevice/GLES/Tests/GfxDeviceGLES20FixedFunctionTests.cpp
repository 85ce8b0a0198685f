/*
 * Draws lit, textured and fogged quads through the device's generated fixed-function programs and
 * through fog variants of GLSL programs, then compares pixels, cache sizes and GL call counts with
 * computed values. Texture stages are described by combiner words, turned into a combiner object
 * by the device, and filled with textures and constants by a property sheet when the combiners are
 * set. The draw then looks up or builds the shaders for the resulting state. The caches behind
 * this belong to the process, so tests that count entries rely on a device taking its programs
 * with it when it goes.
 */
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCachesGLES.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/ErrorLogRecorder.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Tests/PropertySheetDouble.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int kTargetSize = 8;
constexpr int32_t kFormatRGBA32 = 4;
// texture * previous
constexpr uint32_t kModulateTexture = 0x01010100;
// The alpha part of a stage has a combiner word of its own, so a textured unit takes this value
// together with the one for colour.
constexpr uint32_t kModulateTextureAlpha = 0x01050104;

// A full-target rectangle at depth 0.5 in the colour of its uniform.
constexpr const char* kTintedQuad = "!!GLES\n"
                                    "uniform lowp vec4 _Tint;\n"
                                    "#ifdef VERTEX\n"
                                    "attribute vec4 _glesVertex;\n"
                                    "void main() {\n"
                                    "  gl_Position = _glesVertex;\n"
                                    "}\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "void main() {\n"
                                    "  gl_FragColor = _Tint;\n"
                                    "}\n"
                                    "#endif\n";

// Writes no colour output: fog cannot be patched into it.
constexpr const char* kNoOutputQuad = "!!GLES\n"
                                      "#ifdef VERTEX\n"
                                      "attribute vec4 _glesVertex;\n"
                                      "void main() {\n"
                                      "  gl_Position = _glesVertex;\n"
                                      "}\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "void main() {\n"
                                      "  discard;\n"
                                      "}\n"
                                      "#endif\n";

// One interleaved vertex of 32 bytes. DrawQuad names the byte offsets 12 and 24 for normal and
// coordinates by hand, so the order and sizes of these fields must match them.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// A sheet whose every texture is one device texture and whose vectors are the double's values.
class TextureSheet : public PropertySheetDouble {
public:
    explicit TextureSheet(TextureID texture) : m_Texture(texture) {}

    // Answers for any property and reports the sheet as the source. The returned pointer is just a
    // non-null token: PrepareTextureBinding ignores it and this class never reads through it.
    const TexEnv* GetTexEnv(const ShaderLang::PropertySheet*, int32_t, int32_t, int32_t& source) override {
        source = kPropertyFromSheet;
        return reinterpret_cast<const TexEnv*>(this);
    }
    bool PrepareTextureBinding(const TexEnv*, int32_t, int32_t, const ShaderLang::PropertySheet*,
                               GfxTextureBinding& binding) override {
        binding.textureID = m_Texture;
        // 2D, no texture-coordinate generation, identity matrix.
        binding.flags = 2 | 0x100;
        binding.matrix.SetIdentity();
        return false;
    }

private:
    TextureID m_Texture;
};

// Keeps the texture, stages and combiners of the current test together with a recorder of logged
// errors. The stages are a member, so the array given to CreateTextureCombiners is still there
// when TearDown deletes the combiners.
class FixedFunctionDrawTest : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kTargetSize);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetViewMatrix(identity);
        m_Device->SetProjectionMatrix(identity);
        // With the depth function disabled, a quad is drawn whatever its depth and whatever was
        // drawn before, so depth affects a pixel through fog alone.
        m_Device->SetDepthState(m_Device->CreateDepthState(DepthState{false, kFuncDisabled}));
        // The recorder is made last, so errors logged while the device and screen were set up do
        // not count against a test.
        m_Errors = std::make_unique<ErrorLogRecorder>();
    }
    void TearDown() override {
        m_Errors.reset();
        // The combiners must be deleted while the device still exists, so this comes before the
        // screen is torn down. Tests that never made any leave the pointer null.
        if (m_Combiners != nullptr)
            m_Device->DeleteTextureCombiners(m_Combiners);
        TearDownScreen();
    }

    // One unit of the stage words, its texture a solid colour, set through the sheet path.
    void UseTexturedUnit(const GLESTestPixel& texel, uint32_t colorCombiner, uint32_t alphaCombiner) {
        m_Texture = m_Device->CreateTextureID();
        // All four texels are equal, so neither filtering nor the interpolated coordinates can
        // change the sampled colour.
        const GLESTestPixel texels[4] = {texel, texel, texel, texel};
        m_Device->UploadTexture2D(m_Texture, 2, texels[0].data(), sizeof(texels), 2, 2, kFormatRGBA32, 1, 0,
                                  0, 0, 0);
        m_Device->SetTextureParams(m_Texture, 2, 0, 1, 1, false, 0);
        m_Stages.assign(1, ShaderLang::TextureBinding());
        m_Stages[0].colorCombiner = colorCombiner;
        m_Stages[0].alphaCombiner = alphaCombiner;
        m_Combiners = m_Device->CreateTextureCombiners(1, m_Stages.data(), nullptr, true, false);
        ASSERT_NE(m_Combiners, nullptr);
        // The sheet lives until the end of this helper, and the draw comes later. What the unit
        // needs from it is therefore taken over while SetTextureCombiners runs, and the sheet has
        // to exist at that moment.
        TextureSheet sheet(m_Texture);
        m_Device->SetTextureCombiners(m_Combiners, nullptr);
    }

    // A full-target quad facing the viewer at the depth, with normals and coordinates.
    void DrawQuad(float depth) {
        // The depth goes into z. With identity matrices, or a shader that passes the position
        // through, it is also the clip depth that the fog formulas use. The normals point along
        // +z.
        const Vertex vertices[4] = {{{-1, -1, depth}, {0, 0, 1}, {0, 0}},
                                    {{1, -1, depth}, {0, 0, 1}, {1, 0}},
                                    {{1, 1, depth}, {0, 0, 1}, {1, 1}},
                                    {{-1, 1, depth}, {0, 0, 1}, {0, 1}}};
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        // Normals start after the three position floats at byte 12, and the two coordinate floats
        // follow at byte 24. All three channels share stream 0, so its mask has to name each of
        // them.
        data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        data.channels[kShaderChannelTexCoord0] = {0, 24, 0, 2};
        data.streams[0].channelMask =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
        data.streams[0].stride = sizeof(Vertex);
        data.buffer = reinterpret_cast<const uint8_t*>(vertices);
        data.bufferSize = sizeof(vertices);
        data.vertexCount = 4;
        VBO* vbo = m_Device->CreateVBO();
        auto* buffer = static_cast<GLES2VBO*>(vbo);
        buffer->UpdateVertexData(data);
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        buffer->UpdateIndexData(indices, 6);
        VertexChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelNormal, 3);
        bindings.Bind(kShaderChannelTexCoord0, 5);
        // The quad carries no colours, and saying so before the draw makes the pass colour apply
        // where a vertex colour would otherwise be read.
        m_Device20->SetHasVertexColor(false);
        buffer->DrawVBO(bindings, 0, 6, GLES2VBO::kTriangles, 0, 4);
        m_Device->DeleteVBO(vbo);
    }

    GLESTestPixel ReadCentre() {
        std::vector<uint8_t> pixels(kTargetSize * kTargetSize * 4, 0);
        GfxImageTarget image{pixels.data(), kTargetSize, kTargetSize, kTargetSize * 4};
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kTargetSize, kTargetSize, 0, 0));
        const size_t at = (4 * kTargetSize + 4) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }


    // Taking the colour as a reference to an array of four keeps its length in the type, so a
    // shorter array does not compile and the copy below fills the fog colour exactly.
    void EnableFog(int32_t mode, float density, float start, float end, const float (&color)[4]) {
        FogParams fog;
        fog.mode = mode;
        fog.density = density;
        fog.start = start;
        fog.end = end;
        std::copy(std::begin(color), std::end(color), fog.color);
        m_Device->EnableFog(fog);
    }

    TextureID m_Texture = 0;
    std::vector<ShaderLang::TextureBinding> m_Stages;
    TextureCombiners* m_Combiners = nullptr;
    std::unique_ptr<ErrorLogRecorder> m_Errors;
};

void ExpectPixelNear(const GLESTestPixel& actual, const GLESTestPixel& expected, int tolerance,
                     const char* what) {
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], tolerance) << what << ", channel " << channel;
}

// Clamps before scaling, so a value outside 0 to 1 cannot wrap in the 8-bit result, and rounds to
// nearest: 0.525 x 255 = 133.875 gives 134.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

TEST_F(FixedFunctionDrawTest, LitTexturedFoggedQuadFollowsTheLightTheTextureAndLinearFog) {
    UseTexturedUnit({255, 128, 64, 255}, kModulateTexture, kModulateTextureAlpha);
    UseFrontalLight();
    const float fogColor[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // At depth 0.5 linear fog from 0 to 2 leaves three quarters of the colour.
    EnableFog(1, 0.0f, 0.0f, 2.0f, fogColor);
    DrawQuad(0.5f);
    // Lit: ambient 0.2 x 0.5 plus diffuse 0.6 with N.L = 1.
    const float lit = 0.1f + 0.6f;
    const float factor = 0.75f;
    // Light and fog together scale the texel by 0.7 x 0.75 = 0.525, which gives 134 for red and 67
    // for green. Blue also receives a quarter of the fog colour: 33.6 + 63.75 comes to 97.
    const GLESTestPixel expected{ToByte(1.0f * lit * factor), ToByte(128.0f / 255.0f * lit * factor),
                                 ToByte(64.0f / 255.0f * lit * factor + (1.0f - factor)), 255};
    ExpectPixelNear(ReadCentre(), expected, 2, "lit, textured, fogged");
    EXPECT_TRUE(m_Errors->Errors().empty()) << m_Errors->Errors().front();
}

// Here the stage's second factor is a constant named by a property. The test first checks that the
// value arrived in the unit's state and then that the generated program multiplies by it.
TEST_F(FixedFunctionDrawTest, SheetSuppliesEachUnitsTextureAndConstantColour) {
    int32_t colorProperty = -1;
    FastPropertyName::Init(colorProperty, "_StageColor");
    m_Texture = m_Device->CreateTextureID();
    TextureSheet sheet(m_Texture);
    sheet.SetFloats(colorProperty, {0.25f, 0.5f, 0.75f, 1.0f});
    const GLESTestPixel texel{200, 100, 50, 255};
    const GLESTestPixel texels[4] = {texel, texel, texel, texel};
    m_Device->UploadTexture2D(m_Texture, 2, texels[0].data(), sizeof(texels), 2, 2, kFormatRGBA32, 1, 0, 0, 0,
                              0);
    m_Device->SetTextureParams(m_Texture, 2, 0, 1, 1, false, 0);
    m_Stages.assign(1, ShaderLang::TextureBinding());
    // texture * constant
    m_Stages[0].colorCombiner = m_Stages[0].alphaCombiner = 0x01010102;
    // The stage stores the property's name and not a value. The sheet is asked for it when the
    // combiners are set, which is why the float values are registered before that.
    m_Stages[0].constantColor.id = colorProperty;
    m_Combiners = m_Device->CreateTextureCombiners(1, m_Stages.data(), nullptr, false, false);
    ASSERT_NE(m_Combiners, nullptr);
    m_Device->SetTextureCombiners(m_Combiners, nullptr);
    const TextureUnitStateGLES& unit = m_Device20->GetStateBlock().textureUnits[0];
    EXPECT_EQ(unit.texColor[1], 0.5f);
    EXPECT_EQ(static_cast<uint32_t>(unit.colorCombiner), 0x01010102u);
    EXPECT_EQ(m_Device20->GetStateBlock().activeTextureUnitCount, 1);
    EXPECT_FALSE(m_Device->IsShaderActive(0));
    DrawQuad(0.0f);
    // Per channel, 200 x 0.25 = 50, 100 x 0.5 = 50 and 50 x 0.75 = 37.5, which rounds to 38. The
    // tolerance of 1 covers a driver that rounds the half down.
    ExpectPixelNear(ReadCentre(), {50, 50, 38, 255}, 1, "texture x constant");
}

// Position, normal and colour take three of the driver's vertex inputs and each stage one more; the
// record says as much, so that a client in front of the device refuses what the device refuses.
TEST_F(FixedFunctionDrawTest, CombinersAreRefusedPastTheStagesTheVertexInputsLeave) {
    GLint attributes = 0;
    GL().getIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    const int32_t stages = GetGfxDeviceCaps().maxTexCombinerStages;
    // A driver with 16 vertex inputs, for example, must report 12 stages. A request for 12 then
    // succeeds and one for 13 returns null.
    EXPECT_EQ(stages, attributes - 4);
    // One more element than the limit, so the refused request also points at a full array and is
    // turned down for its count alone.
    std::vector<ShaderLang::TextureBinding> bindings(static_cast<size_t>(stages) + 1);
    TextureCombiners* most = m_Device->CreateTextureCombiners(stages, bindings.data(), nullptr, false, false);
    TextureCombiners* past =
        m_Device->CreateTextureCombiners(stages + 1, bindings.data(), nullptr, false, false);
    EXPECT_NE(most, nullptr);
    EXPECT_EQ(past, nullptr);
    m_Device->DeleteTextureCombiners(most);
    // Deleting takes the pointer by reference and clears it, so the caller is not left with a
    // dangling one.
    EXPECT_EQ(most, nullptr);
}

TEST_F(FixedFunctionDrawTest, StatesDifferingOnlyInAlphaTestShareTheVertexShader) {
    FixedFunctionProgramCachesGLES& caches = GetGLES2FixedFunctionCaches();
    GLESCallCounter<&GLESEntryPoints::createShader> shaders;
    DrawQuad(0.0f);
    // Only the alpha test changes here. It belongs to the fragment stage, so the next draw needs a
    // second fragment shader and a second program but can use the existing vertex shader: 1 + 2 =
    // 3 shaders in all.
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState{1, 0, 1, 0, 0, 0, 15, kFuncGreater, 0}),
                            0.5f);
    DrawQuad(0.0f);
    EXPECT_EQ(caches.GetVertexShaderCount(), 1u);
    EXPECT_EQ(caches.GetFragmentShaderCount(), 2u);
    EXPECT_EQ(caches.GetProgramCount(), 2u);
    EXPECT_EQ(shaders.Count(), 3);
    // A state met before costs no compile.
    DrawQuad(0.0f);
    EXPECT_EQ(shaders.Count(), 3);
    // After a reload the next draw makes its shaders again.
    m_Device->ReloadResources();
    EXPECT_EQ(caches.GetProgramCount(), 0u);
    // The render target is set again after the reload, so that the next draw goes to the back
    // buffer.
    m_Device->SetRenderTargets(m_BackColor, nullptr);
    DrawQuad(0.0f);
    // The reload empties the caches but only the current state is drawn again, so one vertex and
    // one fragment shader are added: 3 + 2 = 5. The state without alpha test would be rebuilt when
    // a draw next needs it.
    EXPECT_EQ(shaders.Count(), 5);
}

// The caches are the process's, their programs the device's: a device made later must not draw
// with names its predecessor left.
TEST_F(FixedFunctionDrawTest, ADevicesProgramsLeaveTheCachesWithIt) {
    DrawQuad(0.0f);
    ASSERT_EQ(GetGLES2FixedFunctionCaches().GetProgramCount(), 1u);
    TearDownScreen();
    EXPECT_EQ(GetGLES2FixedFunctionCaches().GetProgramCount(), 0u);
    EXPECT_EQ(GetGLES2FixedFunctionCaches().GetVertexShaderCount(), 0u);
    // TearDown still expects a screen and a device, so a new pair is set up after the first one
    // was taken down by hand.
    SetUpScreen(kTargetSize);
}

TEST_F(FixedFunctionDrawTest, AProgramThatFailsToLinkIsReportedOnceAndItsDrawsAreSkipped) {
    // A colour part assigned a whole colour (modifier past 3) does not compile.
    UseTexturedUnit({255, 255, 255, 255}, 0x01110000, 0x01050004);
    m_Device20->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    GLESCallCounter<&GLESEntryPoints::drawElements> draws;
    ConsoleCapture console;
    DrawQuad(0.0f);
    // The number of log entries for one failure depends on the driver, so the test remembers the
    // count after the first draw and asks that the second adds none.
    const size_t reported = m_Errors->Errors().size();
    EXPECT_GT(reported, 0u);
    DrawQuad(0.0f);
    EXPECT_EQ(m_Errors->Errors().size(), reported);
    EXPECT_EQ(draws.Count(), 0);
    EXPECT_FALSE(m_Device20->DrawHasProgram());
    // The failed program stays in the cache as an entry. That is how the second draw knows the
    // outcome without compiling again or repeating the report.
    EXPECT_EQ(GetGLES2FixedFunctionCaches().GetProgramCount(), 1u);
    // The clear colour is still there, which confirms through the image that no draw reached the
    // target.
    EXPECT_EQ(ReadCentre(), (GLESTestPixel{0, 0, 255, 255}));
}

TEST_F(FixedFunctionDrawTest, TextureColoursAreWrittenOnlyForTheEightBuiltinUnits) {
    m_Device->SetFixedFunctionLightingFlags(true, false, 0);
    const float emission[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    m_Device->SetMaterial(none, none, none, emission, 0.0f);
    GLES2StateBlock& state = m_Device20->GetStateBlock();
    // Ten units are in use, two more than there are colour slots, and each gets its own index as
    // colour. A write past the last slot would show up as an 8 or a 9 in some other vector.
    for (int32_t unit = 0; unit < 10; ++unit) {
        m_Device->SetTexture(2, unit, unit, 0, 2, 0.0f);
        std::fill(std::begin(state.textureUnits[unit].texColor), std::end(state.textureUnits[unit].texColor),
                  static_cast<float>(unit));
    }
    m_Device->BeforeDrawCall(false);
    const BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    EXPECT_EQ(values.GetVector(kBuiltinTexEnvColorFirst + 7).x, 7.0f);
    // The material vectors must still hold the emission colour and opaque black. They are checked
    // here as the values that writes for units 8 and 9 might have replaced.
    EXPECT_EQ(values.GetVector(kBuiltinMaterialFirst), (ShaderVector4{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(values.GetVector(kBuiltinMaterialFirst + 1), (ShaderVector4{0.0f, 0.0f, 0.0f, 1.0f}));
}

// Fog factor per mode at clip depth d: exp2(-(x d)^2), exp2(-y d), clamp(z d + w).
float ExpectedFogFactor(int32_t mode, const ShaderVector4& parameters, float depth) {
    switch (mode) {
    case 1:
        return std::clamp(parameters.z * depth + parameters.w, 0.0f, 1.0f);
    case 2:
        return std::clamp(std::exp2(-parameters.y * depth), 0.0f, 1.0f);
    default:
        return std::clamp(std::exp2(-(parameters.x * depth) * (parameters.x * depth)), 0.0f, 1.0f);
    }
}

TEST_F(FixedFunctionDrawTest, FoggedGLSLQuadFollowsTheThreeFogFormulas) {
    GlslGpuProgramGLES* program = MakeProgram(kTintedQuad);
    ASSERT_NE(program, nullptr);
    // White tint over black fog makes each colour channel equal to the fog factor, so the grey
    // level read back is the factor itself: about 191, 120 and 145 for modes 1, 2 and 3.
    const float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float fogColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    constexpr float kDepth = 0.5f;
    for (int32_t mode = 1; mode <= 3; ++mode) {
        EnableFog(mode, 1.5f, 0.0f, 2.0f, fogColor);
        // Each mode gets a fresh table, which MakeGLSLFogVariant fills for the variant it makes.
        // UseProgram must receive that same table, so that the tint reaches this variant's
        // uniforms.
        GpuProgramParameters table;
        VertexChannelBindings bindings;
        ASSERT_EQ(program->MakeGLSLFogVariant(mode, table, bindings), mode);
        UseProgram(program, &table, reinterpret_cast<const uint8_t*>(tint));
        // Green is neither the tint nor the fog colour and never a grey, so a draw that did not
        // happen cannot pass for a fogged one.
        m_Device20->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
        DrawQuad(kDepth);
        const float factor = ExpectedFogFactor(mode, FogParamsVector(m_Device->GetFogParams()), kDepth);
        const uint8_t grey = ToByte(factor);
        ExpectPixelNear(ReadCentre(), {grey, grey, grey, 255}, 2, std::to_string(mode).c_str());
    }
    EXPECT_TRUE(m_Errors->Errors().empty());
}

// The fragment shader has no colour output to blend fog into, so the variant cannot be made. The
// failure is remembered per mode: the second request gets the same answer without a second
// message, and no GL program is created for either.
TEST_F(FixedFunctionDrawTest, AFogModeThatCannotBePatchedFallsBackToVariantZeroWithOneMessage) {
    GlslGpuProgramGLES* program = MakeProgram(kNoOutputQuad);
    ASSERT_NE(program, nullptr);
    GpuProgramParameters table;
    VertexChannelBindings bindings;
    ConsoleCapture console;
    GLESCallCounter<&GLESEntryPoints::createProgram> programs;
    EXPECT_EQ(program->MakeGLSLFogVariant(2, table, bindings), 0);
    EXPECT_EQ(program->MakeGLSLFogVariant(2, table, bindings), 0);
    EXPECT_TRUE(program->IsFogFailed(2));
    EXPECT_EQ(programs.Count(), 0);
    const std::string text = console.GetText();
    const std::string message = "failed to patch fog code into shader";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    // Searches again from just past the first match, so a second copy of the message would be
    // found here.
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << text;
    int32_t current = -1;
    // Applying the failed mode also answers 0, the variant in use, so the caller learns that it
    // draws without fog.
    EXPECT_EQ(program->ApplyGLSLProgram(current, 2, table, nullptr), 0);
}

TEST_F(FixedFunctionDrawTest, AMadeVariantIsAnsweredWithoutTouchingGL) {
    GlslGpuProgramGLES* program = MakeProgram(kTintedQuad);
    ASSERT_NE(program, nullptr);
    GpuProgramParameters table;
    VertexChannelBindings bindings;
    EXPECT_EQ(program->MakeGLSLFogVariant(0, table, bindings), 0);
    EXPECT_EQ(program->MakeGLSLFogVariant(3, table, bindings), 3);
    // Counting starts after the variant exists, so the total covers just the repeated request.
    GLESCallCounter<&GLESEntryPoints::createProgram> programs;
    EXPECT_EQ(program->MakeGLSLFogVariant(3, table, bindings), 3);
    EXPECT_EQ(programs.Count(), 0);
    EXPECT_NE(program->GetGLProgram(3), 0u);
}

// A shader system that knows one pass program entry: itself, with one table per fog mode.
class PassProgramEntry : public GfxShaderServices {
public:
    explicit PassProgramEntry(GpuProgram* program) : m_Program(program) {
        InstallModuleInterface<GfxShaderServices>(this);
    }
    ~PassProgramEntry() override { InstallModuleInterface<GfxShaderServices>(nullptr); }

    bool GetPassProgramParts(void* passProgram, int32_t fogMode, GpuProgram*& program,
                             GpuProgramParameters*& parameters,
                             const VertexChannelBindings*& bindings) override {
        // The handle is compared and never dereferenced, so any address may be passed in. On a
        // mismatch the outputs are left as they were.
        if (passProgram != this)
            return false;
        program = m_Program;
        // A negative fog mode shares table 0 with mode 0. Other modes index the four tables
        // directly and must lie between 0 and 3, as they must in GetTable.
        parameters = &m_Tables[fogMode < 0 ? 0 : fogMode];
        bindings = &m_Bindings;
        return true;
    }
    const GpuProgramParameters& GetTable(int32_t fogMode) const { return m_Tables[fogMode]; }

private:
    GpuProgram* m_Program;
    GpuProgramParameters m_Tables[4];
    VertexChannelBindings m_Bindings;
};

TEST_F(FixedFunctionDrawTest, ThreadableCreationMakesThePassProgramsFogVariantInPlace) {
    GlslGpuProgramGLES* program = MakeProgram(kTintedQuad);
    ASSERT_NE(program, nullptr);
    PassProgramEntry entry(program);
    // The call returns null even when it succeeds, because the variant is added to the existing
    // program. Success shows in the program's GL name for mode 2 and in the entry's table, which
    // now knows the tint.
    EXPECT_EQ(m_Device->CreateGpuProgramThreadable(&entry, 2), nullptr);
    EXPECT_NE(program->GetGLProgram(2), 0u);
    int32_t tint = -1;
    FastPropertyName::Init(tint, "_Tint");
    EXPECT_NE(entry.GetTable(2).FindParam(tint), nullptr);
    // An entry the shader system does not know makes nothing.
    int unknown = 0;
    EXPECT_EQ(m_Device->CreateGpuProgramThreadable(&unknown, 3), nullptr);
    EXPECT_EQ(program->GetGLProgram(3), 0u);
}

} // namespace
} // namespace Orvex
