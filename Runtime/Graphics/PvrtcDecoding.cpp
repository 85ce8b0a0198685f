/*
 * Supplies the arithmetic for reading PVRTC blocks: where a block lies in the data, which two
 * colours it holds, and how the colours of four neighbouring blocks blend into one pixel. Colours
 * are unpacked to 5 bits with 4-bit alpha and reach 8 bits only in the interpolation, so its
 * shifts depend on those ranges. The level entry at the end checks PVRTC sizes and then passes the
 * work to the registered image services.
 */
#include "Runtime/Graphics/PvrtcDecoding.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxImageServices.h"

#include <algorithm>

namespace Orvex {

namespace {

// How many of 1, 2, 4, ... lie below the smaller side: the bits both parts interleave.
uint32_t InterleavedBits(uint32_t rows, uint32_t columns) {
    const uint32_t smaller = std::min(rows, columns);
    uint32_t bits = 0;
    // The 64-bit power cannot wrap to 0 when the smaller side is above 2^31, which would make the
    // loop endless. A grid of 8 x 4 blocks gives 2 bits.
    for (uint64_t power = 1; power < smaller; power <<= 1)
        ++bits;
    return bits;
}

// Bit j of value goes to bit 2j + offset, for j below `bits`.
uint32_t Spread(uint32_t value, uint32_t bits, uint32_t offset) {
    // Value 3 with 2 bits and offset 1 sets bits 1 and 3, giving 10. Offsets 0 and 1 keep row and
    // column bits apart, so the two parts can be added.
    uint32_t spread = 0;
    for (uint32_t j = 0; j < bits; ++j)
        spread |= ((value >> j) & 1u) << (2 * j + offset);
    return spread;
}

// Repeating the top bit at the bottom stretches 4 bits over the full 5-bit range: 0 stays 0, 8
// becomes 17 and 15 becomes 31.
int32_t Widen4(uint32_t n) {
    return static_cast<int32_t>((n << 1) | (n >> 3));
}

// The same for 3 bits, with the top two repeated: 4 becomes 18 and 7 becomes 31.
int32_t Widen3(uint32_t n) {
    return static_cast<int32_t>((n << 2) | (n >> 1));
}

void UnpackColourA(uint32_t word, int32_t colour[4]) {
    // The top bit of the half word marks an opaque colour. Blue has one bit fewer than in colour
    // B, because bit 0 of the word is taken by the modulation mode.
    if (word & (1u << 15)) {
        colour[0] = static_cast<int32_t>((word >> 10) & 31);
        colour[1] = static_cast<int32_t>((word >> 5) & 31);
        colour[2] = Widen4((word >> 1) & 15);
        colour[3] = 15;
    } else {
        colour[0] = Widen4((word >> 8) & 15);
        colour[1] = Widen4((word >> 4) & 15);
        colour[2] = Widen3((word >> 1) & 7);
        // Doubling the 3-bit alpha reaches at most 14, so only an opaque colour gets 15.
        colour[3] = static_cast<int32_t>(((word >> 12) & 7) << 1);
    }
}

void UnpackColourB(uint32_t word, int32_t colour[4]) {
    if (word & (1u << 31)) {
        colour[0] = static_cast<int32_t>((word >> 26) & 31);
        colour[1] = static_cast<int32_t>((word >> 21) & 31);
        colour[2] = static_cast<int32_t>((word >> 16) & 31);
        colour[3] = 15;
    } else {
        colour[0] = Widen4((word >> 24) & 15);
        colour[1] = Widen4((word >> 20) & 15);
        colour[2] = Widen4((word >> 16) & 15);
        colour[3] = static_cast<int32_t>(((word >> 28) & 7) << 1);
    }
}

// The two depths differ only in the scale of u and in how far the sum is shifted back.
void Interpolate(const int32_t p[4], const int32_t qMinusP[4], const int32_t r[4], const int32_t sMinusR[4],
                 int32_t u, int32_t v, int32_t scale, int32_t colourShift, int32_t alphaShift,
                 int32_t result[4]) {
    for (int c = 0; c < 4; ++c) {
        // The weights add up to 4 x scale. With scale 4 and 31 at all four corners, sum is 496,
        // shifted to 248, and adding 248 >> 5 = 7 gives 255. Alpha 15 gives 240, and 240 + 15 is
        // 255 as well.
        const int32_t top = scale * p[c] + u * qMinusP[c];
        const int32_t bottom = scale * r[c] + u * sMinusR[c];
        const int32_t sum = 4 * top + v * (bottom - top);
        const int32_t x = sum >> (c == 3 ? alphaShift : colourShift);
        result[c] = c == 3 ? x + (x >> 4) : x + (x >> 5);
    }
}

// The bytes of a level's block grid, as the decoder reads them.
size_t PvrtcLevelBytes(int32_t format, int32_t width, int32_t height) {
    const bool twoBits = format == kFormatPVRTC_RGB2 || format == kFormatPVRTC_RGBA2;
    // The grid never has fewer than 2 x 2 blocks, so a 4 x 4 level still takes 32 bytes.
    const size_t rows = static_cast<size_t>(std::max(2, height / 4));
    const size_t columns = static_cast<size_t>(std::max(2, width / (twoBits ? 8 : 4)));
    return rows * columns * 8;
}

} // namespace

bool IsPvrtcFormat(int32_t format) {
    // The range test relies on the four format codes being consecutive.
    return format >= kFormatPVRTC_RGB2 && format <= kFormatPVRTC_RGBA4;
}

uint32_t TwiddleBlockRow(uint32_t rows, uint32_t columns, uint32_t row) {
    const uint32_t bits = InterleavedBits(rows, columns);
    // The longer side's remaining bits go above the interleaved ones. In a grid of 8 rows and 2
    // columns, bits is 1, and row 5 gives 1 + (2 << 2) = 9.
    const uint32_t high = rows >= columns ? (row >> bits) << (2 * bits) : 0;
    return Spread(row, bits, 0) + high;
}

uint32_t TwiddleBlockColumn(uint32_t rows, uint32_t columns, uint32_t column) {
    const uint32_t bits = InterleavedBits(rows, columns);
    // The strict comparison complements the one for rows, so only one of the two parts can carry
    // the high bits.
    const uint32_t high = rows < columns ? (column >> bits) << (2 * bits) : 0;
    return Spread(column, bits, 1) + high;
}

void UnpackPvrtcColours(const uint8_t* block, int32_t colours[8]) {
    const uint32_t word = static_cast<uint32_t>(block[4]) | static_cast<uint32_t>(block[5]) << 8 |
                          static_cast<uint32_t>(block[6]) << 16 | static_cast<uint32_t>(block[7]) << 24;
    // Bit 0 is the modulation mode, not colour.
    UnpackColourA(word & ~1u, colours);
    UnpackColourB(word, colours + 4);
}

void InterpolatePvrtcColours2bpp(const int32_t p[4], const int32_t qMinusP[4], const int32_t r[4],
                                 const int32_t sMinusR[4], int32_t u, int32_t v, int32_t result[4]) {
    // Scale 8 doubles the sum compared with scale 4, so both shifts are one larger.
    Interpolate(p, qMinusP, r, sMinusR, u, v, 8, 2, 1, result);
}

void InterpolatePvrtcColours4bpp(const int32_t p[4], const int32_t qMinusP[4], const int32_t r[4],
                                 const int32_t sMinusR[4], int32_t u, int32_t v, int32_t result[4]) {
    Interpolate(p, qMinusP, r, sMinusR, u, v, 4, 1, 0, result);
}

int32_t DecompressTextureLevel(int32_t format, int32_t width, int32_t height, int32_t /*mipLevel*/,
                               const uint8_t* source, size_t sourceLength, int32_t destinationWidth,
                               int32_t destinationHeight, uint8_t* destination) {
    // The decoder wraps its block window by masking with the sides less one and reads the whole grid.
    if (IsPvrtcFormat(format) &&
        (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || sourceLength < PvrtcLevelBytes(format, width, height)))
        return 0;
    return GetModuleInterface<GfxImageServices>().DecompressTextureBlocks(
               format, width, height, source, destinationWidth, destinationHeight, destination)
               ? 1
               : 0;
}

} // namespace Orvex
