// Runtime/GfxDevice/GfxTextureBinding.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

// One texture unit's values as a program's value block carries them: the texture, its property,
// the mip bias, the flags (bits 0-3 dimension, 4-7 texture-coordinate generation, 8 identity
// matrix) and the texture matrix.
struct GfxTextureBinding {
    int32_t textureID = 0;
    int32_t nameID = -1;
    float mipBias = 0.0f;
    uint16_t flags = 0;
    uint8_t spare[2] = {0, 0};
    Matrix4x4f matrix;
};
static_assert(sizeof(GfxTextureBinding) == 80, "a program's value block holds 80 bytes per texture");

} // namespace Orvex
