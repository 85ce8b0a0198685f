#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Game/DemoRenderLoop.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/SubShader.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kBackBufferSize = 16;

using DemoPixel = std::array<uint8_t, 4>;

// The main display as the shell hands it over: a renderbuffer in a framebuffer of its own,
// wrapped and registered with the device and made its back buffer.
class DemoRenderLoopTest : public GLESTestEnvironment {
protected:
    void SetUpBackBuffer() {
        // As the main program installs the shader system and the shell the device, so that
        // programs are made for it and go through the shader system.
        ShaderLang::InstallShaderLangServices();
        InstallGfxDeviceGLES(GLESDeviceContextHooks());
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kBackBufferSize, kBackBufferSize);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        // Whatever is bound when the shell hands over, the device must find its way back.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_Color = GetDevice().CreateColorSurface(nullptr, 0, m_Renderbuffer, kBackBufferSize, kBackBufferSize,
                                                 true, 1, true);
        GetDevice().RegisterFramebuffer(m_Color, nullptr, m_Framebuffer);
        SetMainBackBufferGLES(m_Color, nullptr);
    }

    void TearDown() override {
        // The shader's passes let their device objects go through the device that made them.
        m_Loop.ReleaseProgram();
        if (m_Color != nullptr)
            GetDevice().DestroySurface(m_Color);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
        SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
        GLESTestEnvironment::TearDown();
    }

    // The device's read-back of its current target.
    DemoPixel ReadBack(int32_t x, int32_t y) {
        std::vector<uint8_t> pixels(kBackBufferSize * kBackBufferSize * 4, 0);
        GfxImageTarget image{pixels.data(), kBackBufferSize, kBackBufferSize, kBackBufferSize * 4};
        EXPECT_TRUE(GetDevice().ReadbackImage(image, 0, 0, kBackBufferSize, kBackBufferSize, 0, 0));
        const size_t at = (static_cast<size_t>(y) * kBackBufferSize + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // With no input the clear colour is (0.1, 0.2, 0.5); the GLSL quad is orange on the left. At
    // (12, 8) the fixed-function quad on the right shows its warm texel (255, 204, 102) lit to 0.9
    // (ambient 0.2 x 0.5, diffuse 0.8 facing the light) at depth 0.078125, where linear fog from
    // -1 to 1 keeps 0.4609375 of it and adds the rest of the fog colour (0.2, 0.2, 0.6).
    static constexpr DemoPixel kClear{26, 51, 128, 255};
    static constexpr DemoPixel kQuad{255, 128, 0, 255};
    static constexpr DemoPixel kLitQuad{133, 112, 125, 255};

    DemoRenderLoop m_Loop;
    GLuint m_Renderbuffer = 0;
    GLuint m_Framebuffer = 0;
    RenderSurfaceHandle m_Color = nullptr;
};

void ExpectDemoPixelNear(const DemoPixel& actual, const DemoPixel& expected, const char* where) {
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1) << where << ", channel " << channel;
}

