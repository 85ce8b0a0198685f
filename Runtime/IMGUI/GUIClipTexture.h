// Runtime/IMGUI/GUIClipTexture.h
#pragma once
// The GUI clips without scissors: every draw samples a 16 x 16 texture, opaque inside and
// transparent on its one-pixel rim, through a matrix that maps the clip rectangle onto the opaque
// inner area, so geometry outside the rectangle samples the rim and disappears.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

namespace Orvex {

class Texture2D;

constexpr int32_t kGUIClipTextureSize = 16;

// One 8-bit channel, row by row: 255 where 0 < x < 15 and 0 < y < 15, else 0.
void FillGUIClipTexturePixels(uint8_t (&pixels)[kGUIClipTextureSize * kGUIClipTextureSize]);

// Maps (px, py) to (0.0625 + 0.875 (px - x) / w, 0.0625 + 0.875 (py - y) / h, 1, 1). A rectangle
// without width or height maps every point onto the transparent rim.
Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& clip);

// Made on first use and registered on the global property sheet as "_GUIClipTexture", its
// coordinates generated from the eye-space position through "_GUIClipTextureMatrix".
Texture2D* GetGUIClipTexture();
// Loads the clip rectangle's matrix into the device's built-in GUI clip matrix.
void SetGUIClipTextureMatrix(const Rectf& clip);
// Forgets the texture, destroying it when it still lives (the shader system's clean-up drops the
// global sheet it was registered on).
void ReleaseGUIClipTexture();

} // namespace Orvex
