/*
 * Writes one pixel, or reads a bilinearly filtered one, straight from image memory. Both paths
 * bring coordinates into the image by the same clamp or wrap rule, in integers for writes and in
 * floating point for reads. A write rounds the float channels to the format's range and stores
 * them in its byte order. A read splits u and v into a texel and a fraction, fetches four
 * neighbours, decoding a block for each when the data is DXT, and blends them by the fractions.
 */
#include "Runtime/Graphics/ImagePixelAccess.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr const char* kUnsupportedWriteFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
constexpr const char* kUnsupportedReadFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const ColorRGBAf kOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);

int32_t ResolveCoordinate(int32_t c, int32_t edge, bool clamp) {
    if (c >= 0 && c < edge)
        return c;
    // An edge that is not positive gives 0 in either mode, which keeps edge - 1 from going
    // negative and the remainder below from dividing by zero.
    if (clamp)
        return c < 0 || edge <= 0 ? 0 : edge - 1;
    if (edge <= 0)
        return 0;
    // The remainder takes the sign of c, hence the added edge; the second remainder brings exact
    // multiples back to 0. With an edge of 4, -1 gives 3, -4 gives 0 and 5 gives 1.
    return c < 0 ? ((c % edge) + edge) % edge : c % edge;
}

// The same rule on a floored coordinate of any size, kept in floating point: converting a
// coordinate beyond the int range first would be undefined.
int32_t ResolveCoordinate(double c, int32_t edge, bool clamp) {
    if (c >= 0 && c < edge)
        return static_cast<int32_t>(c);
    if (edge <= 0)
        return 0;
    if (clamp)
        return c < 0 ? 0 : edge - 1;
    // fmod is exact however large c is. An exact negative multiple gives -0.0, which is not below
    // zero and so becomes texel 0 without a second remainder.
    const double wrapped = std::fmod(c, static_cast<double>(edge));
    return static_cast<int32_t>(wrapped < 0 ? wrapped + edge : wrapped);
}

// c x edge as a whole texel and the fraction past it, in single precision as the filter weighs it.
// A c that is not finite is 0; a product beyond the float range is floored in double precision.
void SplitCoordinate(float c, int32_t edge, double& texel, float& fraction) {
    const float scaled = std::isfinite(c) ? c * static_cast<float>(edge) : 0.0f;
    // A finite c can still overflow here, as 3e38 x 4 does. A float of that size has no fractional
    // part, so the fraction is 0.
    if (!std::isfinite(scaled)) {
        texel = std::floor(static_cast<double>(c) * edge);
        fraction = 0.0f;
        return;
    }
    // Floor and not truncation, so that the fraction is not negative left of the image: u = -0.1
    // on 4 texels is -0.4, texel -1 with a fraction of 0.6.
    const float whole = std::floor(scaled);
    texel = whole;
    fraction = scaled - whole;
}

// NaN as well as negatives give 0.
uint32_t ToChannel(float value, uint32_t maximum) {
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return maximum;
    // Rounds to the nearest step: 0.5 gives 128 of 255 and 16 of 31.
    return static_cast<uint32_t>(value * static_cast<float>(maximum) + 0.5f);
}

