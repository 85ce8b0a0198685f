// Runtime/Graphics/OwnedBitmap.h
#pragma once
// A bitmap that owns its pixels, tightly packed, with one spare pixel past the last row so that a
// reader may touch it; the temporaries of conversions that must go through another layout.
#include "Runtime/Graphics/PixelFormat.h"

#include <cstddef>
#include <memory>

namespace Orvex {

class OwnedBitmap : public Bitmap {
public:
    OwnedBitmap(int32_t bitmapWidth, int32_t bitmapHeight, const PixelFormat& pixelFormat)
        : m_Storage(new uint8_t[(static_cast<size_t>(bitmapWidth) * bitmapHeight + 1) * pixelFormat.GetBytesPerPixel()]) {
        width = bitmapWidth;
        height = bitmapHeight;
        rowBytes = bitmapWidth * pixelFormat.GetBytesPerPixel();
        format = pixelFormat;
        pixels = m_Storage.get();
    }

private:
    std::unique_ptr<uint8_t[]> m_Storage;
};

} // namespace Orvex
