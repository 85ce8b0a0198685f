/*
 * Turns an encoded picture in memory into the pixels of a texture. Each decoder is handed a target
 * that, once the picture's size and format are known, fits the texture to them and lends out a
 * view of its first image to write into. JPEG is tried before PNG, a drawn placeholder stands in
 * when both refuse, and the texture is applied once at the end, however it was filled.
 */
#include "Runtime/Graphics/LoadImageIntoTexture.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstdint>

namespace Orvex {
namespace {

// A red question mark on white, rows in memory order (row 0 is the bottom of the texture).
constexpr int32_t kPlaceholderEdge = 8;
// With row 0 at the bottom, the strings read upside down: the first two are the dot and the last
// is the top of the curve.
constexpr const char* kPlaceholderRows[kPlaceholderEdge] = {
    "WWWRRWWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW", "WWWWRRWW", "WRRWWRRW", "WRRWWRRW", "WWRRRRWW",
};

// The texture's first image, resized to the picture first where its size or format differ.
class Texture2DTarget : public ImageDecodeTarget {
public:
    explicit Texture2DTarget(Texture2D& texture) : m_Texture(texture) {}
    Images::ImageView PrepareImage(int32_t width, int32_t height, int32_t format) override {
        if (m_Texture.GetDataWidth() != width || m_Texture.GetDataHeight() != height ||
            m_Texture.GetTextureFormat() != format)
            m_Texture.InitTexture(width, height, format,
                                  m_Texture.HasMipMaps() ? uint32_t{Texture2D::kMipChainFlag} : 0u, 1);
        Images::ImageView view;
        m_Texture.GetMipImageView(view, 0, 0);
        return view;
    }

private:
    Texture2D& m_Texture;
};

void FillPlaceholder(Texture2D& texture) {
    if (!texture.InitTexture(kPlaceholderEdge, kPlaceholderEdge, kTexFormatRGB24, 0, 1))
        return;
    Images::ImageView view;
    if (!texture.GetMipImageView(view, 0, 0))
        return;
    for (int32_t y = 0; y < kPlaceholderEdge; ++y) {
        // The row start is fetched anew for each y, so only pixels within a row are taken to be 3
        // bytes apart.
        uint8_t* pixel = view.GetRow(y);
        for (int32_t x = 0; x < kPlaceholderEdge; ++x, pixel += 3) {
            const bool red = kPlaceholderRows[y][x] == 'R';
            pixel[0] = 255;
            pixel[1] = red ? 0 : 255;
            pixel[2] = red ? 0 : 255;
        }
    }
}

} // namespace

bool DecodeJPEGIntoTexture(Texture2D& texture, const void* data, size_t size) {
    Texture2DTarget target(texture);
    return DecodeJPEG(data, size, target);
}

bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size) {
    Texture2DTarget target(texture);
    return DecodePNG(data, size, target);
}

bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool /*compress*/,
                          bool markNonReadable) {
    // PNG is tried only after JPEG has failed. A JPEG that failed after resizing the texture does
    // no harm, since the next PrepareImage compares size and format again.
    if (!DecodeJPEGIntoTexture(texture, data, size) && !DecodePNGIntoTexture(texture, data, size))
        FillPlaceholder(texture);
    texture.Apply(true, markNonReadable);
    return true;
}

} // namespace Orvex
