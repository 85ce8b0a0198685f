// Runtime/Graphics/PvrtcDecoding.h
#pragma once
// The PVRTC pieces of the software block decoder: the twiddled (Morton-order) index of a block, the
// two base colours of a block, and the bilinear upscaling of four blocks' colours to one pixel; and
// the entry through which a texture's pixel reads decode one mip level.
// PVRTC edges must be powers of two: the decoder wraps its block window by masking with the sides less one.
#include "Runtime/Core/Math/PowerOfTwo.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Format codes: 2 bits a pixel in blocks of 8 x 4 pixels, 4 bits a pixel in blocks of 4 x 4.
constexpr int32_t kFormatPVRTC_RGB2 = 30;
constexpr int32_t kFormatPVRTC_RGBA2 = 31;
constexpr int32_t kFormatPVRTC_RGB4 = 32;
constexpr int32_t kFormatPVRTC_RGBA4 = 33;

bool IsPvrtcFormat(int32_t format);

// The two parts of a block's index in a grid of `rows` x `columns` blocks; the index is their sum.
uint32_t TwiddleBlockRow(uint32_t rows, uint32_t columns, uint32_t row);
uint32_t TwiddleBlockColumn(uint32_t rows, uint32_t columns, uint32_t column);

// Colour A, then colour B of an 8-byte block, each red, green, blue (0 to 31) and alpha (0 to 15).
void UnpackPvrtcColours(const uint8_t* block, int32_t colours[8]);

// P, Q - P, R and S - R channel by channel, weighted by u of 8 (2 bits) or of 4 (4 bits) to the right
// and v of 4 downwards, into 8-bit red, green, blue and alpha.
void InterpolatePvrtcColours2bpp(const int32_t p[4], const int32_t qMinusP[4], const int32_t r[4],
                                 const int32_t sMinusR[4], int32_t u, int32_t v, int32_t result[4]);
void InterpolatePvrtcColours4bpp(const int32_t p[4], const int32_t qMinusP[4], const int32_t r[4],
                                 const int32_t sMinusR[4], int32_t u, int32_t v, int32_t result[4]);

// Decodes one level into 32-bit RGBA pixels, rows destinationWidth apart; the mip level is not used.
// 1 when decoded, 0 with nothing written when the decoder does not take the format, or, for PVRTC,
// when the data is shorter than the level's blocks or a side is not a power of two.
int32_t DecompressTextureLevel(int32_t format, int32_t width, int32_t height, int32_t mipLevel,
                               const uint8_t* source, size_t sourceLength, int32_t destinationWidth,
                               int32_t destinationHeight, uint8_t* destination);

} // namespace Orvex
