// Runtime/Graphics/ImageView.h
#pragma once
// A description of pixels of one texture format in memory that it does not own: what the texture
// classes, the image decoders and pixel access hand each other, converted, scaled, flipped and
// cleared through the pixel blitter. Row 0 is the bottom row of a texture image.
#include "Runtime/Graphics/PixelFormat.h"

#include <cstdint>

namespace Orvex {
// The application framework's picture view already holds the name in the engine's namespace.
namespace Images {

class ImageView {
public:
    ImageView() = default;
    // The view has data only when the pointer is set, both edges are positive and the format is
    // one the CPU can address pixel by pixel; otherwise every operation on it does nothing.
    ImageView(int32_t width, int32_t height, int32_t rowBytes, int32_t format, void* data);

    int32_t GetFormat() const { return m_Format; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetData() const { return m_Data; }
    uint8_t* GetRow(int32_t y) const;

    // Formats with a view, a buffer or a blit: the uncompressed ones but code 9.
    static bool IsCPUAccessible(int32_t format);

    // The rectangle clipped to this image; empty when nothing of it is inside.
    ImageView GetSubImage(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Copies the source in with conversion: mode 0 the common area, 1 scaled by nearest sampling,
    // 2 scaled bilinearly where the formats are equal.
    void BlitImage(const ImageView& source, int32_t mode) const;
    // The source with its first pixel at (x, y), clipped, converted, unscaled.
    void BlitImageAt(int32_t x, int32_t y, const ImageView& source) const;
    void FlipImageY() const;
    // Colour bytes R, G, B, A; flag bit 0 writes the colour channels, bit 1 alpha.
    void ClearImage(const uint8_t color[4], uint32_t flags) const;

protected:
    Bitmap ToBitmap() const;

    int32_t m_Format = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};

} // namespace Images
} // namespace Orvex
