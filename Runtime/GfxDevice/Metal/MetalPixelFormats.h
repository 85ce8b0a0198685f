// Runtime/GfxDevice/Metal/MetalPixelFormats.h
#pragma once
#include <cstdint>

namespace Orvex {

// The Metal pixel format an engine texture format uploads as (0 where Metal has none), and the
// engine format whose bytes are sent, which differs where the data must be converted first.
// Colour space 1 gives the sRGB form where there is one.
uint32_t GetMetalPixelFormat(int32_t format, int32_t colorSpace, int32_t& uploadFormat);
// The pixel format of a render texture of the format (0 for the unsupported ones), its sRGB form
// when asked.
uint32_t GetRenderTextureMetalPixelFormat(int32_t renderTextureFormat, bool sRGB);

} // namespace Orvex
