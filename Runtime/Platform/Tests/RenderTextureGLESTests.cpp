// Render textures on the real OpenGL ES 3.0 device (Mesa, headless): what is cleared into a target
// reaches its texture, a multisampled target is resolved when it is left, and a grab of the current
// target lands in the texture clipped to its size.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Platform/Tests/GLESRenderTargetTest.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

constexpr GLESTestPixel kTextureRed = {255, 0, 0, 255};
constexpr GLESTestPixel kBlue = {0, 0, 255, 255};

class RenderTextureGLES : public GLESRenderTargetTest {
protected:
    // Activates the texture and clears all of it to the colour.
    void ClearInto(RenderTexture& texture, const ColorRGBAf& color) {
        ASSERT_TRUE(RenderTexture::SetActive(&texture));
        GetGfxDevice().Clear(GfxDevice::kClearColor | GfxDevice::kClearDepth, color, 1.0f, 0);
    }
    void ExpectCorners(const RenderTexture& texture, const GLESTestPixel& expected, const char* what) {
        for (const int32_t y : {0, texture.GetHeight() - 1})
            for (const int32_t x : {0, texture.GetWidth() - 1})
                EXPECT_EQ(TexelOf(texture, x, y), expected) << what << " at (" << x << ", " << y << ")";
    }
};

TEST_F(RenderTextureGLES, ClearedTargetsAreReadBackFromTheirTexturesSingleAndMultisampled) {
    const int32_t maxSamples = GetGLESCaps().maxSamples;
    for (const int32_t samples : {1, 4}) {
        if (samples > maxSamples)
            continue;
        RenderTexture& target = MakeRenderTexture(32, 16);
        target.SetAntiAliasing(samples);
        ConsoleCapture console;
        ClearInto(target, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
        ASSERT_TRUE(target.IsCreated()) << samples;
        EXPECT_EQ(target.GetColorSurface()->samples, samples);
        EXPECT_EQ(target.GetResolveSurface() != nullptr, samples > 1);
        // Leaving the target resolves a multisampled one into the texture's own surface.
        EXPECT_TRUE(RenderTexture::SetActive(nullptr));
        EXPECT_EQ(console.GetText().find("Framebuffer is not complete"), std::string::npos)
            << console.GetText();
        ExpectCorners(target, kBlue, samples > 1 ? "resolved" : "single-sampled");
        EXPECT_EQ(GetGLError(), 0u) << samples;
    }
}

TEST_F(RenderTextureGLES, AGrabStartingLeftOfTheTargetIsClippedToTheTexture) {
    RenderTexture& grabbed = MakeRenderTexture(64, 64);
    ClearInto(grabbed, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    RenderTexture::SetActive(nullptr);
    ExpectCorners(grabbed, kTextureRed, "before the grab");
    RenderTexture& source = MakeRenderTexture(64, 64);
    ClearInto(source, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));

    // Unclipped, the device would refuse a rectangle outside the source and keep the texture red.
    grabbed.GrabPixels(-10, 0, 100, 100);
    RenderTexture::SetActive(nullptr);
    ExpectCorners(grabbed, kBlue, "grabbed");
    ExpectCorners(source, kBlue, "source");
    EXPECT_EQ(GetGLError(), 0u);
}

} // namespace
} // namespace Orvex
