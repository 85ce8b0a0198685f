/*
 * Checks that images encode to valid PNG data, in memory and as files, with the last memory row
 * written first. Encoded bytes are read back through libpng's simplified reader, which keeps these
 * checks independent of the engine's own decoder; one test then also decodes with the latter to
 * confirm a lossless round trip. RGB565 is written without alpha and ARGB32 with it.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// The encoded bytes read back by the library's simplified reader, as RGBA top row first.
struct ReadBack {
    bool read = false;
    bool hasAlpha = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

ReadBack ReadEncoded(const DynamicArray<char>& encoded) {
    ReadBack result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()))
        return result;
    // Describes the encoded data, so it must be taken before the format is overwritten with RGBA.
    result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    result.width = image.width;
    result.height = image.height;
    image.format = PNG_FORMAT_RGBA;
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    result.read = png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr) != 0;
    return result;
}

TEST(PNGEncoding, RGB565BecomesEightBitRGBWithTheLastRowFirst) {
    ImageBuffer image(2, 2, kTexFormatRGB565);
    // Red and green, then blue and white, with five bits of red on top, six of green and five of
    // blue.
    const uint16_t pixels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    // Four bytes are one row of two 16-bit pixels. Rows are addressed separately, so the copy does
    // not depend on the row length.
    std::memcpy(image.GetRow(0), pixels, 4);
    std::memcpy(image.GetRow(1), pixels + 2, 4);
    DynamicArray<char> encoded;
    ASSERT_TRUE(EncodeImageToPNG(image, encoded));
    // Even this tiny picture leaves at least 4096 bytes reserved, the threshold the next test must
    // outgrow.
    EXPECT_GE(encoded.capacity(), 4096u);
    const ReadBack back = ReadEncoded(encoded);
    ASSERT_TRUE(back.read);
    EXPECT_FALSE(back.hasAlpha);
    ASSERT_EQ(back.width, 2u);
    ASSERT_EQ(back.height, 2u);
    // Memory row 1 (blue, white) is the file's first; 5- and 6-bit channels widen with zeros.
    const uint8_t expected[16] = {0, 0, 0xF8, 255, 0xF8, 0xFC, 0xF8, 255, 0xF8, 0, 0, 255, 0, 0xFC, 0, 255};
    EXPECT_EQ(std::memcmp(back.rgba.data(), expected, 16), 0);
}

TEST(PNGEncoding, OtherFormatsKeepTheirAlphaAndDecodeBackToTheSamePixels) {
    // Noise large enough that the output grows past its first reservation.
    ImageBuffer image(96, 64, kTexFormatARGB32);
    // A fixed seed gives the same noise on each run.
    uint32_t state = 12345;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t i = 0; i < image.GetRowBytes(); ++i) {
            // The multiplication wraps at 32 bits by design. The top byte is used because the low
            // bits of such a generator repeat after short periods.
            state = state * 1664525u + 1013904223u;
            image.GetRow(y)[i] = static_cast<uint8_t>(state >> 24);
        }
    DynamicArray<char> encoded;
    ASSERT_TRUE(EncodeImageToPNG(image, encoded));
    EXPECT_GT(encoded.size(), 4096u);
    const ReadBack back = ReadEncoded(encoded);
    ASSERT_TRUE(back.read);
    EXPECT_TRUE(back.hasAlpha);
    ASSERT_EQ(back.height, 64u);
    // Row 63 is the file's first. Memory is ARGB and the reader returns RGBA, so red moves from
    // byte 1 to 0 and alpha from byte 0 to 3.
    const uint8_t* top = image.GetRow(63);
    EXPECT_EQ(back.rgba[0], top[1]);
    EXPECT_EQ(back.rgba[3], top[0]);

    ImageBuffer decoded;
    // Decoding turns the rows back over, so row y is compared with row y, not 63 - y.
    ASSERT_TRUE(DecodePNGIntoImage(decoded, encoded.data(), encoded.size()));
    ASSERT_EQ(decoded.GetFormat(), kTexFormatARGB32);
    for (int32_t y = 0; y < 64; ++y)
        ASSERT_EQ(std::memcmp(decoded.GetRow(y), image.GetRow(y), size_t(image.GetRowBytes())), 0) << y;
}

TEST(PNGEncoding, FileFormFailsWhereTheFileCannotBeWritten) {
    TemporaryFolder folder;
    ImageBuffer image(3, 2, kTexFormatAlpha8);
    EXPECT_TRUE(EncodeImageToPNGFile(image, folder.Path("alpha.png")));
    // The folder "missing" was never created, and the encoder does not create it.
    EXPECT_FALSE(EncodeImageToPNGFile(image, folder.Path("missing/alpha.png")));
    DynamicArray<char> encoded;
    // An image without pixels fails and leaves the output empty, without a partial header.
    EXPECT_FALSE(EncodeImageToPNG(ImageBuffer(), encoded));
    EXPECT_TRUE(encoded.empty());
}

} // namespace
} // namespace Orvex
