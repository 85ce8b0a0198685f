// Runtime/Shaders/Parser/ParserTextureStage.h
#pragma once
// One SetTexture stage of a fixed-function pass: the texture property it samples, its colour and
// alpha combiner words (layout in CombinerWord.h) and its constant colour.
#include "Runtime/Shaders/ShaderValues.h"

#include <cstdint>

namespace ShaderLang {

struct ParserTextureStage {
    // The texture, replaced; the texture's alpha, replaced.
    static constexpr uint32_t kDefaultColorCombiner = 0x01010000;
    static constexpr uint32_t kDefaultAlphaCombiner = 0x01050004;

    int32_t textureProperty = -1;
    int32_t matrixProperty = -1;
    uint32_t colorCombiner = kDefaultColorCombiner;
    uint32_t alphaCombiner = kDefaultAlphaCombiner;
    VectorVal constantColor{};
    bool hasConstantColor = false;
};

} // namespace ShaderLang
