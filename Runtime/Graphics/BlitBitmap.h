// Runtime/Graphics/BlitBitmap.h
#pragma once
// The one routine that moves pixels between CPU images: copies, converts between integer layouts
// channel by channel, and scales with nearest or bilinear sampling in 16.16 fixed point.
#include "Runtime/Graphics/PixelFormat.h"

namespace Orvex {

// 0 copies or converts the common top-left area; 1 scales the whole source onto the whole
// destination by nearest sampling; 2 bilinearly, where both formats are the same (else nearest).
enum BlitMode : int32_t { kBlitCopy = 0, kBlitNearest = 1, kBlitBilinear = 2 };

// Nothing happens when either side is empty; layouts with half or float channels are copied only
// between equal formats without scaling.
void BlitBitmap(const Bitmap& destination, const Bitmap& source, int32_t mode);
// The source placed with its first pixel at (x, y), clipped to the destination, unscaled.
void BlitBitmapAt(const Bitmap& destination, int32_t x, int32_t y, const Bitmap& source);
// Swaps rows top and bottom in place.
void FlipBitmapVertically(const Bitmap& bitmap);

} // namespace Orvex
