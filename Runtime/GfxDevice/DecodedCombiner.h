// Runtime/GfxDevice/DecodedCombiner.h
#pragma once
// A combiner word split into what a fragment-function generator writes out: one operation, three
// operands (A, B, C) each a source with a modifier, and the scale.
#include <cstdint>

namespace ShaderLang {

struct DecodedCombiner {
    // 0 to 7 the two-operand operations; 5 lerp, 8 multiply-add, 9 multiply-subtract, 10 the
    // A * C + -B form that no device carries out.
    int32_t operation = 0;
    int32_t sources[3] = {};
    // 0 none, 1 alpha, 2 one minus, 3 one minus alpha; C is always read through its alpha.
    int32_t modifiers[3] = {};
    int32_t scale = 1;
};

DecodedCombiner DecodeCombinerWord(uint32_t word);

} // namespace ShaderLang
