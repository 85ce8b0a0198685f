#include "Runtime/Graphics/Etc2Decoder.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace {

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// Random blocks reach every mode (individual, differential, T, H, planar; opaque and
// punch-through; every alpha table), and Mesa decodes the same bytes.
TEST(Etc2DecoderGLESTest, RandomBlocksDecodeAsMesaDecodesThem) {
    const std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(3, 16, 16);
    ASSERT_TRUE(context != nullptr && context->MakeCurrent());
    struct Case {
        int32_t format, width, height;
    };
    const Case cases[] = {
        {kTexFormatETC2_RGB, 64, 32},
        {kTexFormatETC2_RGBA1, 64, 32},
        {kTexFormatETC2_RGBA8, 64, 32},
        // Edges that are not multiples of 4 read whole blocks and keep what lies inside.
        {kTexFormatETC2_RGB, 6, 6},
        {kTexFormatETC2_RGBA8, 10, 7},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        const std::vector<uint8_t> blocks =
            RandomBytes(GetEtc2ImageBytes(c.format, c.width, c.height), seed++);
        std::vector<uint8_t> decoded(static_cast<size_t>(c.width) * c.height * 4, 0xCD);
        ASSERT_TRUE(DecodeEtc2Image(c.format, c.width, c.height, blocks.data(), blocks.size(), c.width,
                                    c.height, decoded.data()));
        const std::vector<uint8_t> expected = ReadCompressedTexels(c.format, c.width, c.height, blocks);
        ASSERT_EQ(expected.size(), decoded.size()) << "Mesa read no texels of format " << c.format;
        for (size_t i = 0; i < decoded.size(); i += 4)
            ASSERT_EQ(std::vector<uint8_t>(decoded.begin() + i, decoded.begin() + i + 4),
                      std::vector<uint8_t>(expected.begin() + i, expected.begin() + i + 4))
                << "format " << c.format << " " << c.width << "x" << c.height << " pixel "
                << (i / 4) % c.width << "," << (i / 4) / c.width;
    }
}

struct NamedBlock {
    const char* name;
    std::array<uint8_t, 8> bytes;
};

// Colour halves of each mode. Bit 33 (byte 3, bit 1) is the differential bit of opaque blocks; a
// differential base that leaves 0..31 in red picks T, in green H, in blue planar. The index bytes
// hold every index value, and planar blocks read them as colours.
const NamedBlock kColourBlocks[] = {
    {"individual", {0x8C, 0x3F, 0x51, 0xA8, 0x1B, 0xE4, 0x72, 0x8D}},
    {"individual flipped", {0xF0, 0x0F, 0x5A, 0xFD, 0xE4, 0x1B, 0x8D, 0x72}},
    {"differential", {0x81, 0x46, 0xA0, 0x66, 0x1B, 0xE4, 0x72, 0x8D}},
    {"differential flipped at the extremes", {0xF8, 0x00, 0x7C, 0xFF, 0xC3, 0x3C, 0x5A, 0xA5}},
    {"T, red above 31", {0xF9, 0x3C, 0xA5, 0xAE, 0x1B, 0xE4, 0x72, 0x8D}},
    {"T, red below 0", {0x04, 0xD2, 0x4B, 0x57, 0x9C, 0x63, 0x0F, 0xF0}},
    {"H, green above 31", {0x81, 0xFA, 0x33, 0xC6, 0x1B, 0xE4, 0x72, 0x8D}},
    {"H, green below 0", {0x7A, 0x05, 0xE8, 0x1E, 0x36, 0xC9, 0xA5, 0x5A}},
    {"planar, blue above 31", {0x81, 0x46, 0xFB, 0x3A, 0x6D, 0x92, 0x4F, 0xB0}},
    {"planar, blue below 0", {0x52, 0x6B, 0x0D, 0x9F, 0xFF, 0x01, 0x80, 0x7E}},
};

