#include "Runtime/Graphics/BlitBitmap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace Orvex {
namespace {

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
        return entries[blue][0] + entries[green][1] + entries[red][2];
    }
};

const LuminanceTable& GetLuminanceTable() {
    static const LuminanceTable table;
    return table;
}

uint32_t ReadPixel(const uint8_t* pixel, int32_t bytes) {
    uint32_t value = 0;
    for (int32_t i = 0; i < bytes; ++i)
        value |= uint32_t{pixel[i]} << (8 * i);
    return value;
}

void WritePixel(uint8_t* pixel, int32_t bytes, uint32_t value) {
    for (int32_t i = 0; i < bytes; ++i)
        pixel[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Moves the masked bits so that topFrom lands on topTo.
uint32_t AlignBits(uint32_t value, int32_t topFrom, int32_t topTo) {
    return topFrom >= topTo ? value >> (topFrom - topTo) : value << (topTo - topFrom);
}

enum StandardLayout { kLayoutNone, kLayoutRGB565, kLayoutRGB888, kLayoutARGB1555, kLayoutARGB4444, kLayoutARGB8888 };

StandardLayout FindStandardLayout(const PixelFormat& format) {
    struct Entry { StandardLayout layout; PixelFormat format; };
    static const Entry kTable[] = {
        {kLayoutRGB565, MakePixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelInteger)},
        {kLayoutRGB888, MakePixelFormat(24, 0xFF0000, 0xFF00, 0xFF, 0, kPixelInteger)},
        {kLayoutARGB1555, MakePixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelInteger)},
        {kLayoutARGB4444, MakePixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelInteger)},
        {kLayoutARGB8888, MakePixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kPixelInteger)},
    };
    for (const Entry& entry : kTable)
        if (PixelFormatsEqual(entry.format, format))
            return entry.layout;
    return kLayoutNone;
}

// The channel-by-channel rule between two integer layouts, set up once a blit.
class PixelConverter {
public:
    PixelConverter(const PixelFormat& to, const PixelFormat& from) : m_To(to), m_From(from) {
        const StandardLayout fromLayout = FindStandardLayout(from);
        const StandardLayout toLayout = FindStandardLayout(to);
        // The fast paths of these pairs replicate alpha bits where the rule pads with zeros.
        m_ReplicateAlpha = (fromLayout == kLayoutARGB1555 && (toLayout == kLayoutARGB4444 || toLayout == kLayoutARGB8888)) ||
                           (fromLayout == kLayoutARGB4444 && toLayout == kLayoutARGB8888);
    }

    uint32_t Convert(uint32_t pixel) const {
        const uint32_t fromMasks[3] = {m_From.IsGray() ? m_From.blueMask : m_From.redMask,
                                       m_From.IsGray() ? m_From.blueMask : m_From.greenMask, m_From.blueMask};
        const int32_t fromTops[3] = {m_From.IsGray() ? m_From.topBit[0] : m_From.topBit[2],
                                     m_From.IsGray() ? m_From.topBit[0] : m_From.topBit[1], m_From.topBit[0]};
        uint32_t result = m_To.IsGray() ? ConvertToGray(pixel, fromMasks, fromTops) : ConvertColor(pixel, fromMasks, fromTops);
        if (m_To.alphaMask == 0)
            return result;
        if (m_From.alphaMask == 0)
            return result | m_To.alphaMask;
        if (m_ReplicateAlpha)
            return result | ReplicatedAlpha(pixel);
        return result | (AlignBits(pixel & m_From.alphaMask, m_From.topBit[3], m_To.topBit[3]) & m_To.alphaMask);
    }

private:
    uint32_t ConvertColor(uint32_t pixel, const uint32_t fromMasks[3], const int32_t fromTops[3]) const {
        const uint32_t toMasks[3] = {m_To.redMask, m_To.greenMask, m_To.blueMask};
        const int32_t toTops[3] = {m_To.topBit[2], m_To.topBit[1], m_To.topBit[0]};
        uint32_t result = 0;
        for (int32_t channel = 0; channel < 3; ++channel)
            if (fromMasks[channel] != 0 && toMasks[channel] != 0)
                result |= AlignBits(pixel & fromMasks[channel], fromTops[channel], toTops[channel]) & toMasks[channel];
        return result;
    }

    uint32_t ConvertToGray(uint32_t pixel, const uint32_t fromMasks[3], const int32_t fromTops[3]) const {
        if (m_To.blueMask == 0)
            return 0;
        uint32_t bytes[3] = {};
        for (int32_t channel = 0; channel < 3; ++channel)
            if (fromMasks[channel] != 0)
                bytes[channel] = AlignBits(pixel & fromMasks[channel], fromTops[channel], 7) & 0xFF;
        const uint32_t gray = GetLuminanceTable().Gray(bytes[0], bytes[1], bytes[2]);
        return AlignBits(gray, 7, m_To.topBit[0]) & m_To.blueMask;
    }

