// Runtime/Graphics/ImageBuffer.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// An owning image of 8-bit channels in one of the texture formats below, rows bottom first as the
// device reads them back; what screenshots capture into and encode.
class ImageBuffer {
public:
    static constexpr int32_t kFormatRGB24 = 3;
    static constexpr int32_t kFormatRGBA32 = 4;

    // Zero-filled; a format other than the two above, or a negative size, makes an empty image.
    ImageBuffer(int32_t width, int32_t height, int32_t format);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetFormat() const { return m_Format; }
    int32_t GetRowBytes() const { return m_Width * BytesPerPixel(m_Format); }
    uint8_t* GetRow(int32_t y) { return m_Pixels.data() + static_cast<size_t>(y) * GetRowBytes(); }
    const uint8_t* GetRow(int32_t y) const { return m_Pixels.data() + static_cast<size_t>(y) * GetRowBytes(); }
    uint8_t* GetPixels() { return m_Pixels.data(); }
    const uint8_t* GetPixels() const { return m_Pixels.data(); }

    // 0 for a format this image does not hold.
    static int32_t BytesPerPixel(int32_t format);

private:
    friend bool ReformatImage(ImageBuffer& image, int32_t width, int32_t height, int32_t format);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Format = kFormatRGBA32;
    std::vector<uint8_t> m_Pixels;
};

// Converts the image in place when the format differs; alpha is dropped or made opaque. Only the
// format changes: a different size is refused with false, as is a format the image cannot hold.
bool ReformatImage(ImageBuffer& image, int32_t width, int32_t height, int32_t format);

// Encodes the image as PNG in memory, top row first, and writes the bytes through the file layer.
bool SaveImageToPNGFile(const ImageBuffer& image, const std::string& path);

} // namespace Orvex
