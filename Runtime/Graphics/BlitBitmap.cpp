/*
 * Copies, converts, scales, flips and clears rectangles of pixels described by Bitmap. BlitBitmap
 * chooses the route: equal layouts without scaling are copied as bytes, a blit with a non-integer
 * layout goes to BlitFloatBitmap, and the rest is converted or scaled here. For those, the layouts
 * are analysed once per blit into a PixelConverter and a BilinearSampler, and a row function
 * specialised by pixel size then runs for each destination row. BlitBitmapAt clips and hands over
 * to BlitBitmap, while ClearBitmap borrows the converter to encode its colour.
 */
#include "Runtime/Graphics/BlitBitmap.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/FloatBitmap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orvex {
namespace {

// Holds the blue, green and red shares of each 8-bit value, already cut to whole numbers, so a
// gray value costs three lookups and two additions.
struct LuminanceTable {
    std::array<std::array<uint8_t, 3>, 256> entries;
    LuminanceTable() {
        for (int32_t v = 0; v < 256; ++v)
            entries[v] = {static_cast<uint8_t>(static_cast<float>(v) * 0.114f),
                          static_cast<uint8_t>(static_cast<float>(v) * 0.587f),
                          static_cast<uint8_t>(static_cast<float>(v) * 0.299f)};
    }
    // No rounding: white gives 254.
    uint32_t Gray(uint32_t red, uint32_t green, uint32_t blue) const {
        // White adds up as 29 + 149 + 76. That is the largest possible sum, so the result always
        // fits in 8 bits.
        return entries[blue][0] + entries[green][1] + entries[red][2];
    }
};

const LuminanceTable& GetLuminanceTable() {
    // Built on the first call; the language makes this initialisation happen once even when
    // threads race for it.
    static const LuminanceTable table;
    return table;
}

template <int Bytes>
uint32_t ReadPixel(const uint8_t* pixel) {
    // Starting from zero leaves the unread high byte of a three-byte pixel clear on a
    // little-endian machine. memcpy is used because pixels of that size are not aligned for a
    // 32-bit load.
    uint32_t value = 0;
    std::memcpy(&value, pixel, Bytes);
    return value;
}

template <int Bytes>
void WritePixel(uint8_t* pixel, uint32_t value) {
    // Only Bytes bytes are stored, so writing a three-byte pixel does not touch the first byte of
    // the next one.
    std::memcpy(pixel, &value, Bytes);
}

enum StandardLayout { kLayoutNone, kLayoutRGB565, kLayoutRGB888, kLayoutARGB1555, kLayoutARGB4444, kLayoutARGB8888 };

// A layout that matches no entry gives kLayoutNone, which selects the general rules: windowed
// bilinear sampling and alpha padded with zeros.
StandardLayout FindStandardLayout(const PixelFormat& format) {
    struct Entry { StandardLayout layout; PixelFormat format; };
    static const Entry kTable[] = {
        {kLayoutRGB565, MakePixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelInteger)},
        {kLayoutRGB888, MakePixelFormat(24, 0xFF0000, 0xFF00, 0xFF, 0, kPixelInteger)},
        {kLayoutARGB1555, MakePixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelInteger)},
        {kLayoutARGB4444, MakePixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelInteger)},
        {kLayoutARGB8888, GetARGB8888PixelFormat()},
    };
    for (const Entry& entry : kTable)
        if (PixelFormatsEqual(entry.format, format))
            return entry.layout;
    return kLayoutNone;
}

int32_t LowBit(const PixelFormat& format, int32_t channel) {
    // topBit is the index of a field's highest bit, so the red of RGB565, with top bit 15 and 5
    // bits, starts at bit 11.
    return format.topBit[channel] + 1 - format.bitCount[channel];
}

// Moves a masked field so that bit `from` lands on bit `to`, as one left and one right shift.
struct FieldMove {
    uint32_t mask = 0;
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t Apply(uint32_t pixel) const { return ((pixel & mask) << left) >> right; }
};

// Aligning the top bits pads a widened field with zeros and pushes the surplus low bits of a
// narrowed one below its new place. Red from RGB565 to ARGB8888 goes from bit 15 to bit 23, a left
// shift of 8, so a full 31 becomes 248 and not 255. At most one of the two shifts is nonzero.
FieldMove MakeFieldMove(uint32_t mask, int32_t from, int32_t to) {
    if (mask == 0)
        return {};
    return {mask, static_cast<uint32_t>(std::max(0, to - from)), static_cast<uint32_t>(std::max(0, from - to))};
}

// The channel-by-channel rule between two integer layouts as shifts and masks, set up once a blit.
struct PixelConverter {
    FieldMove color[3];
    uint32_t colorMask[3] = {};
    FieldMove alpha;
    uint32_t alphaMultiplier = 1;
    uint32_t alphaShift = 0;
    uint32_t alphaMask = 0;
    uint32_t opaqueAlpha = 0;
    FieldMove gray;
    const LuminanceTable* luminance = nullptr;