    uint32_t ReplicatedAlpha(uint32_t pixel) const {
        const uint32_t value = (pixel & m_From.alphaMask) >> (m_From.topBit[3] + 1 - m_From.bitCount[3]);
        const uint32_t full = (1u << m_To.bitCount[3]) - 1;
        const uint32_t replicated = m_From.bitCount[3] == 1 ? (value != 0 ? full : 0) : value * 0x11;
        return replicated << (m_To.topBit[3] + 1 - m_To.bitCount[3]);
    }

    PixelFormat m_To;
    PixelFormat m_From;
    bool m_ReplicateAlpha = false;
};

// One channel of a bilinear sample: the layouts with a fast path weigh the channel's own bits by
// the top N bits of the fractions; the others an 8-bit window by the full fractions.
struct BilinearChannel {
    uint32_t mask;
    int32_t shift;
    int32_t weightBits;
};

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

class BilinearSampler {
public:
    explicit BilinearSampler(const PixelFormat& format) {
        const StandardLayout layout = FindStandardLayout(format);
        m_WeightBits = FastPathWeightBits(layout);
        const uint32_t masks[4] = {format.blueMask, format.greenMask, format.redMask, format.alphaMask};
        for (int32_t channel = 0; channel < 4; ++channel) {
            if (masks[channel] == 0)
                continue;
            if (layout == kLayoutARGB1555 && channel == 3) {
                m_CopiedMask = masks[channel];
                continue;
            }
            const int32_t lowBit = format.topBit[channel] + 1 - format.bitCount[channel];
            m_Channels[m_ChannelCount++] = {masks[channel], m_WeightBits != 0 ? lowBit : format.topBit[channel] - 7,
                                            m_WeightBits};
        }
    }

    uint32_t Sample(uint32_t upperLeft, uint32_t upperRight, uint32_t lowerLeft, uint32_t lowerRight, uint32_t fx,
                    uint32_t fy) const {
        uint32_t result = upperLeft & m_CopiedMask;
        for (int32_t i = 0; i < m_ChannelCount; ++i) {
            const BilinearChannel& c = m_Channels[i];
            if (c.weightBits != 0) {
                const uint32_t full = 1u << c.weightBits;
                const uint32_t wx = fx >> (16 - c.weightBits);
                const uint32_t wy = fy >> (16 - c.weightBits);
                auto bits = [&c](uint32_t pixel) { return (pixel & c.mask) >> c.shift; };
                const uint32_t upper = (bits(upperLeft) * (full - wx) + bits(upperRight) * wx) >> c.weightBits;
                const uint32_t lower = (bits(lowerLeft) * (full - wx) + bits(lowerRight) * wx) >> c.weightBits;
                result |= ((((upper * (full - wy) + lower * wy) >> c.weightBits) << c.shift) & c.mask);
            } else {
                auto window = [&c](uint32_t pixel) { return Window(pixel, c.shift); };
                const uint64_t upper = (uint64_t{window(upperLeft)} * (65536 - fx) + uint64_t{window(upperRight)} * fx) >> 16;
                const uint64_t lower = (uint64_t{window(lowerLeft)} * (65536 - fx) + uint64_t{window(lowerRight)} * fx) >> 16;
                const uint32_t v = static_cast<uint32_t>((upper * (65536 - fy) + lower * fy) >> 16);
                result |= Unwindow(v, c.shift) & c.mask;
            }
        }
        return result;
    }

private:
    // shift is the channel's top bit minus 7.
    static uint32_t Window(uint32_t pixel, int32_t shift) {
        return (shift >= 0 ? pixel >> shift : pixel << -shift) & 0xFF;
    }
    static uint32_t Unwindow(uint32_t value, int32_t shift) { return shift >= 0 ? value << shift : value >> -shift; }

    BilinearChannel m_Channels[4] = {};
    int32_t m_ChannelCount = 0;
    int32_t m_WeightBits = 0;
    uint32_t m_CopiedMask = 0;
};

struct Axis {
    uint32_t start;
    uint32_t step;
};

Axis NearestAxis(int32_t source, int32_t destination) {
    const int32_t step = static_cast<int32_t>((int64_t{source} * 65536) / destination);
    return {static_cast<uint32_t>(step >> 1), static_cast<uint32_t>(step)};
}

Axis BilinearAxis(int32_t source, int32_t destination) {
    if (destination < source) {
        const int32_t step = static_cast<int32_t>((int64_t{source} * 65536) / destination);
        return {static_cast<uint32_t>((step >> 1) - 32768), static_cast<uint32_t>(step)};
    }
    const int64_t divisor = destination > 1 ? destination - 1 : 1;
    return {0, static_cast<uint32_t>((int64_t{source} * 65536 - 65536) / divisor)};
}

uint8_t* RowAt(const Bitmap& bitmap, int64_t y) {
    return bitmap.pixels + y * bitmap.rowBytes;
}

void CopyRows(const Bitmap& destination, const Bitmap& source) {
    const int32_t height = std::min(destination.height, source.height);
    const size_t bytes = static_cast<size_t>(std::min(destination.width, source.width)) * source.format.GetBytesPerPixel();
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(RowAt(destination, y), RowAt(source, y), bytes);
}

