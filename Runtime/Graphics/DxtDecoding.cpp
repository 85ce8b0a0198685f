/*
 * Expands S3TC blocks to RGBA bytes in software, one 4 x 4 block at a time. DecompressDXTBlocks
 * picks a block decoder and block size by format, decodes each block into a 64-byte scratch array
 * and copies the part that lies inside the destination. The three block decoders share one colour
 * routine; the DXT3 and DXT5 ones then overwrite the alpha it wrote, so colour has to be decoded
 * first.
 */
#include "Runtime/Graphics/DxtDecoding.h"

#include "Runtime/GfxDevice/TextureFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Orvex {
namespace {

uint32_t ReadLittleEndian(const uint8_t* bytes, int32_t count) {
    uint32_t value = 0;
    // Each byte is widened before the shift, as shifting a promoted int by 24 could run into its
    // sign bit.
    for (int32_t i = 0; i < count; ++i)
        value |= uint32_t{bytes[i]} << (8 * i);
    return value;
}

uint64_t ReadLittleEndian64(const uint8_t* bytes, int32_t count) {
    uint64_t value = 0;
    for (int32_t i = 0; i < count; ++i)
        value |= uint64_t{bytes[i]} << (8 * i);
    return value;
}

// RGB565 widened to 8 bits a channel by bit replication, opaque.
void ExpandRGB565(uint32_t color, uint8_t out[4]) {
    const uint32_t red = (color >> 11) & 0x1F;
    const uint32_t green = (color >> 5) & 0x3F;
    const uint32_t blue = color & 0x1F;
    // The top bits are repeated in the low ones, so full scale stays full: 31 gives 248 | 7 = 255,
    // and 16 gives 128 | 4 = 132.
    out[0] = static_cast<uint8_t>((red << 3) | (red >> 2));
    out[1] = static_cast<uint8_t>((green << 2) | (green >> 4));
    out[2] = static_cast<uint8_t>((blue << 3) | (blue >> 2));
    out[3] = 255;
}

// The 8-byte colour half: two RGB565 end points, then 2-bit indices, pixel i at bits 2i.
void DecodeColorBlock(const uint8_t* block, bool allowThreeColors, uint8_t pixels[64]) {
    const uint32_t first = ReadLittleEndian(block, 2);
    const uint32_t second = ReadLittleEndian(block + 2, 2);
    uint8_t palette[4][4];
    ExpandRGB565(first, palette[0]);
    ExpandRGB565(second, palette[1]);
    // The order of the end points is the mode switch, and equal ones count as three-colour. The
    // comparison uses the packed 16-bit values, not the expanded channels.
    const bool threeColors = allowThreeColors && first <= second;
    for (int32_t channel = 0; channel < 3; ++channel) {
        const int32_t a = palette[0][channel];
        const int32_t b = palette[1][channel];
        // For end points 255 and 0, four-colour mode yields 170 and 85; three-colour mode yields
        // 127 and black.
        palette[2][channel] = static_cast<uint8_t>(threeColors ? (a + b) / 2 : (2 * a + b) / 3);
        palette[3][channel] = static_cast<uint8_t>(threeColors ? 0 : (a + 2 * b) / 3);
    }
    palette[2][3] = 255;
    palette[3][3] = threeColors ? 0 : 255;
    const uint32_t indices = ReadLittleEndian(block + 4, 4);
    for (int32_t pixel = 0; pixel < 16; ++pixel)
        std::memcpy(pixels + pixel * 4, palette[(indices >> (2 * pixel)) & 3], 4);
}

using BlockDecoder = void (*)(const uint8_t*, uint8_t[64]);

struct DxtLayout {
    BlockDecoder decode;
    int32_t blockBytes;
};

// Leaves layout untouched and returns false for a format that is not DXT.
bool FindLayout(int32_t format, DxtLayout& layout) {
    switch (format) {
    case kTexFormatDXT1:
        layout = {DecodeDXT1Block, 8};
        return true;
    case kTexFormatDXT3:
        layout = {DecodeDXT3Block, 16};
        return true;
    case kTexFormatDXT5:
        layout = {DecodeDXT5Block, 16};
        return true;
    default:
        return false;
    }
}

} // namespace

