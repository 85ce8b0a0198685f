/*
 * Turns an image view into PNG bytes, in memory or in a file, in two stages. The picture is first
 * blitted into a buffer of one of the two layouts the writer knows; libpng then compresses that
 * buffer row by row and hands its output to a callback, which appends it to the caller's array. An
 * error in libpng or in the callback jumps back into the writer, which frees the libpng structures
 * and returns false.
 */
#include "Runtime/Graphics/ImageEncoding.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/ImageBuffer.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

constexpr size_t kInitialOutputBytes = 4096;

void AppendEncodedBytes(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the array given to png_set_write_fn. Capacity at least doubles when it
    // runs out: with 4000 bytes held, 200 more to add and room for 4096, 8192 are reserved.
    auto* output = static_cast<DynamicArray<char>*>(png_get_io_ptr(png));
    const size_t needed = output->size() + length;
    if (needed > output->capacity() && !output->reserve(std::max(output->capacity() * 2, needed)))
        png_error(png, "Out of memory for the encoded PNG");
    const size_t start = output->size();
    output->resize_uninitialized(needed);
    std::memcpy(output->data() + start, data, length);
}

// Given a null flush function, libpng would use its own, which takes the io pointer for a stdio
// file.
void FlushNothing(png_structp) {}

// libpng reports an error by a long jump back here; nothing in this function has a destructor
// and the structures it frees are set before setjmp.
bool WritePNG(const Images::ImageView& image, DynamicArray<char>& output) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Bytes appended before the error stay in the output.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, AppendEncodedBytes, FlushNothing);
    png_set_compression_level(png, 1);
    const int colorType = image.GetFormat() == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()),
                 static_cast<png_uint_32>(image.GetHeight()), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = image.GetHeight() - 1; y >= 0; --y)
        png_write_row(png, image.GetRow(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool EncodeImageToPNG(const Images::ImageView& image, DynamicArray<char>& output) {
    if (image.GetData() == nullptr || !output.reserve(output.size() + kInitialOutputBytes))
        return false;
    const int32_t source = image.GetFormat();
    // WritePNG takes whatever is not RGB24 for four bytes a pixel, so a third format here would
    // need a case there.
    const int32_t format =
        source == kTexFormatRGB24 || source == kTexFormatRGB565 ? kTexFormatRGB24 : kTexFormatRGBA32;
    // The buffer belongs to this frame and not to WritePNG, so the long jump there skips no
    // destructor.
    ImageBuffer converted(image.GetWidth(), image.GetHeight(), format);
    if (converted.GetData() == nullptr)
        return false;
    converted.BlitImage(image, kBlitCopy);
    return WritePNG(converted, output) && !output.empty();
}

bool EncodeImageToPNGFile(const Images::ImageView& image, const std::string& path) {
    DynamicArray<char> encoded(kMemTempAlloc);
    return EncodeImageToPNG(image, encoded) && WriteBytesToFile(encoded.data(), encoded.size(), path);
}

} // namespace Orvex
