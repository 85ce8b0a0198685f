#include "Runtime/IMGUI/GUIClipTexture.h"

namespace Orvex {

namespace {

constexpr float kRimCoordinate = 0.0f;
constexpr float kInnerStart = 1.0f / kGUIClipTextureSize;
constexpr float kInnerSpan = 14.0f / kGUIClipTextureSize;

} // namespace

void FillGUIClipTexturePixels(uint8_t (&pixels)[kGUIClipTextureSize * kGUIClipTextureSize]) {
    for (int32_t y = 0; y < kGUIClipTextureSize; ++y)
        for (int32_t x = 0; x < kGUIClipTextureSize; ++x) {
            const bool inner = x > 0 && x < kGUIClipTextureSize - 1 && y > 0 && y < kGUIClipTextureSize - 1;
            pixels[y * kGUIClipTextureSize + x] = inner ? 255 : 0;
        }
}

Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& clip) {
    Matrix4x4f matrix;
    matrix.SetZero();
    matrix.Get(2, 3) = 1.0f;
    matrix.Get(3, 3) = 1.0f;
    // An infinite factor would give NaN coordinates: nothing of an empty clip is visible.
    if (!(clip.width > 0.0f) || !(clip.height > 0.0f)) {
        matrix.Get(0, 3) = kRimCoordinate;
        matrix.Get(1, 3) = kRimCoordinate;
        return matrix;
    }
    const float sx = kInnerSpan / clip.width;
    const float sy = kInnerSpan / clip.height;
    matrix.Get(0, 0) = sx;
    matrix.Get(1, 1) = sy;
    matrix.Get(0, 3) = kInnerStart - clip.x * sx;
    matrix.Get(1, 3) = kInnerStart - clip.y * sy;
    return matrix;
}

} // namespace Orvex
