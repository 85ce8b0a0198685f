#include "Platform/AppFramework/Image.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <png.h>
#include <sys/stat.h>

namespace Orvex {

namespace {

// Pictures beyond this many pixels a side are refused rather than allocated.
const uint32_t kMaxPixelSide = 8192;

std::string& GetFolder() {
    static std::string* folder = new std::string(".");
    return *folder;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// "@2x" or "@3x" just before the extension (or at the end) gives the scale; 1 otherwise.
float ScaleFromFileName(const std::string& path) {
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

Image::Image(uint32_t pixelWidth, uint32_t pixelHeight, float scale, std::vector<uint8_t> rgba)
    : m_PixelWidth(pixelWidth), m_PixelHeight(pixelHeight), m_Scale(scale > 0.0f ? scale : 1.0f),
      m_Pixels(std::move(rgba)) {}

std::shared_ptr<Image> Image::FromFile(const std::string& path) {
    if (!IsRegularFile(path)) {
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
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return nullptr;
    const std::string base = GetFolder() + "/" + name;
    for (const std::string& path : {base, base + ".png", base + "@2x.png"}) {
        if (IsRegularFile(path))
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