TEST_F(DemoRenderLoopTest, EachFrameDrawsTheQuadOverTheClearColourIntoTheBackBuffer) {
    SetUpWithAPI(apiOpenGLES2);
    SetUpBackBuffer();
    for (int frame = 0; frame < 2; ++frame) {
        m_Loop.RenderCameras();
        ExpectDemoPixelNear(ReadBack(kBackBufferSize / 4, kBackBufferSize / 2), kQuad, "left quad");
        ExpectDemoPixelNear(ReadBack(kBackBufferSize / 4, kBackBufferSize / 4), kQuad, "left quad's corner");
        ExpectDemoPixelNear(ReadBack(kBackBufferSize * 3 / 4, kBackBufferSize / 2), kLitQuad, "right quad");
        ExpectDemoPixelNear(ReadBack(kBackBufferSize / 2, kBackBufferSize / 2), kClear, "between the quads");
        ExpectDemoPixelNear(ReadBack(1, 1), kClear, "outside");
        ExpectDemoPixelNear(ReadBack(kBackBufferSize - 1, kBackBufferSize / 2), kClear, "outside right");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Shader text through the shader language's build into a run-time shader, whose first pass makes
// the device draw a quad with the pass's GLSL program.
TEST_F(DemoRenderLoopTest, AShaderBuiltFromTextDrawsThroughItsPass) {
    SetUpWithAPI(apiOpenGLES2);
    SetUpBackBuffer();
    const std::string text = "Shader \"Test/Green\" { SubShader { Pass { ZTest Always Cull Off\n"
                             "Program \"vp\" { SubProgram { \"!!GLES\n"
                             "#ifdef VERTEX\n"
                             "attribute vec4 _glesVertex;\n"
                             "void main() { gl_Position = _glesVertex; }\n"
                             "#endif\n"
                             "#ifdef FRAGMENT\n"
                             "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n"
                             "#endif\n"
                             "\" } } } } }";
    ShaderLang::ShaderDependencyList dependencies;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    ShaderErrors errors;
    std::unique_ptr<ShaderLang::RuntimeShader> shader = ShaderLang::ShaderBuild::BuildRuntimeShader(
        text.data(), text.size(), dependencies, false, parsed, errors, GetDevice().GetRenderer(), nullptr);
    ASSERT_NE(shader, nullptr);
    ShaderLang::SubShader& subShader = shader->GetActiveSubShader();
    ASSERT_EQ(subShader.passes.size(), 1u);

    GetDevice().Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    const VertexChannelBindings* bindings = subShader.passes[0]->ApplyPass(0, nullptr, nullptr);
    ASSERT_NE(bindings, nullptr);
    DynamicVBO* vbo = GetDevice().GetDynamicVBO();
    ASSERT_NE(vbo, nullptr);
    const float positions[4][3] = {
        {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    ASSERT_TRUE(
        vbo->GetChunk(1u << kShaderChannelVertex, 4, 6, DynamicVBO::kTriangles, &vertexMemory, &indexMemory));
    std::memcpy(vertexMemory, positions, sizeof(positions));
    std::memcpy(indexMemory, indices, sizeof(indices));
    vbo->ReleaseChunk(4, 6);
    vbo->DrawChunk(*bindings);
    ExpectDemoPixelNear(ReadBack(kBackBufferSize / 2, kBackBufferSize / 2), DemoPixel{0, 255, 0, 255},
                        "centre");
    ExpectDemoPixelNear(ReadBack(1, 1), DemoPixel{0, 0, 0, 255}, "outside");
}

// With the engine's classes there, the demo's camera adds its two squares above the quads: lit by
// the warm sun (0.8, 0.5, 0.2), the left one also by the blue lamp (0, 0.3, 0.8) in its added pass.
TEST_F(DemoRenderLoopTest, TheSceneCameraDrawsSquaresLitByItsLights) {
    SetUpWithAPI(apiOpenGLES2);
    SetUpBackBuffer();
    RegisterCameraTestClasses();
    ShaderLang::InitializeShaderLang();
    InstallModuleInterface<RenderLoopServices>(&m_Loop);
    m_Loop.SetWindowRect(Rectf{0.0f, 0.0f, kBackBufferSize, kBackBufferSize});
    for (int frame = 0; frame < 2; ++frame) {
        m_Loop.RenderCameras();
        ExpectDemoPixelNear(ReadBack(6, 14), DemoPixel{204, 204, 255, 255}, "left square");
        ExpectDemoPixelNear(ReadBack(9, 14), DemoPixel{204, 128, 51, 255}, "right square");
        ExpectDemoPixelNear(ReadBack(kBackBufferSize / 4, kBackBufferSize / 2), kQuad, "left quad");
    }
    m_Loop.ReleaseProgram();
    InstallModuleInterface<RenderLoopServices>(nullptr);
    ShaderLang::CleanupShaderLang();
    SetGlobalKeywordSet(0);
}

TEST_F(DemoRenderLoopTest, DeviceWithoutDynamicGeometryOnlyClears) {
    SetUpWithAPI(apiOpenGLES3);
    SetUpBackBuffer();
    GetDevice().SetRenderTargets(m_Color, nullptr);
    m_Loop.RenderCameras();
    ExpectDemoPixelNear(ReadBack(kBackBufferSize / 2, kBackBufferSize / 2), kClear, "centre");
}

} // namespace
} // namespace Orvex
