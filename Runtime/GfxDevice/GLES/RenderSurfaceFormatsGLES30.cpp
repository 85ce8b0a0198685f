/*
 * Maps engine format codes to sized GL formats, and those to the format and type pairs that go
 * with them, by table lookup and small switches. Only the bound framebuffer query calls GL; the
 * others depend on their argument alone. Unsupported input is reported by value, as 0 or a zero
 * pair, except that colour codes outside the table fall back to GL_RGBA8.
 */
#include "Runtime/GfxDevice/GLES/RenderSurfaceFormatsGLES30.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

namespace Orvex {

namespace {

// Indexed directly by the render texture code, so the order is part of the mapping: code 4 is
// GL_RGB565 and code 19 GL_R32I. The zeros at 1 and 3 hold the places of the depth codes; removing
// them would shift every later format.
constexpr std::array<uint32_t, 20> kColorFormats = {
    GL_RGBA8,   0,       GL_RGBA16F, 0,        GL_RGB565, GL_RGBA4,  GL_RGB5_A1, GL_RGBA8,  GL_RGB10_A2,
    GL_R11F_G11F_B10F, GL_RGBA8,  GL_RGBA32F, GL_RG32F,  GL_RG16F,  GL_R32F,    GL_R16F,
    GL_R8,      GL_RGBA32I, GL_RG32I, GL_R32I,
};

struct TransferRow {
    uint32_t internalFormat;
    TransferFormatGLES30 transfer;
};

// Each pair has to be one that OpenGL ES 3.0 accepts for its sized format. Integer formats
// therefore need the _INTEGER layouts, as with GL_RGBA8I, and packed formats their packed types.
constexpr TransferRow kTransferFormats[] = {
    {GL_R8, {GL_RED, GL_UNSIGNED_BYTE}},
    {GL_RG8, {GL_RG, GL_UNSIGNED_BYTE}},
    {GL_RGB8, {GL_RGB, GL_UNSIGNED_BYTE}},
    {GL_SRGB8, {GL_RGB, GL_UNSIGNED_BYTE}},
    {GL_RGBA8, {GL_RGBA, GL_UNSIGNED_BYTE}},
    {GL_SRGB8_ALPHA8, {GL_RGBA, GL_UNSIGNED_BYTE}},
    {GL_R8_SNORM, {GL_RED, GL_BYTE}},
    {GL_RG8_SNORM, {GL_RG, GL_BYTE}},
    {GL_RGB8_SNORM, {GL_RGB, GL_BYTE}},
    {GL_RGBA8_SNORM, {GL_RGBA, GL_BYTE}},
    {GL_R8I, {GL_RED_INTEGER, GL_BYTE}},
    {GL_RG8I, {GL_RG_INTEGER, GL_BYTE}},
    {GL_RGB8I, {GL_RGB_INTEGER, GL_BYTE}},
    {GL_RGBA8I, {GL_RGBA_INTEGER, GL_BYTE}},
    {GL_R8UI, {GL_RED_INTEGER, GL_UNSIGNED_BYTE}},
    {GL_RG8UI, {GL_RG_INTEGER, GL_UNSIGNED_BYTE}},
    {GL_RGB8UI, {GL_RGB_INTEGER, GL_UNSIGNED_BYTE}},
    {GL_RGBA8UI, {GL_RGBA_INTEGER, GL_UNSIGNED_BYTE}},
    {GL_R16I, {GL_RED_INTEGER, GL_SHORT}},
    {GL_RG16I, {GL_RG_INTEGER, GL_SHORT}},
    {GL_RGB16I, {GL_RGB_INTEGER, GL_SHORT}},
    {GL_RGBA16I, {GL_RGBA_INTEGER, GL_SHORT}},
    {GL_R16UI, {GL_RED_INTEGER, GL_UNSIGNED_SHORT}},
    {GL_RG16UI, {GL_RG_INTEGER, GL_UNSIGNED_SHORT}},
    {GL_RGB16UI, {GL_RGB_INTEGER, GL_UNSIGNED_SHORT}},
    {GL_RGBA16UI, {GL_RGBA_INTEGER, GL_UNSIGNED_SHORT}},
    {GL_R32I, {GL_RED_INTEGER, GL_INT}},
    {GL_RG32I, {GL_RG_INTEGER, GL_INT}},
    {GL_RGB32I, {GL_RGB_INTEGER, GL_INT}},
    {GL_RGBA32I, {GL_RGBA_INTEGER, GL_INT}},
    {GL_R32UI, {GL_RED_INTEGER, GL_UNSIGNED_INT}},
    {GL_RG32UI, {GL_RG_INTEGER, GL_UNSIGNED_INT}},
    {GL_RGB32UI, {GL_RGB_INTEGER, GL_UNSIGNED_INT}},
    {GL_RGBA32UI, {GL_RGBA_INTEGER, GL_UNSIGNED_INT}},
    {GL_R32F, {GL_RED, GL_FLOAT}},
    {GL_RG32F, {GL_RG, GL_FLOAT}},
    {GL_RGB32F, {GL_RGB, GL_FLOAT}},
    {GL_RGBA32F, {GL_RGBA, GL_FLOAT}},
    {GL_R16F, {GL_RED, GL_HALF_FLOAT}},
    {GL_RG16F, {GL_RG, GL_HALF_FLOAT}},
    {GL_RGB16F, {GL_RGB, GL_HALF_FLOAT}},
    {GL_RGBA16F, {GL_RGBA, GL_HALF_FLOAT}},
    {GL_RGBA4, {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}},
    {GL_RGB5_A1, {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}},
    {GL_RGB565, {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}},
    {GL_RGB10_A2, {GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV}},
    {GL_RGB10_A2UI, {GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV}},
    {GL_R11F_G11F_B10F, {GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV}},
    {GL_RGB9_E5, {GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV}},
    {GL_DEPTH_COMPONENT16, {GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}},
    {GL_DEPTH_COMPONENT24, {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT}},
    {GL_DEPTH_COMPONENT32F, {GL_DEPTH_COMPONENT, GL_FLOAT}},
    {GL_DEPTH24_STENCIL8, {GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8}},
    {GL_DEPTH32F_STENCIL8, {GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV}},
};

// Serves both as a table row and as the holder of the queried bits, where internalFormat stays 0
// and is not read.
struct ColorBits {
    GLint red, green, blue, alpha;
    uint32_t internalFormat;
};

constexpr ColorBits kBoundColorFormats[] = {
    {4, 4, 4, 4, GL_RGBA4}, {5, 5, 5, 1, GL_RGB5_A1}, {5, 6, 5, 0, GL_RGB565},
    {8, 8, 8, 0, GL_RGB8},  {8, 8, 8, 8, GL_RGBA8},
};

} // namespace

// Negative codes also give GL_RGBA8, while codes 1 and 3 are in range and return the table's 0, so
// a caller has to tell the two outcomes apart.
uint32_t GetColorInternalFormatGLES30(int32_t renderTextureFormat) {
    if (renderTextureFormat < 0 || renderTextureFormat >= static_cast<int32_t>(kColorFormats.size()))
        return GL_RGBA8;
    return kColorFormats[static_cast<size_t>(renderTextureFormat)];
}

// Depth textures get no stencil here, unlike the renderbuffers below: code 2 gives
// GL_DEPTH_COMPONENT24 here and GL_DEPTH24_STENCIL8 there.
uint32_t GetDepthTextureInternalFormatGLES30(int32_t depthFormat) {
    switch (depthFormat) {
    case 1:
        return GL_DEPTH_COMPONENT16;
    case 2:
        return GL_DEPTH_COMPONENT24;
    default:
        return 0;
    }
}

// Codes 1 and 2 share one format, so a request for 16-bit depth gets 24 bits along with its
// stencil.
uint32_t GetDepthBufferInternalFormatGLES30(int32_t depthFormat) {
    switch (depthFormat) {
    case 0:
        return GL_STENCIL_INDEX8;
    case 1:
    case 2:
        return GL_DEPTH24_STENCIL8;
    default:
        return 0;
    }
}

// A linear search over the table. GL_STENCIL_INDEX8, which the renderbuffer lookup can return, has
// no row and gives (0, 0).
TransferFormatGLES30 GetTransferFormatGLES30(uint32_t internalFormat) {
    for (const TransferRow& row : kTransferFormats)
        if (row.internalFormat == internalFormat)
            return row.transfer;
    return {};
}

// All four channels must match exactly: 8, 8, 8 with alpha 0 is GL_RGB8 and with alpha 8 GL_RGBA8,
// while 10, 10, 10, 2 matches no row. The bits start at 0, which no row matches either, so a query
// that writes nothing also ends in 0.
uint32_t GetBoundFramebufferColorFormatGLES30() {
    ColorBits bound{};
    GL().getIntegerv(GL_RED_BITS, &bound.red);
    GL().getIntegerv(GL_GREEN_BITS, &bound.green);
    GL().getIntegerv(GL_BLUE_BITS, &bound.blue);
    GL().getIntegerv(GL_ALPHA_BITS, &bound.alpha);
    for (const ColorBits& row : kBoundColorFormats)
        if (row.red == bound.red && row.green == bound.green && row.blue == bound.blue &&
            row.alpha == bound.alpha)
            return row.internalFormat;
    return 0;
}

} // namespace Orvex
