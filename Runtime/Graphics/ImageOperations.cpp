/*
 * Works on pixel and block data whose layout follows from edges and format alone. The mip builder
 * wraps slices of the raw chain in views and lets the bilinear blit halve them, each level being
 * made from the one before it; volumes also average pairs of slices through a scratch slice. The
 * padding works row by row on a view. The two block functions count in 4 x 4 blocks, a partial
 * block taking a whole one, and move blocks without decoding them.
 */
#include "Runtime/Graphics/ImageOperations.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/ImageView.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Orvex {
namespace {

using Images::ImageView;

// The factors are widened before they are multiplied: 32768 x 32768 x 4 bytes would overflow an
// int32_t.
size_t SliceBytes(int32_t width, int32_t height, int32_t bytesPerPixel) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel);
}

ImageView SliceView(uint8_t* data, int32_t width, int32_t height, int32_t format, int32_t slice) {
    const int32_t bytesPerPixel = GetBytesPerPixel(format);
    return ImageView(width, height, width * bytesPerPixel, format, data + SliceBytes(width, height, bytesPerPixel) * slice);
}

// Each slice of the next level is the byte average of two bilinear halvings: slice 2s into the
// slice itself, slice 2s + 1 into the scratch.
void HalveSlices(uint8_t* current, int32_t width, int32_t height, uint8_t* next, int32_t nextWidth, int32_t nextHeight,
                 int32_t nextDepth, int32_t format, uint8_t* scratch) {
    const size_t bytes = SliceBytes(nextWidth, nextHeight, GetBytesPerPixel(format));
    const ImageView other = SliceView(scratch, nextWidth, nextHeight, format, 0);
    // Called for a depth of 2 or more, so slice 2s + 1 exists for each s below nextDepth. An odd
    // last slice is dropped: depth 5 gives 2 slices, made from 0 and 1 and from 2 and 3, and slice
    // 4 is not read.
    for (int32_t slice = 0; slice < nextDepth; ++slice) {
        const ImageView target = SliceView(next, nextWidth, nextHeight, format, slice);
        target.BlitImage(SliceView(current, width, height, format, 2 * slice), kBlitBilinear);
        other.BlitImage(SliceView(current, width, height, format, 2 * slice + 1), kBlitBilinear);
        uint8_t* out = target.GetData();
        // The sum is formed as an int, so 255 and 255 do not wrap; the half is rounded down, 10
        // and 13 giving 11.
        for (size_t i = 0; i < bytes; ++i)
            out[i] = static_cast<uint8_t>((out[i] + scratch[i]) >> 1);
    }
}

// 8 bytes for the formats of 4 bits a pixel, 16 for the rest.
int32_t BlockBytes(int32_t format) {
    // A format not listed counts as 16 bytes, so a new one with 8-byte blocks has to be added here
    // or its row sizes double.
    switch (format) {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return 8;
    default:
        return 16;
    }
}

// Rounded up: edges 1 to 4 take one block, 5 takes two. An edge of zero or less takes none.
int32_t BlocksAlong(int32_t edge) {
    return edge > 0 ? (edge + 3) / 4 : 0;
}

} // namespace

// The caller's memory must hold the whole chain, as only level 0 is given and the rest is written
// behind it. For 8 x 4 x 1 in RGBA32, level 0 takes 128 bytes, level 1 (4 x 2) starts at 128 and
// level 2 (2 x 1) at 160.
void CreateMipMap(uint8_t* data, int32_t width, int32_t height, int32_t depth, int32_t format) {
    const int32_t bytesPerPixel = GetBytesPerPixel(format);
    if (data == nullptr || !ImageView::IsCPUAccessible(format) || width < 1 || height < 1 || depth < 1)
        return;
    const int32_t levels = CalculateMipMapCount3D(width, height, depth);
    uint8_t* scratch = nullptr;
    // One slice of level 1 is the largest that HalveSlices writes here, so the same scratch serves
    // the smaller levels too. A flat image needs none.
    if (depth >= 2)
        scratch = static_cast<uint8_t*>(AllocateWithLabel(SliceBytes(std::max(1, width / 2), std::max(1, height / 2), bytesPerPixel) +
                                                              bytesPerPixel,
                                                          16, kMemTexture, kAllocateOptionNone, __FILE__, __LINE__));
    uint8_t* current = data;
    for (int32_t level = 1; level < levels; ++level) {
        const int32_t nextWidth = std::max(1, width / 2);
        const int32_t nextHeight = std::max(1, height / 2);
        const int32_t nextDepth = std::max(1, depth / 2);
        uint8_t* next = current + SliceBytes(width, height, bytesPerPixel) * static_cast<size_t>(depth);
        // A volume moves to the flat path once its depth is down to 1, where there is no second
        // slice to average: depth 4 is halved to 2, then to 1, and any further levels shrink only
        // width and height.
        if (depth < 2)
            SliceView(next, nextWidth, nextHeight, format, 0).BlitImage(SliceView(current, width, height, format, 0), kBlitBilinear);
        else
            HalveSlices(current, width, height, next, nextWidth, nextHeight, nextDepth, format, scratch);
        // The edges change only after the blits, since the offset of the next level and the source
        // views are computed from the old ones.
        width = nextWidth;
        height = nextHeight;
        depth = nextDepth;
        current = next;
    }
    FreeWithLabel(scratch, kMemTexture);
}

