#include "Runtime/Graphics/Etc2Decoder.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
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

} // namespace
} // namespace Orvex