    PixelConverter(const PixelFormat& to, const PixelFormat& from) {
        luminance = &GetLuminanceTable();
        // Red, green, blue; a gray source feeds its intensity into all three.
        const int32_t channels[3] = {2, 1, 0};
        const uint32_t toMasks[3] = {to.redMask, to.greenMask, to.blueMask};
        const uint32_t fromMasks[3] = {from.redMask, from.greenMask, from.blueMask};
        for (int32_t i = 0; i < 3; ++i) {
            // Index 0 is the blue channel, where a gray layout keeps its intensity.
            const int32_t fromChannel = from.IsGray() ? 0 : channels[i];
            const uint32_t fromMask = from.IsGray() ? from.blueMask : fromMasks[i];
            // A channel missing on either side gets an empty move, whose zero mask makes Apply
            // return 0. For a gray destination the source channel alone decides, since each colour
            // feeds the luminance.
            const bool present = fromMask != 0 && (to.IsGray() || toMasks[i] != 0);
            // A gray destination takes each colour channel as 8 bits first.
            const int32_t target = to.IsGray() ? 7 : to.topBit[channels[i]];
            color[i] = present ? MakeFieldMove(fromMask, from.topBit[fromChannel], target) : FieldMove{};
            // Applied after the move, this removes the low bits that a narrowed field drags below
            // its destination field.
            colorMask[i] = to.IsGray() ? 0xFF : toMasks[i];
        }
        // The luminance is an 8-bit value with its top at bit 7, and this move brings it up or
        // down to the intensity field. Without a blue mask the move stays empty and only alpha is
        // written.
        if (to.IsGray() && to.blueMask != 0)
            gray = MakeFieldMove(0xFF, 7, to.topBit[0]);
        // A destination without alpha keeps a mask of 0, which cancels the alpha term in Convert.
        // A source without alpha contributes nothing to that term, and opaqueAlpha sets all the
        // destination's alpha bits instead.
        alphaMask = to.alphaMask;
        if (to.alphaMask != 0 && from.alphaMask == 0)
            opaqueAlpha = to.alphaMask;
        else if (to.alphaMask != 0)
            SetUpAlpha(to, from);
    }

    void SetUpAlpha(const PixelFormat& to, const PixelFormat& from) {
        const StandardLayout fromLayout = FindStandardLayout(from);
        const StandardLayout toLayout = FindStandardLayout(to);
        // The fast paths of these pairs replicate alpha bits where the rule pads with zeros.
        const bool replicate =
            (fromLayout == kLayoutARGB1555 && (toLayout == kLayoutARGB4444 || toLayout == kLayoutARGB8888)) ||
            (fromLayout == kLayoutARGB4444 && toLayout == kLayoutARGB8888);
        // Here the multiplier stays 1 and the shift 0, so Convert reduces to a plain move and
        // mask. From ARGB8888 to ARGB4444, alpha 0xAB moves down 16 bits to 0xAB00 and the mask
        // leaves 0xA000.
        if (!replicate) {
            alpha = MakeFieldMove(from.alphaMask, from.topBit[3], to.topBit[3]);
            return;
        }
        // The field is brought down to bit 0 so that a multiplication can replicate it, and
        // alphaShift then lifts it into place. One bit times 255 gives 0 or 255 for ARGB8888; a
        // 4-bit 0xA times 0x11 gives 0xAA.
        alpha = {from.alphaMask, 0, static_cast<uint32_t>(LowBit(from, 3))};
        alphaMultiplier = from.bitCount[3] == 1 ? (1u << to.bitCount[3]) - 1 : 0x11;
        alphaShift = static_cast<uint32_t>(LowBit(to, 3));
    }

    // ToGray must agree with the destination given to the constructor, because for a gray
    // destination the colour moves target bit 7 and not the final fields. As a template argument
    // it costs no test per pixel.
    template <bool ToGray>
    uint32_t Convert(uint32_t pixel) const {
        uint32_t result = ((alpha.Apply(pixel) * alphaMultiplier) << alphaShift & alphaMask) | opaqueAlpha;
        if constexpr (ToGray) {
            // The moves put each channel's top at bit 7, so a 5-bit red of 31 looks up entry 248.
            const uint32_t value = luminance->Gray(color[0].Apply(pixel) & 0xFF, color[1].Apply(pixel) & 0xFF,
                                                   color[2].Apply(pixel) & 0xFF);
            return result | gray.Apply(value);
        } else {
            return result | (color[0].Apply(pixel) & colorMask[0]) | (color[1].Apply(pixel) & colorMask[1]) |
                   (color[2].Apply(pixel) & colorMask[2]);
        }
    }
};

// One channel of a bilinear sample: the layouts with a fast path weigh the channel's own bits by
// the top N bits of the fractions; the others an 8-bit window by the full fractions.
struct BilinearChannel {
    uint32_t mask;
    // For weighted sampling this is the field's lowest bit. For windowed sampling it is the top
    // bit less 7, which is negative for a field ending below bit 7 and then means a shift the
    // other way.
    int32_t shift;
};

