/*
 * Tests bitmap conversion, scaling, flipping and clearing, the image services built on the same
 * layouts, and the float-to-half conversion. Pixels are written as integers and turned into
 * little-endian bytes by Word and back by ReadWord, so expected values can be read against the
 * channel masks. Most tests run small tables of hand-worked cases; the 16-bit test instead
 * compares whole rows with the same pixels converted one at a time.
 */
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/HalfFloat.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace Orvex {
namespace {

// The masks are given in the order red, green, blue, alpha; a mask of 0 means the layout lacks
// that channel.
const PixelFormat kARGB8888 = MakePixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kPixelInteger);
const PixelFormat kRGB565 = MakePixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelInteger);
const PixelFormat kARGB1555 = MakePixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelInteger);
const PixelFormat kARGB4444 = MakePixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelInteger);
const PixelFormat kGray8 = MakeGrayPixelFormat(0xFF, 0);

// The lowest byte comes first, so the bytes 0x08, 0xFC read as 0xFC08.
uint32_t ReadWord(const std::vector<uint8_t>& bytes, size_t at, int32_t size) {
    uint32_t value = 0;
    for (int32_t i = 0; i < size; ++i)
        value |= uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

// The inverse of ReadWord: 0xF800 in two bytes becomes 0x00, 0xF8.
std::vector<uint8_t> Word(uint32_t value, int32_t size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

// One pixel converted from one layout to another.
uint32_t ConvertOne(const PixelFormat& to, const PixelFormat& from, uint32_t pixel) {
    std::vector<uint8_t> source = Word(pixel, from.GetBytesPerPixel());
    std::vector<uint8_t> destination(static_cast<size_t>(to.GetBytesPerPixel()));
    BlitBitmap({1, 1, to.GetBytesPerPixel(), to, destination.data()}, {1, 1, from.GetBytesPerPixel(), from, source.data()},
               kBlitCopy);
    return ReadWord(destination, 0, to.GetBytesPerPixel());
}

TEST(PixelFormat, MasksGiveBitCountsAndTopBits) {
    const PixelFormat format = kRGB565;
    // The low byte carries the bits per pixel: 0x10 is 16 here, and 0x80 is 128 for the float
    // layout below.
    EXPECT_EQ(format.format, 0x90000010u);
    // The arrays run blue, green, red, alpha, the reverse of the colour masks' order in the call:
    // blue's 0x001F has 5 bits and top bit 4. The empty alpha mask gives count 0 and top bit 255.
    EXPECT_EQ((std::vector<int>{format.bitCount[0], format.bitCount[1], format.bitCount[2], format.bitCount[3]}),
              (std::vector<int>{5, 6, 5, 0}));
    EXPECT_EQ((std::vector<int>{format.topBit[0], format.topBit[1], format.topBit[2], format.topBit[3]}),
              (std::vector<int>{4, 10, 15, 255}));
    uint8_t count = 0;
    uint8_t top = 0;
    // The count spans from the lowest to the highest set bit, gaps included: 0xF0F0 has 8 bits
    // set, but bits 4 to 15 make 12.
    GetMaskBitRange(0xF0F0, count, top);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(top, 15);
    // A mask of 1 has top bit 0, which keeps it distinct from the 255 of an empty mask.
    const PixelFormat floats = MakePixelFormat(128, 2, 4, 8, 1, kPixelFloat);
    EXPECT_EQ(floats.format, 0x30000080u);
    EXPECT_EQ(floats.topBit[3], 0);
}

TEST(BlitBitmap, ConvertsChannelByChannelWithoutReplicatingColour) {
    const PixelFormat rgba32 = TextureImageServices::GetBlitterFormat(kTexFormatRGBA32);
    const PixelFormat bgra32 = TextureImageServices::GetBlitterFormat(kTexFormatBGRA32);
    const PixelFormat alpha8 = TextureImageServices::GetBlitterFormat(kTexFormatAlpha8);
    struct Case { PixelFormat to; PixelFormat from; uint32_t pixel; uint32_t expected; };
    // Colour keeps its top bits and is filled with zeros: red 31 of RGB565 becomes 0xF8, not 0xFF,
    // and the missing alpha becomes 0xFF. Narrowing cuts low bits: 0x80FF8040 gives red 31, green
    // 32 and blue 8, which is 0xF800 + 0x0400 + 0x0008 = 0xFC08. Alpha may be replicated instead,
    // so 4-bit 5 becomes 0x55 and a single set bit 0xFF. White turns into gray 254, and an
    // alpha-only source leaves colour at 0.
    const Case cases[] = {
        {kARGB8888, kRGB565, 0xF800, 0xFFF80000},
        {kRGB565, kARGB8888, 0x80FF8040, 0xFC08},
        {bgra32, kARGB4444, 0xFFFF, 0xFFF0F0F0},
        {kARGB8888, kARGB1555, 0x8000, 0xFF000000},
        {kARGB8888, kARGB1555, 0x0000, 0x00000000},
        {kARGB8888, kARGB4444, 0x5000, 0x55000000},
        // Without the fast path's replication alpha is padded with zeros.
        {rgba32, kARGB4444, 0xFFFF, 0xF0F0F0F0},
        {kGray8, kARGB8888, 0xFFFFFFFF, 254},
        {rgba32, alpha8, 0x7B, 0x7B000000},
        {alpha8, kGray8, 0x10, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertOne(c.to, c.from, c.pixel), c.expected) << std::hex << c.pixel;
}

TEST(BlitBitmap, SixteenBitConversionsByWordsMatchThePixelByPixelRule) {
    const PixelFormat layouts[3] = {
        MakePixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelInteger),
        MakePixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelInteger),
        MakePixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelInteger),
    };
    // An odd width leaves one pixel over when pixels are handled in pairs, whichever half of a
    // word the row starts in.
    constexpr int32_t kWidth = 9;
    // The spare pixel makes a row 20 bytes, a multiple of four, so both rows of a bitmap start at
    // the same place within a word.
    constexpr int32_t kRowPixels = kWidth + 1;
    // Two rows plus one element, so that a bitmap shifted by one pixel still fits.
    std::vector<uint16_t> source(kRowPixels * 2 + 1);
    // A fixed seed gives the same source pixels on each run, so a failure can be repeated.
    uint32_t state = 99;
    for (uint16_t& pixel : source) {
        state = state * 1664525u + 1013904223u;
        pixel = static_cast<uint16_t>(state >> 16);
    }
    // Width 1 also means height 1: that form converts a single reference pixel, the other a block
    // of two rows.
    auto bitmap = [](int32_t width, const PixelFormat& format, uint16_t* pixels) {
        return Bitmap{width, width == 1 ? 1 : 2, kRowPixels * 2, format, reinterpret_cast<uint8_t*>(pixels)};
    };
    for (const PixelFormat& from : layouts)
        for (const PixelFormat& to : layouts) {
            // Equal layouts need no conversion. Six ordered pairs remain, each tried with four
            // combinations of shifts.
            if (PixelFormatsEqual(from, to))
                continue;
            // Rows starting on a word or half a word in, alike and apart.
            for (int32_t fromShift : {0, 1})
                for (int32_t toShift : {0, 1}) {
                    std::vector<uint16_t> words(kRowPixels * 2 + 1, 0);
                    BlitBitmap(bitmap(kWidth, to, words.data() + toShift), bitmap(kWidth, from, source.data() + fromShift),
                               kBlitCopy);
                    for (int32_t y = 0; y < 2; ++y)
                        for (int32_t x = 0; x < kWidth; ++x) {
                            const size_t at = size_t(y) * kRowPixels + size_t(x);
                            // The reference comes from the same function at width 1, so this test
                            // shows that rows and single pixels agree; the values themselves are
                            // checked by the table test above.
                            uint16_t expected = 0;
                            BlitBitmap(bitmap(1, to, &expected), bitmap(1, from, source.data() + fromShift + at),
                                       kBlitCopy);
                            ASSERT_EQ(words[toShift + at], expected) << from.redMask << " to " << to.redMask << " at "
                                                                     << x << "," << y << " shifts " << fromShift << toShift;
                        }
                }
        }
}