// EAC alpha: base, multiplier (high nibble) and table (low nibble), then 16 three-bit indices.
const NamedBlock kAlphaBlocks[] = {
    {"table 0, multiplier 1", {0x7F, 0x10, 0x05, 0x39, 0x77, 0xFA, 0xC6, 0x88}},
    {"clamped at 0", {0x00, 0xF3, 0x92, 0x49, 0x24, 0xB6, 0xDB, 0x6D}},
    {"clamped at 255", {0xFF, 0xFC, 0x6D, 0xB6, 0xDB, 0x49, 0x24, 0x92}},
    {"multiplier 0", {0x40, 0x07, 0xFF, 0x00, 0xAA, 0x55, 0x12, 0x34}},
    {"table 15, multiplier 9", {0xB3, 0x9F, 0x05, 0x39, 0x77, 0xFA, 0xC6, 0x88}},
};

struct ModeCase {
    std::string what;
    std::vector<uint8_t> bytes;
};

// Every colour block opaque or not; every alpha block over a colour block of each mode in turn.
std::vector<ModeCase> ModeCases(int32_t format) {
    std::vector<ModeCase> cases;
    const size_t colourCount = sizeof(kColourBlocks) / sizeof(kColourBlocks[0]);
    if (format == kTexFormatETC2_RGBA8) {
        size_t colour = 0;
        for (const NamedBlock& alpha : kAlphaBlocks)
            for (size_t turn = 0; turn < 2; ++turn, ++colour) {
                const NamedBlock& c = kColourBlocks[colour % colourCount];
                std::vector<uint8_t> bytes(alpha.bytes.begin(), alpha.bytes.end());
                bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
                cases.push_back({std::string(alpha.name) + " over " + c.name, bytes});
            }
        return cases;
    }
    for (const NamedBlock& c : kColourBlocks) {
        const bool differential = (c.bytes[3] & 0x02) != 0;
        if (format != kTexFormatETC2_RGBA1) {
            cases.push_back({c.name, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())});
            continue;
        }
        // With punch-through alpha bit 33 is the opaque bit and there is no individual mode; cleared,
        // index 2 of the differential, T and H modes is transparent.
        if (!differential)
            continue;
        cases.push_back({std::string(c.name) + ", opaque", std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())});
        std::vector<uint8_t> punchThrough(c.bytes.begin(), c.bytes.end());
        punchThrough[3] &= 0xFD;
        cases.push_back({std::string(c.name) + ", punch-through", punchThrough});
    }
    return cases;
}

// Blocks made for each mode, side by side in one row of an image, decode as Mesa decodes them.
TEST(Etc2DecoderGLESTest, BlocksOfEveryModeDecodeAsMesaDecodesThem) {
    const std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(3, 16, 16);
    ASSERT_TRUE(context != nullptr && context->MakeCurrent());
    for (int32_t format : {kTexFormatETC2_RGB, kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8}) {
        const std::vector<ModeCase> cases = ModeCases(format);
        std::vector<uint8_t> blocks;
        for (const ModeCase& c : cases)
            blocks.insert(blocks.end(), c.bytes.begin(), c.bytes.end());
        const int width = static_cast<int>(cases.size()) * 4;
        std::vector<uint8_t> decoded(static_cast<size_t>(width) * 4 * 4, 0xCD);
        ASSERT_TRUE(DecodeEtc2Image(format, width, 4, blocks.data(), blocks.size(), width, 4, decoded.data()));
        const std::vector<uint8_t> expected = ReadCompressedTexels(format, width, 4, blocks);
        ASSERT_EQ(expected.size(), decoded.size()) << "Mesa read no texels of format " << format;
        for (size_t i = 0; i < decoded.size(); i += 4) {
            const size_t x = (i / 4) % static_cast<size_t>(width), y = (i / 4) / static_cast<size_t>(width);
            EXPECT_EQ(std::vector<uint8_t>(decoded.begin() + i, decoded.begin() + i + 4),
                      std::vector<uint8_t>(expected.begin() + i, expected.begin() + i + 4))
                << "format " << format << ", " << cases[x / 4].what << ", pixel " << x % 4 << "," << y;
        }
    }
}

} // namespace
} // namespace Orvex
