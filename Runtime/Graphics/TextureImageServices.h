// Runtime/Graphics/TextureImageServices.h
#pragma once
// The texture area's image services for the device back ends: each CPU-accessible texture format
// as a blitter layout, the blit between two texture images that converts their formats, and the
// software block decoder.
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

    // Decodes DXT3 and DXT5; every other format answers false with nothing written.
    bool DecompressTextureBlocks(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                                 int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination) override;
    bool BlitImage(const GfxImageLayout& sourceLayout, const uint8_t* source, const GfxImageLayout& destinationLayout,
                   uint8_t* destination) override;
};

} // namespace Orvex