void DecodeDXT1Block(const uint8_t* block, uint8_t pixels[64]) {
    DecodeColorBlock(block, true, pixels);
}

void DecodeDXT3Block(const uint8_t* block, uint8_t pixels[64]) {
    // The colour half follows the 8 alpha bytes.
    DecodeColorBlock(block + 8, false, pixels);
    const uint64_t alphas = ReadLittleEndian64(block, 8);
    // Four bits a pixel, the first pixel lowest. Multiplying by 0x11 repeats the nibble, so 8
    // becomes 136 and 15 becomes 255.
    for (int32_t pixel = 0; pixel < 16; ++pixel)
        pixels[pixel * 4 + 3] = static_cast<uint8_t>(((alphas >> (4 * pixel)) & 0xF) * 0x11);
}

void DecodeDXT5Block(const uint8_t* block, uint8_t pixels[64]) {
    DecodeColorBlock(block + 8, false, pixels);
    const int32_t first = block[0];
    const int32_t second = block[1];
    uint8_t palette[8] = {static_cast<uint8_t>(first), static_cast<uint8_t>(second)};
    // The stored order of the two alphas selects the palette. With 255 and 0 there are six steps
    // between them, the first being 6 * 255 / 7 = 218. With 0 and 255 there are four, 51, 102, 153
    // and 204, followed by fixed 0 and 255.
    if (first > second) {
        for (int32_t step = 1; step < 7; ++step)
            palette[step + 1] = static_cast<uint8_t>(((7 - step) * first + step * second) / 7);
    } else {
        for (int32_t step = 1; step < 5; ++step)
            palette[step + 1] = static_cast<uint8_t>(((5 - step) * first + step * second) / 5);
        palette[6] = 0;
        palette[7] = 255;
    }
    // Sixteen 3-bit indices fill exactly these 48 bits.
    const uint64_t indices = ReadLittleEndian64(block + 2, 6);
    for (int32_t pixel = 0; pixel < 16; ++pixel)
        pixels[pixel * 4 + 3] = palette[(indices >> (3 * pixel)) & 7];
}

bool DecompressDXTBlocks(int32_t format, int32_t width, int32_t height, const uint8_t* source, int32_t destinationWidth,
                         int32_t destinationHeight, uint8_t* destination) {
    // The source length is not passed in, so the caller must supply all blocksAcross * blocksDown
    // blocks.
    DxtLayout layout{};
    if (!FindLayout(format, layout) || width <= 0 || height <= 0 || destinationWidth <= 0 || destinationHeight <= 0 ||
        source == nullptr || destination == nullptr)
        return false;
    // Partial blocks are stored whole: a width of 10 takes 3 blocks.
    const int32_t blocksAcross = (width + 3) / 4;
    const int32_t blocksDown = (height + 3) / 4;
    uint8_t pixels[64];
    for (int32_t blockY = 0; blockY < blocksDown; ++blockY) {
        // The source advances for every block, even one wholly outside the destination, because
        // the next block row follows directly after this one.
        for (int32_t blockX = 0; blockX < blocksAcross; ++blockX, source += layout.blockBytes) {
            layout.decode(source, pixels);
            // Zero or negative for a block right of the destination, which the row loop's
            // condition then skips. At a destination width of 10 the third block copies 2 columns.
            const int32_t columns = std::min(4, destinationWidth - blockX * 4);
            for (int32_t row = 0; row < 4 && blockY * 4 + row < destinationHeight && columns > 0; ++row)
                std::memcpy(destination + (static_cast<size_t>(blockY * 4 + row) * destinationWidth + blockX * 4) * 4,
                            pixels + row * 16, static_cast<size_t>(columns) * 4);
        }
    }
    return true;
}

} // namespace Orvex
