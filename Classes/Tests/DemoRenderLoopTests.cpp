#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/DemoRenderLoopTest.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/SubShader.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

TEST_F(DemoRenderLoopTest, EachFrameDrawsTheQuadOverTheClearColourIntoTheBackBuffer) {
    SetUpWithAPI(apiOpenGLES2);
    SetUpBackBuffer();
    SetUpPicture();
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

// The right quad's panels are the texels of the picture the content builder writes, decoded from its
// PNG file into a texture: warm at the lower left, cool above it. Without the file the decoder's
// red-on-white placeholder shows there instead.
TEST_F(DemoRenderLoopTest, TheRightQuadShowsTheDataFoldersPictureDecodedIntoATexture) {
    SetUpWithAPI(apiOpenGLES2);
    SetUpBackBuffer();
    SetUpPicture();
    constexpr int32_t kLeftColumn = 10;
    constexpr int32_t kLowerRow = 6;
    constexpr int32_t kUpperRow = 10;
    m_Loop.RenderCameras();
    const DemoPixel warm = ReadBack(kLeftColumn, kLowerRow);
    const DemoPixel cool = ReadBack(kLeftColumn, kUpperRow);
    EXPECT_GT(warm[0], warm[2]);
    EXPECT_GT(cool[2], cool[0]);

    DemoRenderLoop withoutPicture("/nonexistent/DemoPicture.png");
    withoutPicture.RenderCameras();
    const DemoPixel placeholder = ReadBack(kLeftColumn, kUpperRow);
    EXPECT_GE(placeholder[0], placeholder[2]);
    withoutPicture.ReleaseProgram();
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
    StartScene();
    for (int frame = 0; frame < 2; ++frame) {
        m_Loop.RenderCameras();
        ExpectDemoPixelNear(ReadBack(6, 14), DemoPixel{204, 204, 255, 255}, "left square");
        ExpectDemoPixelNear(ReadBack(9, 14), kSunLit, "right square");
        ExpectDemoPixelNear(ReadBack(kBackBufferSize / 4, kBackBufferSize / 2), kQuad, "left quad");
    }
}

// As the player loop does, the off-screen cameras render before the screen's: from the second frame,
// once the scene is made, the mirror camera has drawn the squares over cyan into its 8 x 8 texture,
// which the small square right of the scene's squares shows.
TEST_F(DemoRenderLoopTest, TheMirrorCameraRendersIntoATextureShownOnASquare) {
    StartScene();
    for (int frame = 0; frame < 2; ++frame) {
        m_Loop.RenderOffscreenCameras();
        m_Loop.RenderCameras();
    }
    constexpr DemoPixel kCyan{0, 255, 255, 255};
    ExpectDemoPixelNear(ReadBack(12, 14), kCyan, "mirror square");
    ExpectDemoPixelNear(ReadBack(6, 14), DemoPixel{204, 204, 255, 255}, "left square");

    RenderTexture* mirror = m_Loop.GetScene().GetMirrorTexture();
    ASSERT_NE(mirror, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(mirror));
    constexpr int32_t kMirror = 8;
    std::vector<uint8_t> pixels(kMirror * kMirror * 4, 0);
    GfxImageTarget image{pixels.data(), kMirror, kMirror, kMirror * 4};
    EXPECT_TRUE(GetDevice().ReadbackImage(image, 0, 0, kMirror, kMirror, 0, 0));
    RenderTexture::SetActive(nullptr);
    const auto texel = [&](int32_t x, int32_t y) {
        const size_t at = static_cast<size_t>(y * kMirror + x) * 4;
        return DemoPixel{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    };
    ExpectDemoPixelNear(texel(4, 3), kCyan, "mirror centre");
    ExpectDemoPixelNear(texel(3, 7), DemoPixel{204, 204, 255, 255}, "mirror's left square");
    ExpectDemoPixelNear(texel(4, 7), kSunLit, "mirror's right square");
}

TEST_F(DemoRenderLoopTest, DeviceWithoutDynamicGeometryOnlyClears) {
    SetUpWithAPI(apiOpenGLES3);
    SetUpBackBuffer();
    GetDevice().SetRenderTargets(m_BackBufferColor, nullptr);
    m_Loop.RenderCameras();
    ExpectDemoPixelNear(ReadBack(kBackBufferSize / 2, kBackBufferSize / 2), kClear, "centre");
}

} // namespace
} // namespace Orvex
