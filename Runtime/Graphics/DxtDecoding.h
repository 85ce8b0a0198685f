// Runtime/Graphics/DxtDecoding.h
#pragma once
// The software decoder's DXT blocks: one 4 x 4 block of DXT1, DXT3 or DXT5 into 32-bit RGBA
// pixels by the S3TC definitions, and a level of such blocks into an image.
#include <cstdint>

namespace Orvex {

// 16 pixels, bytes R, G, B, A, four a row, the block's first row first. DXT1 keeps its
// three-colour mode with transparent black; the colour half of DXT3 and DXT5 always has four.
void DecodeDXT1Block(const uint8_t* block, uint8_t pixels[64]);
void DecodeDXT3Block(const uint8_t* block, uint8_t pixels[64]);
void DecodeDXT5Block(const uint8_t* block, uint8_t pixels[64]);

// Decodes ceil(width / 4) x ceil(height / 4) blocks in rows into pixels destinationWidth apart,
// writing only those inside destinationWidth x destinationHeight; false, with nothing written,
// for another format or an empty size.
bool DecompressDXTBlocks(int32_t format, int32_t width, int32_t height, const uint8_t* source, int32_t destinationWidth,
                         int32_t destinationHeight, uint8_t* destination);

} // namespace Orvex
