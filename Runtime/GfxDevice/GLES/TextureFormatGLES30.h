// Runtime/GfxDevice/GLES/TextureFormatGLES30.h
#pragma once
// How the OpenGL ES 3.0 device hands each engine texture format (codes 0 to 59) to GL: unchanged
// with its sized internal format, converted on the CPU into another engine format first, or as
// compressed blocks.
#include <cstdint>

namespace Orvex {

struct TextureFormatGLES30 {
    enum Kind : int32_t { kNone = 0, kDirect = 1, kConverted = 2, kCompressed = 3 };
    int32_t kind = kNone;
    uint32_t internalFormat = 0;
    // 0 when the format has no sRGB form.
    uint32_t srgbInternalFormat = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    // The engine format a converted one becomes.
    int32_t convertTo = 0;
};

// A row of zeros for codes without a GL form and outside the table. BGRA32 (14) is converted to
// RGBA32, as the other formats GL does not take.
const TextureFormatGLES30& GetTextureFormatGLES30(int32_t code);

} // namespace Orvex
