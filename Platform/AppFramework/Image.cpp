/*
 * Reads PNG files and bytes into RGBA pixels, writes them out as PNG or JPEG, and scales them.
 * Named picks a path in the bundle folder and hands it to FromFile, which checks the file, decodes
 * it and takes the scale from its name; FromPNGData does the same for memory without logging and
 * at scale 1. Pixels are tightly packed, four bytes each, and the encoders and the scaler rely on
 * that layout. The bundle folder is the one piece of shared state.
 */
#include "Platform/AppFramework/Image.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <png.h>
// libjpeg's header needs the C library's FILE first.
#include <cstdio>
#include <jpeglib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace Orvex {

namespace {

// Pictures beyond this many pixels a side are refused rather than allocated.
const uint32_t kMaxPixelSide = 8192;

// Empty until the program names its bundle: the working folder is no bundle.
std::string& GetFolder() {
    // Allocated once and never freed, so the folder can still be read while other static objects
    // are being destroyed at exit.
    static std::string* folder = new std::string();
    return *folder;
}

bool ImageFileExists(const std::string& path) {
    struct stat status {};
    // Directories and other special files do not count, so Named passes over a folder called
    // "icon" and goes on to "icon.png".
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// "@2x" or "@3x" just before the extension (or at the end) gives the scale; 1 otherwise.
float ScaleFromFileName(const std::string& path) {
    // The directory part is cut off first, so that a dot or an "@2x" in a folder's name has no
    // effect.
    const size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    if (name.size() >= 3 && name[name.size() - 3] == '@' && name.back() == 'x') {
        const char digit = name[name.size() - 2];
        if (digit >= '1' && digit <= '9')
            return static_cast<float>(digit - '0');
    }
    return 1.0f;
}

// Reading has two steps: the header gives the size, which is checked before memory is set aside,
// then the pixels are decoded. The outputs width and height are set on success alone, but pixels
// may already have been resized when decoding fails.
bool DecodePng(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ReportError(0, Format("Could not read the picture %s: %s", path.c_str(), image.message).c_str());
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxPixelSide ||
        image.height > kMaxPixelSide) {
        ReportError(0, Format("The picture %s has an unusable size", path.c_str()).c_str());
        png_image_free(&image);
        return false;
    }
    // Asking for RGBA makes libpng convert grey, palette and opaque pictures too, so four bytes a
    // pixel hold whatever the file stores. It must be set before PNG_IMAGE_SIZE, which depends on
    // it.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        ReportError(0, Format("Could not decode the picture %s: %s", path.c_str(), image.message).c_str());
        png_image_free(&image);
        return false;
    }
    width = image.width;
    height = image.height;
    return true;
}

} // namespace

