// Platform/Metal/MetalTextureDescriptor.h
#pragma once
#include <cstdint>

namespace Orvex {

// What a texture is made with, in the Metal framework's own values.
struct MetalTextureDescriptor {
    enum PixelFormat : uint32_t {
        kInvalid = 0,
        kA8Unorm = 1,
        kR8Unorm = 10,
        kR8Unorm_sRGB = 11,
        kR16Unorm = 20,
        kR16Float = 25,
        kB5G6R5Unorm = 40,
        kA1BGR5Unorm = 41,
        kABGR4Unorm = 42,
        kR32Uint = 53,
        kR32Float = 55,
        kRG16Float = 65,
        kRGBA8Unorm = 70,
        kRGBA8Unorm_sRGB = 71,
        kBGRA8Unorm = 80,
        kBGRA8Unorm_sRGB = 81,
        kRGB10A2Unorm = 90,
        kRG11B10Float = 92,
        kRG32Uint = 103,
        kRG32Float = 105,
        kRGBA16Float = 115,
        kRGBA32Uint = 123,
        kRGBA32Float = 125,
        kPVRTC_RGB_2BPP = 160,
        kPVRTC_RGB_2BPP_sRGB = 161,
        kPVRTC_RGB_4BPP = 162,
        kPVRTC_RGB_4BPP_sRGB = 163,
        kPVRTC_RGBA_2BPP = 164,
        kPVRTC_RGBA_2BPP_sRGB = 165,
        kPVRTC_RGBA_4BPP = 166,
        kPVRTC_RGBA_4BPP_sRGB = 167,
        kEAC_R11Unorm = 170,
        kEAC_R11Snorm = 172,
        kEAC_RG11Unorm = 174,
        kEAC_RG11Snorm = 176,
        kEAC_RGBA8 = 178,
        kEAC_RGBA8_sRGB = 179,
        kETC2_RGB8 = 180,
        kETC2_RGB8_sRGB = 181,
        kETC2_RGB8A1 = 182,
        kETC2_RGB8A1_sRGB = 183,
        kDepth32Float = 252,
        kStencil8 = 253,
    };
    enum TextureType : uint32_t { kType2D = 2, kType2DMultisample = 4, kTypeCube = 5, kType3D = 7 };

    // Pixels of a format are stored in blocks: 1 x 1 for uncompressed formats.
    struct BlockLayout {
        uint32_t width, height, bytes;
        // The fewest blocks a side of an image takes.
        uint32_t minimumBlocks;
    };

    TextureType textureType = kType2D;
    PixelFormat pixelFormat = kBGRA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t arrayLength = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;

    // 0 bytes for a format the stand-in does not hold.
    static BlockLayout GetBlockLayout(PixelFormat format);
    // Bytes of one pixel of an uncompressed format; 0 for compressed and unknown ones.
    static uint32_t BytesPerPixel(PixelFormat format);
};

} // namespace Orvex
