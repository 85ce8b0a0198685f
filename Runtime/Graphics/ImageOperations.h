// Runtime/Graphics/ImageOperations.h
#pragma once
// Operations on raw image data rather than views: building a mip chain on the CPU, replicating
// edge pixels into the unused part of an image, and copying or widening compressed blocks for
// atlas packing and for textures whose device size exceeds their data size.
#include <cstdint>

namespace Orvex {
namespace Images {
class ImageView;
}

// Fills levels 1 and up of a chain from level 0: levels one after another, each level's depth
// slices one after another, rows of width x bytes per pixel. Nothing for a format the CPU cannot
// address.
void CreateMipMap(uint8_t* data, int32_t width, int32_t height, int32_t depth, int32_t format);

// The pixels right of validWidth take the last valid pixel of their row; the rows from
// validHeight up take the last valid row.
void PadImageEdges(const Images::ImageView& image, int32_t validWidth, int32_t validHeight);

// Copies the block rows of a 4 x 4 block image into a destination of other edges, clipped to it,
// zeroing the rest of the destination when asked.
void CopyCompressedImageBlocks(int32_t format, const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                               uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight, bool clearRest);

// Each DXT1 block becomes a DXT5 block with an opaque alpha block in front, so DXT1 images can be
// placed in a DXT5 atlas; blocks past the destination's width are dropped.
void ExpandDXT1ToDXT5Blocks(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination,
                            int32_t destinationWidth);

} // namespace Orvex
