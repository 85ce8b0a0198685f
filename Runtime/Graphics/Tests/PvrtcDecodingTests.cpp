/*
 * Checks the helpers behind PVRTC decoding: finding a block in memory, unpacking its two base
 * colours and interpolating between blocks. The last test covers the entry point for a whole
 * level, which checks sizes before it calls the decoder in the module registry. A counting decoder
 * stands there, so the test can tell a level refused early from one the decoder turned down.
 */
#include "Runtime/Graphics/PvrtcDecoding.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxImageServices.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Orvex {
namespace {

// The row and column parts occupy different bits, so adding them cannot carry. In a 4 x 4 grid row
// 3 gives 5, column 3 gives 10, and their block is 15.
uint32_t Index(uint32_t rows, uint32_t columns, uint32_t row, uint32_t column) {
    return TwiddleBlockRow(rows, columns, row) + TwiddleBlockColumn(rows, columns, column);
}

TEST(PvrtcDecodingTest, BlocksAreFoundInMortonOrder) {
    const uint32_t expected[4][4] = {{0, 2, 8, 10}, {1, 3, 9, 11}, {4, 6, 12, 14}, {5, 7, 13, 15}};
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t column = 0; column < 4; ++column)
            EXPECT_EQ(Index(4, 4, row, column), expected[row][column]) << row << "," << column;
    EXPECT_EQ(TwiddleBlockRow(4, 4, 3), 5u);
    EXPECT_EQ(TwiddleBlockColumn(4, 4, 3), 10u);
    // The longer side's higher bits lie above the interleaved ones.
    EXPECT_EQ(TwiddleBlockRow(2, 8, 1), 1u);
    // Two rows leave one bit to interleave. Column 5 is binary 101: its low bit goes to bit 1,
    // worth 2, and the remaining 10 moves above the interleaved pair, worth 8, which makes 10.
    EXPECT_EQ(TwiddleBlockColumn(2, 8, 5), 10u);
    // The same split for a row: the low bit of 5 stays at bit 0, worth 1, and the rest is worth 8.
    EXPECT_EQ(TwiddleBlockRow(8, 2, 5), 9u);
    EXPECT_EQ(TwiddleBlockColumn(8, 2, 1), 2u);
    // A side of one block interleaves nothing.
    EXPECT_EQ(TwiddleBlockRow(5, 1, 4), 4u);
    // With a single row the column number is already the block's index.
    EXPECT_EQ(TwiddleBlockColumn(1, 5, 3), 3u);
}

// Puts the colour word, lowest byte first, into the second half of a block whose modulation half
// is 0. The result holds colour A in entries 0 to 3 and colour B in 4 to 7, each as red, green,
// blue, alpha.
std::array<int32_t, 8> Unpack(uint32_t word1) {
    const uint8_t block[8] = {0,
                              0,
                              0,
                              0,
                              static_cast<uint8_t>(word1),
                              static_cast<uint8_t>(word1 >> 8),
                              static_cast<uint8_t>(word1 >> 16),
                              static_cast<uint8_t>(word1 >> 24)};
    std::array<int32_t, 8> colours{};
    UnpackPvrtcColours(block, colours.data());
    return colours;
}

TEST(PvrtcDecodingTest, ColoursUnpackOpaqueAndTranslucent) {
    // Colours come out in 5 bits and alpha in 4, so the largest values are 31 and 15, even for A's
    // blue, which is stored in 4 bits.
    EXPECT_EQ(Unpack(0xFFFFFFFFu), (std::array<int32_t, 8>{31, 31, 31, 15, 31, 31, 31, 15}));
    EXPECT_EQ(Unpack(0u), (std::array<int32_t, 8>{}));
    // Translucent B with blue bits 1000 widens to 17; A is left as it was.
    const std::array<int32_t, 8> colours = Unpack(0x00080000u);
    EXPECT_EQ(colours[6], 17);
    EXPECT_EQ((std::array<int32_t, 4>{colours[0], colours[1], colours[2], colours[3]}),
              (std::array<int32_t, 4>{0, 0, 0, 0}));
    // Bit 0 is the modulation flag and never reaches colour A's blue.
    EXPECT_EQ(Unpack(0x00008001u)[2], 0);
}

