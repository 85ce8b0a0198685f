#include "Runtime/Graphics/PvrtcDecoder.h"

#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Orvex {
namespace {

// Opaque colours: A with 5-bit red and green and 4-bit blue in the low half of the colour word,
// B with three 5-bit channels in the high half; bit 0 of the word is the modulation mode.
constexpr uint32_t OpaqueA(uint32_t r, uint32_t g, uint32_t b) {
    return 0x8000u | r << 10 | g << 5 | b << 1;
}
constexpr uint32_t OpaqueB(uint32_t r, uint32_t g, uint32_t b) {
    return (0x8000u | r << 10 | g << 5 | b) << 16;
}
constexpr uint32_t kWhiteToBlack = OpaqueA(31, 31, 15) | OpaqueB(0, 0, 0);

void AppendBlock(std::vector<uint8_t>& data, uint32_t modulation, uint32_t colours) {
    for (uint32_t word : {modulation, colours})
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<uint8_t>(word >> shift));
}

std::vector<uint8_t> UniformBlocks(size_t count, uint32_t modulation, uint32_t colours) {
    std::vector<uint8_t> data;
    for (size_t i = 0; i < count; ++i)
        AppendBlock(data, modulation, colours);
    return data;
}

std::vector<uint8_t> Decode(int32_t format, int32_t width, int32_t height, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xCD);
    EXPECT_TRUE(
        DecodePvrtcImage(format, width, height, data.data(), data.size(), width, height, pixels.data()));
    return pixels;
}