TEST(BlitBitmap, ScalesByNearestAndBilinearSteps) {
    // Red ramps of 8-bit channels: sample positions show in the results.
    const PixelFormat rgba32 = TextureImageServices::GetBlitterFormat(kTexFormatRGBA32);
    // Scales a single row of four-byte pixels to the given width and returns the result as
    // integers, so a small number stands for the lowest channel alone.
    auto scale = [](const PixelFormat& to, const PixelFormat& from, std::vector<uint32_t> source, int32_t width, int32_t mode) {
        std::vector<uint8_t> in;
        for (uint32_t pixel : source)
            for (int32_t i = 0; i < 4; ++i)
                in.push_back(static_cast<uint8_t>(pixel >> (8 * i)));
        std::vector<uint8_t> out(static_cast<size_t>(width) * 4);
        const int32_t sourceWidth = static_cast<int32_t>(source.size());
        BlitBitmap({width, 1, width * 4, to, out.data()}, {sourceWidth, 1, sourceWidth * 4, from, in.data()}, mode);
        std::vector<uint32_t> result;
        for (int32_t x = 0; x < width; ++x)
            result.push_back(ReadWord(out, static_cast<size_t>(x) * 4, 4));
        return result;
    };
    // Samples lie at the centres of the destination pixels: going from 4 to 2 they fall at 1 and
    // 3, which picks 20 and 40 and not 10 and 30.
    EXPECT_EQ(scale(kARGB8888, kARGB8888, {10, 20, 30, 40}, 2, kBlitNearest), (std::vector<uint32_t>{20, 40}));
    // Going from 2 to 4 the positions are 0.25, 0.75, 1.25 and 1.75, so each source pixel appears
    // twice.
    EXPECT_EQ(scale(kARGB8888, kARGB8888, {10, 20}, 4, kBlitNearest), (std::vector<uint32_t>{10, 10, 20, 20}));
    // Growing 2 to 5 samples 0, 0.25, 0.5, 0.75 and 1 of the way (8-bit weights on this layout).
    EXPECT_EQ(scale(kARGB8888, kARGB8888, {0, 255}, 5, kBlitBilinear), (std::vector<uint32_t>{0, 63, 127, 191, 255}));
    // Shrinking 4 to 1 blends pixels 1 and 2 evenly.
    EXPECT_EQ(scale(rgba32, rgba32, {0, 100, 200, 0}, 1, kBlitBilinear), (std::vector<uint32_t>{150}));
    // Between different layouts bilinear falls back to nearest.
    const PixelFormat bgra32 = TextureImageServices::GetBlitterFormat(kTexFormatBGRA32);
    // Nearest picks pixels 1 and 3, and red moves from the lowest byte of RGBA32 to the third byte
    // of BGRA32: 0x20 becomes 0x200000. A blend would have given values between the source pixels.
    EXPECT_EQ(scale(bgra32, rgba32, {0x10, 0x20, 0x30, 0x40}, 2, kBlitBilinear),
              (std::vector<uint32_t>{0x200000, 0x400000}));
    // Mode 0 converts only the common area.
    EXPECT_EQ(scale(kARGB8888, kARGB8888, {7, 8}, 3, kBlitCopy)[1], 8u);
}

