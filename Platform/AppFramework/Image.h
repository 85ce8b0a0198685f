// Platform/AppFramework/Image.h
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

// A decoded picture: RGBA8 pixels, rows top first, and the scale its file name gave ("@2x", "@3x").
class Image {
public:
    // Null, logged, when the file is missing or no readable PNG.
    static std::shared_ptr<Image> FromFile(const std::string& path);
    // The resource of the main bundle folder by name: "name" as given, then "name.png", then
    // "name@2x.png"; null when none is a readable PNG or the name reaches outside the folder.
    static std::shared_ptr<Image> Named(const std::string& name);
    // The folder Named looks in, empty (none) until set; the program sets its bundle's, tests their
    // own.
    static void SetMainBundleFolder(const std::string& folder);
    static const std::string& GetMainBundleFolder();

    Image(uint32_t pixelWidth, uint32_t pixelHeight, float scale, std::vector<uint8_t> rgba);

    uint32_t GetPixelWidth() const { return m_PixelWidth; }
    uint32_t GetPixelHeight() const { return m_PixelHeight; }
    float GetScale() const { return m_Scale; }
    // Pixel size divided by the scale.
    float GetWidth() const { return m_PixelWidth / m_Scale; }
    float GetHeight() const { return m_PixelHeight / m_Scale; }
    const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }

    // The picture as a PNG file's bytes; empty when it cannot be written.
    std::vector<uint8_t> PNGRepresentation() const;
    // Baseline JPEG at the quality (0 to 1) of the opaque colours; empty for an empty picture.
    std::vector<uint8_t> JPEGRepresentation(float quality) const;
    // Nothing when the bytes are no readable PNG.
    static std::shared_ptr<Image> FromPNGData(const std::vector<uint8_t>& bytes);
    // Redrawn at scale 1 to the width in pixels, its height keeping the picture's proportions.
    std::shared_ptr<Image> RedrawnToWidth(uint32_t width) const;

private:
    uint32_t m_PixelWidth;
    uint32_t m_PixelHeight;
    float m_Scale;
    std::vector<uint8_t> m_Pixels;
};

} // namespace Orvex
