// Cameras drawing into multisampled render textures on the real OpenGL ES 3.0 device (Mesa,
// headless): what they drew reaches the texture once the target is left, also when the texture
// asks for more samples than the driver has, which the device then clamps to the driver's maximum.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Platform/Tests/GLESRenderTargetTest.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orvex {
namespace {

constexpr GLESTestPixel kRed = {255, 0, 0, 255};
constexpr GLESTestPixel kGreen = {0, 255, 0, 255};

class MultisampledCameraTargetGLES : public GLESRenderTargetTest {
protected:
    // A forward camera clearing the normalized part of its target to the colour.
    Camera& MakeClearingCamera(const Rectf& rect, const ColorRGBAf& color, float depth) {
        Camera& camera = MakeCamera("clears");
        camera.SetRenderingPath(Camera::kPathForward);
        camera.SetClearFlags(Camera::kClearSolidColor);
        camera.SetBackgroundColor(color);
        camera.SetNormalizedViewportRect(rect);
        camera.SetDepth(depth);
        return camera;
    }
};

TEST_F(MultisampledCameraTargetGLES, WhatTheCamerasDrewIsResolvedIntoTheTextureWhenTheTargetIsLeft) {
    const int32_t maxSamples = GetGLESCaps().maxSamples;
    if (maxSamples < 2)
        GTEST_SKIP() << "the driver multisamples no renderbuffer (GL_MAX_SAMPLES " << maxSamples << ")";
    // The whole target red, then its left half green by a later camera.
    Camera& whole =
        MakeClearingCamera(Rectf{0.0f, 0.0f, 1.0f, 1.0f}, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    Camera& left =
        MakeClearingCamera(Rectf{0.0f, 0.0f, 0.5f, 1.0f}, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f);
    // 8 is above the maximum of Mesa's software driver (4): the surfaces take the maximum instead.
    for (const int32_t requested : {4, 8}) {
        RenderTexture& target = MakeRenderTexture(kContextWidth, kContextHeight);
        target.SetAntiAliasing(requested);
        whole.SetTargetTexture(&target);
        left.SetTargetTexture(&target);
        EXPECT_EQ(whole.CalculateAntiAliasing(), requested);

        ConsoleCapture console;
        GetRenderManager().RenderOffscreenCameras();
        ASSERT_TRUE(target.IsCreated()) << requested;
        EXPECT_EQ(target.GetColorSurface()->samples, std::min(requested, maxSamples)) << requested;
        EXPECT_EQ(target.GetColorSurface()->textureName, 0u) << "drawn apart from the texture";
        RenderTexture::SetActive(nullptr);
        EXPECT_EQ(console.GetText().find("Framebuffer is not complete"), std::string::npos)
            << requested << ": " << console.GetText();

        // Both sides of the halves' border, and the outer columns, in the bottom and top rows.
        struct Probe {
            int32_t x;
            GLESTestPixel expected;
        };
        const Probe probes[] = {
            {0, kGreen}, {kContextWidth / 2 - 1, kGreen}, {kContextWidth / 2, kRed}, {kContextWidth - 1, kRed}};
        for (const int32_t y : {0, kContextHeight - 1})
            for (const Probe& probe : probes)
                EXPECT_EQ(TexelOf(target, probe.x, y), probe.expected)
                    << requested << " samples at (" << probe.x << ", " << y << ")";
        EXPECT_EQ(GetGLError(), 0u) << requested;
        whole.SetTargetTexture(nullptr);
        left.SetTargetTexture(nullptr);
    }
}

} // namespace
} // namespace Orvex
