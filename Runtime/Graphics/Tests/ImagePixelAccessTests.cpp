/*
 * Checks writing one pixel into raw image bytes and sampling such bytes bilinearly. Most tests
 * walk a table of cases over small buffers and compare the outcome with values worked by hand. The
 * fixture's console capture shows whether a format was reported as unsupported. DXT reads go
 * through a decoder found in the module registry, so that test installs a marking decoder and
 * removes it before it ends.
 */
#include "Runtime/Graphics/ImagePixelAccess.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// How often the console showed the text.
size_t Occurrences(const std::string& console, const std::string& text) {
    // The search resumes after the whole previous match, so overlapping matches are not counted.
    // The text must not be empty, or the search would never advance.
    size_t count = 0;
    for (size_t at = console.find(text); at != std::string::npos; at = console.find(text, at + text.size()))
        ++count;
    return count;
}

class ImagePixelAccessTest : public testing::Test {
protected:
    // gtest builds a new fixture, and so a new capture, for each test; the exact message counts
    // below depend on that.
    ConsoleCapture m_Console;
};

// The checks allow for float rounding and do not stop the test, so one failing case reports every
// channel that is off.
void ExpectColour(const ColorRGBAf& actual, const ColorRGBAf& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST_F(ImagePixelAccessTest, CoordinatesOutsideTheImageWrapOrClamp) {
    // 4 x 2 RGBA32 with rows 20 bytes apart; each case writes one pixel, found by its red byte.
    struct Case {
        int32_t x, y;
        bool clamp;
        int32_t writtenX, writtenY;
    };
    // Wrapping is a modulo that stays non-negative: x = -1 of 4 becomes 3, x = 9 becomes 1 and y =
    // -3 of 2 becomes 1. Clamping goes to the nearest edge: x = 9 becomes 3.
    const Case cases[] = {
        {-1, 0, false, 3, 0},  {-1, 0, true, 0, 0},  {9, 0, false, 1, 0},  {9, 0, true, 3, 0},
        {2, 1, false, 2, 1},   {0, -1, false, 0, 1}, {0, -3, false, 0, 1}, {0, 5, true, 0, 1},
        {-8, -2, false, 0, 0}, {-5, 7, true, 0, 1},
    };
    const GfxImageLayout image{kTexFormatRGBA32, 4, 2, 20};
    for (const Case& c : cases) {
        std::vector<uint8_t> data(40, 0);
        SetImagePixel(image, data.data(), c.x, c.y, c.clamp, ColorRGBAf(1, 1, 1, 1));
        std::vector<uint8_t> expected(40, 0);
        // Pixel (3, 0) covers bytes 12 to 15. Comparing the whole buffer also proves that the 4
        // padding bytes ending each row stay 0.
        std::fill_n(expected.begin() + c.writtenY * 20 + c.writtenX * 4, 4, 255);
        EXPECT_EQ(data, expected) << c.x << "," << c.y << (c.clamp ? " clamped" : " wrapped");
    }
}

TEST_F(ImagePixelAccessTest, WritesEachFormatsChannelsRoundedAndSaturated) {
    // Red and green lie outside 0 to 1 and saturate to 255 and 0; 0.5 x 255 = 127.5 rounds up to
    // 128.
    const ColorRGBAf colour(1.2f, -0.5f, 0.5f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int32_t format;
        ColorRGBAf colour;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {kTexFormatRGBA32, colour, {255, 0, 128, 255}},
        {kTexFormatARGB32, colour, {255, 255, 0, 128}},
        {kTexFormatRGB24, colour, {255, 0, 128}},
        {kTexFormatAlpha8, ColorRGBAf(0, 0, 0, 0.2f), {51}},
        {kTexFormatRGB565, ColorRGBAf(1, 1, 1, 1), {0xFF, 0xFF}},
        // Red 31, green 0, blue trunc(0.5 x 31 + 0.5) = 16, little-endian.
        {kTexFormatRGB565, colour, {0x10, 0xF8}},
        // A channel that is not a number is 0.
        {kTexFormatRGBA32, ColorRGBAf(nan, 1, nan, nan), {0, 255, 0, 0}},
    };
    for (const Case& c : cases) {
        // No expected byte is 0xCD, so a byte the write skipped would show.
        std::vector<uint8_t> data(c.bytes.size(), 0xCD);
        SetImagePixel(GfxImageLayout{c.format, 1, 1, static_cast<int32_t>(c.bytes.size())}, data.data(), 0, 0,
                      true, c.colour);
        EXPECT_EQ(data, c.bytes) << c.format;
    }
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(ImagePixelAccessTest, UnwritableFormatsAndEmptyImagesAreLeftAlone) {
    // BGRA32 is refused here although bilinear sampling reads it.
    for (int32_t format : {kTexFormatBGRA32, kTexFormatARGB4444, kTexFormatDXT1}) {
        std::vector<uint8_t> data(16, 0xCD);
        SetImagePixel(GfxImageLayout{format, 2, 2, 8}, data.data(), 1, 1, false, ColorRGBAf(1, 1, 1, 1));
        EXPECT_EQ(data, std::vector<uint8_t>(16, 0xCD)) << format;
    }
    EXPECT_EQ(Occurrences(m_Console.GetText(),
                          "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"),
              3u);
    std::vector<uint8_t> data(16, 0xCD);
    // A width of 0 leaves no column to wrap -1 into, and a modulo by it would divide by zero, so
    // the empty image has to be caught before wrapping.
    SetImagePixel(GfxImageLayout{kTexFormatRGBA32, 0, 2, 0}, data.data(), -1, 0, false,
                  ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(data, std::vector<uint8_t>(16, 0xCD));
}

// Texel 0 red and opaque, texel 1 blue at alpha 0.2.
const std::vector<uint8_t> kTwoTexels = {255, 0, 0, 255, 0, 0, 255, 51};
// 51 / 255 = 0.2, and the even blend has alpha (1 + 0.2) / 2 = 0.6.
const ColorRGBAf kTexel0(1, 0, 0, 1), kTexel1(0, 0, 1, 0.2f), kMean(0.5f, 0, 0.5f, 0.6f);

TEST_F(ImagePixelAccessTest, BilinearSamplesFallOnTexelCorners) {
    const float nan = std::numeric_limits<float>::quiet_NaN(),
                infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float u;
        bool clamp;
        ColorRGBAf expected;
    };
    // The position is u x 2, and a whole number is a texel itself: 0.5 gives texel 1, 0.25 the
    // middle of both. At 0.75 the position is 1.5, whose right neighbour is texel 0 when wrapped
    // and texel 1 again when clamped. 3e38 is finite but its double exceeds the float range; it
    // must still clamp to texel 1, unlike infinity.
    const Case cases[] = {
        {0.5f, false, kTexel1},
        {0.25f, false, kMean},
        {0.75f, false, kMean},
        {0.75f, true, kTexel1},
        {-0.25f, false, kMean},
        {-0.25f, true, kTexel0},
        // Not finite reads at 0; far outside the image wraps or clamps as near it does.
        {nan, false, kTexel0},
        {infinity, true, kTexel0},
        {-infinity, false, kTexel0},
        {1e30f, false, kTexel0},
        {1e30f, true, kTexel1},
        {-1e30f, true, kTexel0},
        {3e38f, true, kTexel1},
        {-3e38f, false, kTexel0},
    };
    for (const Case& c : cases) {
        ColorRGBAf result;
        GetImagePixelBilinear(result, kTwoTexels.data(), 2, 1, kTexFormatRGBA32, c.clamp, c.u, 0.0f);
        ExpectColour(result, c.expected, std::to_string(c.u) + (c.clamp ? " clamped" : " wrapped"));
    }
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(ImagePixelAccessTest, BilinearReadsEachFormatsByteOrder) {
    struct Case {
        int32_t format;
        std::vector<uint8_t> texel;
        ColorRGBAf expected;
    };
    // 51 / 255 = 0.2 and 102 / 255 = 0.4. RGB24 stores no alpha and reads as opaque; Alpha8 stores
    // no colour and reads as white.
    const Case cases[] = {
        {kTexFormatRGBA32, {255, 0, 51, 102}, ColorRGBAf(1, 0, 0.2f, 0.4f)},
        {kTexFormatARGB32, {102, 255, 0, 51}, ColorRGBAf(1, 0, 0.2f, 0.4f)},
        {kTexFormatBGRA32, {51, 0, 255, 102}, ColorRGBAf(1, 0, 0.2f, 0.4f)},
        {kTexFormatRGB24, {255, 0, 51}, ColorRGBAf(1, 0, 0.2f, 1)},
        {kTexFormatAlpha8, {102}, ColorRGBAf(1, 1, 1, 0.4f)},
    };
    for (const Case& c : cases) {
        // Two rows of one texel: v = 0.5 reads the second row alone.
        std::vector<uint8_t> data(c.texel.size(), 0);
        data.insert(data.end(), c.texel.begin(), c.texel.end());
        ColorRGBAf result;
        GetImagePixelBilinear(result, data.data(), 1, 2, c.format, true, 0.0f, 0.5f);
        ExpectColour(result, c.expected, "format " + std::to_string(c.format));
    }
}

TEST_F(ImagePixelAccessTest, UnreadableFormatsGiveOpaqueWhiteWithAnError) {
    const std::vector<uint8_t> data(64, 0);
    const int32_t formats[] = {kTexFormatRGB565, kTexFormatARGB4444, kTexFormatPVRTC_RGBA4,
                               kTexFormatETC2_RGB};
    for (int32_t format : formats) {
        ColorRGBAf result;
        GetImagePixelBilinear(result, data.data(), 4, 4, format, false, 0.5f, 0.5f);
        ExpectColour(result, ColorRGBAf(1, 1, 1, 1), "format " + std::to_string(format));
    }
    EXPECT_EQ(
        Occurrences(m_Console.GetText(),
                    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT"),
        4u);
}

// Stands in for the DXT block decoder, which this area does not build: pixel i of a block decodes
// to (the block's first byte, 16 x i, 0, 255), so a read shows which block and entry it came from.
class BlockMarkingDecoder : public GfxImageServices {
public:
    // Writes 16 RGBA pixels without row gaps, 64 bytes whatever sizes are passed, so the
    // destination must hold a whole 4 x 4 block.
    bool DecompressTextureBlocks(int32_t, int32_t, int32_t, const uint8_t* source, int32_t, int32_t,
                                 uint8_t* destination) override {
        for (int i = 0; i < 16; ++i) {
            const uint8_t pixel[4] = {source[0], static_cast<uint8_t>(16 * i), 0, 255};
            std::copy(pixel, pixel + 4, destination + i * 4);
        }
        return true;
    }
};

TEST_F(ImagePixelAccessTest, DxtTexelsComeFromTheirBlocksEntries) {
    BlockMarkingDecoder decoder;
    InstallModuleInterface<GfxImageServices>(&decoder);
    for (int32_t format : {kTexFormatDXT1, kTexFormatDXT5}) {
        // Block 3 therefore starts at byte 24 in DXT1 and at byte 48 in DXT5.
        const size_t blockBytes = format == kTexFormatDXT1 ? 8 : 16;
        // 8 x 8: 2 x 2 blocks, block b's first byte 10 x (b + 1).
        std::vector<uint8_t> data(4 * blockBytes, 0);
        for (size_t b = 0; b < 4; ++b)
            data[b * blockBytes] = static_cast<uint8_t>(10 * (b + 1));
        ColorRGBAf result;
        // Texel (5, 6): block 1 + 2 x 1 = 3, entry 2 x 4 + 1 = 9.
        GetImagePixelBilinear(result, data.data(), 8, 8, format, true, 5.0f / 8, 6.0f / 8);
        // Block 3 starts with 40, and entry 9 gives 16 x 9 = 144.
        ExpectColour(result, ColorRGBAf(40 / 255.0f, 144 / 255.0f, 0, 1), "format " + std::to_string(format));
        // Half way from texel (7, 0) to the wrapped texel (0, 0): blocks 1 and 0, entries 3 and 0.
        GetImagePixelBilinear(result, data.data(), 8, 8, format, false, 7.5f / 8, 0.0f);
        // Red is the mean of 20 and 10, green the mean of 16 x 3 = 48 and 0.
        ExpectColour(result, ColorRGBAf(15 / 255.0f, 24 / 255.0f, 0, 1),
                     "wrapped, format " + std::to_string(format));
    }
    // The decoder is a local of this test, so the registry must let go of it before it goes out of
    // scope.
    InstallModuleInterface<GfxImageServices>(nullptr);
    EXPECT_EQ(m_Console.GetText(), "");
}

} // namespace
} // namespace Orvex