TEST(BlitBitmap, BlitsAtAnOffsetAndFlipsInPlace) {
    std::vector<uint8_t> destination(4, 0);
    std::vector<uint8_t> source = {1, 2, 3};
    const Bitmap to{2, 2, 2, kGray8, destination.data()};
    // At x = -1 the first source pixel falls outside on the left, so 2 and 3 land in row 1 and row
    // 0 stays 0.
    BlitBitmapAt(to, -1, 1, {3, 1, 3, kGray8, source.data()});
    EXPECT_EQ(destination, (std::vector<uint8_t>{0, 0, 2, 3}));
    // An x equal to the destination width leaves no overlap, so nothing is written.
    BlitBitmapAt(to, 2, 0, {3, 1, 3, kGray8, source.data()});
    EXPECT_EQ(destination, (std::vector<uint8_t>{0, 0, 2, 3}));
    // Row bytes wider than the pixels leave the gap alone.
    std::vector<uint8_t> rows = {1, 9, 2, 9, 3, 9};
    // Three rows of one pixel, two bytes apart: the outer rows change places and the middle one
    // stays.
    FlipBitmapVertically({1, 3, 2, kGray8, rows.data()});
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 9, 2, 9, 1, 9}));
    // A layout of no kind, or an integer one wider than four bytes, is left alone.
    FlipBitmapVertically({1, 3, 2, PixelFormat(), rows.data()});
    FlipBitmapVertically({1, 2, 3, MakePixelFormat(40, 0xFF, 0, 0, 0, kPixelInteger), rows.data()});
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 9, 2, 9, 1, 9}));
}

