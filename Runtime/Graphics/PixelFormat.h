// Runtime/Graphics/PixelFormat.h
#pragma once
// How the blitter sees pixels, apart from texture formats: a bit layout built from channel masks
// (integer fields of a little-endian word, or half or float elements), and a rectangle of such
// pixels in memory that it does not own.
#include <cstdint>

namespace Orvex {

enum PixelFormatKind : uint32_t {
    kPixelInteger = 0x80000000u,
    kPixelHalf = 0x40000000u,
    kPixelFloat = 0x20000000u,
    kPixelColor = 0x10000000u,
    kPixelGray = 0x08000000u,
};

// Channels are indexed blue, green, red, alpha in the derived arrays.
struct PixelFormat {
    uint32_t format = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
    uint8_t bitCount[4] = {};
    uint8_t topBit[4] = {};

    int32_t GetBytesPerPixel() const { return static_cast<int32_t>(format & 0xFFFF) / 8; }
    bool IsInteger() const { return (format & kPixelInteger) != 0; }
    bool IsGray() const { return (format & kPixelGray) != 0; }
};

// Bit count from the lowest to the highest set bit, gaps counted; 0 and 255 for an empty mask.
void GetMaskBitRange(uint32_t mask, uint8_t& bitCount, uint8_t& topBit);
PixelFormat MakePixelFormat(int32_t bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                            uint32_t kind);
// An 8-bit intensity layout; with intensity mask 0 and alpha 0xFF it is the Alpha8 layout.
PixelFormat MakeGrayPixelFormat(uint32_t intensity, uint32_t alpha);
// 32-bit alpha, red, green, blue from the top byte down: the layout conversions go through.
const PixelFormat& GetARGB8888PixelFormat();
// The format words and masks; the derived bytes are not compared.
bool PixelFormatsEqual(const PixelFormat& a, const PixelFormat& b);

// Row 0 is the first in memory; rowBytes may exceed width x bytes per pixel.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    PixelFormat format;
    uint8_t* pixels = nullptr;
};

} // namespace Orvex
