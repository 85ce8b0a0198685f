// Runtime/Graphics/ImageBuffer.h
#pragma once
#include "Runtime/Graphics/ImageView.h"

namespace Orvex {

// An image that owns its pixels, in any format the CPU can address: rows of width x bytes per
// pixel, bottom row first as the device reads them back, on 16-byte aligned labelled memory with
// 16 spare bytes past the last row. Screenshots capture into it; textures keep their levels in it.
class ImageBuffer : public Images::ImageView {
public:
    ImageBuffer() = default;
    // Zero-filled; no storage (and no data) for a format the CPU cannot address or an empty size.
    ImageBuffer(int32_t width, int32_t height, int32_t format);
    ~ImageBuffer();
    ImageBuffer(ImageBuffer&& other) noexcept;
    ImageBuffer& operator=(ImageBuffer&& other) noexcept;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    // Takes the new size and format, keeping the storage while it is large enough (exactly as large
    // with `exact`); the pixels are undefined afterwards.
    void Reformat(int32_t width, int32_t height, int32_t format, bool exact);
    // Becomes a new image of the size and format with the source blitted in by the mode, zero where
    // the source does not reach; the source may be this buffer.
    void ConvertFrom(const Images::ImageView& source, int32_t width, int32_t height, int32_t format, int32_t mode);
    // ConvertFrom of itself, when anything differs.
    void Resize(int32_t width, int32_t height, int32_t format, int32_t mode);

private:
    void Allocate();
    void Free();
};

// Converts the image in place when the format differs; alpha is dropped or made opaque. Only the
// format changes: a different size is refused with false, as is a format the CPU cannot address.
bool ReformatImage(ImageBuffer& image, int32_t width, int32_t height, int32_t format);

} // namespace Orvex
