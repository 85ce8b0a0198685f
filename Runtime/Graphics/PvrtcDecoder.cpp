#include "Runtime/Graphics/PvrtcDecoder.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/PvrtcDecoding.h"

#include <algorithm>

namespace Orvex {

namespace {

// A weight with this bit set is punch-through: half way between the colours, alpha 0.
constexpr int32_t kPunchThrough = 0x10;
constexpr int32_t kIndexWeights[4] = {0, 3, 5, 8};
constexpr int32_t kPunchThroughWeights[4] = {0, 4, 4 | kPunchThrough, 8};

enum class BlockFill { Stored, AllFour, Horizontal, Vertical };

// The 2 x 2 blocks around one output pixel region: their colours and every pixel's modulation.
struct BlockWindow {
    // Colour A, then B: P and R of the top-left and bottom-left blocks, Q - P and S - R to their right.
    int32_t p[2][4], qMinusP[2][4], r[2][4], sMinusR[2][4];
    int32_t weights[8][16]; // [y][x] over the two block rows and columns
    BlockFill fills[8][16];      // how a 2-bit-a-pixel checkerboard pixel gets its weight
};

struct Grid {
    bool twoBits;
    int32_t blockWidth;
    uint32_t columns, rows;
};

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void UnpackModulation4bpp(const uint8_t* block, int32_t left, int32_t top, BlockWindow& window) {
    const uint32_t bits = ReadLittleEndian32(block);
    const int32_t* table = (block[4] & 1) ? kPunchThroughWeights : kIndexWeights;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            window.weights[top + y][left + x] = table[(bits >> (2 * (y * 4 + x))) & 3];
            window.fills[top + y][left + x] = BlockFill::Stored;
        }
}

// Direct mode: a bit a pixel. Checkerboard mode: 2-bit indices for the pixels whose x + y is even;
// the lowest bits of the first and the eleventh index choose how the others are averaged, those two
// indices keeping only their high bit.
void UnpackModulation2bpp(const uint8_t* block, int32_t left, int32_t top, BlockWindow& window) {
    uint32_t bits = ReadLittleEndian32(block);
    if ((block[4] & 1) == 0) {
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                window.weights[top + y][left + x] = ((bits >> (y * 8 + x)) & 1) ? 8 : 0;
                window.fills[top + y][left + x] = BlockFill::Stored;
            }
        return;
    }
    BlockFill fill = BlockFill::AllFour;
    if (bits & 1u) {
        fill = (bits & (1u << 20)) ? BlockFill::Vertical : BlockFill::Horizontal;
        bits = (bits & ~(1u << 20)) | ((bits >> 1) & (1u << 20));
    }
    bits = (bits & ~1u) | ((bits >> 1) & 1u);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const bool stored = ((x ^ y) & 1) == 0;
            window.fills[top + y][left + x] = stored ? BlockFill::Stored : fill;
            if (stored) {
                window.weights[top + y][left + x] = kIndexWeights[bits & 3];
                bits >>= 2;
            }
        }
}

// A checkerboard pixel's weight from its stored neighbours, which lie inside the window for every
// pixel of the window's centre region.
int32_t WeightAt(const BlockWindow& window, int32_t x, int32_t y) {
    const int32_t(&w)[8][16] = window.weights;
    switch (window.fills[y][x]) {
    case BlockFill::AllFour:
        return (w[y][x - 1] + w[y][x + 1] + w[y - 1][x] + w[y + 1][x] + 2) / 4;
    case BlockFill::Horizontal:
        return (w[y][x - 1] + w[y][x + 1] + 1) / 2;
    case BlockFill::Vertical:
        return (w[y - 1][x] + w[y + 1][x] + 1) / 2;
    case BlockFill::Stored:
        break;
    }
    return w[y][x];
}

// Blocks P, Q, R, S from their parts of the Morton index: two rows' and two columns'.
void LoadWindow(const Grid& grid, const uint8_t* source, const uint32_t rowParts[2],
                const uint32_t columnParts[2], BlockWindow& window) {
    int32_t colours[4][8];
    for (int32_t corner = 0; corner < 4; ++corner) {
        const int32_t dx = corner & 1, dy = corner >> 1;
        const uint8_t* block = source + 8 * static_cast<size_t>(rowParts[dy] + columnParts[dx]);
        UnpackPvrtcColours(block, colours[corner]);
        if (grid.twoBits)
            UnpackModulation2bpp(block, dx * 8, dy * 4, window);
        else
            UnpackModulation4bpp(block, dx * 4, dy * 4, window);
    }
    for (int32_t colour = 0; colour < 2; ++colour)
        for (int32_t c = 0; c < 4; ++c) {
            const int32_t channel = colour * 4 + c;
            window.p[colour][c] = colours[0][channel];
            window.qMinusP[colour][c] = colours[1][channel] - colours[0][channel];
            window.r[colour][c] = colours[2][channel];
            window.sMinusR[colour][c] = colours[3][channel] - colours[2][channel];
        }
}

