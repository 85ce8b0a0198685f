/*
 * Unpacks a combiner word into separate fields, mapping the three-operand functions onto operation
 * numbers of their own.
 */
#include "Runtime/GfxDevice/DecodedCombiner.h"

#include "Runtime/GfxDevice/CombinerWord.h"

namespace ShaderLang {

namespace {

// Three-operand functions in word order: lerp, multiply-add, A * C + -B, multiply-subtract.
constexpr int32_t kThreeOperandOperations[4] = {5, 8, 10, 9};

} // namespace

// For example, 0x01010103 decodes to A texture, B primary, operation 1 (modulate) and scale 1.
DecodedCombiner DecodeCombinerWord(uint32_t word) {
    using Orvex::CombinerWord;
    const CombinerWord combiner{word};
    DecodedCombiner decoded;
    decoded.sources[0] = static_cast<int32_t>(CombinerWord::SourceOf(combiner.OperandA()));
    decoded.modifiers[0] = static_cast<int32_t>(CombinerWord::ModifierOf(combiner.OperandA()));
    decoded.sources[1] = static_cast<int32_t>(CombinerWord::SourceOf(combiner.OperandB()));
    decoded.modifiers[1] = static_cast<int32_t>(CombinerWord::ModifierOf(combiner.OperandB()));
    decoded.scale = static_cast<int32_t>(combiner.GetScale());
    // Bit 15 decides how bits 8 to 15 are read. With 0xA6 there, C is the constant's alpha and
    // function 1 becomes operation 8, multiply-add.
    if (combiner.IsThreeOperand()) {
        decoded.sources[2] = static_cast<int32_t>(combiner.OperandCSource());
        decoded.modifiers[2] = static_cast<int32_t>(combiner.OperandCModifier());
        decoded.operation = kThreeOperandOperations[combiner.GetFunction()];
    } else {
        // C keeps its zero defaults here.
        decoded.operation = static_cast<int32_t>(combiner.GetOperation());
    }
    return decoded;
}

} // namespace ShaderLang