void PadImageEdges(const Images::ImageView& image, int32_t validWidth, int32_t validHeight) {
    uint8_t* data = image.GetData();
    if (data == nullptr || validWidth < 1 || validHeight < 1)
        return;
    // A view with data has positive edges, so both values stay at least 1 and the last valid pixel
    // and row lie inside the image. With a valid width of 2 in a row of 4, pixels A B become A B B
    // B.
    validWidth = std::min(validWidth, image.GetWidth());
    validHeight = std::min(validHeight, image.GetHeight());
    const int32_t bytesPerPixel = GetBytesPerPixel(image.GetFormat());
    for (int32_t y = 0; y < validHeight; ++y) {
        uint8_t* row = image.GetRow(y);
        const uint8_t* last = row + static_cast<ptrdiff_t>(validWidth - 1) * bytesPerPixel;
        for (int32_t x = validWidth; x < image.GetWidth(); ++x)
            std::memcpy(row + static_cast<ptrdiff_t>(x) * bytesPerPixel, last, bytesPerPixel);
    }
    // The last valid row is padded by now, so the rows above are whole copies of it.
    const size_t rowBytes = static_cast<size_t>(image.GetWidth()) * bytesPerPixel;
    // Only the pixels of a row are copied, not its full stride, so when the view is part of a
    // larger image the pixels beside it are left alone.
    for (int32_t y = validHeight; y < image.GetHeight(); ++y)
        std::memcpy(image.GetRow(y), image.GetRow(validHeight - 1), rowBytes);
}

void CopyCompressedImageBlocks(int32_t format, const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                               uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight, bool clearRest) {
    if (GetTextureFormatBlockSize(format) != 4 || source == nullptr || destination == nullptr)
        return;
    // Edges are in pixels, rows in whole blocks without gaps. A 10 x 10 DXT1 source has 3 rows of
    // 24 bytes; a 16 x 8 destination has 2 rows of 32. Two rows of 24 bytes are copied, and
    // clearRest zeroes the last 8 bytes of each.
    const size_t blockBytes = static_cast<size_t>(BlockBytes(format));
    const size_t sourceRow = blockBytes * BlocksAlong(sourceWidth);
    const size_t destinationRow = blockBytes * BlocksAlong(destinationWidth);
    const int32_t destinationRows = BlocksAlong(destinationHeight);
    // A source wider or taller than the destination is clipped rather than written past it.
    const size_t copied = std::min(sourceRow, destinationRow);
    const int32_t copiedRows = std::min(BlocksAlong(sourceHeight), destinationRows);
    for (int32_t row = 0; row < copiedRows; ++row) {
        uint8_t* to = destination + destinationRow * row;
        std::memcpy(to, source + sourceRow * row, copied);
        if (clearRest)
            std::memset(to + copied, 0, destinationRow - copied);
    }
    if (clearRest && copiedRows < destinationRows)
        std::memset(destination + destinationRow * copiedRows, 0, destinationRow * (destinationRows - copiedRows));
}

void ExpandDXT1ToDXT5Blocks(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination,
                            int32_t destinationWidth) {
    if (source == nullptr || destination == nullptr)
        return;
    const int32_t blocksAcross = BlocksAlong(width);
    const int32_t written = std::min(blocksAcross, BlocksAlong(destinationWidth));
    const size_t destinationRow = size_t{16} * BlocksAlong(destinationWidth);
    // Only the width is clipped; the destination needs room for all block rows of the height. The
    // source still advances by its full row, dropped blocks included.
    for (int32_t row = 0; row < BlocksAlong(height); ++row) {
        const uint8_t* from = source + size_t{8} * blocksAcross * row;
        uint8_t* to = destination + destinationRow * row;
        for (int32_t block = 0; block < written; ++block, from += 8, to += 16) {
            // The first 8 bytes of a DXT5 block hold two alpha endpoints and sixteen 3-bit
            // indices. All bits set means endpoints of 255 and index 7, which stands for 255 when
            // the first endpoint is not the greater. The colour half follows unchanged.
            std::memset(to, 0xFF, 8);
            std::memcpy(to + 8, from, 8);
        }
    }
}

} // namespace Orvex