std::vector<uint8_t> Image::PNGRepresentation() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = m_PixelWidth;
    image.height = m_PixelHeight;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first write has no buffer and just reports the size needed. The pixel count is checked
    // before it, because libpng would read width times height pixels whatever the vector holds.
    if (m_Pixels.size() < PNG_IMAGE_SIZE(image) ||
        !png_image_write_to_memory(&image, nullptr, &size, 0, m_Pixels.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, m_Pixels.data(), 0, nullptr))
        return {};
    // The second write stores the count of bytes really written in size, so the vector is cut to
    // it.
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> Image::JPEGRepresentation(float quality) const {
    // Widening to size_t before multiplying keeps the product from wrapping in 32 bits.
    if (m_PixelWidth == 0 || m_PixelHeight == 0 || m_Pixels.size() < size_t{m_PixelWidth} * m_PixelHeight * 4)
        return {};
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    // libjpeg's default on an error is to end the process; the encoder is only handed pixels it
    // can take, so an error here is a program fault rather than outside input.
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = m_PixelWidth;
    compressor.image_height = m_PixelHeight;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    // Quality 0.5 becomes 50 on libjpeg's scale; values outside 0 to 1 are clamped first. This
    // must follow jpeg_set_defaults, which would otherwise overwrite the tables set here.
    jpeg_set_quality(&compressor, static_cast<int>(std::clamp(quality, 0.0f, 1.0f) * 100.0f), TRUE);
    jpeg_start_compress(&compressor, TRUE);
    std::vector<uint8_t> row(size_t{m_PixelWidth} * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (compressor.next_scanline < compressor.image_height) {
        const uint8_t* source = m_Pixels.data() + size_t{compressor.next_scanline} * m_PixelWidth * 4;
        // Three of every four bytes are copied: alpha is dropped, not blended, so a transparent
        // pixel shows its stored colour.
        for (uint32_t x = 0; x < m_PixelWidth; ++x)
            std::copy_n(source + size_t{x} * 4, 3, row.data() + size_t{x} * 3);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    // The bytes are copied out before the buffer goes. libjpeg allocated it with malloc and leaves
    // it to the caller; jpeg_destroy_compress does not free it.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return bytes;
}

std::shared_ptr<Image> Image::FromPNGData(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // An empty vector is refused here because its data pointer may be null.
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > kMaxPixelSide || image.height > kMaxPixelSide) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<Image>(image.width, image.height, 1.0f, std::move(pixels));
}

// Each new pixel takes the nearest one of the picture.
std::shared_ptr<Image> Image::RedrawnToWidth(uint32_t width) const {
    if (width == 0 || m_PixelWidth == 0 || m_PixelHeight == 0)
        return nullptr;
    // A 1000 x 10 picture at width 50 would get a height of 50 * 10 / 1000 = 0, hence the minimum
    // of 1. The 64-bit product keeps large sides from overflowing.
    const auto height = std::max<uint32_t>(
        1, static_cast<uint32_t>(static_cast<uint64_t>(width) * m_PixelHeight / m_PixelWidth));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        // Integer division rounds down, so the source row stays below m_PixelHeight. Going from 4
        // rows to 2, rows 0 and 1 read rows 0 and 2.
        const uint64_t fromY = static_cast<uint64_t>(y) * m_PixelHeight / height;
        for (uint32_t x = 0; x < width; ++x) {
            const uint64_t fromX = static_cast<uint64_t>(x) * m_PixelWidth / width;
            const size_t from = static_cast<size_t>((fromY * m_PixelWidth + fromX) * 4);
            const size_t to = (static_cast<size_t>(y) * width + x) * 4;
            std::copy_n(m_Pixels.begin() + static_cast<std::ptrdiff_t>(from), 4, pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return std::make_shared<Image>(width, height, 1.0f, std::move(pixels));
}

// A scale of zero or less, or NaN, becomes 1, because GetWidth and GetHeight divide by it.
Image::Image(uint32_t pixelWidth, uint32_t pixelHeight, float scale, std::vector<uint8_t> rgba)
    : m_PixelWidth(pixelWidth), m_PixelHeight(pixelHeight), m_Scale(scale > 0.0f ? scale : 1.0f),
      m_Pixels(std::move(rgba)) {}

std::shared_ptr<Image> Image::FromFile(const std::string& path) {
    if (!ImageFileExists(path)) {
        ReportError(0, Format("No picture at %s", path.c_str()).c_str());
        return nullptr;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
    if (!DecodePng(path, width, height, pixels))
        return nullptr;
    return std::make_shared<Image>(width, height, ScaleFromFileName(path), std::move(pixels));
}

std::shared_ptr<Image> Image::Named(const std::string& name) {
    // Without a slash and with "." and ".." excluded, the joined path names a direct entry of the
    // folder.
    if (GetFolder().empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return nullptr;
    const std::string base = GetFolder() + "/" + name;
    for (const std::string& path : {base, base + ".png", base + "@2x.png"}) {
        // The first file that exists decides: if it does not decode, the result is null and the
        // later names are not tried.
        if (ImageFileExists(path))
            return FromFile(path);
    }
    return nullptr;
}

void Image::SetMainBundleFolder(const std::string& folder) {
    GetFolder() = folder;
}

const std::string& Image::GetMainBundleFolder() {
    return GetFolder();
}

} // namespace Orvex