// The result 0 doubles as "no fast path", and ScaleRows picks the row function by it. Green in
// RGB565 has 6 bits but is still weighed with 5.
int32_t FastPathWeightBits(StandardLayout layout) {
    switch (layout) {
    case kLayoutRGB565:
    case kLayoutARGB1555:
        return 5;
    case kLayoutARGB4444:
        return 4;
    case kLayoutRGB888:
    case kLayoutARGB8888:
        return 8;
    default:
        return 0;
    }
}

struct BilinearSampler {
    BilinearChannel channels[4] = {};
    int32_t channelCount = 0;
    int32_t weightBits = 0;
    // The 1-bit alpha of ARGB1555, taken from the upper left sample.
    uint32_t copiedMask = 0;

    explicit BilinearSampler(const PixelFormat& format) {
        const StandardLayout layout = FindStandardLayout(format);
        weightBits = FastPathWeightBits(layout);
        const uint32_t masks[4] = {format.blueMask, format.greenMask, format.redMask, format.alphaMask};
        for (int32_t channel = 0; channel < 4; ++channel) {
            // Absent channels are skipped, so the samplers loop over packed entries and leave bits
            // outside the masks at 0.
            if (masks[channel] == 0)
                continue;
            if (layout == kLayoutARGB1555 && channel == 3) {
                copiedMask = masks[channel];
                continue;
            }
            channels[channelCount++] = {masks[channel], weightBits != 0 ? LowBit(format, channel) : format.topBit[channel] - 7};
        }
    }

    // Requires nonzero weightBits and fractions below 65536. The two weights of a pair add up to
    // full, so equal samples come back unchanged. With 8 weight bits, a fraction of 0x8000 weighs
    // 128 of 256, and samples 10 and 21 give 3968 >> 8 = 15.
    uint32_t SampleWeighted(uint32_t upperLeft, uint32_t upperRight, uint32_t lowerLeft, uint32_t lowerRight,
                            uint32_t fx, uint32_t fy) const {
        const uint32_t full = 1u << weightBits;
        const uint32_t wx = fx >> (16 - weightBits);
        const uint32_t wy = fy >> (16 - weightBits);
        uint32_t result = upperLeft & copiedMask;
        for (int32_t i = 0; i < channelCount; ++i) {
            const BilinearChannel& c = channels[i];
            auto bits = [&c](uint32_t pixel) { return (pixel & c.mask) >> c.shift; };
            // Each row is blended and truncated before the vertical blend truncates again.
            // HalveFourByteRow reproduces both truncations, so a change in rounding here must be
            // made there too.
            const uint32_t upper = (bits(upperLeft) * (full - wx) + bits(upperRight) * wx) >> weightBits;
            const uint32_t lower = (bits(lowerLeft) * (full - wx) + bits(lowerRight) * wx) >> weightBits;
            result |= (((upper * (full - wy) + lower * wy) >> weightBits) << c.shift) & c.mask;
        }
        return result;
    }

    // The window is the 8 bits ending at the channel's top bit. A wider channel loses its lower
    // bits; a narrower one lets in bits of the field below, which take part in the blend and are
    // masked off at the end.
    uint32_t SampleWindowed(uint32_t upperLeft, uint32_t upperRight, uint32_t lowerLeft, uint32_t lowerRight,
                            uint32_t fx, uint32_t fy) const {
        uint32_t result = 0;
        for (int32_t i = 0; i < channelCount; ++i) {
            const BilinearChannel& c = channels[i];
            auto window = [&c](uint32_t pixel) { return (c.shift >= 0 ? pixel >> c.shift : pixel << -c.shift) & 0xFF; };
            // The weights are full 16-bit fractions that add up to 65536, so a fraction of 0
            // returns the left sample exactly.
            const uint64_t upper = (uint64_t{window(upperLeft)} * (65536 - fx) + uint64_t{window(upperRight)} * fx) >> 16;
            const uint64_t lower = (uint64_t{window(lowerLeft)} * (65536 - fx) + uint64_t{window(lowerRight)} * fx) >> 16;
            const uint32_t v = static_cast<uint32_t>((upper * (65536 - fy) + lower * fy) >> 16);
            result |= (c.shift >= 0 ? v << c.shift : v >> -c.shift) & c.mask;
        }
        return result;
    }
};

// One destination row: the source rows above and below its sample position, and the 16.16
// horizontal start, step and vertical fraction.
struct BlitRow {
    uint8_t* to;
    const uint8_t* from;
    // Only the bilinear and halving rows read this; ConvertRows passes null.
    const uint8_t* nextFrom;
    int32_t width;
    uint32_t start;
    uint32_t step;
    uint32_t fraction;
};

struct RowBlitter;
using RowFunction = void (*)(const RowBlitter&, const BlitRow&);