std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& pixels, int32_t width, int32_t x, int32_t y) {
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(PvrtcDecoderTest, FourBitIndicesWeighTheColoursInEighths) {
    // Every row of every block holds indices 0, 1, 2, 3; white A over black B.
    struct Case {
        int32_t format;
        uint32_t mode;
        std::array<std::array<uint8_t, 4>, 4> expected;
    };
    const Case cases[] = {
        {kTexFormatPVRTC_RGBA4,
         0,
         {{{255, 255, 255, 255}, {159, 159, 159, 255}, {95, 95, 95, 255}, {0, 0, 0, 255}}}},
        {kTexFormatPVRTC_RGB4,
         0,
         {{{255, 255, 255, 255}, {159, 159, 159, 255}, {95, 95, 95, 255}, {0, 0, 0, 255}}}},
        // Punch-through: index 2 is half way with alpha 0.
        {kTexFormatPVRTC_RGBA4,
         1,
         {{{255, 255, 255, 255}, {127, 127, 127, 255}, {127, 127, 127, 0}, {0, 0, 0, 255}}}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels =
            Decode(c.format, 8, 8, UniformBlocks(4, 0xE4E4E4E4u, kWhiteToBlack | c.mode));
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                ASSERT_EQ(PixelAt(pixels, 8, x, y), c.expected[x % 4])
                    << c.format << " mode " << c.mode << " at " << x << "," << y;
    }
}

TEST(PvrtcDecoderTest, BlocksLieInMortonOrderAndUpscaleBetweenTheirCentres) {
    // A grid of 4 x 2 blocks in memory order 0..7, whose colour A red is 4 x that order; the order
    // puts y's bit lowest, x's low bit above it and x's high bit above both. Modulation 0: colour A.
    std::vector<uint8_t> data;
    for (uint32_t i = 0; i < 8; ++i)
        AppendBlock(data, 0, OpaqueA(4 * i, 0, 0));
    struct Case {
        int32_t format, width, blockWidth;
    };
    // Red at (dx, dy) from block column and row (bx, by)'s centre, worked by hand: a centre is that
    // block's red widened, half way to the next block is the mean, and the corner pixel (0, 0)
    // averages the four corner blocks of the grid.
    struct Sample {
        int32_t x, y;
        uint8_t red;
    };
    for (const Case& c : {Case{kTexFormatPVRTC_RGBA4, 16, 4}, Case{kTexFormatPVRTC_RGBA2, 32, 8}}) {
        const std::vector<uint8_t> pixels = Decode(c.format, c.width, 8, data);
        const int32_t half = c.blockWidth / 2;
        const Sample samples[] = {
            {half, 2, 0},                      // block (0, 0), red 0
            {c.blockWidth + half, 2, 66},      // block (1, 0), red 8
            {3 * c.blockWidth + half, 2, 198}, // block (3, 0), red 24
            {2 * c.blockWidth + half, 6, 165}, // block (2, 1), red 20
            {c.blockWidth, 2, 33},             // between blocks (0, 0) and (1, 0)
            {0, 0, 115},                       // blocks (3, 1), (0, 1), (3, 0), (0, 0): 28, 4, 24, 0
        };
        for (const Sample& s : samples)
            EXPECT_EQ(PixelAt(pixels, c.width, s.x, s.y), (std::array<uint8_t, 4>{s.red, 0, 0, 255}))
                << c.format << " at " << s.x << "," << s.y;
    }
}

TEST(PvrtcDecoderTest, TwoBitCheckerboardAveragesAsTheFlagsSelect) {
    // Stored indices 0 in rows 0 and 2 and 3 in rows 1 and 3; the lowest bits of the first and the
    // eleventh index choose all four neighbours, the horizontal pair or the vertical pair. Pixel
    // (5, 2) is not stored: its left and right neighbours weigh 0, those above and below 8.
    struct Case {
        uint32_t modulation;
        uint8_t red;
    };
    const Case cases[] = {{0xFF00FF00u, 127}, {0xFF00FF01u, 255}, {0xFF10FF01u, 0}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels =
            Decode(kTexFormatPVRTC_RGBA2, 16, 8, UniformBlocks(4, c.modulation, kWhiteToBlack | 1));
        EXPECT_EQ(PixelAt(pixels, 16, 5, 2), (std::array<uint8_t, 4>{c.red, c.red, c.red, 255}))
            << std::hex << c.modulation;
        // Stored pixels keep their own index, the flag bits' pixels their high bit.
        EXPECT_EQ(PixelAt(pixels, 16, 4, 2)[0], 255) << std::hex << c.modulation;
        EXPECT_EQ(PixelAt(pixels, 16, 5, 3)[0], 0) << std::hex << c.modulation;
    }
    // Direct mode: one bit a pixel, bit y * 8 + x.
    const std::vector<uint8_t> direct =
        Decode(kTexFormatPVRTC_RGB2, 16, 8, UniformBlocks(4, 0x00000200u, kWhiteToBlack));
    EXPECT_EQ(PixelAt(direct, 16, 1, 1)[0], 0);
    EXPECT_EQ(PixelAt(direct, 16, 0, 1)[0], 255);
}

TEST(PvrtcDecoderTest, RefusesWhatTheBlockWindowCannotReadSafely) {
    const std::vector<uint8_t> data(128, 0x5A);
    struct Case {
        int32_t format, width, height;
        size_t length;
        int32_t destinationWidth, destinationHeight;
        bool decoded;
    };
    const Case cases[] = {
        {kTexFormatPVRTC_RGBA4, 16, 16, 128, 16, 16, true},
        {kTexFormatPVRTC_RGBA4, 16, 16, 127, 16, 16, false},
        {kTexFormatPVRTC_RGB2, 16, 16, 63, 16, 16, false},
        // A 4 x 4 image still reads a grid of 2 x 2 blocks.
        {kTexFormatPVRTC_RGB4, 4, 4, 32, 4, 4, true},
        {kTexFormatPVRTC_RGB4, 4, 4, 31, 4, 4, false},
        {kTexFormatPVRTC_RGBA4, 12, 16, 128, 16, 16, false},
        {kTexFormatPVRTC_RGBA2, 16, 6, 128, 16, 16, false},
        {kTexFormatPVRTC_RGBA4, 0, 16, 128, 16, 16, false},
        {kTexFormatPVRTC_RGBA4, 16, 16, 128, 8, 32, false},
        {kTexFormatPVRTC_RGBA4, 16, 16, 128, 16, 8, false},
        {kTexFormatETC2_RGB, 16, 16, 128, 16, 16, false},
        {kTexFormatDXT1, 16, 16, 128, 16, 16, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(32 * 32 * 4, 0xCD);
        EXPECT_EQ(DecodePvrtcImage(c.format, c.width, c.height, data.data(), c.length, c.destinationWidth,
                                   c.destinationHeight, pixels.data()),
                  c.decoded)
            << c.format << " " << c.width << "x" << c.height << " from " << c.length;
        if (!c.decoded) {
            EXPECT_EQ(pixels, std::vector<uint8_t>(32 * 32 * 4, 0xCD)) << c.format;
        }
    }
}

} // namespace
} // namespace Orvex
