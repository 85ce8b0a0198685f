/*
 * Checks that JPEG and PNG data held in memory decode into images with the expected format, size,
 * row order and channel order, and that unsuitable data is refused. JPEG comes out as RGB24 and
 * PNG as ARGB32, both with the picture's top row stored last. Most tests decode a fixture and
 * inspect pixels through the shared helpers, while others drive the JPEG memory source directly or
 * compare with libpng's own result. The last test supplies its own decode target, which ignores
 * the requested size, to check that a decoder verifies what it was given before writing.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Graphics/JPEGMemorySource.h"
#include "Runtime/Graphics/Tests/EncodedImageFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace Orvex {
namespace {

namespace Fixtures = EncodedImageFixtures;

// The pixel size comes from the image's own format, so the same call serves three-byte RGB24 and
// four-byte ARGB32. y counts from the bottom row, and neither coordinate is checked.
const uint8_t* DecodedPixel(const ImageBuffer& image, int32_t x, int32_t y) {
    return image.GetRow(y) + x * GetBytesPerPixel(image.GetFormat());
}

void ExpectChannelsNear(const uint8_t* pixel, std::initializer_list<int> expected, int tolerance,
                        const char* what) {
    // The list's length decides how many channels are compared: {32} looks at the first byte
    // alone. It must not be longer than the pixel, or the loop reads into the next one.
    int i = 0;
    for (int value : expected) {
        // The tolerance is inclusive, and 0 demands an exact match. A mismatch does not stop the
        // loop, so the remaining channels are reported too.
        EXPECT_LE(std::abs(pixel[i] - value), tolerance)
            << what << " channel " << i << " is " << int(pixel[i]);
        ++i;
    }
}

TEST(JPEGDecoding, ColourComesOutRedFirstWithTheTopRowLast) {
    ImageBuffer image;
    ASSERT_TRUE(DecodeJPEGIntoImage(image, Fixtures::kRedBlueJpeg, sizeof(Fixtures::kRedBlueJpeg)));
    ASSERT_EQ(image.GetFormat(), kTexFormatRGB24);
    ASSERT_EQ(image.GetWidth(), 16);
    ASSERT_EQ(image.GetHeight(), 16);
    // The picture's top half is red: the image's upper rows.
    ExpectChannelsNear(DecodedPixel(image, 3, 15), {254, 0, 0}, 3, "top");
    // The halves meet between rows 7 and 8. Rows 9 and 6 check close to that border, and the
    // tolerance allows for JPEG's lossy coding.
    ExpectChannelsNear(DecodedPixel(image, 12, 9), {254, 0, 0}, 3, "top");
    ExpectChannelsNear(DecodedPixel(image, 3, 0), {0, 0, 254}, 3, "bottom");
    ExpectChannelsNear(DecodedPixel(image, 12, 6), {0, 0, 254}, 3, "bottom");
}

TEST(JPEGDecoding, GreyFillsAllThreeChannels) {
    ImageBuffer image;
    ASSERT_TRUE(DecodeJPEGIntoImage(image, Fixtures::kGreyJpeg, sizeof(Fixtures::kGreyJpeg)));
    ASSERT_EQ(image.GetFormat(), kTexFormatRGB24);
    ASSERT_EQ(image.GetHeight(), 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t* pixel = DecodedPixel(image, x, y);
            // The channels must agree exactly, because one grey value fills all three. Just the
            // grey level itself, checked below, needs a tolerance.
            ASSERT_EQ(pixel[0], pixel[1]) << x << " " << y;
            ASSERT_EQ(pixel[0], pixel[2]) << x << " " << y;
        }
    ExpectChannelsNear(DecodedPixel(image, 5, 15), {32}, 2, "top");
    ExpectChannelsNear(DecodedPixel(image, 5, 0), {224}, 2, "bottom");
}

TEST(JPEGDecoding, RefusesFourComponentsAndWhatIsNotJPEG) {
    struct Case {
        const char* what;
        const void* data;
        size_t size;
    };
    // The bytes not listed are zero. The data opens like a JPEG, so it gets past a check of the
    // first bytes and has to fail later.
    const uint8_t garbage[64] = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
    const Case cases[] = {
        {"CMYK", Fixtures::kCmykJpeg, sizeof(Fixtures::kCmykJpeg)},
        {"PNG", Fixtures::kPalettedPng, sizeof(Fixtures::kPalettedPng)},
        {"garbage after a start marker", garbage, sizeof(garbage)},
        {"null", nullptr, 100},
        {"empty", Fixtures::kRedBlueJpeg, 0},
    };
    for (const Case& c : cases) {
        // The image starts in a format that JPEG decoding does not produce, so the format check
        // reveals a refusal that had already reshaped it.
        ImageBuffer image(2, 2, kTexFormatRGBA32);
        EXPECT_FALSE(DecodeJPEGIntoImage(image, c.data, c.size)) << c.what;
        EXPECT_EQ(image.GetFormat(), kTexFormatRGBA32) << c.what;
    }
}

// The loader tries a picture as a JPEG before a PNG: a PNG is refused without the library's complaint
// on the terminal.
TEST(JPEGDecoding, RefusesAPNGWithoutAWord) {
    ImageBuffer image(2, 2, kTexFormatRGBA32);
    testing::internal::CaptureStderr();
    // The result is kept and checked after the capture has ended, so that a failure message from
    // the test itself is not swallowed.
    const bool decoded = DecodeJPEGIntoImage(image, Fixtures::kPalettedPng, sizeof(Fixtures::kPalettedPng));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(decoded);
}

// The red and blue fixture cut halfway through its scan data, which follows the start-of-scan
// segment of three components (14 bytes) and precedes the end marker.
size_t CutInsideTheScan() {
    const uint8_t* data = Fixtures::kRedBlueJpeg;
    const size_t size = sizeof(Fixtures::kRedBlueJpeg);
    size_t scan = 0;
    // Looks for the start-of-scan marker, FF DA. The bound is on scan + 1 because two bytes are
    // read at a time.
    while (scan + 1 < size && !(data[scan] == 0xFF && data[scan + 1] == 0xDA))
        ++scan;
    // The 14 bytes are the marker (2), the length (2), the component count (1), two bytes for each
    // of three components (6) and three closing parameters.
    const size_t first = scan + 14;
    // Leaves out the two-byte end marker before halving. With scan data starting at 600 in 802
    // bytes, the cut falls at 600 + (802 - 2 - 600) / 2 = 700.
    return first + (size - 2 - first) / 2;
}

TEST(JPEGDecoding, DataCutInsideTheScanStillDecodes) {
    ImageBuffer image;
    // Missing data does not count as failure: the image keeps its full size. The rows below the
    // cut are left unchecked, as their content depends on how the decoder fills them.
    ASSERT_TRUE(DecodeJPEGIntoImage(image, Fixtures::kRedBlueJpeg, CutInsideTheScan()));
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 16);
    // What arrived before the cut is the top of the picture.
    ExpectChannelsNear(DecodedPixel(image, 3, 15), {254, 0, 0}, 3, "top");
}

// The memory source on a decompressor of the library's own.
struct Decompressor {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    Decompressor() {
        // The error manager must be in place before the decompressor is created, since creation
        // can already report errors. It is referenced by address, so this object must not be
        // copied or moved. Fatal errors keep the library's default handler, which ends the
        // process; feed in only data that causes warnings at worst.
        info.err = jpeg_std_error(&errors);
        // Warnings are counted, not printed.
        errors.emit_message = [](j_common_ptr common, int level) {
            if (level < 0)
                ++common->err->num_warnings;
        };
        jpeg_create_decompress(&info);
    }
    // Releases whatever the library allocated for this decompressor, also when an ASSERT leaves
    // the test early.
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

TEST(JPEGMemorySource, WarnsAndEndsTheImageAtEachReadPastTheEnd) {
    Decompressor decompressor;
    const size_t size = CutInsideTheScan();
    InitJPEGMemorySource(&decompressor.info, Fixtures::kRedBlueJpeg, size);
    jpeg_source_mgr* installed = decompressor.info.src;
    // Installing the source a second time must reuse the manager already attached and not replace
    // it.
    InitJPEGMemorySource(&decompressor.info, Fixtures::kRedBlueJpeg, size);
    EXPECT_EQ(decompressor.info.src, installed);
    // The library requires this order: header, start, then scanlines.
    ASSERT_EQ(jpeg_read_header(&decompressor.info, TRUE), JPEG_HEADER_OK);
    ASSERT_TRUE(jpeg_start_decompress(&decompressor.info));
    // One row of the 16 pixel wide fixture with three components per pixel.
    std::vector<JSAMPLE> row(16 * 3);
    JSAMPROW rows[1] = {row.data()};
    // Each call must still deliver a row after the data has run out; otherwise this loop would
    // never reach the output height.
    while (decompressor.info.output_scanline < decompressor.info.output_height)
        ASSERT_EQ(jpeg_read_scanlines(&decompressor.info, rows, 1), 1u);
    // The number of reads past the end depends on the decoder's progress, so the test asks for at
    // least one warning.
    EXPECT_GE(decompressor.errors.num_warnings, 1);
}

TEST(JPEGMemorySource, SkipPastTheEndRefillsWithTheMarkerAndSkipsIntoIt) {
    Decompressor decompressor;
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    // These five bytes are not a JPEG. No header is read; the test calls the source's skip
    // function directly, as the library would.
    InitJPEGMemorySource(&decompressor.info, data, sizeof(data));
    jpeg_source_mgr* source = decompressor.info.src;
    // Skips of zero or fewer bytes must leave the position alone, so all five bytes remain.
    source->skip_input_data(&decompressor.info, 0);
    source->skip_input_data(&decompressor.info, -3);
    EXPECT_EQ(source->bytes_in_buffer, 5u);
    source->skip_input_data(&decompressor.info, 2);
    EXPECT_EQ(*source->next_input_byte, 3);
    // Three left, six skipped: the data, then two markers of two bytes, one byte into the second.
    source->skip_input_data(&decompressor.info, 6);
    // Each refill adds one warning. After the three data bytes, three are still to be skipped: two
    // use up the first marker and one enters the second, leaving one byte.
    EXPECT_EQ(decompressor.errors.num_warnings, 2);
    ASSERT_EQ(source->bytes_in_buffer, 1u);
    // The second byte of the end-of-image marker, FF D9.
    EXPECT_EQ(*source->next_input_byte, 0xD9);
}

// ARGB bytes of a decoded PNG pixel.
void ExpectARGB(const ImageBuffer& image, int32_t x, int32_t y, std::initializer_list<int> argb) {
    // PNG is lossless, so no deviation is allowed.
    ExpectChannelsNear(DecodedPixel(image, x, y), argb, 0, "pixel");
}

TEST(PNGDecoding, EveryColourTypeBecomesARGB) {
    ImageBuffer paletted;
    ASSERT_TRUE(DecodePNGIntoImage(paletted, Fixtures::kPalettedPng, sizeof(Fixtures::kPalettedPng)));
    ASSERT_EQ(paletted.GetFormat(), kTexFormatARGB32);
    ASSERT_EQ(paletted.GetWidth(), 2);
    ASSERT_EQ(paletted.GetHeight(), 2);
    // Alpha from the tRNS entries; the file's top row is the image's row 1.
    ExpectARGB(paletted, 0, 1, {255, 255, 0, 0});
    ExpectARGB(paletted, 1, 1, {128, 0, 255, 0});
    ExpectARGB(paletted, 0, 0, {0, 0, 0, 0});
    ExpectARGB(paletted, 1, 0, {255, 255, 255, 255});

    ImageBuffer grey;
    ASSERT_TRUE(DecodePNGIntoImage(grey, Fixtures::kGrey2Png, sizeof(Fixtures::kGrey2Png)));
    ASSERT_EQ(grey.GetWidth(), 4);
    // Four grey levels spread evenly over a byte, 255 / 3 = 85 apart. Expecting 85 and not 64
    // tells scaling from a plain shift.
    const int levels[4] = {0, 85, 170, 255};
    for (int32_t x = 0; x < 4; ++x)
        ExpectARGB(grey, x, 0, {255, levels[x], levels[x], levels[x]});

    ImageBuffer deep;
    ASSERT_TRUE(DecodePNGIntoImage(deep, Fixtures::kDeepPng, sizeof(Fixtures::kDeepPng)));
    ASSERT_EQ(deep.GetWidth(), 2);
    ExpectARGB(deep, 0, 0, {255, 0x12, 0x56, 0x9A});
    ExpectARGB(deep, 1, 0, {255, 0xFF, 0x00, 0x80});
}

TEST(PNGDecoding, InterlacedMatchesTheLibrarysOwnRead) {
    ImageBuffer image;
    ASSERT_TRUE(DecodePNGIntoImage(image, Fixtures::kInterlacedPng, sizeof(Fixtures::kInterlacedPng)));
    png_image reference{};
    reference.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&reference, Fixtures::kInterlacedPng,
                                                 sizeof(Fixtures::kInterlacedPng)));
    // The format has to be set before the size is computed: 8 x 8 pixels at four bytes give 256.
    reference.format = PNG_FORMAT_ARGB;
    std::vector<uint8_t> expected(PNG_IMAGE_SIZE(reference));
    ASSERT_TRUE(png_image_finish_read(&reference, nullptr, expected.data(), 0, nullptr));
    ASSERT_EQ(image.GetWidth(), 8);
    ASSERT_EQ(image.GetHeight(), 8);
    // A row is 8 * 4 = 32 bytes. The reference has its top row first, so its row 0 is compared
    // with the image's row 7.
    for (int32_t row = 0; row < 8; ++row)
        EXPECT_EQ(std::memcmp(image.GetRow(7 - row), &expected[size_t(row) * 32], 32), 0) << row;
}

TEST(PNGDecoding, RefusesShortBrokenOrOversizedData) {
    DynamicArray<char> wide;
    // The encoder accepts an edge one above the decoder's bound, which makes it possible to build
    // the oversized case here.
    ASSERT_TRUE(EncodeImageToPNG(ImageBuffer(kMaxDecodedImageEdge + 1, 1, kTexFormatRGB24), wide));
    DynamicArray<char> widest;
    // The bound is inclusive: an edge of exactly this size must decode.
    ASSERT_TRUE(EncodeImageToPNG(ImageBuffer(kMaxDecodedImageEdge, 1, kTexFormatRGB24), widest));
    ImageBuffer fits;
    EXPECT_TRUE(DecodePNGIntoImage(fits, widest.data(), widest.size()));

    struct Case {
        const char* what;
        const void* data;
        size_t size;
    };
    // Signature, header length and header name are correct, but the 16 bytes after them are zero,
    // so the header declares a picture of 0 x 0.
    const uint8_t garbage[32] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    const Case cases[] = {
        {"seven signature bytes", Fixtures::kPalettedPng, 7},
        {"null", nullptr, 100},
        {"cut short", Fixtures::kPalettedPng, sizeof(Fixtures::kPalettedPng) - 20},
        {"a broken header", garbage, sizeof(garbage)},
        {"a JPEG", Fixtures::kRedBlueJpeg, sizeof(Fixtures::kRedBlueJpeg)},
        {"an edge above the bound", wide.data(), wide.size()},
    };
    for (const Case& c : cases) {
        ImageBuffer image;
        EXPECT_FALSE(DecodePNGIntoImage(image, c.data, c.size)) << c.what;
    }
}

// A target that cannot take the picture whole, as a texture whose resize was refused.
class SmallTarget : public ImageDecodeTarget {
public:
    SmallTarget(int32_t width, int32_t height, int32_t format) : m_Image(width, height, format) {}
    // Ignores the size and format the decoder asks for and hands back a view of the fixed image,
    // which stays owned by this object.
    Images::ImageView PrepareImage(int32_t, int32_t, int32_t) override { return m_Image; }
    ImageBuffer m_Image;
};

TEST(ImageDecoding, TargetsThatDoNotMatchThePictureAreNeverWritten) {
    struct Case {
        const char* what;
        bool jpeg;
        int32_t width, height, format;
    };
    const Case cases[] = {
        {"JPEG into fewer rows", true, 16, 8, kTexFormatRGB24},
        {"JPEG into narrower rows", true, 8, 16, kTexFormatRGB24},
        {"JPEG into another format", true, 16, 16, kTexFormatAlpha8},
        {"JPEG into nothing", true, 0, 0, kTexFormatRGB24},
        {"PNG into fewer rows", false, 8, 4, kTexFormatARGB32},
        {"PNG into narrower rows", false, 4, 8, kTexFormatARGB32},
        {"PNG into another format", false, 8, 8, kTexFormatRGB24},
    };
    // The JPEG needs 16 x 16 in RGB24 and the PNG 8 x 8 in ARGB32. Except for the empty target,
    // each case gets one of width, height or format wrong, so a decoder that skipped that
    // comparison would fail here.
    for (const Case& c : cases) {
        SmallTarget target(c.width, c.height, c.format);
        const bool decoded =
            c.jpeg ? DecodeJPEG(Fixtures::kRedBlueJpeg, sizeof(Fixtures::kRedBlueJpeg), target)
                   : DecodePNG(Fixtures::kInterlacedPng, sizeof(Fixtures::kInterlacedPng), target);
        EXPECT_FALSE(decoded) << c.what;
        // Relies on a new buffer being all zeros, so any other byte was written by the decoder.
        // The empty target has no bytes to compare; there the refusal is the whole check.
        for (int32_t y = 0; y < target.m_Image.GetHeight(); ++y)
            for (int32_t i = 0; i < target.m_Image.GetRowBytes(); ++i)
                ASSERT_EQ(target.m_Image.GetRow(y)[i], 0) << c.what;
    }
}

} // namespace
} // namespace Orvex
