/*
 * Decodes ETC2 images block by block into RGBA bytes. DecodeEtc2Image checks the sizes, then
 * DecodeBlock reads each block as big-endian 64-bit words and WriteBlock copies the visible pixels
 * out. The colour word chooses its own mode: DecodeColourBlock looks at the flag bit and at
 * overflowing base colours, then hands over to one of the mode decoders. These all fill a scratch
 * block stored column by column, which WriteBlock turns into rows. Colour decoding also writes
 * alpha, so a separate alpha word has to be applied after it.
 */
#include "Runtime/Graphics/Etc2Decoder.h"

#include "Runtime/GfxDevice/TextureFormat.h"

#include <algorithm>

namespace Orvex {

namespace {

// Pixels of a block, in ETC's order: index x * 4 + y, y counting down the block's rows.
using BlockPixels = uint8_t[16][4];

// Small and large shift for each 3-bit table number; the sign comes from the pixel index.
constexpr int32_t kIntensityModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                               {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// Distances that T and H modes add to and subtract from their base colours.
constexpr int32_t kPaintDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// Rows are chosen by the alpha word's table number, columns by a pixel's 3-bit index. Indices 0 to
// 3 lower the alpha; 4 to 7 raise it or, in one entry, leave it unchanged.
constexpr int32_t kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// The first byte ends up in bits 56 to 63, the numbering that the bit positions in the decoders
// below rely on.
uint64_t ReadBigEndian64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Returns count bits starting at bit lowest, shifted down to bit 0. The count must stay below 32
// for the mask's shift to be defined.
uint32_t Bits(uint64_t value, int lowest, int count) {
    return static_cast<uint32_t>(value >> lowest) & ((1u << count) - 1);
}

int32_t Clamp255(int32_t value) {
    return std::clamp(value, 0, 255);
}

// The Extend functions repeat the high bits in the low ones, so that zero stays 0 and the largest
// input gives 255. Here 0xA becomes 0xAA; an input wider than four bits would spill past a byte.
int32_t Extend4(uint32_t value) {
    return static_cast<int32_t>(value << 4 | value);
}

// For example 16 becomes 128 | 4 = 132.
int32_t Extend5(uint32_t value) {
    return static_cast<int32_t>(value << 3 | value >> 2);
}

// For example 32 becomes 128 | 2 = 130.
int32_t Extend6(uint32_t value) {
    return static_cast<int32_t>(value << 2 | value >> 4);
}

// For example 64 becomes 128 | 1 = 129.
int32_t Extend7(uint32_t value) {
    return static_cast<int32_t>(value << 1 | value >> 6);
}

// The 2-bit index of pixel i: its high bit in the upper half of the low word, its low bit below.
uint32_t PixelIndex(uint64_t block, int i) {
    return Bits(block, 16 + i, 1) << 1 | Bits(block, i, 1);
}

// The values are narrowed without clamping, so callers pass them already within 0 to 255.
void SetPixel(BlockPixels pixels, int i, int32_t r, int32_t g, int32_t b, int32_t a) {
    pixels[i][0] = static_cast<uint8_t>(r);
    pixels[i][1] = static_cast<uint8_t>(g);
    pixels[i][2] = static_cast<uint8_t>(b);
    pixels[i][3] = static_cast<uint8_t>(a);
}

// Individual and differential modes: two base colours, each over half the block, shifted by the
// intensity table of its half. Without the opaque bit (punch-through) index 2 is transparent and
// the small modifier is 0. Each half's four colours are made first, so pixels only look them up.
void DecodeHalves(uint64_t block, const int32_t bases[2][3], bool punchThrough, BlockPixels pixels) {
    // Set when the halves lie one above the other, clear when they lie side by side.
    const bool flip = Bits(block, 32, 1) != 0;
    const uint32_t tables[2] = {Bits(block, 37, 3), Bits(block, 34, 3)};
    uint8_t palette[2][4][4];
    for (int half = 0; half < 2; ++half)
        for (uint32_t index = 0; index < 4; ++index) {
            // The index's low bit picks the small or large shift and its high bit negates it. With
            // table 0, indices 0 to 3 mean +2, +8, -2 and -8.
            int32_t modifier = kIntensityModifiers[tables[half]][index & 1];
            if (punchThrough && (index & 1) == 0)
                modifier = 0;
            if (index & 2)
                modifier = -modifier;
            const int32_t* base = bases[half];
            uint8_t* colour = palette[half][index];
            colour[0] = static_cast<uint8_t>(Clamp255(base[0] + modifier));
            colour[1] = static_cast<uint8_t>(Clamp255(base[1] + modifier));
            colour[2] = static_cast<uint8_t>(Clamp255(base[2] + modifier));
            colour[3] = 255;
        }
    // Done after the palette loop, which has given index 2 the plain base colour with alpha 255.
    if (punchThrough)
        for (int half = 0; half < 2; ++half)
            std::fill(palette[half][2], palette[half][2] + 4, 0);
    for (int i = 0; i < 16; ++i) {
        // i / 4 is the column and i % 4 the row, so halving one of them gives 0 for the left or
        // upper half and 1 for the other. Pixel 6 is column 1, row 2: half 0 without flip, half 1
        // with it.
        const int half = (flip ? i % 4 : i / 4) >> 1;
        std::copy(palette[half][PixelIndex(block, i)], palette[half][PixelIndex(block, i)] + 4, pixels[i]);
    }
}

void DecodeIndividual(uint64_t block, BlockPixels pixels) {
    // Both bases are stored in full, four bits a channel, with the first half's nibble above the
    // second's for each channel.
    const int32_t bases[2][3] = {
        {Extend4(Bits(block, 60, 4)), Extend4(Bits(block, 52, 4)), Extend4(Bits(block, 44, 4))},
        {Extend4(Bits(block, 56, 4)), Extend4(Bits(block, 48, 4)), Extend4(Bits(block, 40, 4))}};
    DecodeHalves(block, bases, false, pixels);
}

// The four paint colours of T and H modes, chosen directly by the pixel indices.
void DecodePaints(uint64_t block, const int32_t paints[4][3], bool punchThrough, BlockPixels pixels) {
    for (int i = 0; i < 16; ++i) {
        const uint32_t index = PixelIndex(block, i);
        if (punchThrough && index == 2)
            SetPixel(pixels, i, 0, 0, 0, 0);
        else
            SetPixel(pixels, i, paints[index][0], paints[index][1], paints[index][2], 255);
    }
}

// Shifts the three channels by the same amount and clamps each, so a colour near black or white
// may change hue.
void SetPaint(int32_t paint[3], const int32_t colour[3], int32_t shift) {
    for (int c = 0; c < 3; ++c)
        paint[c] = Clamp255(colour[c] + shift);
}

void DecodeT(uint64_t block, bool punchThrough, BlockPixels pixels) {
    // The first red is split around bit 58, which is left out because it belongs to the pattern
    // that makes the red sum overflow.
    const int32_t first[3] = {Extend4(Bits(block, 59, 2) << 2 | Bits(block, 56, 2)),
                              Extend4(Bits(block, 52, 4)), Extend4(Bits(block, 48, 4))};
    const int32_t second[3] = {Extend4(Bits(block, 44, 4)), Extend4(Bits(block, 40, 4)),
                               Extend4(Bits(block, 36, 4))};
    const int32_t distance = kPaintDistances[Bits(block, 34, 2) << 1 | Bits(block, 32, 1)];
    int32_t paints[4][3];
    // One colour stands alone and the other appears three times: plain, lighter and darker by the
    // distance.
    SetPaint(paints[0], first, 0);
    SetPaint(paints[1], second, distance);
    SetPaint(paints[2], second, 0);
    SetPaint(paints[3], second, -distance);
    DecodePaints(block, paints, punchThrough, pixels);
}

void DecodeH(uint64_t block, bool punchThrough, BlockPixels pixels) {
    // Green and blue of the first colour are stored in pieces, since the bits between them serve
    // to force the green overflow and keep red in range.
    const uint32_t r1 = Bits(block, 59, 4), g1 = Bits(block, 56, 3) << 1 | Bits(block, 52, 1);
    const uint32_t b1 = Bits(block, 51, 1) << 3 | Bits(block, 47, 3);
    const uint32_t r2 = Bits(block, 43, 4), g2 = Bits(block, 39, 4), b2 = Bits(block, 35, 4);
    // The order of the two colours carries the distance index's lowest bit.
    const uint32_t ordered = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    const int32_t distance = kPaintDistances[Bits(block, 34, 1) << 2 | Bits(block, 32, 1) << 1 | ordered];
    const int32_t first[3] = {Extend4(r1), Extend4(g1), Extend4(b1)};
    const int32_t second[3] = {Extend4(r2), Extend4(g2), Extend4(b2)};
    int32_t paints[4][3];
    // Both colours appear lighter and darker by the distance; neither is used unshifted.
    SetPaint(paints[0], first, distance);
    SetPaint(paints[1], first, -distance);
    SetPaint(paints[2], second, distance);
    SetPaint(paints[3], second, -distance);
    DecodePaints(block, paints, punchThrough, pixels);
}

// Three colours at the block's origin, right edge and bottom edge, extrapolated over the block.
void DecodePlanar(uint64_t block, BlockPixels pixels) {
    // Red and blue have six bits and green seven; the origin's green and blue are gathered from
    // separate bit fields.
    const int32_t origin[3] = {
        Extend6(Bits(block, 57, 6)), Extend7(Bits(block, 56, 1) << 6 | Bits(block, 49, 6)),
        Extend6(Bits(block, 48, 1) << 5 | Bits(block, 43, 2) << 3 | Bits(block, 39, 3))};
    const int32_t horizontal[3] = {Extend6(Bits(block, 34, 5) << 1 | Bits(block, 32, 1)),
                                   Extend7(Bits(block, 25, 7)), Extend6(Bits(block, 19, 6))};
    const int32_t vertical[3] = {Extend6(Bits(block, 13, 6)), Extend7(Bits(block, 6, 7)),
                                 Extend6(Bits(block, 0, 6))};
    for (int i = 0; i < 16; ++i) {
        const int32_t x = i / 4, y = i % 4;
        int32_t rgb[3];
        // The edge colours belong to x = 4 and y = 4, just outside the block. With origin 0 and
        // horizontal 255, column 3 of the top row gives (765 + 2) >> 2 = 191. The 2 rounds to
        // nearest, and the clamp catches sums beyond either end.
        for (int c = 0; c < 3; ++c)
            rgb[c] = Clamp255(
                (x * (horizontal[c] - origin[c]) + y * (vertical[c] - origin[c]) + 4 * origin[c] + 2) >> 2);
        SetPixel(pixels, i, rgb[0], rgb[1], rgb[2], 255);
    }
}

// A differential base whose delta leaves 0 to 31 selects T (red), H (green) or planar (blue) mode.
void DecodeColourBlock(uint64_t block, bool punchThroughAlpha, BlockPixels pixels) {
    // With punch-through alpha this bit says that the block is opaque, and individual mode does
    // not exist, which is why the test below looks at both flags.
    const bool differential = Bits(block, 33, 1) != 0;
    if (!punchThroughAlpha && !differential) {
        DecodeIndividual(block, pixels);
        return;
    }
    const bool punchThrough = punchThroughAlpha && !differential;
    int32_t bases[2][3];
    for (int c = 0; c < 3; ++c) {
        const int32_t base = static_cast<int32_t>(Bits(block, 59 - 8 * c, 5));
        // Flipping bit 2 and subtracting 4 sign-extends the three bits: 3 stays 3, 4 becomes -4
        // and 7 becomes -1.
        const int32_t delta = static_cast<int32_t>(Bits(block, 56 - 8 * c, 3) ^ 4) - 4;
        // The first channel out of range decides, in the order red, green, blue; later channels
        // are not looked at. A red base of 30 with delta 3 gives 33 and so selects T mode. Planar
        // takes no punch-through flag, as its pixels are opaque.
        if (base + delta < 0 || base + delta > 31) {
            if (c == 0)
                DecodeT(block, punchThrough, pixels);
            else if (c == 1)
                DecodeH(block, punchThrough, pixels);
            else
                DecodePlanar(block, pixels);
            return;
        }
        bases[0][c] = Extend5(static_cast<uint32_t>(base));
        // The sum is formed in five bits and widened afterwards; adding the delta to the widened
        // base would give another colour.
        bases[1][c] = Extend5(static_cast<uint32_t>(base + delta));
    }
    DecodeHalves(block, bases, punchThrough, pixels);
}

// Touches alpha only. Base 128, multiplier 4 and table 0 give 128 - 60 = 68 for index 3 and 128 +
// 56 = 184 for index 7.
void DecodeAlphaBlock(uint64_t block, BlockPixels pixels) {
    const int32_t base = static_cast<int32_t>(Bits(block, 56, 8));
    const int32_t multiplier = static_cast<int32_t>(Bits(block, 52, 4));
    const int32_t* modifiers = kAlphaModifiers[Bits(block, 48, 4)];
    for (int i = 0; i < 16; ++i)
        pixels[i][3] =
            static_cast<uint8_t>(Clamp255(base + modifiers[Bits(block, 45 - 3 * i, 3)] * multiplier));
}

size_t Etc2BlockBytes(int32_t format) {
    return format == kTexFormatETC2_RGBA8 ? 16 : 8;
}

void DecodeBlock(int32_t format, const uint8_t* block, BlockPixels pixels) {
    if (format == kTexFormatETC2_RGBA8) {
        // The alpha word comes first in memory, but it is decoded second because the colour
        // decoder sets every alpha to 255.
        DecodeColourBlock(ReadBigEndian64(block + 8), false, pixels);
        DecodeAlphaBlock(ReadBigEndian64(block), pixels);
    } else {
        DecodeColourBlock(ReadBigEndian64(block), format == kTexFormatETC2_RGBA1, pixels);
    }
}

void WriteBlock(const BlockPixels pixels, int32_t left, int32_t top, int32_t destinationWidth,
                int32_t destinationHeight, uint8_t* destination) {
    // Both counts are positive, because DecodeEtc2Image stops before a block that starts outside
    // the destination.
    const int32_t columns = std::min(4, destinationWidth - left);
    const int32_t rows = std::min(4, destinationHeight - top);
    for (int32_t y = 0; y < rows; ++y) {
        uint8_t* row = destination + (static_cast<size_t>(top + y) * destinationWidth + left) * 4;
        for (int32_t x = 0; x < columns; ++x)
            std::copy(pixels[x * 4 + y], pixels[x * 4 + y] + 4, row + x * 4);
    }
}

} // namespace

bool IsEtc2Format(int32_t format) {
    return format == kTexFormatETC2_RGB || format == kTexFormatETC2_RGBA1 || format == kTexFormatETC2_RGBA8;
}

size_t GetEtc2ImageBytes(int32_t format, int32_t width, int32_t height) {
    if (!IsEtc2Format(format) || width <= 0 || height <= 0)
        return 0;
    // A 10 x 6 image has 3 x 2 blocks: 48 bytes at 8 bytes a block, 96 at 16.
    return static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4) * Etc2BlockBytes(format);
}

bool DecodeEtc2Image(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                     size_t sourceLength, int32_t destinationWidth, int32_t destinationHeight,
                     uint8_t* destination) {
    // Zero stands for an unsupported format or an empty size, so this one call covers both checks.
    const size_t needed = GetEtc2ImageBytes(format, width, height);
    if (needed == 0 || sourceLength < needed || destinationWidth <= 0 || destinationHeight <= 0)
        return false;
    const size_t blockBytes = Etc2BlockBytes(format);
    const int32_t blockColumns = (width + 3) / 4;
    const int32_t blockRows = (height + 3) / 4;
    BlockPixels pixels;
    for (int32_t by = 0; by < blockRows && by * 4 < destinationHeight; ++by) {
        // Computed anew for each block row, so leaving the column loop early for a narrow
        // destination does not misplace the next row.
        const uint8_t* row = source + static_cast<size_t>(by) * blockColumns * blockBytes;
        for (int32_t bx = 0; bx < blockColumns && bx * 4 < destinationWidth; ++bx) {
            DecodeBlock(format, row + bx * blockBytes, pixels);
            WriteBlock(pixels, bx * 4, by * 4, destinationWidth, destinationHeight, destination);
        }
    }
    return true;
}

} // namespace Orvex
