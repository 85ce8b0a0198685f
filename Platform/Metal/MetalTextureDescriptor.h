// Platform/Metal/MetalTextureDescriptor.h
#pragma once
#include <cstdint>

namespace Orvex {

// What a texture is made with, in the Metal framework's own values.
struct MetalTextureDescriptor {
    enum PixelFormat : uint32_t { kBGRA8Unorm = 80, kDepth32Float = 252, kStencil8 = 253 };
    enum TextureType : uint32_t { kType2D = 2, kType2DMultisample = 4 };

    TextureType textureType = kType2D;
    PixelFormat pixelFormat = kBGRA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t arrayLength = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;

    // 0 for a format the stand-in does not hold.
    static uint32_t BytesPerPixel(PixelFormat format);
};

} // namespace Orvex
