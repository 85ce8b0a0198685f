/*
 * Checks the texture format functions against fixed formats, sizes and expected results. The first
 * two tests cover valid codes and per-format properties, and the last two cover the byte counts of
 * single images and mip chains. Table rows print their format on failure, since one assertion
 * serves many rows.
 */
#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(TextureFormat, ValidCodesAreTheListedOnes) {
    // 37 lies between the valid 36 and 38, and 60 directly follows the valid 59, so a single range
    // check would not pass.
    for (int32_t format : {0, 15, 16, 18, 29, 37, 60, -1, 1000})
        EXPECT_FALSE(IsValidTextureFormat(format)) << format;
    for (int32_t format : {1, 14, 17, 30, 36, 38, 47, 59})
        EXPECT_TRUE(IsValidTextureFormat(format)) << format;
    EXPECT_FALSE(IsCompressedTextureFormat(37));
    EXPECT_TRUE(IsCompressedTextureFormat(38));
    EXPECT_FALSE(IsCompressedTextureFormat(kTexFormatRGBAHalf));
}

TEST(TextureFormat, BlockAndMinimumMipEdgesFollowTheFamily) {
    struct Case { int32_t format; int32_t block; int32_t minimumMip; int32_t bytesPerPixel; };
    // Compressed formats expect 0 bytes per pixel. The invalid codes 37, -4 and 60 expect edges of
    // 1 and 0 bytes.
    const Case cases[] = {
        {kTexFormatPVRTC_RGBA2, 1, 16, 0}, {kTexFormatPVRTC_RGB4, 1, 8, 0}, {kTexFormatEAC_R_SIGNED, 4, 4, 0},
        {kTexFormatASTC_RGB_4x4, 1, 1, 0}, {kTexFormatATF_RGB_JPG, 1, 1, 0}, {kTexFormatDXT5, 4, 4, 0},
        {kTexFormatRGBAFloat, 1, 1, 16},   {kTexFormatRGBAHalf, 1, 1, 8},     {kTexFormatBGR24, 1, 1, 3},
        {37, 1, 1, 0},                     {-4, 1, 1, 0},                     {60, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTextureFormatBlockSize(c.format), c.block) << c.format;
        EXPECT_EQ(GetMinimumMipSize(c.format), c.minimumMip) << c.format;
        EXPECT_EQ(GetBytesPerPixel(c.format), c.bytesPerPixel) << c.format;
    }
}

TEST(TextureFormat, ImageSizesCountBlocksBitsOrPixels) {
    struct Case { int32_t width; int32_t height; int32_t format; int64_t bytes; };
    // Partial blocks round up: 5 x 5 DXT5 takes 2 x 2 blocks of 16 bytes, 64 in all. ETC2_RGB is
    // counted in bits here: 25 pixels * 4 bits = 100 bits, rounded up to 13 bytes.
    const Case cases[] = {
        {1, 1, kTexFormatPVRTC_RGBA2, 32},  {1, 1, kTexFormatPVRTC_RGB4, 32},  {1, 1, kTexFormatDXT1, 8},
        {13, 13, kTexFormatASTC_RGBA_12x12, 64}, {5, 5, kTexFormatDXT5, 64},   {5, 5, kTexFormatETC2_RGB, 13},
        {8, 8, kTexFormatETC2_RGBA8, 64},   {64, 64, kTexFormatATF_RGBA_JPG, 0}, {3, 2, kTexFormatRGB24, 18},
        {2, 2, 37, 0},
        // The product of two valid edges passes 32 bits.
        {65536, 65536, kTexFormatRGBAFloat, int64_t{65536} * 65536 * 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes) << c.width << "x" << c.height << " " << c.format;
    // Counts 4 bytes for each pixel, so 3 * 2 * 4 = 24 where the RGB24 image itself takes 18.
    EXPECT_EQ(CalculateImageSizeAs32Bit(3, 2, kTexFormatRGB24), 24);
    EXPECT_EQ(CalculateImageSizeAs32Bit(3, 2, kTexFormatBGR24), 24);
}

TEST(TextureFormat, MipChainsCountLevelsAndSumTheirSizes) {
    EXPECT_EQ(CalculateMipMapCount3D(0, 0, 0), 0);
    EXPECT_EQ(CalculateMipMapCount3D(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount3D(256, 32, 1), 9);
    // The largest edge decides: 17, 8, 4, 2, 1 makes 5 levels.
    EXPECT_EQ(CalculateMipMapCount3D(3, 2, 17), 5);
    EXPECT_EQ(CalculateMipMapCount3D(0x7FFFFFFF, 1, 1), 31);
    // 64 + 16 + 4 bytes for the 4 x 4, 2 x 2 and 1 x 1 levels.
    EXPECT_EQ(CalculateMipMapsSize(4, 4, kTexFormatRGBA32, 3), 84);
    EXPECT_EQ(CalculateMipMapsSize(0, 4, kTexFormatRGBA32, 3), 0);
    EXPECT_EQ(CalculateMipMapsSize(4, 4, kTexFormatRGBA32, 0), 0);
    // Levels past the last keep 1 x 1 pixels; a huge count neither shifts out of range nor wraps.
    EXPECT_EQ(CalculateMipMapsSize(2, 2, kTexFormatAlpha8, 40), 4 + 1 + 38);
    // The 8 x 2 level takes two 8-byte blocks; 4 x 1, 2 x 1 and 1 x 1 still take one whole block
    // each, 40 bytes in all.
    EXPECT_EQ(CalculateImageMipMapSize(8, 2, kTexFormatDXT1), 8 * 2 + 8 + 8 + 8);
}

} // namespace
} // namespace Orvex
