/*
 * Feeds hand-made blocks to DecodeEtc2Image and checks the RGBA output, the clipping at the right
 * edge and the refusal of unsuitable input. Destinations are filled with 0xCD beforehand where the
 * test has to tell written bytes from untouched ones.
 */
#include "Runtime/Graphics/Etc2Decoder.h"

#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

TEST(Etc2DecoderTest, PunchThroughIndexTwoIsTransparentBlack) {
    // Differential mode without the opaque bit, red 16 + 0, every pixel's index 2 (high bits set).
    const uint8_t block[8] = {0x80, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    uint8_t pixels[16 * 4];
    // Red, green and blue plus their zero differences all stay in range, so the block does not
    // switch to one of the ETC2 modes signalled by overflow. The colour itself is not black, red
    // being 16 of 31, so the zeros must come from the punch-through rule.
    ASSERT_TRUE(DecodeEtc2Image(kTexFormatETC2_RGBA1, 4, 4, block, sizeof(block), 4, 4, pixels));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((std::vector<uint8_t>(pixels + i * 4, pixels + i * 4 + 4)),
                  (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(Etc2DecoderTest, OnlyColumnsInsideTheDestinationAreWritten) {
    // 6 wide: two blocks a row, of which the second gives only two columns to a 6-wide destination.
    const std::vector<uint8_t> blocks(16, 0x5A);
    // The 8 extra bytes behind the 96 of the image catch columns written too far on the last row.
    std::vector<uint8_t> pixels(6 * 4 * 4 + 8, 0xCD);
    ASSERT_TRUE(DecodeEtc2Image(kTexFormatETC2_RGB, 6, 4, blocks.data(), blocks.size(), 6, 4, pixels.data()));
    for (size_t i = 6 * 4 * 4; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], 0xCD) << "past the destination at " << i;
    // Byte 95 shows that the clipping does not stop short either. The format carries no alpha, so
    // the decoder fills in 255.
    EXPECT_EQ(pixels[6 * 4 * 4 - 1], 255) << "last pixel's alpha";
}

TEST(Etc2DecoderTest, OtherFormatsAndShortSourcesAreRefusedUntouched) {
    const std::vector<uint8_t> blocks(64, 0x5A);
    struct Case {
        int32_t format, width, height;
        size_t length;
    };
    // Two lengths are one byte short. A 4 x 4 RGBA8 image needs one 16-byte block and gets 15; a 6
    // x 6 RGB image rounds up to 2 x 2 blocks of 8 bytes, 32 in all, and gets 31. Empty and
    // negative sizes are refused even with enough data.
    const Case cases[] = {
        {kTexFormatETC_RGB4, 4, 4, 64}, {kTexFormatDXT1, 4, 4, 64},       {kTexFormatASTC_RGB_4x4, 4, 4, 64},
        {kTexFormatEAC_R, 4, 4, 64},    {kTexFormatETC2_RGBA8, 4, 4, 15}, {kTexFormatETC2_RGB, 6, 6, 31},
        {kTexFormatETC2_RGB, 0, 4, 64}, {kTexFormatETC2_RGB, 4, -4, 64},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(8 * 8 * 4, 0xCD);
        EXPECT_FALSE(
            DecodeEtc2Image(c.format, c.width, c.height, blocks.data(), c.length, 8, 8, pixels.data()))
            << c.format << " " << c.length;
        EXPECT_EQ(pixels, std::vector<uint8_t>(8 * 8 * 4, 0xCD)) << c.format;
    }
}

} // namespace
} // namespace Orvex
