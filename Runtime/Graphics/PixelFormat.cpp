/*
 * Builds pixel layouts from channel masks and compares them. Both builders store a format word and
 * the masks, then derive each channel's bit count and top bit from its mask, so a mask changed
 * afterwards leaves the derived bytes stale.
 */
#include "Runtime/Graphics/PixelFormat.h"

#include <bit>

namespace Orvex {

void GetMaskBitRange(uint32_t mask, uint8_t& bitCount, uint8_t& topBit) {
    if (mask == 0) {
        bitCount = 0;
        topBit = 255;
        return;
    }
    // An empty mask has returned above, so both counts are below 32. Mask 0xFF00 gives top 15 and
    // low 8, hence 8 bits.
    const int32_t top = 31 - std::countl_zero(mask);
    const int32_t low = std::countr_zero(mask);
    bitCount = static_cast<uint8_t>(top - low + 1);
    topBit = static_cast<uint8_t>(top);
}

namespace {

void DeriveChannelRanges(PixelFormat& format) {
    const uint32_t masks[4] = {format.blueMask, format.greenMask, format.redMask, format.alphaMask};
    for (int32_t channel = 0; channel < 4; ++channel)
        GetMaskBitRange(masks[channel], format.bitCount[channel], format.topBit[channel]);
}

} // namespace

PixelFormat MakePixelFormat(int32_t bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                            uint32_t kind) {
    PixelFormat format;
    // The depth sits in the low 16 bits, clear of the kind flags: 32 here makes GetBytesPerPixel
    // return 4.
    format.format = static_cast<uint32_t>(bitsPerPixel) | kind | kPixelColor;
    format.redMask = red;
    format.greenMask = green;
    format.blueMask = blue;
    format.alphaMask = alpha;
    DeriveChannelRanges(format);
    return format;
}

PixelFormat MakeGrayPixelFormat(uint32_t intensity, uint32_t alpha) {
    PixelFormat format;
    format.format = 8u | kPixelInteger | kPixelGray;
    // Intensity takes the blue slot; the red and green masks stay 0, so their top bits become 255.
    format.blueMask = intensity;
    format.alphaMask = alpha;
    DeriveChannelRanges(format);
    return format;
}

const PixelFormat& GetARGB8888PixelFormat() {
    static const PixelFormat format = MakePixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kPixelInteger);
    return format;
}

bool PixelFormatsEqual(const PixelFormat& a, const PixelFormat& b) {
    return a.format == b.format && a.redMask == b.redMask && a.greenMask == b.greenMask &&
           a.blueMask == b.blueMask && a.alphaMask == b.alphaMask;
}

} // namespace Orvex