// State prepared once per blit and read by each of its rows. The converter and the sampler are
// both built, though a given row function uses at most one of them.
struct RowBlitter {
    PixelConverter converter;
    BilinearSampler sampler;
    // Limits the right neighbour in BilinearRow; the other row functions do not read it.
    int32_t lastColumn;
};

template <int FromBytes, int ToBytes, bool ToGray>
void ConvertRow(const RowBlitter& blitter, const BlitRow& row) {
    for (int32_t x = 0; x < row.width; ++x)
        WritePixel<ToBytes>(row.to + x * ToBytes,
                            blitter.converter.Convert<ToGray>(ReadPixel<FromBytes>(row.from + x * FromBytes)));
}

template <int FromBytes, int ToBytes, bool ToGray>
void NearestConvertRow(const RowBlitter& blitter, const BlitRow& row) {
    // The position is 16.16 fixed point: the high half picks the source pixel, and the low half
    // only carries the fraction from one step to the next.
    uint32_t position = row.start;
    for (int32_t x = 0; x < row.width; ++x, position += row.step)
        WritePixel<ToBytes>(row.to + x * ToBytes,
                            blitter.converter.Convert<ToGray>(ReadPixel<FromBytes>(row.from + (position >> 16) * FromBytes)));
}

// Used only between equal layouts, so the bytes of a pixel move unchanged and the converter is
// ignored.
template <int Bytes>
void NearestCopyRow(const RowBlitter&, const BlitRow& row) {
    uint32_t position = row.start;
    for (int32_t x = 0; x < row.width; ++x, position += row.step)
        std::memcpy(row.to + x * Bytes, row.from + (position >> 16) * Bytes, Bytes);
}

template <int Bytes, bool Weighted>
void BilinearRow(const RowBlitter& blitter, const BlitRow& row) {
    uint32_t position = row.start;
    for (int32_t x = 0; x < row.width; ++x, position += row.step) {
        const int32_t left = static_cast<int32_t>(position >> 16);
        // At the last source column the right neighbour is the pixel itself, which keeps the read
        // inside the row and repeats the edge.
        const int32_t right = std::min(left + 1, blitter.lastColumn);
        const uint32_t upperLeft = ReadPixel<Bytes>(row.from + left * Bytes);
        const uint32_t upperRight = ReadPixel<Bytes>(row.from + right * Bytes);
        const uint32_t lowerLeft = ReadPixel<Bytes>(row.nextFrom + left * Bytes);
        const uint32_t lowerRight = ReadPixel<Bytes>(row.nextFrom + right * Bytes);
        const uint32_t pixel = Weighted
                                   ? blitter.sampler.SampleWeighted(upperLeft, upperRight, lowerLeft, lowerRight,
                                                                    position & 0xFFFF, row.fraction)
                                   : blitter.sampler.SampleWindowed(upperLeft, upperRight, lowerLeft, lowerRight,
                                                                    position & 0xFFFF, row.fraction);
        WritePixel<Bytes>(row.to + x * Bytes, pixel);
    }
}

// Per-byte floor((a + b) / 2), four bytes at once.
inline uint32_t AverageBytes(uint32_t a, uint32_t b) {
    // The shared bits count whole and the differing bits half. The mask drops the lowest differing
    // bit of each byte, so the shift cannot leak it into the byte below. For 5 and 8: 0 + ((13 &
    // 0xFE) >> 1) = 6.
    return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

#if defined(__SSE2__)
// Per-byte floor((a + b) / 2): the rounding-up average less the odd bit.
inline __m128i AverageBytesDown(__m128i a, __m128i b) {
    // For 5 and 8 the instruction gives 7, and the odd bit of 5 ^ 8 takes it back to 6, matching
    // AverageBytes.
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

// Eight four-byte pixels of a row to the four averages of their pairs.
inline __m128i AveragePixelPairs(const uint8_t* pixels) {
    // The casts only relabel the bits: the float shuffle can gather 32-bit lanes from two
    // registers at once, here pixels 0, 2, 4, 6 and then 1, 3, 5, 7.
    const __m128 first = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)));
    const __m128 second = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16)));
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    return AverageBytesDown(even, odd);
}
#endif

// Exact halving of a layout of four whole-byte channels: both fractions are one half, so the
// bilinear formula of either kind comes down to averaging the pairs of each row, then the rows.
void HalveFourByteRow(const RowBlitter&, const BlitRow& row) {
    // IsExactHalf has required a start of 0x8000, so the first pair begins at source pixel 0, and
    // the 2 * width pixels read are exactly the source row.
    const uint8_t* upper = row.from + (row.start >> 16) * 4;
    const uint8_t* lower = row.nextFrom + (row.start >> 16) * 4;
    int32_t x = 0;
#if defined(__SSE2__)
    // Four destination pixels use up 32 bytes of each source row. The loop stops while fewer than
    // four remain, so it never reads or writes past the row.
    for (; x + 4 <= row.width; x += 4, upper += 32, lower += 32)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.to + x * 4),
                         AverageBytesDown(AveragePixelPairs(upper), AveragePixelPairs(lower)));
