/*
 * Manages the one pixel block behind the view's size, format and row fields; null data means there
 * is no storage. A change of layout either reuses the block in place, losing the picture's
 * meaning, or blits into a second buffer that then replaces this one.
 */
#include "Runtime/Graphics/ImageBuffer.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"

#include <climits>
#include <cstring>

namespace Orvex {
namespace {

size_t StorageBytes(int32_t height, int32_t rowBytes) {
    return static_cast<size_t>(height) * static_cast<size_t>(rowBytes) + GetImagePaddingBytes();
}

} // namespace

ImageBuffer::ImageBuffer(int32_t width, int32_t height, int32_t format) {
    m_Width = width;
    m_Height = height;
    m_Format = format;
    Allocate();
}

ImageBuffer::~ImageBuffer() {
    Free();
}

ImageBuffer::ImageBuffer(ImageBuffer&& other) noexcept : ImageView(other) {
    // Clearing the pointer leaves one owner, so the block is not freed twice; the moved-from image
    // keeps its size and format but has no pixels.
    other.m_Data = nullptr;
}

ImageBuffer& ImageBuffer::operator=(ImageBuffer&& other) noexcept {
    if (this != &other) {
        Free();
        ImageView::operator=(other);
        other.m_Data = nullptr;
    }
    return *this;
}

// Overwrites m_Data without freeing it, so a block already held must go through Free first.
void ImageBuffer::Allocate() {
    const int64_t rowBytes = int64_t{m_Width} * GetBytesPerPixel(m_Format);
    // A row too long for 32 bits becomes 0 and is refused below: 536,870,912 pixels of 4 bytes
    // would need 2^31.
    m_RowBytes = rowBytes <= INT32_MAX ? static_cast<int32_t>(rowBytes) : 0;
    if (m_Width <= 0 || m_Height <= 0 || m_RowBytes == 0 || !IsCPUAccessible(m_Format))
        return;
    m_Data = static_cast<uint8_t*>(AllocateWithLabel(StorageBytes(m_Height, m_RowBytes), 16, kMemTexture,
                                                     kAllocateOptionNone, __FILE__, __LINE__));
    // Zeroed, so that what a blit leaves uncovered never shows old heap contents.
    if (m_Data != nullptr)
        std::memset(m_Data, 0, StorageBytes(m_Height, m_RowBytes));
}

void ImageBuffer::Free() {
    FreeWithLabel(m_Data, kMemTexture);
    m_Data = nullptr;
}

void ImageBuffer::Reformat(int32_t width, int32_t height, int32_t format, bool exact) {
    // Measures the current layout, not the block's original capacity. An 8 x 8 image going from 4
    // to 3 bytes a pixel keeps its block (260 against 195), but going back allocates anew.
    const int64_t oldBytes = int64_t{m_Height} * m_RowBytes + GetBytesPerPixel(m_Format);
    const int64_t newBytes = int64_t{height} * width * GetBytesPerPixel(format) + GetBytesPerPixel(format);
    const bool keep = m_Data != nullptr && (exact ? oldBytes == newBytes : oldBytes >= newBytes);
    m_Width = width;
    m_Height = height;
    m_Format = format;
    if (keep && width > 0 && height > 0 && IsCPUAccessible(format)) {
        m_RowBytes = width * GetBytesPerPixel(format);
        return;
    }
    Free();
    Allocate();
}

void ImageBuffer::ConvertFrom(const Images::ImageView& source, int32_t width, int32_t height, int32_t format,
                              int32_t mode) {
    // Built apart from this buffer because the source may be this buffer: its pixels must last
    // until the blit is done, and the move below frees them.
    ImageBuffer converted;
    converted.m_Width = width;
    converted.m_Height = height;
    converted.m_Format = format;
    converted.Allocate();
    converted.BlitImage(source, mode);
    *this = std::move(converted);
}

void ImageBuffer::Resize(int32_t width, int32_t height, int32_t format, int32_t mode) {
    if (width != m_Width || height != m_Height || format != m_Format)
        ConvertFrom(*this, width, height, format, mode);
}

bool ReformatImage(ImageBuffer& image, int32_t width, int32_t height, int32_t format) {
    // Checked before Resize, which would otherwise replace the picture with an image that has no
    // storage when the format is not CPU accessible.
    if (width != image.GetWidth() || height != image.GetHeight() || !ImageBuffer::IsCPUAccessible(format))
        return false;
    image.Resize(width, height, format, kBlitCopy);
    return true;
}

} // namespace Orvex
