// JPEG and PNG decoding of a 1024 x 1024 picture held in memory into an image, each against the
// library called directly on the same bytes: libjpeg's read-header, start and read-scanlines loop
// into one buffer, and libpng's simplified whole-image read to ARGB.
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/ImageEncoding.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace Orvex {
namespace {

constexpr int32_t kPictureEdge = 1024;

// Smooth gradients with a little noise, as a photograph compresses.
std::vector<uint8_t> MakePicturePixels(int channels) {
    // The size_t first operand makes the whole product size_t arithmetic.
    std::vector<uint8_t> pixels(size_t{kPictureEdge} * kPictureEdge * size_t(channels));
    uint32_t noise = 1;
    for (int32_t y = 0; y < kPictureEdge; ++y)
        for (int32_t x = 0; x < kPictureEdge; ++x) {
            // The generator starts from a fixed seed, so each run compresses the same picture and
            // timings stay comparable.
            noise = noise * 1103515245u + 12345u;
            uint8_t* pixel = &pixels[(size_t(y) * kPictureEdge + size_t(x)) * size_t(channels)];
            // The top four bits give a jitter of 0 to 15.
            const int jitter = int(noise >> 28);
            // x / 4 reaches 255 at the right edge, so with a jitter of 15 the sum is 270 and wraps
            // to 14.
            pixel[0] = static_cast<uint8_t>((x / 4 + jitter) & 0xFF);
            pixel[1] = static_cast<uint8_t>((y / 4 + jitter) & 0xFF);
            pixel[2] = static_cast<uint8_t>(((x + y) / 8) & 0xFF);
            // Alpha stays between 240 and 255, so the channel varies without coming near
            // transparent.
            if (channels == 4)
                pixel[3] = static_cast<uint8_t>(255 - jitter);
        }
    return pixels;
}

std::vector<uint8_t> EncodeBenchmarkJPEG() {
    std::vector<uint8_t> pixels = MakePicturePixels(3);
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which can already report
    // through it.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    // A null buffer with size 0 makes libjpeg allocate the output with malloc and grow it as
    // needed; the caller then owns it, hence the free below.
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    jpeg_mem_dest(&compressor, &encoded, &encodedSize);
    compressor.image_width = kPictureEdge;
    compressor.image_height = kPictureEdge;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also set a quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 90, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row = &pixels[size_t(compressor.next_scanline) * kPictureEdge * 3];
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    // Finishing flushes the last bytes and stores the final pointer and size, so the copy into the
    // vector must come after it.
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::vector<uint8_t> bytes(encoded, encoded + encodedSize);
    std::free(encoded);
    return bytes;
}

// The picture is encoded on the first call only, and the benchmarks make that call ahead of their
// timed loops.
const std::vector<uint8_t>& BenchmarkJPEG() {
    static const std::vector<uint8_t> bytes = EncodeBenchmarkJPEG();
    return bytes;
}

// Copied out of the engine's array, which must be freed while the engine's memory is up: a static
// one outlives the benchmark main's shutdown and its block is never returned.
std::vector<uint8_t> EncodeBenchmarkPNG() {
    std::vector<uint8_t> pixels = MakePicturePixels(4);
    const Images::ImageView picture(kPictureEdge, kPictureEdge, kPictureEdge * 4, kTexFormatRGBA32, pixels.data());
    DynamicArray<char> encoded;
    EncodeImageToPNG(picture, encoded);
    return std::vector<uint8_t>(encoded.data(), encoded.data() + encoded.size());
}

const std::vector<uint8_t>& BenchmarkPNG() {
    static const std::vector<uint8_t> bytes = EncodeBenchmarkPNG();
    return bytes;
}

// The image is constructed once outside the loop and decoded into again on each pass.
void BM_DecodeJPEGIntoImage(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = BenchmarkJPEG();
    ImageBuffer image;
    for (auto _ : state) {
        if (!DecodeJPEGIntoImage(image, jpeg.data(), jpeg.size()))
            state.SkipWithError("the picture did not decode");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeJPEGIntoImage)->Unit(benchmark::kMillisecond);

// The decompressor is created and destroyed inside the loop, so each pass pays the library's whole
// setup cost and not just the scanlines.
void BM_LibjpegScanlineLoop(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = BenchmarkJPEG();
    std::vector<uint8_t> pixels(size_t{kPictureEdge} * kPictureEdge * 3);
    for (auto _ : state) {
        jpeg_decompress_struct decompressor{};
        jpeg_error_mgr errors{};
        decompressor.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decompressor);
        jpeg_mem_src(&decompressor, jpeg.data(), jpeg.size());
        jpeg_read_header(&decompressor, TRUE);
        // jpeg_read_header picks a default output colour space, so the override goes after it and
        // before jpeg_start_decompress, which fixes the output format.
        decompressor.out_color_space = JCS_EXT_RGB;
        jpeg_start_decompress(&decompressor);
        while (decompressor.output_scanline < decompressor.output_height) {
            JSAMPROW row = &pixels[size_t(decompressor.output_scanline) * kPictureEdge * 3];
            jpeg_read_scanlines(&decompressor, &row, 1);
        }
        // Finishing is valid only once all scanlines have been read, which the loop above ensures.
        jpeg_finish_decompress(&decompressor);
        jpeg_destroy_decompress(&decompressor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LibjpegScanlineLoop)->Unit(benchmark::kMillisecond);

void BM_DecodePNGIntoImage(benchmark::State& state) {
    const std::vector<uint8_t>& png = BenchmarkPNG();
    ImageBuffer image;
    for (auto _ : state) {
        if (!DecodePNGIntoImage(image, png.data(), png.size()))
            state.SkipWithError("the picture did not decode");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodePNGIntoImage)->Unit(benchmark::kMillisecond);

void BM_LibpngImageFinishRead(benchmark::State& state) {
    const std::vector<uint8_t>& png = BenchmarkPNG();
    std::vector<uint8_t> pixels(size_t{kPictureEdge} * kPictureEdge * 4);
    for (auto _ : state) {
        // The simplified API requires a zeroed structure with its version set before reading
        // begins.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        // Beginning the read fills in the file's own format; replacing it here makes the finishing
        // call convert to four bytes a pixel, the size the buffer was given.
        image.format = PNG_FORMAT_ARGB;
        // A row stride of 0 means tightly packed rows. The call also releases the reader's state,
        // so nothing has to be freed per pass.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LibpngImageFinishRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