#endif
    // Finishes the last zero to three pixels, or the whole row when SSE2 is absent, with the same
    // rounding.
    for (; x < row.width; ++x, upper += 8, lower += 8) {
        const uint32_t top = AverageBytes(ReadPixel<4>(upper), ReadPixel<4>(upper + 4));
        const uint32_t bottom = AverageBytes(ReadPixel<4>(lower), ReadPixel<4>(lower + 4));
        WritePixel<4>(row.to + x * 4, AverageBytes(top, bottom));
    }
}

// The three overloads turn run-time sizes into template arguments one at a time, source bytes
// first and then destination bytes, so the pixel loops work with constant sizes.
template <int FromBytes, int ToBytes>
RowFunction ChooseConvertRow(bool nearest, bool toGray) {
    if (nearest)
        return toGray ? NearestConvertRow<FromBytes, ToBytes, true> : NearestConvertRow<FromBytes, ToBytes, false>;
    return toGray ? ConvertRow<FromBytes, ToBytes, true> : ConvertRow<FromBytes, ToBytes, false>;
}

template <int FromBytes>
RowFunction ChooseConvertRow(int32_t toBytes, bool nearest, bool toGray) {
    switch (toBytes) {
    case 1: return ChooseConvertRow<FromBytes, 1>(nearest, toGray);
    case 2: return ChooseConvertRow<FromBytes, 2>(nearest, toGray);
    case 3: return ChooseConvertRow<FromBytes, 3>(nearest, toGray);
    // Any other size is treated as four bytes, here and in the other switches, so callers must
    // have ruled out larger pixels; BlitBitmap does.
    default: return ChooseConvertRow<FromBytes, 4>(nearest, toGray);
    }
}

RowFunction ChooseConvertRow(int32_t fromBytes, int32_t toBytes, bool nearest, bool toGray) {
    switch (fromBytes) {
    case 1: return ChooseConvertRow<1>(toBytes, nearest, toGray);
    case 2: return ChooseConvertRow<2>(toBytes, nearest, toGray);
    case 3: return ChooseConvertRow<3>(toBytes, nearest, toGray);
    default: return ChooseConvertRow<4>(toBytes, nearest, toGray);
    }
}

template <template <int> class Row>
RowFunction ForBytes(int32_t bytes) {
    switch (bytes) {
    case 1: return Row<1>::function;
    case 2: return Row<2>::function;
    case 3: return Row<3>::function;
    default: return Row<4>::function;
    }
}

// A function template cannot be passed as a template argument, so these classes carry the row
// functions to ForBytes.
template <int Bytes> struct NearestCopy { static constexpr RowFunction function = NearestCopyRow<Bytes>; };
template <int Bytes> struct WeightedBilinear { static constexpr RowFunction function = BilinearRow<Bytes, true>; };
template <int Bytes> struct WindowedBilinear { static constexpr RowFunction function = BilinearRow<Bytes, false>; };

// Every channel a whole byte of a four-byte pixel: the halving shortcut applies.
bool HasFourByteChannels(const PixelFormat& format) {
    auto isByte = [](uint32_t mask) { return mask == 0xFF || mask == 0xFF00 || mask == 0xFF0000 || mask == 0xFF000000; };
    // A missing alpha has mask 0 and fails the test, so a layout with an unused fourth byte takes
    // the general bilinear rows, which write that byte as 0.
    return format.GetBytesPerPixel() == 4 && isByte(format.redMask) && isByte(format.greenMask) &&
           isByte(format.blueMask) && isByte(format.alphaMask);
}

bool IsExactHalf(const BlitAxis& axis, int32_t source, int32_t destination) {
    // Halving 512 to 256 with GetBilinearBlitAxis gives a step of 0x20000 and a start of 0x8000,
    // so each sample falls midway between two pixels.
    return source == destination * 2 && axis.step == 0x20000 && axis.start == 0x8000;
}

// Starting half a step in samples the middle of each destination pixel's span. From 2 pixels to 4
// the step is 0x8000 and the start 0x4000, so the source pixels read are 0, 0, 1, 1; from 4 to 2
// they are 1 and 3.
BlitAxis NearestAxis(int32_t source, int32_t destination) {
    const int32_t step = static_cast<int32_t>((int64_t{source} * 65536) / destination);
    return {static_cast<uint32_t>(step >> 1), static_cast<uint32_t>(step)};
}

uint8_t* RowAt(const Bitmap& bitmap, int64_t y) {
    // The 64-bit y makes the byte offset 64-bit too, so it does not overflow in a large bitmap.
    return bitmap.pixels + y * bitmap.rowBytes;
}