void ConvertRows(const Bitmap& destination, const Bitmap& source) {
    const PixelConverter converter(destination.format, source.format);
    const int32_t fromBytes = source.format.GetBytesPerPixel();
    const int32_t toBytes = destination.format.GetBytesPerPixel();
    const int32_t height = std::min(destination.height, source.height);
    const int32_t width = std::min(destination.width, source.width);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = RowAt(source, y);
        uint8_t* to = RowAt(destination, y);
        for (int32_t x = 0; x < width; ++x)
            WritePixel(to + x * toBytes, toBytes, converter.Convert(ReadPixel(from + x * fromBytes, fromBytes)));
    }
}

void ScaleNearest(const Bitmap& destination, const Bitmap& source) {
    const PixelConverter converter(destination.format, source.format);
    const bool sameFormat = PixelFormatsEqual(destination.format, source.format);
    const int32_t fromBytes = source.format.GetBytesPerPixel();
    const int32_t toBytes = destination.format.GetBytesPerPixel();
    const Axis horizontal = NearestAxis(source.width, destination.width);
    const Axis vertical = NearestAxis(source.height, destination.height);
    for (int32_t y = 0; y < destination.height; ++y) {
        const uint8_t* from = RowAt(source, static_cast<int32_t>((vertical.start + uint32_t(y) * vertical.step) >> 16));
        uint8_t* to = RowAt(destination, y);
        uint32_t position = horizontal.start;
        for (int32_t x = 0; x < destination.width; ++x, position += horizontal.step) {
            const uint32_t pixel = ReadPixel(from + (position >> 16) * fromBytes, fromBytes);
            WritePixel(to + x * toBytes, toBytes, sameFormat ? pixel : converter.Convert(pixel));
        }
    }
}

void ScaleBilinear(const Bitmap& destination, const Bitmap& source) {
    const BilinearSampler sampler(source.format);
    const int32_t bytes = source.format.GetBytesPerPixel();
    const Axis horizontal = BilinearAxis(source.width, destination.width);
    const Axis vertical = BilinearAxis(source.height, destination.height);
    const int32_t lastColumn = source.width - 1;
    for (int32_t y = 0; y < destination.height; ++y) {
        const uint32_t rowPosition = vertical.start + uint32_t(y) * vertical.step;
        const int32_t upperRow = static_cast<int32_t>(rowPosition >> 16);
        const uint8_t* upper = RowAt(source, upperRow);
        const uint8_t* lower = RowAt(source, std::min(upperRow + 1, source.height - 1));
        uint8_t* to = RowAt(destination, y);
        uint32_t position = horizontal.start;
        for (int32_t x = 0; x < destination.width; ++x, position += horizontal.step) {
            const int32_t left = static_cast<int32_t>(position >> 16);
            const int32_t right = std::min(left + 1, lastColumn);
            const uint32_t pixel = sampler.Sample(ReadPixel(upper + left * bytes, bytes), ReadPixel(upper + right * bytes, bytes),
                                                  ReadPixel(lower + left * bytes, bytes), ReadPixel(lower + right * bytes, bytes),
                                                  position & 0xFFFF, rowPosition & 0xFFFF);
            WritePixel(to + x * bytes, bytes, pixel);
        }
    }
}

bool IsEmpty(const Bitmap& bitmap) {
    return bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels == nullptr;
}

} // namespace

void BlitBitmap(const Bitmap& destination, const Bitmap& source, int32_t mode) {
    if (IsEmpty(destination) || IsEmpty(source))
        return;
    const bool sameFormat = PixelFormatsEqual(destination.format, source.format);
    const bool scale = (mode == kBlitNearest || mode == kBlitBilinear) &&
                       (destination.width != source.width || destination.height != source.height);
    if (sameFormat && !scale) {
        CopyRows(destination, source);
        return;
    }
    // Integer layouts of up to four bytes only.
    if (!destination.format.IsInteger() || !source.format.IsInteger() || destination.format.GetBytesPerPixel() > 4 ||
        source.format.GetBytesPerPixel() > 4)
        return;
    if (!scale)
        ConvertRows(destination, source);
    else if (sameFormat && mode == kBlitBilinear)
        ScaleBilinear(destination, source);
    else
        ScaleNearest(destination, source);
}

void BlitBitmapAt(const Bitmap& destination, int32_t x, int32_t y, const Bitmap& source) {
    const int64_t left = std::max<int64_t>(0, x);
    const int64_t bottom = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(destination.width, int64_t{x} + source.width);
    const int64_t top = std::min<int64_t>(destination.height, int64_t{y} + source.height);
    if (right <= left || top <= bottom || IsEmpty(destination) || IsEmpty(source))
        return;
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
    if (IsEmpty(bitmap))
        return;
    const size_t bytes = static_cast<size_t>(bitmap.width) * bitmap.format.GetBytesPerPixel();
    for (int32_t top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(RowAt(bitmap, top), RowAt(bitmap, top) + bytes, RowAt(bitmap, bottom));
}

} // namespace Orvex
