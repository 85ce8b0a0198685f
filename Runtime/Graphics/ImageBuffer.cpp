#include "Runtime/Graphics/ImageBuffer.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"

#include <png.h>

#include <climits>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// libpng reports errors through a long jump; the write steps below run between its set-up and
// the check, with no objects that need destroying.
void AppendEncodedBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* encoded = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    encoded->insert(encoded->end(), data, data + length);
}

void FlushNothing(png_structp) {}

size_t StorageBytes(int32_t height, int32_t rowBytes) {
    return static_cast<size_t>(height) * static_cast<size_t>(rowBytes) + GetImagePaddingBytes();
}

bool EncodePNG(const ImageBuffer& image, std::vector<uint8_t>& encoded, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoded, AppendEncodedBytes, FlushNothing);
    const int colorType = image.GetFormat() == kTexFormatRGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()), static_cast<png_uint_32>(image.GetHeight()),
                 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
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

void ImageBuffer::Allocate() {
    const int64_t rowBytes = int64_t{m_Width} * GetBytesPerPixel(m_Format);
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
    if (width != image.GetWidth() || height != image.GetHeight() || !ImageBuffer::IsCPUAccessible(format))
        return false;
    image.Resize(width, height, format, kBlitCopy);
    return true;
}

bool SaveImageToPNGFile(const ImageBuffer& image, const std::string& path) {
    const bool encodable = image.GetFormat() == kTexFormatRGB24 || image.GetFormat() == kTexFormatRGBA32;
    if (image.GetData() == nullptr || !encodable)
        return false;
    // The image's rows run bottom first; the file's top first.
    std::vector<png_bytep> rows(static_cast<size_t>(image.GetHeight()));
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        rows[static_cast<size_t>(image.GetHeight() - 1 - y)] = const_cast<png_bytep>(image.GetRow(y));
    std::vector<uint8_t> encoded;
    return EncodePNG(image, encoded, rows) && WriteBytesToFile(encoded.data(), encoded.size(), path);
}

} // namespace Orvex