void CopyRows(const Bitmap& destination, const Bitmap& source) {
    // Bitmaps of different sizes share the rectangle from pixel (0, 0) up to the smaller width and
    // height; the rest of the destination, row padding included, keeps its bytes.
    const int32_t height = std::min(destination.height, source.height);
    const size_t bytes = static_cast<size_t>(std::min(destination.width, source.width)) * source.format.GetBytesPerPixel();
    // Rows without gaps on both sides are one block.
    if (static_cast<size_t>(destination.rowBytes) == bytes && static_cast<size_t>(source.rowBytes) == bytes) {
        std::memcpy(destination.pixels, source.pixels, bytes * height);
        return;
    }
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(RowAt(destination, y), RowAt(source, y), bytes);
}

// Two 16-bit pixels in one 32-bit word: each of the converter's field moves keeps a field inside its
// own half, so with every mask doubled one move converts both pixels at once, bit for bit as the
// pixel-by-pixel rule does.
struct PixelPairConverter {
    FieldMove color[3];
    uint32_t colorMask[3] = {};
    FieldMove alpha;
    uint32_t alphaMultiplier = 1;
    uint32_t alphaShift = 0;
    uint32_t alphaMask = 0;
    uint32_t opaqueAlpha = 0;

    // The mask 0x7C00 becomes 0x7C007C00. The shift counts stay as they are, since both pixels
    // move by the same distance.
    static uint32_t Doubled(uint32_t mask) { return mask | mask << 16; }
    static FieldMove Doubled(const FieldMove& move) { return {Doubled(move.mask), move.left, move.right}; }

    explicit PixelPairConverter(const PixelConverter& single)
        : alpha(Doubled(single.alpha)), alphaMultiplier(single.alphaMultiplier), alphaShift(single.alphaShift),
          alphaMask(Doubled(single.alphaMask)), opaqueAlpha(Doubled(single.opaqueAlpha)) {
        for (int32_t i = 0; i < 3; ++i) {
            color[i] = Doubled(single.color[i]);
            colorMask[i] = Doubled(single.colorMask[i]);
        }
    }

    // Alpha multiplies without a carry between the halves: from ARGB1555 to ARGB4444, 0x00010001 *
    // 15 = 0x000F000F. The mask after each colour move is essential: RGB565 blue going to 4 bits
    // shifts right by one, so the upper pixel's lowest blue bit lands on bit 15 of the lower
    // pixel, and 0x000F000F clears it.
    uint32_t Convert(uint32_t pair) const {
        return ((alpha.Apply(pair) * alphaMultiplier) << alphaShift & alphaMask) | opaqueAlpha |
               (color[0].Apply(pair) & colorMask[0]) | (color[1].Apply(pair) & colorMask[1]) |
               (color[2].Apply(pair) & colorMask[2]);
    }
};

bool IsSixteenBitLayout(StandardLayout layout) {
    return layout == kLayoutRGB565 || layout == kLayoutARGB1555 || layout == kLayoutARGB4444;
}

// Conversions among RGB565, ARGB1555 and ARGB4444 a word at a time where both rows share their
// 4-byte alignment: a leading pixel brings both to a word boundary, a trailing one ends an odd count.
void ConvertSixteenBitRows(const Bitmap& destination, const Bitmap& source) {
    const PixelConverter single(destination.format, source.format);
    const PixelPairConverter pairs(single);
    const int32_t height = std::min(destination.height, source.height);
    const int32_t width = std::min(destination.width, source.width);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = RowAt(source, y);
        uint8_t* to = RowAt(destination, y);
        int32_t left = width;
        // Checked for each row, because a row size that is not a multiple of 4 changes the
        // alignment from one row to the next.
        const bool aligned = (reinterpret_cast<uintptr_t>(from) & 3) == (reinterpret_cast<uintptr_t>(to) & 3);
        // Five pixels starting 2 bytes past a word boundary go as one single pixel and two pairs.
        if (aligned && (reinterpret_cast<uintptr_t>(from) & 3) != 0 && left > 0) {
            WritePixel<2>(to, single.Convert<false>(ReadPixel<2>(from)));
            from += 2;
            to += 2;
            --left;
        }
        for (; aligned && left >= 2; left -= 2, from += 4, to += 4) {
            uint32_t pair = 0;
            std::memcpy(&pair, from, 4);
            pair = pairs.Convert(pair);
            std::memcpy(to, &pair, 4);
        }
        // Also converts the whole row when the two sides are aligned differently, as the pair loop
        // is then skipped.
        for (; left > 0; --left, from += 2, to += 2)
            WritePixel<2>(to, single.Convert<false>(ReadPixel<2>(from)));
    }
}