// Colour A (0) or B (1) upscaled to the pixel u, v from the top-left block's centre.
void UpscaleColour(const Grid& grid, const BlockWindow& window, int32_t colour, int32_t u, int32_t v,
                   int32_t result[4]) {
    if (grid.twoBits)
        InterpolatePvrtcColours2bpp(window.p[colour], window.qMinusP[colour], window.r[colour],
                                    window.sMinusR[colour], u, v, result);
    else
        InterpolatePvrtcColours4bpp(window.p[colour], window.qMinusP[colour], window.r[colour],
                                    window.sMinusR[colour], u, v, result);
}

// Writes the pixels between the four block centres of the window whose top-left block is
// (column, row), wrapping round the grid and keeping those inside the image.
void DecodeWindow(const Grid& grid, const BlockWindow& window, uint32_t column, uint32_t row, int32_t width,
                  int32_t height, int32_t destinationWidth, uint8_t* destination) {
    const int32_t fullWidth = static_cast<int32_t>(grid.columns) * grid.blockWidth;
    const int32_t fullHeight = static_cast<int32_t>(grid.rows) * 4;
    const int32_t halfWidth = grid.blockWidth / 2;
    for (int32_t v = 0; v < 4; ++v) {
        const int32_t y = (static_cast<int32_t>(row) * 4 + 2 + v) & (fullHeight - 1);
        if (y >= height)
            continue;
        for (int32_t u = 0; u < grid.blockWidth; ++u) {
            const int32_t x =
                (static_cast<int32_t>(column) * grid.blockWidth + halfWidth + u) & (fullWidth - 1);
            if (x >= width)
                continue;
            int32_t a[4], b[4];
            UpscaleColour(grid, window, 0, u, v, a);
            UpscaleColour(grid, window, 1, u, v, b);
            const int32_t weight = WeightAt(window, halfWidth + u, 2 + v);
            const int32_t w = weight & ~kPunchThrough;
            uint8_t* pixel = destination + (static_cast<size_t>(y) * destinationWidth + x) * 4;
            for (int c = 0; c < 4; ++c)
                pixel[c] = static_cast<uint8_t>((a[c] * (8 - w) + b[c] * w) >> 3);
            if (weight & kPunchThrough)
                pixel[3] = 0;
        }
    }
}

} // namespace

bool DecodePvrtcImage(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                      size_t sourceLength, int32_t destinationWidth, int32_t destinationHeight,
                      uint8_t* destination) {
    if (!IsPvrtcFormat(format) || !IsPowerOfTwo(width) || !IsPowerOfTwo(height) ||
        static_cast<int64_t>(sourceLength) < CalculateImageSize(width, height, format) ||
        destinationWidth < width || destinationHeight < height)
        return false;
    Grid grid;
    grid.twoBits = format == kFormatPVRTC_RGB2 || format == kFormatPVRTC_RGBA2;
    grid.blockWidth = grid.twoBits ? 8 : 4;
    grid.columns = static_cast<uint32_t>(std::max(width / grid.blockWidth, 2));
    grid.rows = static_cast<uint32_t>(std::max(height / 4, 2));
    BlockWindow window;
    for (uint32_t row = 0; row < grid.rows; ++row) {
        const uint32_t rowParts[2] = {TwiddleBlockRow(grid.rows, grid.columns, row),
                                      TwiddleBlockRow(grid.rows, grid.columns, (row + 1) & (grid.rows - 1))};
        uint32_t columnParts[2] = {0, TwiddleBlockColumn(grid.rows, grid.columns, 0)};
        for (uint32_t column = 0; column < grid.columns; ++column) {
            // The window moving right keeps its right column's index part as its left one.
            columnParts[0] = columnParts[1];
            columnParts[1] = TwiddleBlockColumn(grid.rows, grid.columns, (column + 1) & (grid.columns - 1));
            LoadWindow(grid, source, rowParts, columnParts, window);
            DecodeWindow(grid, window, column, row, width, height, destinationWidth, destination);
        }
    }
    return true;
}

} // namespace Orvex
