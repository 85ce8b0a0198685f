/*
 * Checks how pixel images are stored, viewed, clipped, converted, blitted and saved. An
 * ImageBuffer owns its storage, while an ImageView describes pixels kept alive elsewhere, here in
 * vectors and local arrays. The tests mostly fill pixels with values that encode their position,
 * run one operation and compare raw bytes, so a swapped row or channel shows up as a wrong number.
 * Row 0 in memory is the bottom row, whereas a PNG starts with the top one; saved files are read
 * back through libpng's simplified reader to check that flip.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// The file's colour type and its pixels as RGBA, top row first.
struct DecodedPNG {
    // Stays false until the last step succeeds; after a failed pixel read the other fields may
    // already be filled, so test this one first.
    bool read = false;
    bool hasAlpha = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

DecodedPNG DecodePNG(const std::string& path) {
    DecodedPNG decoded;
    png_image image{};
    // libpng rejects the structure unless its version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return decoded;
    // Must be read before the format is replaced below. Afterwards the format is RGBA for any
    // file, and the alpha flag would be set even for a file without alpha.
    decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    decoded.width = image.width;
    decoded.height = image.height;
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format just chosen: 2 x 3 pixels at four bytes give 24 bytes.
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, top first. No background colour is needed
    // because the output format keeps alpha.
    decoded.read = png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) != 0;
    return decoded;
}

TEST(ImageBuffer, SavesRGBWithTheBottomRowLast) {
    ImageBuffer image(2, 3, kTexFormatRGBA32);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x) {
            uint8_t* pixel = image.GetRow(y) + x * 4;
            // Red encodes the position, so a misplaced pixel is recognisable: x 1 in row 2 holds
            // 21.
            pixel[0] = static_cast<uint8_t>(10 * y + x);
            pixel[1] = 100;
            pixel[2] = 200;
            // An alpha other than 255, so that the checks below would notice if it survived the
            // conversion to RGB24.
            pixel[3] = 7;
        }
    ASSERT_TRUE(ReformatImage(image, 2, 3, kTexFormatRGB24));
    // Two pixels of three bytes, with no padding at the row's end.
    EXPECT_EQ(image.GetRowBytes(), 6);
    TemporaryFolder folder;
    ASSERT_TRUE(EncodeImageToPNGFile(image, folder.Path("shot.png")));

    const DecodedPNG decoded = DecodePNG(folder.Path("shot.png"));
    ASSERT_TRUE(decoded.read);
    EXPECT_FALSE(decoded.hasAlpha);
    ASSERT_EQ(decoded.width, 2u);
    ASSERT_EQ(decoded.height, 3u);
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t x = 0; x < 2; ++x) {
            // The decoded rows are two pixels wide: row 2, x 1 starts at byte (2 * 2 + 1) * 4 =
            // 20. The file's row 0 must hold reds 20 and 21.
            const uint8_t* pixel = &decoded.rgba[(row * 2 + x) * 4];
            // The file's top row is the image's last.
            EXPECT_EQ(pixel[0], 10 * (2 - row) + x) << row << " " << x;
            EXPECT_EQ(pixel[1], 100);
            EXPECT_EQ(pixel[2], 200);
            // The file stores no alpha, so the reader fills in full opacity.
            EXPECT_EQ(pixel[3], 255);
        }
}

TEST(ImageBuffer, ReformatRefusesAnotherSizeOrAnUnknownFormat) {
    ImageBuffer image(2, 2, kTexFormatRGB24);
    // Reformatting converts pixels in place of the old ones and never scales: a different width is
    // refused even though the format stays the same.
    EXPECT_FALSE(ReformatImage(image, 4, 2, kTexFormatRGB24));
    EXPECT_FALSE(ReformatImage(image, 2, 2, kTexFormatDXT1));
    ASSERT_TRUE(ReformatImage(image, 2, 2, kTexFormatRGBA32));
    // Byte 7 is the alpha of the row's second pixel. RGB24 had none to carry over, so the
    // conversion supplies 255.
    EXPECT_EQ(image.GetRow(1)[7], 255);
    EXPECT_EQ(ImageBuffer(2, 2, kTexFormatDXT1).GetData(), nullptr);
    TemporaryFolder folder;
    EXPECT_FALSE(EncodeImageToPNGFile(ImageBuffer(0, 0, kTexFormatRGB24), folder.Path("empty.png")));
    // A format without CPU pixels has no buffer to encode.
    EXPECT_FALSE(EncodeImageToPNGFile(ImageBuffer(2, 2, kTexFormatDXT1), folder.Path("dxt.png")));
}

using Images::ImageView;

// An RGBA32 image whose pixel (x, y) holds red x, green y, blue 7 and alpha 200 + x.
std::vector<uint8_t> Gradient(int32_t width, int32_t height) {
    // Rows are packed without gaps, width * 4 bytes each, starting with y = 0. Alpha is cut to a
    // byte, so it grows with x only up to x = 55.
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {uint8_t(x), uint8_t(y), 7, uint8_t(200 + x)});
    return pixels;
}

TEST(ImageView, HasDataOnlyForAPointerPositiveEdgesAndACPUFormat) {
    uint8_t pixels[64] = {};
    // The arguments are width, height, bytes per row, format and pixels. This view is valid; each
    // one after it breaks a single condition.
    EXPECT_NE(ImageView(2, 2, 8, kTexFormatRGBA32, pixels).GetData(), nullptr);
    EXPECT_EQ(ImageView(0, 2, 8, kTexFormatRGBA32, pixels).GetData(), nullptr);
    EXPECT_EQ(ImageView(2, 2, 8, kTexFormatRGBA32, nullptr).GetData(), nullptr);
    EXPECT_EQ(ImageView(4, 4, 8, kTexFormatDXT5, pixels).GetData(), nullptr);
    // Size and pointer are usable here, so the format alone makes the view empty.
    EXPECT_EQ(ImageView(2, 2, 4, kTexFormatAlphaLum16, pixels).GetData(), nullptr);
    // Blits from or into an empty view change nothing.
    uint8_t untouched[16];
    // 0x55 differs from both the zeros in the source and the white used for clearing, so a stray
    // write of either would show.
    std::memset(untouched, 0x55, sizeof(untouched));
    const ImageView target(2, 2, 8, kTexFormatRGBA32, untouched);
    target.BlitImage(ImageView(4, 4, 8, kTexFormatDXT1, pixels), kBlitCopy);
    ImageView(4, 4, 8, kTexFormatDXT1, untouched).BlitImage(ImageView(2, 2, 8, kTexFormatRGBA32, pixels), kBlitCopy);
    const uint8_t white[4] = {255, 255, 255, 255};
    ImageView(0, 2, 8, kTexFormatRGBA32, untouched).ClearImage(white, 3);
    EXPECT_EQ(std::vector<uint8_t>(untouched, untouched + 16), std::vector<uint8_t>(16, 0x55));
}

TEST(ImageView, SubImagesAreClippedToTheSource) {
    std::vector<uint8_t> pixels = Gradient(10, 4);
    const ImageView source(10, 4, 40, kTexFormatRGBA32, pixels.data());
    // The first four numbers are the requested rectangle, the last four the part expected to
    // remain.
    struct Case { int32_t x, y, width, height; int32_t left, bottom, clippedWidth, clippedHeight; };
    // The origin is clamped first, and the size is then limited to what is left. Starting at -5
    // moves to 0 but keeps the width of 8, not 3. From (7, 1), 8 x 8 shrinks to 10 - 7 = 3 by 4 -
    // 1 = 3. An origin of 12 becomes 10 with width 0, and a negative height becomes 0.
    const Case cases[] = {
        {-5, 0, 8, 2, 0, 0, 8, 2},
        {7, 1, 8, 8, 7, 1, 3, 3},
        {12, 0, 4, 4, 10, 0, 0, 4},
        {2, -1, 3, -2, 2, 0, 3, 0},
    };
    for (const Case& c : cases) {
        const ImageView sub = source.GetSubImage(c.x, c.y, c.width, c.height);
        EXPECT_EQ(sub.GetWidth(), c.clippedWidth) << c.x << " " << c.y;
        EXPECT_EQ(sub.GetHeight(), c.clippedHeight) << c.x << " " << c.y;
        // A sub-image steps through the source's memory, so it keeps the source's row length of 40
        // whatever its own width.
        EXPECT_EQ(sub.GetRowBytes(), 40);
        // The second case must start at byte 1 * 40 + 7 * 4 = 68. An empty result has no data
        // pointer, even though its origin was clamped into range.
        if (c.clippedWidth > 0 && c.clippedHeight > 0)
            EXPECT_EQ(sub.GetData(), pixels.data() + c.bottom * 40 + c.left * 4);
        else
            EXPECT_EQ(sub.GetData(), nullptr);
    }
    // An empty view still reports its format, also through a sub-image.
    EXPECT_EQ(ImageView(0, 0, 0, kTexFormatRGB24, nullptr).GetSubImage(0, 0, 1, 1).GetFormat(), kTexFormatRGB24);
}

TEST(ImageView, BlitsTheCommonAreaOrScalesBilinearly) {
    std::vector<uint8_t> pixels = Gradient(8, 8);
    const ImageView source(8, 8, 32, kTexFormatRGBA32, pixels.data());
    ImageBuffer copied(4, 4, kTexFormatRGBA32);
    // A plain copy does not scale: the 4 x 4 target takes the source's lower left corner, so its
    // row 3 has green 3.
    copied.BlitImage(source, kBlitCopy);
    EXPECT_EQ(std::vector<uint8_t>(copied.GetRow(3), copied.GetRow(3) + 16),
              (std::vector<uint8_t>{0, 3, 7, 200, 1, 3, 7, 201, 2, 3, 7, 202, 3, 3, 7, 203}));
    // Halving samples the centre of each 2 x 2 group: the average of x and x + 1, rounded down.
    ImageBuffer halved(4, 4, kTexFormatRGBA32);
    halved.BlitImage(source, kBlitBilinear);
    // Row 1 covers source rows 2 and 3, whose greens average 2.5 and round down to 2. The second
    // pixel covers x 2 and 3: red 2, alpha 202.
    EXPECT_EQ(std::vector<uint8_t>(halved.GetRow(1), halved.GetRow(1) + 8),
              (std::vector<uint8_t>{0, 2, 7, 200, 2, 2, 7, 202}));
    // Placed at (3, -1): the source's bottom row is skipped, the rest clipped at the right.
    ImageBuffer placed(4, 2, kTexFormatRGBA32);
    placed.BlitImageAt(3, -1, source);
    // Source pixel (0, 1) lands on (3, 0), hence green 1. The three pixels to its left are not
    // covered and keep the new buffer's zeros.
    EXPECT_EQ(std::vector<uint8_t>(placed.GetRow(0), placed.GetRow(0) + 16),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 7, 200}));
}

TEST(ImageView, FlipsRowsAndClearsTheChosenChannels) {
    std::vector<uint8_t> pixels = Gradient(1, 3);
    const ImageView image(1, 3, 4, kTexFormatRGBA32, pixels.data());
    image.FlipImageY();
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 2, 7, 200, 0, 1, 7, 200, 0, 0, 7, 200}));
    const uint8_t color[4] = {10, 20, 30, 40};
    // The last argument is a bit mask: 1 writes the colour channels, 2 the alpha, 3 both. Here
    // alpha keeps its 200.
    image.ClearImage(color, 1);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{10, 20, 30, 200}));
    image.ClearImage(color, 2);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{10, 20, 30, 40}));
    std::vector<uint8_t> bgr = {1, 2, 3};
    // The clear colour is given as RGBA whatever the view's layout, so it is stored reversed here.
    // The alpha bit has no channel to write to.
    ImageView(1, 1, 3, kTexFormatBGR24, bgr.data()).ClearImage(color, 3);
    EXPECT_EQ(bgr, (std::vector<uint8_t>{30, 20, 10}));
}

TEST(ImageBuffer, HoldsEveryCPUFormatOnAlignedStorage) {
    const int32_t formats[] = {kTexFormatAlpha8, kTexFormatARGB4444, kTexFormatRGB24, kTexFormatRGBA32,
                               kTexFormatARGB32, kTexFormatRGBAFloat, kTexFormatRGB565, kTexFormatBGR24,
                               kTexFormatRGBA4444, kTexFormatBGRA32, kTexFormatRGBAHalf};
    for (int32_t format : formats) {
        // A width of 3 makes odd row lengths, such as 9 bytes for RGB24, which would expose any
        // rounding up of the rows.
        ImageBuffer image(3, 2, format);
        ASSERT_NE(image.GetData(), nullptr) << format;
        EXPECT_EQ(image.GetRowBytes(), 3 * GetBytesPerPixel(format)) << format;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetData()) % 16, 0u) << format;
        // The spare bytes past the last row are there to touch.
        image.GetData()[2 * image.GetRowBytes() + GetImagePaddingBytes() - 1] = 1;
    }
    EXPECT_EQ(ImageBuffer(3, 2, kTexFormatPVRTC_RGB4).GetData(), nullptr);
    EXPECT_EQ(ImageBuffer(3, 0, kTexFormatRGBA32).GetData(), nullptr);
}

TEST(ImageBuffer, ReformatKeepsStorageThatIsLargeEnough) {
    ImageBuffer image(64, 64, kTexFormatRGBA32);
    const uint8_t* storage = image.GetData();
    // 32 x 32 x 4 = 4096 bytes fit in the 16384 already held. With the last argument false the
    // block stays where it is, and just the row length changes, to 128.
    image.Reformat(32, 32, kTexFormatRGBA32, false);
    EXPECT_EQ(image.GetData(), storage);
    EXPECT_EQ(image.GetRowBytes(), 128);
    // With true the test leaves open whether the address changes; callers must fetch the pointer
    // again.
    image.Reformat(16, 16, kTexFormatRGBA32, true);
    EXPECT_NE(image.GetData(), nullptr);
    EXPECT_EQ(image.GetWidth(), 16);
    image.Reformat(16, 16, kTexFormatDXT1, false);
    EXPECT_EQ(image.GetData(), nullptr);
}

TEST(ImageBuffer, ConvertsAndResizesFromItself) {
    ImageBuffer image(2, 1, kTexFormatRGBA32);
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(image.GetData(), pixels.data(), pixels.size());
    // The image is both source and target, so the old pixels have to outlive the change of format.
    // Alpha moves from last to first: 1 2 3 4 becomes 4 1 2 3.
    image.Resize(2, 1, kTexFormatARGB32, kBlitCopy);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData(), image.GetData() + 8), (std::vector<uint8_t>{4, 1, 2, 3, 8, 5, 6, 7}));
    // Doubling the width with nearest sampling repeats each pixel twice.
    image.Resize(4, 1, kTexFormatARGB32, kBlitNearest);
    EXPECT_EQ(image.GetRowBytes(), 16);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData(), image.GetData() + 16),
              (std::vector<uint8_t>{4, 1, 2, 3, 4, 1, 2, 3, 8, 5, 6, 7, 8, 5, 6, 7}));
    // Copying a smaller image in leaves zeros, not old memory, where it does not reach.
    image.ConvertFrom(ImageView(1, 1, 4, kTexFormatARGB32, image.GetData()), 2, 2, kTexFormatARGB32, kBlitCopy);
    // The source view pointed into this image's own storage, and its pixel still arrives intact.
    // Rows are now 8 bytes: one copied pixel and one zero pixel, then a row of zeros.
    EXPECT_EQ(std::vector<uint8_t>(image.GetData(), image.GetData() + 16),
              (std::vector<uint8_t>{4, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace Orvex