void ConvertRows(const Bitmap& destination, const Bitmap& source) {
    if (IsSixteenBitLayout(FindStandardLayout(destination.format)) &&
        IsSixteenBitLayout(FindStandardLayout(source.format))) {
        ConvertSixteenBitRows(destination, source);
        return;
    }
    // The rows chosen below convert pixel for pixel and read only the pointers and the width, so
    // the last column, the next row and the positions are passed as 0 or null.
    RowBlitter blitter{PixelConverter(destination.format, source.format), BilinearSampler(source.format), 0};
    const RowFunction function = ChooseConvertRow(source.format.GetBytesPerPixel(), destination.format.GetBytesPerPixel(),
                                                  false, destination.format.IsGray());
    const int32_t height = std::min(destination.height, source.height);
    const int32_t width = std::min(destination.width, source.width);
    for (int32_t y = 0; y < height; ++y)
        function(blitter, {RowAt(destination, y), RowAt(source, y), nullptr, width, 0, 0, 0});
}

// Bilinear rows blend within one layout and do not convert, so bilinear may be true only when both
// formats are equal.
void ScaleRows(const Bitmap& destination, const Bitmap& source, bool bilinear) {
    const bool sameFormat = PixelFormatsEqual(destination.format, source.format);
    const int32_t bytes = source.format.GetBytesPerPixel();
    RowBlitter blitter{PixelConverter(destination.format, source.format), BilinearSampler(source.format), source.width - 1};
    const BlitAxis horizontal = bilinear ? GetBilinearBlitAxis(source.width, destination.width)
                                         : NearestAxis(source.width, destination.width);
    const BlitAxis vertical = bilinear ? GetBilinearBlitAxis(source.height, destination.height)
                                       : NearestAxis(source.height, destination.height);
    // Nearest scaling either copies or converts. Bilinear scaling takes the halving shortcut only
    // if both axes halve exactly, and otherwise the sampler's kind decides.
    RowFunction function = nullptr;
    if (!bilinear)
        function = sameFormat ? ForBytes<NearestCopy>(bytes)
                              : ChooseConvertRow(bytes, destination.format.GetBytesPerPixel(), true, destination.format.IsGray());
    else if (HasFourByteChannels(source.format) && IsExactHalf(horizontal, source.width, destination.width) &&
             IsExactHalf(vertical, source.height, destination.height))
        function = HalveFourByteRow;
    else
        function = blitter.sampler.weightBits != 0 ? ForBytes<WeightedBilinear>(bytes) : ForBytes<WindowedBilinear>(bytes);
    for (int32_t y = 0; y < destination.height; ++y) {
        // Computed from y rather than carried over; the high half is the upper source row and the
        // low half the vertical fraction.
        const uint32_t rowPosition = vertical.start + static_cast<uint32_t>(y) * vertical.step;
        const int32_t upperRow = static_cast<int32_t>(rowPosition >> 16);
        // On the last source row the lower neighbour is the row itself, so nothing is read past
        // the bitmap.
        const int32_t lowerRow = std::min(upperRow + 1, source.height - 1);
        function(blitter, {RowAt(destination, y), RowAt(source, upperRow), RowAt(source, lowerRow), destination.width,
                           horizontal.start, horizontal.step, rowPosition & 0xFFFF});
    }
}

bool IsEmpty(const Bitmap& bitmap) {
    return bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels == nullptr;
}

// Exactly one of integer, half and float: an empty or malformed layout is nothing to copy.
bool HasOneKind(const PixelFormat& format) {
    // Two kinds together match none of the single values, so a contradictory layout is refused as
    // well as one with no kind.
    const uint32_t kinds = format.format & (kPixelInteger | kPixelHalf | kPixelFloat);
    return kinds == kPixelInteger || kinds == kPixelHalf || kinds == kPixelFloat;
}

// Reads each pixel back and replaces only the bits in mask, so channels not being cleared survive.
template <int Bytes>
void ClearRows(const Bitmap& bitmap, uint32_t value, uint32_t mask) {
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uint8_t* row = RowAt(bitmap, y);
        for (int32_t x = 0; x < bitmap.width; ++x)
            WritePixel<Bytes>(row + x * Bytes, (value & mask) | (ReadPixel<Bytes>(row + x * Bytes) & ~mask));
    }
}

} // namespace

BlitAxis GetBilinearBlitAxis(int32_t source, int32_t destination) {
    if (destination < source) {
        // Shrinking lines up pixel centres: half a step less half a pixel. From 4 to 2 the
        // positions are 0.5 and 2.5, the midpoints of pixels 0 and 1 and of pixels 2 and 3.
        const int32_t step = static_cast<int32_t>((int64_t{source} * 65536) / destination);
        return {static_cast<uint32_t>((step >> 1) - 32768), static_cast<uint32_t>(step)};
    }
    // Otherwise the first and last pixels line up, over destination - 1 steps; a single pixel
    // would make that a division by zero. From 2 to 4 the step is 65536 / 3 = 21845, and the last
    // position, 65535, stays just short of pixel 1 because the division rounds down.
    const int64_t divisor = destination > 1 ? destination - 1 : 1;
    return {0, static_cast<uint32_t>((int64_t{source} * 65536 - 65536) / divisor)};
}