TEST(TextureImageServices, BlitsCPUFormatsAndRefusesTheOthers) {
    TextureImageServices services;
    const std::vector<uint8_t> rgb565 = Word(0xF800, 2);
    // Filled with a value the result does not contain, so a byte left unwritten would show.
    std::vector<uint8_t> rgba(4, 0x55);
    EXPECT_TRUE(services.BlitImage({kTexFormatRGB565, 1, 1, 2}, rgb565.data(), {kTexFormatRGBA32, 1, 1, 4}, rgba.data()));
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0xF8, 0, 0, 0xFF}));
    std::vector<uint8_t> untouched(16, 0x55);
    // The source holds only two bytes although the description asks for more, so the refusal has
    // to come before any pixel is read.
    EXPECT_FALSE(services.BlitImage({kTexFormatDXT1, 4, 4, 8}, rgb565.data(), {kTexFormatRGBA32, 1, 1, 4}, untouched.data()));
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0x55));
    // Float layouts go through the float route: alpha, red, green, blue of 1, 1, 0, 0.
    const float floats[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    EXPECT_TRUE(services.BlitImage({kTexFormatRGBAFloat, 1, 1, 16}, reinterpret_cast<const uint8_t*>(floats),
                                   {kTexFormatRGBA32, 1, 1, 4}, rgba.data()));
    EXPECT_EQ(rgba, (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(ClearBitmap, WritesOnlyTheChosenChannels) {
    const PixelFormat rgba32 = TextureImageServices::GetBlitterFormat(kTexFormatRGBA32);
    const PixelFormat rgb24 = TextureImageServices::GetBlitterFormat(kTexFormatRGB24);
    const PixelFormat alpha8 = TextureImageServices::GetBlitterFormat(kTexFormatAlpha8);
    struct Case { PixelFormat format; uint32_t before; uint32_t color; uint32_t channels; uint32_t after; };
    // Channel bit 1 selects colour, bit 2 alpha, and 3 both; the clear colour is written as ARGB.
    // On RGBA32, 0x80102030 with 1 stores red 0x10 in the lowest byte and keeps alpha 0x44, giving
    // 0x44302010; with 3 alpha becomes 0x80 as well. RGB24 has no alpha, so 2 changes nothing, and
    // ARGB4444 keeps the top four bits, turning alpha 0x80 into 8.
    const Case cases[] = {
        {rgb24, 0x030201, 0xFFFFFFFF, 2, 0x030201},
        {alpha8, 0x11, 0x80FFFFFF, 2, 0x80},
        {rgba32, 0x44332211, 0x80102030, 1, 0x44302010},
        {rgba32, 0x44332211, 0x80102030, 3, 0x80302010},
        {kGray8, 0x00, 0xFFFFFFFF, 1, 254},
        {kRGB565, 0x001F, 0xFFFF0000, 3, 0xF800},
        {kARGB4444, 0x0FFF, 0x80000000, 2, 0x8FFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels = Word(c.before, c.format.GetBytesPerPixel());
        pixels.insert(pixels.end(), pixels.begin(), pixels.end());
        ClearBitmap({2, 1, 2 * c.format.GetBytesPerPixel(), c.format, pixels.data()}, c.color, c.channels);
        EXPECT_EQ(ReadWord(pixels, 0, c.format.GetBytesPerPixel()), c.after) << std::hex << c.before;
        // The second pixel is checked as well, so a clear that stops after the first would fail.
        EXPECT_EQ(ReadWord(pixels, c.format.GetBytesPerPixel(), c.format.GetBytesPerPixel()), c.after) << std::hex << c.before;
    }
}

TEST(ClearBitmap, RefusesFloatImages) {
    // Has to exist before the call, so that the message is captured.
    ConsoleCapture console;
    std::vector<uint8_t> pixels(16, 0x55);
    ClearBitmap({1, 1, 16, TextureImageServices::GetBlitterFormat(kTexFormatRGBAFloat), pixels.data()}, 0xFFFFFFFF, 3);
    EXPECT_NE(console.GetText().find("Clearing float images not supported in player"), std::string::npos);
    // The refusal must leave the image as it was, not partly cleared.
    EXPECT_EQ(pixels, std::vector<uint8_t>(16, 0x55));
}

TEST(FloatToHalf, RoundsAwayFromZeroAndOverflowsToInfinity) {
    struct Case { float value; uint16_t half; };
    // 65504 is the largest finite half; 65520 lies midway to the next step, 65536, and becomes
    // infinity. The smallest half is 2^-24: 2^-25 is midway to zero and rounds up to it, while
    // 2^-26 becomes 0. Negative zero is expected without its sign.
    const Case cases[] = {
        {65504.0f, 0x7BFF}, {65520.0f, 0x7C00}, {1.0f, 0x3C00}, {-2.0f, 0xC000}, {0x1p-24f, 0x0001},
        {0x1p-25f, 0x0001}, {0x1p-26f, 0x0000}, {-0.0f, 0x0000}, {0.5f, 0x3800}, {1e10f, 0x7C00},
    };
    // FloatToHalf takes the bits of the float, not its value, hence the bit_cast.
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(std::bit_cast<uint32_t>(c.value)), c.half) << c.value;
    // Infinity stays infinity, with an empty mantissa.
    EXPECT_EQ(FloatToHalf(0x7F800000u), 0x7C00);
    // A NaN has to keep some mantissa bit, or the result would read as infinity.
    EXPECT_NE(FloatToHalf(0x7FC00000u) & 0x3FF, 0);
}

} // namespace
} // namespace Orvex
