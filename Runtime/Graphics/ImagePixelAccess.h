// Runtime/Graphics/ImagePixelAccess.h
#pragma once
// Single-pixel writes and bilinear reads on images in memory, behind the texture's pixel setters
// and filtered getters. Colours cross as four floats in 0 to 1.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GfxImageServices.h"

#include <cstdint>

namespace Orvex {

// Writes pixel (x, y) of the image, clamping or wrapping coordinates outside it. Alpha8, RGB24,
// RGBA32, ARGB32 and RGB565 only; other formats log an error and change nothing, as does an image
// without data or with an edge that is not positive.
void SetImagePixel(const GfxImageLayout& image, uint8_t* data, int32_t x, int32_t y, bool clamp,
                   const ColorRGBAf& colour);

// The bilinearly filtered colour at (u, v), texel i lying at u = i / width. Alpha8, RGB24, RGBA32,
// ARGB32, BGRA32 and DXT data; other formats log an error and give opaque white. A u or v that is
// not finite reads as 0; coordinates far outside the image are clamped or wrapped exactly.
void GetImagePixelBilinear(ColorRGBAf& result, const uint8_t* data, int32_t width, int32_t height,
                           int32_t format, bool clamp, float u, float v);

} // namespace Orvex