void BlitBitmap(const Bitmap& destination, const Bitmap& source, int32_t mode) {
    if (IsEmpty(destination) || IsEmpty(source) || !HasOneKind(destination.format) || !HasOneKind(source.format))
        return;
    const bool sameFormat = PixelFormatsEqual(destination.format, source.format);
    // In other modes a difference in size does not scale; the blit is cropped to the common
    // rectangle.
    const bool scale = (mode == kBlitNearest || mode == kBlitBilinear) &&
                       (destination.width != source.width || destination.height != source.height);
    // This comes before the test for integer layouts, so float bitmaps of the same format are
    // copied as bytes too.
    if (sameFormat && !scale) {
        CopyRows(destination, source);
        return;
    }
    if (!destination.format.IsInteger() || !source.format.IsInteger()) {
        BlitFloatBitmap(destination, source, mode);
        return;
    }
    // Integer layouts of up to four bytes only.
    if (destination.format.GetBytesPerPixel() > 4 || source.format.GetBytesPerPixel() > 4)
        return;
    // Bilinear scaling between different layouts falls back to nearest, since the sampler cannot
    // convert.
    if (!scale)
        ConvertRows(destination, source);
    else
        ScaleRows(destination, source, sameFormat && mode == kBlitBilinear);
}

// Clips the source, placed at (x, y), to the destination. With x = -3, a source 10 wide and a
// destination 8 wide, left is 0 and right is 7, so 7 columns are copied starting from source
// column 3.
void BlitBitmapAt(const Bitmap& destination, int32_t x, int32_t y, const Bitmap& source) {
    const int64_t left = std::max<int64_t>(0, x);
    const int64_t bottom = std::max<int64_t>(0, y);
    // Added in 64 bits, so a large offset plus the width cannot overflow.
    const int64_t right = std::min<int64_t>(destination.width, int64_t{x} + source.width);
    const int64_t top = std::min<int64_t>(destination.height, int64_t{y} + source.height);
    if (right <= left || top <= bottom || IsEmpty(destination) || IsEmpty(source))
        return;
    // Copies the description only; the pixels pointer still refers to the destination's memory, so
    // the blit writes into the caller's bitmap.
    Bitmap to = destination;
    to.width = static_cast<int32_t>(right - left);
    to.height = static_cast<int32_t>(top - bottom);
    to.pixels = RowAt(destination, bottom) + left * destination.format.GetBytesPerPixel();
    Bitmap from = source;
    from.width = to.width;
    from.height = to.height;
    from.pixels = RowAt(source, bottom - y) + (left - x) * source.format.GetBytesPerPixel();
    BlitBitmap(to, from, kBlitCopy);
}

void FlipBitmapVertically(const Bitmap& bitmap) {
    if (IsEmpty(bitmap) || !HasOneKind(bitmap.format) || (bitmap.format.IsInteger() && bitmap.format.GetBytesPerPixel() > 4))
        return;
    // Only the pixels of a row are swapped, not the padding after them.
    const size_t bytes = static_cast<size_t>(bitmap.width) * bitmap.format.GetBytesPerPixel();
    // The two rows meet in the middle, so the centre row of an odd height stays in place.
    for (int32_t top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(RowAt(bitmap, top), RowAt(bitmap, top) + bytes, RowAt(bitmap, bottom));
}

// The colour is given as ARGB8888 whatever the bitmap's layout. In channels, bit 0 selects colour
// or intensity and bit 1 selects alpha; the others keep their values.
void ClearBitmap(const Bitmap& bitmap, uint32_t color, uint32_t channels) {
    // A format word of 0 is not reported as a float image; it goes on to the size checks below.
    if (!bitmap.format.IsInteger() && bitmap.format.format != 0) {
        ReportError(0, "Clearing float images not supported in player");
        return;
    }
    const int32_t bytes = bitmap.format.GetBytesPerPixel();
    if (IsEmpty(bitmap) || bytes < 1 || bytes > 4)
        return;
    const PixelFormat& format = bitmap.format;
    // A gray layout has its intensity in blueMask, so that mask alone stands for its colour.
    const uint32_t colorMask = format.IsGray() ? format.blueMask : format.redMask | format.greenMask | format.blueMask;
    const uint32_t mask = ((channels & 1) ? colorMask : 0) | ((channels & 2) ? format.alphaMask : 0);
    // The source has alpha, so the converter adds no opaque fill.
    const PixelConverter converter(format, GetARGB8888PixelFormat());
    // The colour is converted once, and ClearRows then merges the same value into each pixel.
    const uint32_t value = format.IsGray() ? converter.Convert<true>(color) : converter.Convert<false>(color);
    switch (bytes) {
    case 1: ClearRows<1>(bitmap, value, mask); break;
    case 2: ClearRows<2>(bitmap, value, mask); break;
    case 3: ClearRows<3>(bitmap, value, mask); break;
    default: ClearRows<4>(bitmap, value, mask); break;
    }
}

} // namespace Orvex
