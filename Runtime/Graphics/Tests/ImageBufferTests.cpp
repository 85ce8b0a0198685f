#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <png.h>

#include <vector>

namespace Orvex {
namespace {

// The file's colour type and its pixels as RGBA, top row first.
struct DecodedPNG {
    bool read = false;
    bool hasAlpha = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

DecodedPNG DecodePNG(const std::string& path) {
    DecodedPNG decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return decoded;
    decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    decoded.width = image.width;
    decoded.height = image.height;
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    decoded.read = png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) != 0;
    return decoded;
}

TEST(ImageBuffer, SavesRGBWithTheBottomRowLast) {
    ImageBuffer image(2, 3, ImageBuffer::kFormatRGBA32);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x) {
            uint8_t* pixel = image.GetRow(y) + x * 4;
            pixel[0] = static_cast<uint8_t>(10 * y + x);
            pixel[1] = 100;
            pixel[2] = 200;
            pixel[3] = 7;
        }
    ASSERT_TRUE(ReformatImage(image, 2, 3, ImageBuffer::kFormatRGB24));
    EXPECT_EQ(image.GetRowBytes(), 6);
    TemporaryFolder folder;
    ASSERT_TRUE(SaveImageToPNGFile(image, folder.Path("shot.png")));

    const DecodedPNG decoded = DecodePNG(folder.Path("shot.png"));
    ASSERT_TRUE(decoded.read);
    EXPECT_FALSE(decoded.hasAlpha);
    ASSERT_EQ(decoded.width, 2u);
    ASSERT_EQ(decoded.height, 3u);
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t x = 0; x < 2; ++x) {
            const uint8_t* pixel = &decoded.rgba[(row * 2 + x) * 4];
            // The file's top row is the image's last.
            EXPECT_EQ(pixel[0], 10 * (2 - row) + x) << row << " " << x;
            EXPECT_EQ(pixel[1], 100);
            EXPECT_EQ(pixel[2], 200);
            EXPECT_EQ(pixel[3], 255);
        }
}

TEST(ImageBuffer, ReformatRefusesAnotherSizeOrAnUnknownFormat) {
    ImageBuffer image(2, 2, ImageBuffer::kFormatRGB24);
    EXPECT_FALSE(ReformatImage(image, 4, 2, ImageBuffer::kFormatRGB24));
    EXPECT_FALSE(ReformatImage(image, 2, 2, 5));
    ASSERT_TRUE(ReformatImage(image, 2, 2, ImageBuffer::kFormatRGBA32));
    EXPECT_EQ(image.GetRow(1)[7], 255);
    EXPECT_EQ(ImageBuffer(2, 2, 5).GetWidth(), 0);
    TemporaryFolder folder;
    EXPECT_FALSE(SaveImageToPNGFile(ImageBuffer(0, 0, ImageBuffer::kFormatRGB24), folder.Path("empty.png")));
}

} // namespace
} // namespace Orvex