TEST(PvrtcDecodingTest, InterpolationSpreadsBaseColoursToEightBits) {
    const int32_t zero[4] = {0, 0, 0, 0};
    const int32_t white[4] = {31, 31, 31, 15};
    const int32_t grey[4] = {16, 16, 16, 10};
    int32_t result[4];
    using Interpolation = void (*)(const int32_t*, const int32_t*, const int32_t*, const int32_t*, int32_t,
                                   int32_t, int32_t*);
    struct Case {
        Interpolation interpolate;
        const int32_t* base;
        const int32_t* difference;
        int32_t u, v;
        std::array<int32_t, 4> expected;
    };
    // Five bits widen by repeating their top bits: 16 becomes 16 x 8 + 16 / 4 = 132, and alpha 10
    // becomes 10 x 17 = 170. With no difference the position has no effect. The last two cases sit
    // half way across a block, u = 4 of 8 and 2 of 4, where 15.5 of 31 and 7.5 of 15 both truncate
    // to 127.
    const Case cases[] = {
        {&InterpolatePvrtcColours2bpp, white, zero, 5, 3, {255, 255, 255, 255}},
        {&InterpolatePvrtcColours4bpp, white, zero, 1, 2, {255, 255, 255, 255}},
        {&InterpolatePvrtcColours2bpp, grey, zero, 0, 0, {132, 132, 132, 170}},
        {&InterpolatePvrtcColours4bpp, grey, zero, 3, 1, {132, 132, 132, 170}},
        {&InterpolatePvrtcColours2bpp, zero, white, 4, 2, {127, 127, 127, 127}},
        {&InterpolatePvrtcColours4bpp, zero, white, 2, 3, {127, 127, 127, 127}},
    };
    for (const Case& c : cases) {
        // Both pairs are the same, so v cannot change the result and u alone matters.
        c.interpolate(c.base, c.difference, c.base, c.difference, c.u, c.v, result);
        EXPECT_EQ((std::array<int32_t, 4>{result[0], result[1], result[2], result[3]}), c.expected)
            << c.u << "," << c.v;
    }
}

// Stands in for the texture area's decoder: fills what it is given with one byte value.
class FillingDecoder : public GfxImageServices {
public:
    bool DecompressTextureBlocks(int32_t format, int32_t width, int32_t height, const uint8_t*,
                                 int32_t destinationWidth, int32_t, uint8_t* destination) override {
        ++calls;
        lastFormat = format;
        // The row step is the destination's width, not the level's, so a level smaller than its
        // destination leaves the rest of each row alone.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width * 4; ++x)
                destination[(y * destinationWidth) * 4 + x] = 0xAB;
        return format != 99;
    }
    int calls = 0;
    int32_t lastFormat = -1;
};

TEST(PvrtcDecodingTest, LevelsShortOfTheirBlocksOrNotPowersOfTwoAreRefused) {
    FillingDecoder decoder;
    InstallModuleInterface<GfxImageServices>(&decoder);
    std::vector<uint8_t> pixels(16 * 16 * 4, 0);
    // 16 x 16 at 4 bits is 4 x 4 blocks; at 2 bits 2 x 4 blocks: 128 and 64 bytes.
    const std::vector<uint8_t> data(128, 0);
    struct Case {
        int32_t format, width, height;
        size_t length;
        int32_t result;
    };
    // Each accepted length is followed by one a byte shorter where the block count decides. A 1 x
    // 1 level still needs 2 x 2 blocks of 8 bytes, 32 in all, and a width of 12 is no power of
    // two.
    const Case cases[] = {
        {kFormatPVRTC_RGBA4, 16, 16, 128, 1}, {kFormatPVRTC_RGBA4, 16, 16, 127, 0},
        {kFormatPVRTC_RGB2, 16, 16, 64, 1},   {kFormatPVRTC_RGB2, 16, 16, 63, 0},
        {kFormatPVRTC_RGB4, 12, 16, 128, 0},  {kFormatPVRTC_RGB4, 1, 1, 32, 1},
        {99, 16, 16, 128, 0},
    };
    for (const Case& c : cases) {
        // An accepted case fills the buffer with 0xAB, which would spoil the check for untouched
        // pixels in the next refused one.
        std::fill(pixels.begin(), pixels.end(), 0);
        const int before = decoder.calls;
        // The sizes are already those of the level: if level 3 shrank 16 x 16 further, 127 bytes
        // would be enough and the refusal would not hold.
        for (int32_t mipLevel : {0, 3})
            EXPECT_EQ(DecompressTextureLevel(c.format, c.width, c.height, mipLevel, data.data(), c.length, 16,
                                             16, pixels.data()),
                      c.result)
                << c.format << " " << c.width << " " << c.length;
        // Format 99 is left out because FillingDecoder itself answers false for it, after filling
        // the pixels.
        if (c.result == 0 && c.format != 99) {
            EXPECT_EQ(decoder.calls, before) << "a refused level reached the decoder";
            EXPECT_EQ(pixels[0], 0);
        }
    }
    InstallModuleInterface<GfxImageServices>(nullptr);
}

} // namespace
} // namespace Orvex
