/*
 * Implements the view as a thin layer over the pixel blitter. The constructor decides whether the
 * view has data, and the operations test only that pointer before they turn the view into the
 * blitter's bitmap and pass it on. Sub-images share the memory and stride of their parent, so
 * writing through one changes the parent.
 */
#include "Runtime/Graphics/ImageView.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/TextureImageServices.h"

#include <algorithm>
#include <cstddef>

namespace Orvex {
namespace Images {
namespace {

// x clipped to [0, edge] and the extent from it clipped to the edge.
void ClipSpan(int32_t edge, int32_t position, int32_t extent, int32_t& clippedPosition, int32_t& clippedExtent) {
    clippedPosition = position < 0 ? 0 : std::min(position, edge);
    // Summed in 64 bits, as position plus extent may exceed an int32_t. With an edge of 10,
    // position 8 and extent 5 end at 10 and leave 2.
    const int64_t end = std::min<int64_t>(int64_t{clippedPosition} + extent, edge);
    clippedExtent = static_cast<int32_t>(std::max<int64_t>(0, end - clippedPosition));
}

} // namespace

ImageView::ImageView(int32_t width, int32_t height, int32_t rowBytes, int32_t format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes) {
    // The edges, stride and format are kept even when the data is refused, so a valid size does
    // not prove that there are pixels.
    if (data != nullptr && width > 0 && height > 0 && IsCPUAccessible(format))
        m_Data = static_cast<uint8_t*>(data);
}

uint8_t* ImageView::GetRow(int32_t y) const {
    return m_Data + static_cast<ptrdiff_t>(y) * m_RowBytes;
}

bool ImageView::IsCPUAccessible(int32_t format) {
    return TextureImageServices::GetBlitterFormat(format).format != 0;
}

ImageView ImageView::GetSubImage(int32_t x, int32_t y, int32_t width, int32_t height) const {
    if (m_Data == nullptr)
        return ImageView(0, 0, 0, m_Format, nullptr);
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t clippedWidth = 0;
    int32_t clippedHeight = 0;
    ClipSpan(m_Width, x, width, left, clippedWidth);
    ClipSpan(m_Height, y, height, bottom, clippedHeight);
    // The stride stays the parent's, which makes GetRow step over the pixels outside the
    // rectangle. An empty rectangle loses its data in the constructor.
    return ImageView(clippedWidth, clippedHeight, m_RowBytes, m_Format,
                     GetRow(bottom) + static_cast<ptrdiff_t>(left) * GetBytesPerPixel(m_Format));
}

Bitmap ImageView::ToBitmap() const {
    return {m_Width, m_Height, m_RowBytes, TextureImageServices::GetBlitterFormat(m_Format), m_Data};
}

void ImageView::BlitImage(const ImageView& source, int32_t mode) const {
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    BlitBitmap(ToBitmap(), source.ToBitmap(), mode);
}

void ImageView::BlitImageAt(int32_t x, int32_t y, const ImageView& source) const {
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    BlitBitmapAt(ToBitmap(), x, y, source.ToBitmap());
}

void ImageView::FlipImageY() const {
    if (m_Data != nullptr)
        FlipBitmapVertically(ToBitmap());
}

void ImageView::ClearImage(const uint8_t color[4], uint32_t flags) const {
    if (m_Data == nullptr)
        return;
    // Packed with blue in the low byte, then green, red and alpha: R, G, B, A of 1, 2, 3, 4 become
    // 0x04010203.
    const uint32_t value = uint32_t{color[2]} | uint32_t{color[1]} << 8 | uint32_t{color[0]} << 16 | uint32_t{color[3]} << 24;
    ClearBitmap(ToBitmap(), value, flags);
}

} // namespace Images
} // namespace Orvex
