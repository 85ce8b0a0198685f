// Image filters and blits on the real OpenGL ES 2.0 device (Mesa, headless): a filter drawing its
// source through a material reaches the camera's target, and a copy lands upright.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/Tests/BlitCopyTestShader.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Platform/Tests/GLESRenderTargetTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace Orvex {
namespace {

constexpr GLESTestPixel kFilterRed = {255, 0, 0, 255};
constexpr GLESTestPixel kFilterCyan = {0, 255, 255, 255};
constexpr GLESTestPixel kFilterGreen = {0, 255, 0, 255};

// Each colour channel turned into its complement, alpha kept.
constexpr const char* kInvertShaderSource =
    "Shader \"Test/Invert\" {\n"
    "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine one - texture, texture }\n"
    "        }\n"
    "    }\n"
    "}\n";

Material* s_Invert = nullptr;

class ImageFiltersGLES : public GLESRenderTargetTest {
protected:
    void SetUp() override {
        m_API = 2;
        GLESRenderTargetTest::SetUp();
        m_Blit.emplace();
        ASSERT_TRUE(m_Blit->IsParsed());
        s_Invert = m_Blit->MakeMaterial(kInvertShaderSource);
        ASSERT_NE(s_Invert, nullptr);
        m_Pool.emplace();
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    }
    void TearDown() override {
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        m_Pool.reset();
        s_Invert = nullptr;
        // Its shaders release their device state through the device still installed.
        m_Blit.reset();
        GLESRenderTargetTest::TearDown();
    }
    // A forward camera clearing all of its target to the colour.
    Camera& MakeClearingCamera(RenderTexture& target, const ColorRGBAf& color) {
        Camera& camera = MakeCamera("filtered");
        camera.SetRenderingPath(Camera::kPathForward);
        camera.SetClearFlags(Camera::kClearSolidColor);
        camera.SetBackgroundColor(color);
        camera.SetTargetTexture(&target);
        return camera;
    }
    void ExpectEveryTexel(const RenderTexture& texture, const GLESTestPixel& expected, const char* what) {
        for (int32_t y = 0; y < texture.GetHeight(); ++y)
            for (int32_t x = 0; x < texture.GetWidth(); ++x)
                ASSERT_EQ(TexelOf(texture, x, y), expected) << what << " at (" << x << ", " << y << ")";
    }

    std::optional<BlitCopyTestShader> m_Blit;
    std::optional<ScopedTemporaryPool> m_Pool;
};

TEST_F(ImageFiltersGLES, AScriptFilterInvertsTheCamerasPictureIntoItsTarget) {
    RenderTexture& target = MakeRenderTexture(kContextWidth, kContextHeight);
    Camera& camera = MakeClearingCamera(target, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    camera.AddImageFilter({&AddScript(*camera.GetGameObject()),
                           [](Component&, RenderTexture* source, RenderTexture* destination) {
                               BlitWithMaterial(source, destination, *s_Invert, -1, true);
                           }},
                          false);
    CullResults results;
    camera.Cull(results);
    camera.Render(results, Camera::kRenderSetTarget);
    RenderTexture::SetActive(nullptr);
    ExpectEveryTexel(target, kFilterCyan, "inverted red");
    EXPECT_EQ(GetGLError(), 0u);
}

TEST_F(ImageFiltersGLES, ACameraWithoutFiltersDrawsItsTargetItself) {
    RenderTexture& target = MakeRenderTexture(kContextWidth, kContextHeight);
    Camera& camera = MakeClearingCamera(target, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    CullResults results;
    camera.Cull(results);
    camera.Render(results, Camera::kRenderSetTarget);
    RenderTexture::SetActive(nullptr);
    ExpectEveryTexel(target, kFilterRed, "cleared");
}

TEST_F(ImageFiltersGLES, GraphicsBlitCopiesATextureIntoAnother) {
    RenderTexture& source = MakeRenderTexture(kContextWidth, kContextHeight);
    ASSERT_TRUE(RenderTexture::SetActive(&source));
    GetGfxDevice().Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    RenderTexture& destination = MakeRenderTexture(kContextWidth, kContextHeight);
    GraphicsBlit(&source, &destination);
    RenderTexture::SetActive(nullptr);
    ExpectEveryTexel(destination, kFilterGreen, "copied");
    EXPECT_EQ(GetGLError(), 0u);
}

} // namespace
} // namespace Orvex
