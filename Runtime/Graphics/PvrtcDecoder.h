// Runtime/Graphics/PvrtcDecoder.h
#pragma once
// The software decoder of PVRTC version 1 images (2 and 4 bits a pixel) into 32-bit RGBA pixels,
// for devices and CPU readers that cannot take the blocks.
#include <cstddef>
#include <cstdint>

namespace Orvex {

// Decodes all width x height pixels into RGBA32 rows destinationWidth pixels apart. False, with
// nothing written, for another format, an edge that is not a power of two, a source shorter than
// CalculateImageSize or a destination smaller than the image: the block window wraps by masking
// and reads the whole grid.
bool DecodePvrtcImage(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                      size_t sourceLength, int32_t destinationWidth, int32_t destinationHeight,
                      uint8_t* destination);

} // namespace Orvex
