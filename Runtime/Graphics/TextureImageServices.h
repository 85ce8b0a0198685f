// Runtime/Graphics/TextureImageServices.h
#pragma once
// The texture area's image services for the device back ends: each CPU-accessible texture format
// as a blitter layout, and the blit between two texture images that converts their formats.
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/Graphics/PixelFormat.h"

namespace Orvex {

class TextureImageServices : public GfxImageServices {
public:
    // The blitter layout of a texture format; an empty layout (format word 0) for formats the CPU
    // cannot address pixel by pixel.
    static PixelFormat GetBlitterFormat(int32_t textureFormat);
    // Installs one process-wide instance as the device's image services.
    static void Install();

    bool BlitImage(const GfxImageLayout& sourceLayout, const uint8_t* source, const GfxImageLayout& destinationLayout,
                   uint8_t* destination) override;
};

} // namespace Orvex