bool IsDxtFormat(int32_t format) {
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

ColorRGBAf FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return ColorRGBAf(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Texel (x, y) of a DXT image: entry (y mod 4) x 4 + x mod 4 of its decoded block; opaque white
// where the block decoder takes no DXT data.
ColorRGBAf ReadDxtTexel(const uint8_t* data, int32_t width, int32_t format, int32_t x, int32_t y) {
    const size_t blockBytes = format == kTexFormatDXT1 ? 8 : 16;
    const size_t block = static_cast<size_t>(x / 4) + static_cast<size_t>(std::max(1, width / 4)) * (y / 4);
    // Sixteen texels of four bytes. Nothing is kept between calls, so a bilinear read decodes four
    // times even when its texels share a block.
    uint8_t pixels[16 * 4];
    if (!GetModuleInterface<GfxImageServices>().DecompressTextureBlocks(
            format, 4, 4, data + block * blockBytes, 4, 4, pixels))
        return kOpaqueWhite;
    // Texel (5, 2) is entry 2 x 4 + 1 = 9 of its block, at byte 36.
    const uint8_t* p = pixels + ((y % 4) * 4 + x % 4) * 4;
    return FromBytes(p[0], p[1], p[2], p[3]);
}

// False for a format without a reader.
bool ReadTexel(const uint8_t* data, int32_t width, int32_t format, int32_t x, int32_t y, ColorRGBAf& texel) {
    if (IsDxtFormat(format)) {
        texel = ReadDxtTexel(data, width, format, x, y);
        return true;
    }
    // Rows are taken at the stride GetRowBytes gives for the width, whereas SetImagePixel uses the
    // stride of its layout.
    const int32_t bytesPerPixel = GetBytesPerPixel(format);
    const uint8_t* p =
        data + static_cast<size_t>(y) * GetRowBytes(width, format) + static_cast<size_t>(x) * bytesPerPixel;
    // Channels the format lacks read as 1: Alpha8 is white with its alpha, RGB24 is opaque.
    switch (format) {
    case kTexFormatAlpha8:
        texel = FromBytes(255, 255, 255, p[0]);
        return true;
    case kTexFormatRGB24:
        texel = FromBytes(p[0], p[1], p[2], 255);
        return true;
    case kTexFormatRGBA32:
        texel = FromBytes(p[0], p[1], p[2], p[3]);
        return true;
    case kTexFormatARGB32:
        texel = FromBytes(p[1], p[2], p[3], p[0]);
        return true;
    case kTexFormatBGRA32:
        texel = FromBytes(p[2], p[1], p[0], p[3]);
        return true;
    default:
        return false;
    }
}

ColorRGBAf Lerp(const ColorRGBAf& a, const ColorRGBAf& b, float t) {
    return ColorRGBAf(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                      a.a + (b.a - a.a) * t);
}

} // namespace

void SetImagePixel(const GfxImageLayout& image, uint8_t* data, int32_t x, int32_t y, bool clamp,
                   const ColorRGBAf& colour) {
    if (data == nullptr || image.width <= 0 || image.height <= 0)
        return;
    const int32_t bytesPerPixel = GetBytesPerPixel(image.format);
    uint8_t* p = data + static_cast<size_t>(ResolveCoordinate(y, image.height, clamp)) * image.rowBytes +
                 static_cast<size_t>(ResolveCoordinate(x, image.width, clamp)) * bytesPerPixel;
    const uint8_t r = static_cast<uint8_t>(ToChannel(colour.r, 255)),
                  g = static_cast<uint8_t>(ToChannel(colour.g, 255));
    const uint8_t b = static_cast<uint8_t>(ToChannel(colour.b, 255)),
                  a = static_cast<uint8_t>(ToChannel(colour.a, 255));
    switch (image.format) {
    case kTexFormatAlpha8:
        p[0] = a;
        return;
    case kTexFormatRGB24:
        p[0] = r, p[1] = g, p[2] = b;
        return;
    case kTexFormatRGBA32:
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        return;
    case kTexFormatARGB32:
        p[0] = a, p[1] = r, p[2] = g, p[3] = b;
        return;
    // Each channel is scaled from the float to its own 5 or 6 bits, not from the rounded bytes
    // above. Full red and blue without green pack to 0xF81F. The copy stores the value in the
    // machine's byte order.
    case kTexFormatRGB565: {
        const uint16_t packed = static_cast<uint16_t>(ToChannel(colour.r, 31) << 11 |
                                                      ToChannel(colour.g, 63) << 5 | ToChannel(colour.b, 31));
        std::memcpy(p, &packed, sizeof(packed));
        return;
    }
    default:
        ReportError(__LINE__, kUnsupportedWriteFormat);
    }
}

void GetImagePixelBilinear(ColorRGBAf& result, const uint8_t* data, int32_t width, int32_t height,
                           int32_t format, bool clamp, float u, float v) {
    // Set first, so that each early return leaves opaque white.
    result = kOpaqueWhite;
    if (data == nullptr || width <= 0 || height <= 0)
        return;
    double ix, iy;
    float tx, ty;
    SplitCoordinate(u, width, ix, tx);
    SplitCoordinate(v, height, iy, ty);
    // The neighbour goes through the same rule: at u = 0.9 on 4 texels x0 is 3, and x1 is 3 when
    // clamping, 0 when wrapping. The sum is in double, so a huge coordinate does not overflow.
    const int32_t x0 = ResolveCoordinate(ix, width, clamp), x1 = ResolveCoordinate(ix + 1, width, clamp);
    const int32_t y0 = ResolveCoordinate(iy, height, clamp), y1 = ResolveCoordinate(iy + 1, height, clamp);
    ColorRGBAf t00, t10, t01, t11;
    // ReadTexel refuses by format alone, so an unsupported one stops at the first call and is
    // logged once.
    if (!ReadTexel(data, width, format, x0, y0, t00) || !ReadTexel(data, width, format, x1, y0, t10) ||
        !ReadTexel(data, width, format, x0, y1, t01) || !ReadTexel(data, width, format, x1, y1, t11)) {
        ReportError(__LINE__, kUnsupportedReadFormat);
        return;
    }
    result = Lerp(Lerp(t00, t10, tx), Lerp(t01, t11, tx), ty);
}

} // namespace Orvex
