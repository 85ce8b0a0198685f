// Runtime/Graphics/BlitBitmap.h
#pragma once
// The one routine that moves pixels between CPU images: copies, converts between integer layouts
// channel by channel, and scales with nearest or bilinear sampling in 16.16 fixed point; float and
// half layouts go through the float route. The row function is chosen once a blit, so the
// per-pixel loops never branch on the formats.
#include "Runtime/Graphics/PixelFormat.h"

namespace Orvex {

// 0 copies or converts the common top-left area; 1 scales the whole source onto the whole
// destination by nearest sampling; 2 bilinearly, where both formats are the same (else nearest).
enum BlitMode : int32_t { kBlitCopy = 0, kBlitNearest = 1, kBlitBilinear = 2 };

// Nothing happens when either side is empty.
void BlitBitmap(const Bitmap& destination, const Bitmap& source, int32_t mode);
// The source placed with its first pixel at (x, y), clipped to the destination, unscaled.
void BlitBitmapAt(const Bitmap& destination, int32_t x, int32_t y, const Bitmap& source);
// Swaps rows top and bottom in place.
void FlipBitmapVertically(const Bitmap& bitmap);
// Sets the channels that bit 0 (colour) and bit 1 (alpha) select to a colour 0xAARRGGBB; float and
// half bitmaps are refused with an error.
void ClearBitmap(const Bitmap& bitmap, uint32_t color, uint32_t channels);

// 16.16 start and step of bilinear sampling along one axis: shrinking maps pixel centres onto
// pixel centres, growing puts the end pixels on the end pixels.
struct BlitAxis {
    uint32_t start;
    uint32_t step;
};
BlitAxis GetBilinearBlitAxis(int32_t source, int32_t destination);

} // namespace Orvex
