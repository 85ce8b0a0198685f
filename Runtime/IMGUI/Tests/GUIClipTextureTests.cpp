/*
 * Checks the texture that masks drawing to a clip and the matrix that turns points into its
 * coordinates. The two depend on each other: the fill leaves a rim of zeros one pixel wide, and
 * the matrix maps the clip exactly onto the area inside it.
 */
#include "Runtime/IMGUI/GUIClipTexture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

TEST(GUIClipTexture, OpaqueInsideItsOnePixelRim) {
    uint8_t pixels[kGUIClipTextureSize * kGUIClipTextureSize];
    FillGUIClipTexturePixels(pixels);
    for (int32_t y = 0; y < kGUIClipTextureSize; ++y)
        for (int32_t x = 0; x < kGUIClipTextureSize; ++x)
            EXPECT_EQ(pixels[y * kGUIClipTextureSize + x], x > 0 && x < 15 && y > 0 && y < 15 ? 255 : 0)
                << x << ", " << y;
}

TEST(GUIClipTexture, TheClipRectangleMapsOntoTheInnerArea) {
    const Matrix4x4f matrix = MakeGUIClipTextureMatrix(Rectf{10.0f, 20.0f, 100.0f, 50.0f});
    // With 16 pixels a side the inner area runs from 1/16 to 15/16. The point x = 60 is halfway
    // from 10 to 110, so u = 0.0625 + 0.5 * 0.875 = 0.5.
    const struct {
        float x, y, u, v;
    } cases[] = {
        {10.0f, 20.0f, 0.0625f, 0.0625f},
        {110.0f, 70.0f, 0.9375f, 0.9375f},
        {60.0f, 45.0f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        const Vector3f uv = matrix.MultiplyPoint3(Vector3f{c.x, c.y, 0.0f});
        EXPECT_FLOAT_EQ(uv.x, c.u) << c.x;
        EXPECT_FLOAT_EQ(uv.y, c.v) << c.y;
        EXPECT_EQ(uv.z, 1.0f);
    }
}

// An empty clip shows nothing, rather than NaN coordinates the device samples as it likes.
TEST(GUIClipTexture, AnEmptyClipMapsEveryPointOntoTheRim) {
    for (const Rectf& clip : {Rectf{10.0f, 20.0f, 0.0f, 50.0f}, Rectf{10.0f, 20.0f, 100.0f, 0.0f}}) {
        const Matrix4x4f matrix = MakeGUIClipTextureMatrix(clip);
        // These lie left of, on and right of the edge of the clip without width, where a division
        // by the width would give infinity or NaN.
        for (const float x : {0.0f, 10.0f, 15.0f}) {
            const Vector3f uv = matrix.MultiplyPoint3(Vector3f{x, 25.0f, 0.0f});
            ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
            EXPECT_LT(uv.x, 0.0625f);
            EXPECT_LT(uv.y, 0.0625f);
        }
    }
}

} // namespace
} // namespace Orvex
