#include "Runtime/Graphics/ImageBuffer.h"

#include "Runtime/Core/Utilities/FileUtilities.h"

#include <png.h>

namespace Orvex {
namespace {

// libpng reports errors through a long jump; the write steps below run between its set-up and
// the check, with no objects that need destroying.
void AppendEncodedBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* encoded = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    encoded->insert(encoded->end(), data, data + length);
}

void FlushNothing(png_structp) {}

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
    const int colorType = image.GetFormat() == ImageBuffer::kFormatRGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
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
    if (width < 0 || height < 0 || BytesPerPixel(format) == 0)
        return;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
}

int32_t ImageBuffer::BytesPerPixel(int32_t format) {
    switch (format) {
    case kFormatRGB24:
        return 3;
    case kFormatRGBA32:
        return 4;
    default:
        return 0;
    }
}

bool ReformatImage(ImageBuffer& image, int32_t width, int32_t height, int32_t format) {
    if (width != image.m_Width || height != image.m_Height || ImageBuffer::BytesPerPixel(format) == 0)
        return false;
    if (format == image.m_Format)
        return true;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t fromBytes = ImageBuffer::BytesPerPixel(image.m_Format);
    const size_t toBytes = ImageBuffer::BytesPerPixel(format);
    std::vector<uint8_t> converted(pixelCount * toBytes, 0xFF);
    for (size_t pixel = 0; pixel < pixelCount; ++pixel)
        for (size_t channel = 0; channel < 3; ++channel)
            converted[pixel * toBytes + channel] = image.m_Pixels[pixel * fromBytes + channel];
    image.m_Pixels.swap(converted);
    image.m_Format = format;
    return true;
}

bool SaveImageToPNGFile(const ImageBuffer& image, const std::string& path) {
    if (image.GetWidth() == 0 || image.GetHeight() == 0)
        return false;
    // The image's rows run bottom first; the file's top first.
    std::vector<png_bytep> rows(static_cast<size_t>(image.GetHeight()));
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        rows[static_cast<size_t>(image.GetHeight() - 1 - y)] = const_cast<png_bytep>(image.GetRow(y));
    std::vector<uint8_t> encoded;
    return EncodePNG(image, encoded, rows) && WriteBytesToFile(encoded.data(), encoded.size(), path);
}

} // namespace Orvex
