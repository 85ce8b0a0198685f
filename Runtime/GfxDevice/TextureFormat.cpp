/*
 * Turns a texture format code into pixel, block and byte sizes. The size of one image is the base:
 * a mip chain adds it up level by level, halving the edges, and the 32-bit variant calls it with
 * another code. Formats are classed by ranges of their numeric codes, so a code put between two
 * others joins the class around it. Byte sizes are worked out in 64 bits, except for the row size.
 */
#include "Runtime/GfxDevice/TextureFormat.h"

#include <algorithm>

namespace Orvex {
namespace {

// Indexed by the format code. A 0 marks a code without a whole-pixel size, and the row and image
// sizes built on it then come out as 0.
constexpr int32_t kBytesPerPixel[kTexFormatCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 4, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

bool InRange(int32_t value, int32_t first, int32_t last) {
    return value >= first && value <= last;
}

bool IsFourByFourBlockFormat(int32_t format) {
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, kTexFormatETC_RGB4, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatEAC_R, kTexFormatETC2_RGBA8);
}

// Widening before the addition keeps edge - 1 from overflowing a large value. Five pixels in
// blocks of four give (5 + 3) / 4 = 2.
int64_t CeilDiv(int32_t value, int32_t edge) {
    return (int64_t{value} + edge - 1) / edge;
}

// Part blocks count as whole ones: 10 x 5 pixels in 4 x 4 blocks of 8 bytes are 3 x 2 blocks, 48
// bytes.
int64_t BlockBytes(int32_t width, int32_t height, int32_t edge, int32_t bytesPerBlock) {
    return bytesPerBlock * CeilDiv(width, edge) * CeilDiv(height, edge);
}

// Bits a pixel over at least minimumWidth x minimumHeight pixels, rounded up to whole bytes.
int64_t BitsPerPixelBytes(int32_t width, int32_t height, int32_t bits, int32_t minimumWidth, int32_t minimumHeight) {
    // A 4 x 4 image at 2 bits with a 16 x 8 minimum takes 2 x 16 x 8 = 256 bits, 32 bytes.
    return (bits * int64_t{std::max(width, minimumWidth)} * std::max(height, minimumHeight) + 7) / 8;
}

// Finds the topmost nonzero nibble and looks up its highest bit: 0x140 stops at shift 8 with
// nibble 1 and gives 8. Zero gives -1.
int32_t HighestBit(uint32_t value) {
    static const int8_t kNibbleHighBit[16] = {-1, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    for (int32_t shift = 28; shift >= 0; shift -= 4)
        if ((value >> shift) != 0)
            return shift + kNibbleHighBit[(value >> shift) & 0xF];
    return -1;
}

} // namespace

int32_t GetBytesPerPixel(int32_t format) {
    return InRange(format, 0, kTexFormatCount - 1) ? kBytesPerPixel[format] : 0;
}

int32_t GetRowBytes(int32_t width, int32_t format) {
    return width * GetBytesPerPixel(format);
}

bool IsCompressedTextureFormat(int32_t format) {
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, kTexFormatPVRTC_RGB2, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatATF_RGB_DXT1, kTexFormatCount - 1);
}

bool IsValidTextureFormat(int32_t format) {
    return InRange(format, kTexFormatAlpha8, kTexFormatBGRA32) || format == kTexFormatRGBAHalf ||
           InRange(format, kTexFormatPVRTC_RGB2, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatATF_RGB_DXT1, kTexFormatCount - 1);
}

int32_t GetTextureFormatBlockSize(int32_t format) {
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

// One edge is answered for both directions, so 2-bit PVRTC gives 16, the larger side of the 16 x 8
// minimum CalculateImageSize uses.
int32_t GetMinimumMipSize(int32_t format) {
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

bool IsDepthRenderTextureFormat(int32_t format) {
    return format == 1 || format == 3;
}

bool IsHalfOrDepthRenderTextureFormat(int32_t format) {
    return format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
}

int64_t CalculateImageSize(int32_t width, int32_t height, int32_t format) {
    switch (format) {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
        return BlockBytes(width, height, 4, 8);
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return BlockBytes(width, height, 4, 16);
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        return BitsPerPixelBytes(width, height, 2, 16, 8);
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return BitsPerPixelBytes(width, height, 4, 8, 8);
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return BitsPerPixelBytes(width, height, 4, 4, 4);
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return BitsPerPixelBytes(width, height, 8, 4, 4);
    case kTexFormatATF_RGB_DXT1:
    case kTexFormatATF_RGBA_JPG:
    case kTexFormatATF_RGB_JPG:
        return 0;
    default:
        break;
    }
    if (InRange(format, kTexFormatASTC_RGB_4x4, kTexFormatASTC_RGBA_12x12)) {
        static const int32_t kBlockEdges[6] = {4, 5, 6, 8, 10, 12};
        // The RGB and RGBA codes run through the same six edges, hence the remainder. Code 56
        // gives (56 - 48) % 6 = 2, edge 6, so 100 x 100 pixels take 17 x 17 x 16 = 4,624 bytes.
        return BlockBytes(width, height, kBlockEdges[(format - kTexFormatASTC_RGB_4x4) % 6], 16);
    }
    return int64_t{height} * width * GetBytesPerPixel(format);
}

int64_t CalculateImageSizeAs32Bit(int32_t width, int32_t height, int32_t format) {
    const bool twentyFourBit = format == kTexFormatRGB24 || format == kTexFormatBGR24;
    return CalculateImageSize(width, height, twentyFourBit ? kTexFormatARGB32 : format);
}

int32_t CalculateMipMapCount3D(int32_t width, int32_t height, int32_t depth) {
    const int32_t largest = std::max({width, height, depth});
    // A 256 x 100 image has 1 + 8 = 9 levels, the last being 1 x 1.
    return largest < 1 ? 0 : 1 + HighestBit(static_cast<uint32_t>(largest));
}

int64_t CalculateMipMapsSize(int32_t width, int32_t height, int32_t format, int32_t mipCount) {
    // An empty image has to be caught here, because the loop raises each edge to at least 1.
    if (width == 0 || height == 0 || mipCount <= 0)
        return 0;
    int64_t total = 0;
    for (int32_t level = 0; level < mipCount; ++level) {
        // Shifting a 32-bit value by 32 or more is undefined, so the shift stops at 31; levels
        // past the end of the chain each count as 1 x 1.
        const int32_t shift = std::min(level, 31);
        total += CalculateImageSize(std::max(1, width >> shift), std::max(1, height >> shift), format);
    }
    return total;
}

int64_t CalculateImageMipMapSize(int32_t width, int32_t height, int32_t format) {
    return CalculateMipMapsSize(width, height, format, CalculateMipMapCount3D(width, height, 1));
}

} // namespace Orvex
