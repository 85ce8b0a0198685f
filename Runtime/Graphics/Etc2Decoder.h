// Runtime/Graphics/Etc2Decoder.h
#pragma once
// The software decoder of ETC2 colour blocks (opaque, with punch-through alpha, and with an EAC
// alpha block) into 32-bit RGBA pixels, for devices and CPU readers that cannot take the blocks.
#include <cstddef>
#include <cstdint>

namespace Orvex {

bool IsEtc2Format(int32_t format);

// Bytes of the blocks a width x height image of the format is read from: whole 4 x 4 blocks, which
// for edges that are not multiples of 4 is more than CalculateImageSize counts.
size_t GetEtc2ImageBytes(int32_t format, int32_t width, int32_t height);

// Decodes the blocks of a width x height image into RGBA32 rows destinationWidth pixels apart,
// writing only pixels inside destinationWidth x destinationHeight. False, with nothing written,
// for another format, a non-positive edge or a source shorter than its blocks.
bool DecodeEtc2Image(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                     size_t sourceLength, int32_t destinationWidth, int32_t destinationHeight,
                     uint8_t* destination);

} // namespace Orvex
