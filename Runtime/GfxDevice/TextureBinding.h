// Runtime/GfxDevice/TextureBinding.h
#pragma once
// One SetTexture stage of a pass: the texture and matrix properties, the combiner words and the
// constant colour. The shader system fills the pass's array; the devices read it to make and set
// their texture combiners.
#include "Runtime/GfxDevice/GfxPatchInfo.h"

#include <cstdint>

namespace ShaderLang {

struct TextureBinding {
    int32_t textureProperty = -1;
    int32_t matrixProperty = -1;
    // Combiner words (Runtime/GfxDevice/CombinerWord.h): the texture, replaced, at scale 1.
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    Orvex::ShaderVectorRef constantColor;
    bool hasConstantColor = false;
};

} // namespace ShaderLang
