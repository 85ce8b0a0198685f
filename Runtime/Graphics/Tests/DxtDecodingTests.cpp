/*
 * Decodes small hand-made compressed blocks and compares the RGBA bytes with values worked out
 * from the block layout. The first tests call the single-block DXT decoders directly. The later
 * ones go through TextureImageServices, which walks the blocks of a whole level, clips them to the
 * destination or passes the level to another decoder. Destinations are often larger than needed or
 * filled with 0x55, so that stray writes show.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/DxtDecoding.h"
#include "Runtime/Graphics/Etc2Decoder.h"
#include "Runtime/Graphics/PvrtcDecoder.h"
#include "Runtime/Graphics/TextureImageServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using Pixel = std::vector<uint8_t>;

// The index counts four-byte pixels, not bytes, from the start of the image.
Pixel PixelAt(const uint8_t* pixels, int32_t index) {
    return Pixel(pixels + index * 4, pixels + index * 4 + 4);
}

// End points red 0xF800 and blue 0x001F; pixels 0 to 3 take indices 0 to 3, the rest index 0.
constexpr uint8_t kRedBlue[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
// The same end points swapped. The first, 0x001F, is now below the second, 0xF800, which puts a
// DXT1 block into its three-colour mode. The index byte 0xE4 is 11 10 01 00 in binary, read from
// the low end as 0, 1, 2, 3.
constexpr uint8_t kBlueRed[8] = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
// Every pixel index 0: blue.
constexpr uint8_t kBlue[8] = {0x1F, 0x00, 0x00, 0xF8, 0, 0, 0, 0};

TEST(DecodeDXT1Block, UsesFourColoursOrThreeAndTransparentBlack) {
    struct Case { const uint8_t* block; Pixel p0, p1, p2, p3; };
    const Case cases[] = {
        {kRedBlue, {255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}},
        // The first end point not above the second: the midpoint, then transparent black.
        {kBlueRed, {0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}},
    };
    // In four-colour mode index 2 is two thirds of the first end point, 2 * 255 / 3 = 170, and
    // index 3 is one third, 85. In three-colour mode the midpoint 255 / 2 is cut to 127.
    for (const Case& c : cases) {
        uint8_t pixels[64];
        DecodeDXT1Block(c.block, pixels);
        EXPECT_EQ(PixelAt(pixels, 0), c.p0);
        EXPECT_EQ(PixelAt(pixels, 1), c.p1);
        EXPECT_EQ(PixelAt(pixels, 2), c.p2);
        EXPECT_EQ(PixelAt(pixels, 3), c.p3);
        EXPECT_EQ(PixelAt(pixels, 15), c.p0);
    }
    // End points widen by bit replication: red 16 of 31 gives 132, green 63 gives 255.
    const uint8_t block[8] = {0xE0, 0x87, 0, 0, 0, 0, 0, 0};
    uint8_t pixels[64];
    // The first two bytes are the little-endian value 0x87E0: red 10000, green 111111, blue 00000.
    // Red repeats its top bits below itself, 10000 100, which is 132.
    DecodeDXT1Block(block, pixels);
    EXPECT_EQ(PixelAt(pixels, 0), (Pixel{132, 255, 0, 255}));
}

// Joins an 8-byte alpha half and an 8-byte colour half into a 16-byte block, alpha first.
std::vector<uint8_t> WithAlphaBlock(std::vector<uint8_t> alpha, const uint8_t colour[8]) {
    alpha.insert(alpha.end(), colour, colour + 8);
    return alpha;
}

TEST(DecodeDXT3And5Blocks, TakeAlphaFromTheirFirstHalfAndAlwaysFourColours) {
    // Explicit 4-bit alpha: pixel 0 15, pixel 1 8, widened by 0x11.
    const std::vector<uint8_t> dxt3 = WithAlphaBlock({0x8F, 0, 0, 0, 0, 0, 0, 0}, kBlueRed);
    uint8_t pixels[64];
    DecodeDXT3Block(dxt3.data(), pixels);
    EXPECT_EQ(PixelAt(pixels, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 1), (Pixel{255, 0, 0, 136}));
    // The end points are in the order that would give DXT1 transparent black at index 3. Here the
    // colour is still a blend, one third blue and two thirds red, and alpha 0 comes from the alpha
    // half alone.
    EXPECT_EQ(PixelAt(pixels, 3), (Pixel{170, 0, 85, 0}));
    // Interpolated alpha; pixel 0 index 2, pixel 1 index 7, the rest index 0.
    struct Case { uint8_t first, second, index2, index7; };
    // With the first alpha above the second there are eight steps: index 2 is 6 * 255 / 7 = 218
    // and index 7 is 255 / 7 = 36. Otherwise there are six, so {0, 255} gives 255 / 5 = 51 and
    // index 7 is fixed at 255. Equal alphas count as the six-step case.
    const Case cases[] = {{255, 0, 218, 36}, {0, 255, 51, 255}, {200, 200, 200, 255}};
    for (const Case& c : cases) {
        // 0x3A is 00 111 010 in binary. Three-bit indices are read from the low end, giving 2 for
        // pixel 0, 7 for pixel 1 and 0 for pixel 2.
        const std::vector<uint8_t> dxt5 = WithAlphaBlock({c.first, c.second, 0x3A, 0, 0, 0, 0, 0}, kRedBlue);
        DecodeDXT5Block(dxt5.data(), pixels);
        EXPECT_EQ(PixelAt(pixels, 0), (Pixel{255, 0, 0, c.index2})) << int(c.first);
        EXPECT_EQ(PixelAt(pixels, 1)[3], c.index7) << int(c.first);
        EXPECT_EQ(PixelAt(pixels, 2)[3], c.first) << int(c.first);
    }
    // Six-alpha mode's index 6 is transparent.
    const std::vector<uint8_t> zero = WithAlphaBlock({0, 255, 6, 0, 0, 0, 0, 0}, kRedBlue);
    DecodeDXT5Block(zero.data(), pixels);
    EXPECT_EQ(PixelAt(pixels, 0)[3], 0);
}

TEST(DecompressTextureBlocks, DecodesDXT3AndDXT5ClippedToTheDestination) {
    TextureImageServices services;
    // A 6 x 4 DXT5 image: two blocks, the second opaque blue, of which two columns fit.
    std::vector<uint8_t> source = WithAlphaBlock({255, 255, 0, 0, 0, 0, 0, 0}, kRedBlue);
    const std::vector<uint8_t> blue = WithAlphaBlock({255, 255, 0, 0, 0, 0, 0, 0}, kBlue);
    source.insert(source.end(), blue.begin(), blue.end());
    // One pixel more than the image needs, as a guard behind the last row.
    std::vector<uint8_t> destination(6 * 4 * 4 + 4, 0x55);
    ASSERT_TRUE(services.DecompressTextureBlocks(kTexFormatDXT5, 6, 4, source.data(), 6, 4, destination.data()));
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(PixelAt(destination.data(), y * 6), (Pixel{255, 0, 0, 255})) << y;
        EXPECT_EQ(PixelAt(destination.data(), y * 6 + 4), (Pixel{0, 0, 255, 255})) << y;
        EXPECT_EQ(PixelAt(destination.data(), y * 6 + 5), (Pixel{0, 0, 255, 255})) << y;
    }
    // Had the second block been written at its full four columns, the last row would have run into
    // this pixel.
    EXPECT_EQ(PixelAt(destination.data(), 24), (Pixel{0x55, 0x55, 0x55, 0x55}));
    const std::vector<uint8_t> dxt3 = WithAlphaBlock(std::vector<uint8_t>(8, 0xFF), kRedBlue);
    EXPECT_TRUE(services.DecompressTextureBlocks(kTexFormatDXT3, 4, 4, dxt3.data(), 4, 4, destination.data()));
    EXPECT_EQ(PixelAt(destination.data(), 1), (Pixel{0, 0, 255, 255}));
}

// The PVRTC and ETC2 levels go to their decoders, sized as the level's format says.
TEST(DecompressTextureBlocks, HandsPvrtcAndEtc2LevelsToTheirDecoders) {
    TextureImageServices services;
    std::vector<uint8_t> source(32);
    // Varied bytes, so that a wrong offset or a skipped block would alter the result.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i * 37 + 11);
    struct Case {
        int32_t format;
        int32_t edge;
        bool (*decode)(int32_t, int32_t, int32_t, const uint8_t*, size_t, int32_t, int32_t, uint8_t*);
    };
    const Case cases[] = {{kTexFormatPVRTC_RGBA4, 8, &DecodePvrtcImage}, {kTexFormatETC2_RGBA8, 4, &DecodeEtc2Image}};
    for (const Case& c : cases) {
        // The 32 source bytes suffice for both cases: an 8 x 8 level at 4 bits a pixel takes all
        // 32, a 4 x 4 level of 16-byte blocks takes 16. The service call is given no source
        // length, so it has to work one out from the format and size.
        const size_t bytes = static_cast<size_t>(c.edge * c.edge * 4);
        std::vector<uint8_t> viaServices(bytes), direct(bytes);
        ASSERT_TRUE(services.DecompressTextureBlocks(c.format, c.edge, c.edge, source.data(), c.edge, c.edge,
                                                     viaServices.data()))
            << c.format;
        ASSERT_TRUE(c.decode(c.format, c.edge, c.edge, source.data(), source.size(), c.edge, c.edge, direct.data()));
        EXPECT_EQ(viaServices, direct) << c.format;
    }
}

TEST(DecompressTextureBlocks, RefusesFormatsItDoesNotDecodeWithoutWriting) {
    TextureImageServices services;
    const std::vector<uint8_t> source(64, 0);
    // DXT1 is in the list although DecodeDXT1Block exists: this entry point does not handle it, so
    // callers have to look at the return value.
    const int32_t formats[] = {kTexFormatDXT1, kTexFormatETC_RGB4, kTexFormatASTC_RGB_4x4, kTexFormatATC_RGBA8,
                               kTexFormatRGBA32};
    for (int32_t format : formats) {
        std::vector<uint8_t> destination(64, 0x55);
        EXPECT_FALSE(services.DecompressTextureBlocks(format, 4, 4, source.data(), 4, 4, destination.data())) << format;
        EXPECT_EQ(destination, std::vector<uint8_t>(64, 0x55)) << format;
    }
}

} // namespace
} // namespace Orvex
