#include "Runtime/Graphics/ImageDecoding.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/JPEGMemorySource.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

// Builds of the library differ in the byte order of plain RGB output; the extended colour space
// names red, green, blue in that order on every build.
#ifndef JCS_EXTENSIONS
#error "JPEG decoding needs the library's extended colour spaces"
#endif

// Both libraries report a fatal error by a long jump back into the decoding function. Those
// functions therefore hold no object with a destructor, and nothing they read after the jump is
// changed after setjmp: the library structures are set up before it.

namespace Orvex {
namespace {

// A view the decoder may write rows of `width` pixels of `format` into, `height` of them.
bool ViewFits(const Images::ImageView& view, int32_t width, int32_t height, int32_t format) {
    return view.GetData() != nullptr && view.GetWidth() == width && view.GetHeight() == height &&
           view.GetFormat() == format &&
           int64_t{view.GetRowBytes()} >= int64_t{width} * GetBytesPerPixel(format);
}

class ImageBufferTarget : public ImageDecodeTarget {
public:
    explicit ImageBufferTarget(ImageBuffer& image) : m_Image(image) {}
    Images::ImageView PrepareImage(int32_t width, int32_t height, int32_t format) override {
        if (m_Image.GetWidth() != width || m_Image.GetHeight() != height || m_Image.GetFormat() != format ||
            m_Image.GetData() == nullptr)
            m_Image.Reformat(width, height, format, false);
        return m_Image;
    }

private:
    ImageBuffer& m_Image;
};

// JPEG.

struct JPEGErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBackFromJPEG(j_common_ptr decompressor) {
    (*decompressor->err->output_message)(decompressor);
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(decompressor->err)->jump, 1);
}

// A progressive picture can hold thousands of tiny scans, each a pass over the whole image.
constexpr int kMaxJPEGScans = 500;

void LimitJPEGScans(j_common_ptr common) {
    auto* decompressor = reinterpret_cast<j_decompress_ptr>(common);
    if (decompressor->is_decompressor && decompressor->input_scan_number > kMaxJPEGScans)
        std::longjmp(reinterpret_cast<JPEGErrorManager*>(common->err)->jump, 1);
}

void CopyJPEGRow(const JSAMPLE* source, uint8_t* destination, JDIMENSION width, int components) {
    if (components == 1) {
        for (JDIMENSION x = 0; x < width; ++x, destination += 3)
            destination[0] = destination[1] = destination[2] = source[x];
        return;
    }
    std::memcpy(destination, source, size_t{width} * 3);
}

// The library's state lives in the caller's frame, so that what the library changes after setjmp
// is no local of the function that jumps back.
struct JPEGDecoder {
    jpeg_decompress_struct decompressor;
    JPEGErrorManager errors;
    jpeg_progress_mgr progress;
};

bool RunJPEGDecoder(JPEGDecoder& decoder, const void* data, size_t size, ImageDecodeTarget& target) {
    jpeg_decompress_struct& decompressor = decoder.decompressor;
    decompressor.err = jpeg_std_error(&decoder.errors.library);
    decoder.errors.library.error_exit = JumpBackFromJPEG;
    decoder.progress.progress_monitor = LimitJPEGScans;
    if (setjmp(decoder.errors.jump)) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    decompressor.progress = &decoder.progress;
    InitJPEGMemorySource(&decompressor, data, size);
    jpeg_read_header(&decompressor, TRUE);
    if (decompressor.out_color_space == JCS_RGB)
        decompressor.out_color_space = JCS_EXT_RGB;
    if (decompressor.image_width > JDIMENSION{kMaxDecodedImageEdge} ||
        decompressor.image_height > JDIMENSION{kMaxDecodedImageEdge}) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_start_decompress(&decompressor);
    const JDIMENSION width = decompressor.output_width;
    const JDIMENSION height = decompressor.output_height;
    const int components = decompressor.output_components;
    const size_t stride = size_t{width} * static_cast<size_t>(components);
    if ((components != 3 && components != 1) || width == 0 || height == 0 ||
        stride / width != size_t(components)) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    const auto pictureWidth = static_cast<int32_t>(width);
    const auto pictureHeight = static_cast<int32_t>(height);
    const Images::ImageView view = target.PrepareImage(pictureWidth, pictureHeight, kTexFormatRGB24);
    if (!ViewFits(view, pictureWidth, pictureHeight, kTexFormatRGB24)) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    JSAMPARRAY scanline = (*decompressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor),
                                                            JPOOL_IMAGE, static_cast<JDIMENSION>(stride), 1);
    while (decompressor.output_scanline < height) {
        const auto row = static_cast<int32_t>(height - 1 - decompressor.output_scanline);
        if (jpeg_read_scanlines(&decompressor, scanline, 1) != 1)
            break;
        CopyJPEGRow(scanline[0], view.GetRow(row), width, components);
    }
    const bool complete = decompressor.output_scanline == height;
    if (complete)
        jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return complete;
}

// PNG.

struct PNGMemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadPNGBytes(png_structp png, png_bytep destination, png_size_t length) {
    auto* reader = static_cast<PNGMemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset)
        png_error(png, "Read past the end of the PNG data");
    std::memcpy(destination, reader->data + reader->offset, length);
    reader->offset += length;
}

void IgnorePNGWarning(png_structp, png_const_charp) {}

// Every colour type, depth and palette to 8-bit A, R, G, B.
void SetPNGTransformsToARGB(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma) != 0)
        png_set_gamma(png, 2.0, fileGamma);
}

constexpr size_t kPNGSignatureBytes = 8;

} // namespace

// A picture of another kind (a PNG tried as a JPEG first) is refused before the library, which would
// print its complaint about it, sees it.
bool DecodeJPEG(const void* data, size_t size, ImageDecodeTarget& target) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    JPEGDecoder decoder{};
    return RunJPEGDecoder(decoder, data, size, target);
}

bool DecodePNG(const void* data, size_t size, ImageDecodeTarget& target) {
    if (data == nullptr || size < kPNGSignatureBytes ||
        png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnorePNGWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PNGMemoryReader reader{static_cast<const uint8_t*>(data), size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadPNGBytes);
    png_set_user_limits(png, kMaxDecodedImageEdge, kMaxDecodedImageEdge);
    png_read_info(png, info);
    SetPNGTransformsToARGB(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const auto pictureWidth = static_cast<int32_t>(width);
    const auto pictureHeight = static_cast<int32_t>(height);
    // Transforms that left anything but four bytes a pixel would overrun the rows.
    if (png_get_rowbytes(png, info) != size_t{width} * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const Images::ImageView view = target.PrepareImage(pictureWidth, pictureHeight, kTexFormatARGB32);
    if (!ViewFits(view, pictureWidth, pictureHeight, kTexFormatARGB32)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Row by row as the library's whole-image read does, each pass over every row, without an
    // array of row pointers.
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t y = 0; y < pictureHeight; ++y)
            png_read_row(png, view.GetRow(pictureHeight - 1 - y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeJPEGIntoImage(ImageBuffer& image, const void* data, size_t size) {
    ImageBufferTarget target(image);
    return DecodeJPEG(data, size, target);
}

bool DecodePNGIntoImage(ImageBuffer& image, const void* data, size_t size) {
    ImageBufferTarget target(image);
    return DecodePNG(data, size, target);
}

} // namespace Orvex
