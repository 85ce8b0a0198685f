/*
 * Copies and scales bitmaps where a float or half-float layout is involved. BlitFloatBitmap
 * decides by mode, size and layout: without scaling it runs one of three converters over the
 * common top-left area, and with scaling it uses the bilinear scaler, adding a temporary float
 * bitmap when one side is an integer layout. The converters share GetChannelPlaces, which says
 * where each channel lies, so one loop serves many layouts. Integer layouts that are not made of
 * whole bytes take a detour through an ARGB8888 temporary.
 */
#include "Runtime/Graphics/FloatBitmap.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/HalfFloat.h"
#include "Runtime/Graphics/OwnedBitmap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Orvex {
namespace {

const char* const kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";
const char* const kDifferentFormats = "Bilinear floating-point blitter is not supported for different pixel formats";

// The single-precision number nearest to 1/255, so that 255 gives exactly 1.0.
const float kByteToUnit = std::bit_cast<float>(0x3B808081u);

// Integer layouts whose channels are whole bytes, read and written without a temporary.
bool IsByteAligned(const PixelFormat& format) {
    // Built once, on the first call. ARGB8888 has to stay in this list: the converters use it for
    // their temporaries and call themselves again, which ends only because it is accepted here.
    static const PixelFormat kLayouts[] = {
        GetARGB8888PixelFormat(),
        MakePixelFormat(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, kPixelInteger),
        MakePixelFormat(24, 0xFF0000, 0xFF00, 0xFF, 0, kPixelInteger),
        MakePixelFormat(24, 0xFF, 0xFF00, 0xFF0000, 0, kPixelInteger),
    };
    return std::any_of(std::begin(kLayouts), std::end(kLayouts),
                       [&format](const PixelFormat& layout) { return PixelFormatsEqual(layout, format); });
}

bool IsHalf(const PixelFormat& format) {
    return (format.format & kPixelHalf) != 0;
}

bool IsFloat(const PixelFormat& format) {
    return (format.format & kPixelFloat) != 0;
}

// Where each channel (blue, green, red, alpha) lies in a pixel: an element index for float and
// half layouts, a byte index for byte-aligned ones; -1 when the layout lacks it.
struct ChannelPlaces {
    // Indexed in the same channel order as the topBit array of the pixel format.
    int32_t place[4];
    // Bytes from one pixel to the next.
    int32_t pixelStep;
};

ChannelPlaces GetChannelPlaces(const Bitmap& bitmap) {
    const PixelFormat& format = bitmap.format;
    const uint32_t masks[4] = {format.blueMask, format.greenMask, format.redMask, format.alphaMask};
    ChannelPlaces places{};
    const bool elements = IsHalf(format) || IsFloat(format);
    // For element layouts topBit already holds the element index; for byte layouts it is a bit
    // position, so 23 / 8 gives byte 2.
    for (int32_t channel = 0; channel < 4; ++channel)
        places.place[channel] = masks[channel] == 0 ? -1 : elements ? format.topBit[channel] : format.topBit[channel] / 8;
    const int32_t element = IsHalf(format) ? 2 : IsFloat(format) ? 4 : 1;
    // Derived from the row size and rounded down to whole elements, which drops row padding: three
    // pixels in a 20-byte row of halves give 20 / 3 = 6 bytes. Padding must therefore stay below
    // one element per pixel.
    places.pixelStep = elements ? bitmap.rowBytes / bitmap.width / element * element : format.GetBytesPerPixel();
    return places;
}

float ReadElement(const uint8_t* pixel, int32_t element, bool half) {
    if (half) {
        uint16_t bits = 0;
        // memcpy makes the read valid at any alignment and avoids aliasing the bytes as another
        // type.
        std::memcpy(&bits, pixel + element * 2, 2);
        return HalfToFloat(bits);
    }
    float value = 0;
    std::memcpy(&value, pixel + element * 4, 4);
    return value;
}

void WriteElement(uint8_t* pixel, int32_t element, bool half, float value) {
    if (half) {
        const uint16_t bits = FloatToHalf(std::bit_cast<uint32_t>(value));
        std::memcpy(pixel + element * 2, &bits, 2);
    } else {
        std::memcpy(pixel + element * 4, &value, 4);
    }
}

uint8_t UnitToByte(float value) {
    // NaN needs its own test: it fails both range comparisons, and converting it to an integer is
    // undefined. Infinities are caught by the comparisons.
    if (std::isnan(value) || value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding a half before truncating rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, which
    // is cut to 255.
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Runs the per-pixel step over the common top-left area of the two bitmaps.
template <typename PixelStep>
void ForCommonArea(const Bitmap& destination, const Bitmap& source, int32_t toStep, int32_t fromStep, PixelStep step) {
    // Anything in the larger destination outside this area keeps its old content.
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    for (int32_t y = 0; y < height; ++y) {
        // The row index is widened before the multiplication, so large bitmaps do not overflow a
        // 32-bit offset.
        uint8_t* to = destination.pixels + static_cast<ptrdiff_t>(y) * destination.rowBytes;
        const uint8_t* from = source.pixels + static_cast<ptrdiff_t>(y) * source.rowBytes;
        for (int32_t x = 0; x < width; ++x)
            step(to + static_cast<ptrdiff_t>(x) * toStep, from + static_cast<ptrdiff_t>(x) * fromStep);
    }
}

// The one layout that scales.
bool IsRGBAFloat(const PixelFormat& format) {
    // Four 32-bit channels make the 128; the flag test keeps out other layouts of that size.
    return IsFloat(format) && (format.format & 0xFFFF) == 128;
}

bool SizesDiffer(const Bitmap& a, const Bitmap& b) {
    return a.width != b.width || a.height != b.height;
}

} // namespace

// The destination must be a float or half layout, since its places are used as element indices.
void ConvertToFloatBitmap(const Bitmap& destination, const Bitmap& source) {
    if (!IsByteAligned(source.format)) {
        OwnedBitmap temporary(source.width, source.height, GetARGB8888PixelFormat());
        // Brings the source into a byte layout first; the nested call then takes the direct path.
        BlitBitmap(temporary, source, kBlitCopy);
        ConvertToFloatBitmap(destination, temporary);
        return;
    }
    const ChannelPlaces to = GetChannelPlaces(destination);
    const ChannelPlaces from = GetChannelPlaces(source);
    const bool half = IsHalf(destination.format);
    ForCommonArea(destination, source, to.pixelStep, from.pixelStep, [&](uint8_t* out, const uint8_t* in) {
        for (int32_t channel = 0; channel < 4; ++channel) {
            // A channel the destination lacks is skipped.
            if (to.place[channel] < 0)
                continue;
            // A channel the source lacks counts as 255 and is written as 1.0, which makes a source
            // without alpha opaque.
            const uint8_t byte = from.place[channel] < 0 ? 255 : in[from.place[channel]];
            WriteElement(out, to.place[channel], half, static_cast<float>(byte) * kByteToUnit);
        }
    });
}

void ConvertFromFloatBitmap(const Bitmap& destination, const Bitmap& source) {
    if (!IsByteAligned(destination.format)) {
        // Only the common area is filled, so the temporary is no larger than it.
        OwnedBitmap temporary(std::min(destination.width, source.width), std::min(destination.height, source.height),
                              GetARGB8888PixelFormat());
        // The reverse of ConvertToFloatBitmap's detour: convert to bytes first, then let the
        // integer blit pack them into the final layout.
        ConvertFromFloatBitmap(temporary, source);
        BlitBitmap(destination, temporary, kBlitCopy);
        return;
    }
    const ChannelPlaces to = GetChannelPlaces(destination);
    const ChannelPlaces from = GetChannelPlaces(source);
    const bool half = IsHalf(source.format);
    ForCommonArea(destination, source, to.pixelStep, from.pixelStep, [&](uint8_t* out, const uint8_t* in) {
        // Missing source channels become 255; the others are clamped to 0 to 1 and rounded by
        // UnitToByte.
        for (int32_t channel = 0; channel < 4; ++channel)
            if (to.place[channel] >= 0)
                out[to.place[channel]] = from.place[channel] < 0 ? 255 : UnitToByte(ReadElement(in, from.place[channel], half));
    });
}

void ConvertFloatBitmapChannels(const Bitmap& destination, const Bitmap& source) {
    const ChannelPlaces to = GetChannelPlaces(destination);
    const ChannelPlaces from = GetChannelPlaces(source);
    const bool toHalf = IsHalf(destination.format);
    const bool fromHalf = IsHalf(source.format);
    // Taken from the destination, but used only in the branch where both sides have the same
    // element size.
    const int32_t elementBytes = toHalf ? 2 : 4;
    ForCommonArea(destination, source, to.pixelStep, from.pixelStep, [&](uint8_t* out, const uint8_t* in) {
        for (int32_t channel = 0; channel < 4; ++channel) {
            const int32_t place = to.place[channel];
            if (place < 0)
                continue;
            // The same rule as in the other converters: a missing source channel reads as full.
            if (from.place[channel] < 0)
                WriteElement(out, place, toHalf, 1.0f);
            else if (toHalf == fromHalf)
                std::memcpy(out + place * elementBytes, in + from.place[channel] * elementBytes, elementBytes);
            else
                WriteElement(out, place, toHalf, ReadElement(in, from.place[channel], fromHalf));
        }
    });
}

void ScaleFloatBitmapBilinear(const Bitmap& destination, const Bitmap& source) {
    // On either error the problem is reported and the destination is left untouched.
    if (!PixelFormatsEqual(destination.format, source.format)) {
        ReportError(0, kDifferentFormats);
        return;
    }
    // Everything below steps 16 bytes a pixel and reads four floats, so no other pixel size may
    // pass.
    if ((source.format.format & 0xFFFF) != 128) {
        ReportError(0, kOnlyRGBAFloat);
        return;
    }
    // Positions are 16.16 fixed point: 0x18000 means source pixel 1 with a fraction of 0.5.
    const BlitAxis horizontal = GetBilinearBlitAxis(source.width, destination.width);
    const BlitAxis vertical = GetBilinearBlitAxis(source.height, destination.height);
    const int32_t lastColumn = source.width - 1;
    for (int32_t y = 0; y < destination.height; ++y) {
        const uint32_t rowPosition = vertical.start + static_cast<uint32_t>(y) * vertical.step;
        const int32_t upperRow = static_cast<int32_t>(rowPosition >> 16);
        const auto* upper = source.pixels + static_cast<ptrdiff_t>(upperRow) * source.rowBytes;
        // The lower row is limited to the last one, so the bottom edge blends with itself. The
        // upper row is not limited and relies on the axis staying inside the source.
        const auto* lower = source.pixels + static_cast<ptrdiff_t>(std::min(upperRow + 1, source.height - 1)) * source.rowBytes;
        uint8_t* out = destination.pixels + static_cast<ptrdiff_t>(y) * destination.rowBytes;
        const float fy = static_cast<float>(rowPosition & 0xFFFF) * 0x1p-16f;
        uint32_t position = horizontal.start;
        for (int32_t x = 0; x < destination.width; ++x, position += horizontal.step) {
            const int32_t left = static_cast<int32_t>(position >> 16);
            // The same edge rule for columns: past the last column the pixel is blended with
            // itself.
            const int32_t right = std::min(left + 1, lastColumn);
            const float fx = static_cast<float>(position & 0xFFFF) * 0x1p-16f;
            // Channel order does not matter here, because both bitmaps have the same format and
            // element n goes to element n.
            for (int32_t element = 0; element < 4; ++element) {
                // Blends along the row first, then between the two rows. A left value of 0 and a
                // right value of 1 at fx 0.25 give 0.25.
                const float upperValue = ReadElement(upper + right * 16, element, false) * fx +
                                         ReadElement(upper + left * 16, element, false) * (1.0f - fx);
                const float lowerValue = ReadElement(lower + right * 16, element, false) * fx +
                                         ReadElement(lower + left * 16, element, false) * (1.0f - fx);
                WriteElement(out + x * 16, element, false, (1.0f - fy) * upperValue + fy * lowerValue);
            }
        }
    }
}

void BlitFloatBitmap(const Bitmap& destination, const Bitmap& source, int32_t mode) {
    // Both scaling modes lead to the bilinear scaler. Any other mode, or equal sizes, means a
    // plain copy of the common area.
    const bool scale = (mode == kBlitNearest || mode == kBlitBilinear) && SizesDiffer(destination, source);
    const bool toInteger = destination.format.IsInteger();
    const bool fromInteger = source.format.IsInteger();
    if (!scale) {
        // The integer source is tested first, so the destination is then taken to be a float or
        // half layout.
        if (fromInteger)
            ConvertToFloatBitmap(destination, source);
        else if (toInteger)
            ConvertFromFloatBitmap(destination, source);
        else
            ConvertFloatBitmapChannels(destination, source);
        return;
    }
    // Only the four-float layout scales; integer sides go through it before or after.
    if ((fromInteger || toInteger) && !IsRGBAFloat(fromInteger ? destination.format : source.format)) {
        ReportError(0, kOnlyRGBAFloat);
        return;
    }
    if (fromInteger) {
        // Source size in the destination's format: converting before scaling lets the blend run on
        // floats.
        OwnedBitmap temporary(source.width, source.height, destination.format);
        ConvertToFloatBitmap(temporary, source);
        ScaleFloatBitmapBilinear(destination, temporary);
    } else if (toInteger) {
        // Destination size in the source's format: the values are rounded to bytes once, after the
        // blend.
        OwnedBitmap temporary(destination.width, destination.height, source.format);
        ScaleFloatBitmapBilinear(temporary, source);
        ConvertFromFloatBitmap(destination, temporary);
    } else {
        // With floats or halves on both sides, the scaler itself checks and reports the formats.
        ScaleFloatBitmapBilinear(destination, source);
    }
}

} // namespace Orvex
