#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/ImageView.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Orvex {
namespace {

TEST(CreateMipMap, AveragesPairsOfSlicesOfAVolume) {
    // Level 0: three 4 x 4 slices; then 2 x 2 x 1 and 1 x 1 x 1.
    std::vector<uint8_t> chain(48 + 4 + 1, 0xEE);
    std::fill(chain.begin(), chain.begin() + 16, 10);
    std::fill(chain.begin() + 16, chain.begin() + 32, 21);
    // An odd last slice is never read.
    std::fill(chain.begin() + 32, chain.begin() + 48, 200);
    CreateMipMap(chain.data(), 4, 4, 3, kTexFormatAlpha8);
    EXPECT_EQ(std::vector<uint8_t>(chain.begin() + 48, chain.end()), (std::vector<uint8_t>{15, 15, 15, 15, 15}));
}

// Each level's byte is the average of the two (or, with two rows, four) level-above bytes it
// covers, rounded down pairwise: what halving by the bilinear rule comes to. Levels are worked out
// while every edge halves exactly or is 1; the size of that prefix of the chain is returned.
size_t BoxAveragedChain(std::vector<uint8_t>& chain, int32_t width, int32_t height, int32_t bytesPerPixel) {
    size_t level = 0;
    auto halves = [](int32_t edge) { return edge == 1 || edge % 2 == 0; };
    while ((width > 1 || height > 1) && halves(width) && halves(height)) {
        const int32_t nextWidth = std::max(1, width / 2);
        const int32_t nextHeight = std::max(1, height / 2);
        const size_t next = level + size_t(width) * height * bytesPerPixel;
        for (int32_t y = 0; y < nextHeight; ++y)
            for (int32_t x = 0; x < nextWidth; ++x)
                for (int32_t b = 0; b < bytesPerPixel; ++b) {
                    auto at = [&](int32_t sx, int32_t sy) { return int32_t(chain[level + (size_t(sy) * width + sx) * bytesPerPixel + b]); };
                    const int32_t x0 = width > 1 ? 2 * x : 0;
                    const int32_t x1 = width > 1 ? 2 * x + 1 : 0;
                    const int32_t upper = (at(x0, height > 1 ? 2 * y : 0) + at(x1, height > 1 ? 2 * y : 0)) >> 1;
                    const int32_t lower = (at(x0, height > 1 ? 2 * y + 1 : 0) + at(x1, height > 1 ? 2 * y + 1 : 0)) >> 1;
                    chain[next + (size_t(y) * nextWidth + x) * bytesPerPixel + b] = uint8_t((upper + lower) >> 1);
                }
        level = next;
        width = nextWidth;
        height = nextHeight;
    }
    return level + size_t(width) * height * bytesPerPixel;
}

TEST(CreateMipMap, HalvesEachLevelBilinearlyInEveryByteLayout) {
    // Layouts of whole-byte channels with and without the blitter's fast paths; 12 x 4 halves to
    // rows of 6 (four pixels at a time, then a tail) and 3.
    const int32_t formats[] = {kTexFormatRGBA32, kTexFormatBGRA32, kTexFormatARGB32, kTexFormatRGB24};
    struct Size { int32_t width, height; };
    const Size sizes[] = {{8, 4}, {12, 4}};
    std::mt19937 random(7);
    for (int32_t format : formats)
        for (const Size& size : sizes) {
            std::vector<uint8_t> chain(static_cast<size_t>(CalculateImageMipMapSize(size.width, size.height, format)));
            for (uint8_t& byte : chain)
                byte = static_cast<uint8_t>(random());
            std::vector<uint8_t> expected = chain;
            const size_t compared = BoxAveragedChain(expected, size.width, size.height, GetBytesPerPixel(format));
            CreateMipMap(chain.data(), size.width, size.height, 1, format);
            EXPECT_EQ(std::vector<uint8_t>(chain.begin(), chain.begin() + compared),
                      std::vector<uint8_t>(expected.begin(), expected.begin() + compared))
                << format << " " << size.width;
        }
}

TEST(PadImageEdges, ReplicatesTheLastValidColumnAndRow) {
    std::vector<uint8_t> pixels = {1, 2, 0, 3, 4, 0, 0, 0, 0};
    PadImageEdges(Images::ImageView(3, 3, 3, kTexFormatAlpha8, pixels.data()), 2, 2);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 2, 3, 4, 4, 3, 4, 4}));
    std::vector<uint8_t> untouched = {9, 9};
    PadImageEdges(Images::ImageView(2, 1, 2, kTexFormatAlpha8, untouched.data()), 0, 1);
    EXPECT_EQ(untouched, (std::vector<uint8_t>{9, 9}));
}

std::vector<uint8_t> Counting(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

TEST(CopyCompressedImageBlocks, CopiesBlockRowsAndClearsOrKeepsTheRest) {
    // DXT1 8 x 4: two 8-byte blocks, into 12 x 8: rows of three blocks, two rows.
    const std::vector<uint8_t> source = Counting(16);
    for (bool clear : {true, false}) {
        std::vector<uint8_t> destination(48, 0x55);
        CopyCompressedImageBlocks(kTexFormatDXT1, source.data(), 8, 4, destination.data(), 12, 8, clear);
        std::vector<uint8_t> expected(48, clear ? 0 : 0x55);
        std::copy(source.begin(), source.end(), expected.begin());
        EXPECT_EQ(destination, expected) << clear;
    }
    // DXT5 blocks are 16 bytes; a source wider than the destination is clipped to it.
    const std::vector<uint8_t> wide = Counting(48);
    std::vector<uint8_t> narrow(16, 0);
    CopyCompressedImageBlocks(kTexFormatDXT5, wide.data(), 12, 4, narrow.data(), 4, 4, true);
    EXPECT_EQ(narrow, std::vector<uint8_t>(wide.begin(), wide.begin() + 16));
}

TEST(ExpandDXT1ToDXT5Blocks, PutsAnOpaqueAlphaBlockBeforeEachColourBlock) {
    const std::vector<uint8_t> source = Counting(16);
    std::vector<uint8_t> destination(48, 0x55);
    ExpandDXT1ToDXT5Blocks(source.data(), 8, 4, destination.data(), 12);
    std::vector<uint8_t> expected(8, 0xFF);
    expected.insert(expected.end(), source.begin(), source.begin() + 8);
    expected.insert(expected.end(), 8, 0xFF);
    expected.insert(expected.end(), source.begin() + 8, source.end());
    expected.insert(expected.end(), 16, 0x55);
    EXPECT_EQ(destination, expected);
    std::vector<uint8_t> single(16, 0);
    ExpandDXT1ToDXT5Blocks(source.data(), 8, 4, single.data(), 4);
    EXPECT_EQ(single, std::vector<uint8_t>(expected.begin(), expected.begin() + 16));
}

} // namespace
} // namespace Orvex
