// Runtime/GfxDevice/CombinerWord.h
#pragma once
// One texture stage's colour or alpha combiner packed in 32 bits, the form in which combiners
// travel from the shader-language conversion to the devices' fixed-function generators.
#include <cstdint>

namespace Orvex {

// Operand A in bits 16-23, operand B in bits 0-7, the scale (1, 2 or 4) in bits 24-31. Bits 8-15
// hold the two-operand operation, or, with bit 15 set, operand C's source (bits 8-9), alpha (10)
// and one-minus (11) flags and the three-operand function (bits 13-14).
struct CombinerWord {
    // The source in bits 0-1 of an operand byte.
    enum Source : uint32_t { kPrevious = 0, kTexture = 1, kConstant = 2, kPrimary = 3 };
    // Bits 2 and 3 of an operand byte: the source's alpha in every channel; one minus the source.
    static constexpr uint32_t kOperandAlpha = 0x04;
    static constexpr uint32_t kOperandOneMinus = 0x08;
    // An operand's modifier (its byte shifted right by 2): 0 colour, 1 alpha, 2 one minus colour,
    // 3 one minus alpha; larger values take the source unchanged.
    enum Modifier : uint32_t { kColor = 0, kAlpha = 1, kOneMinusColor = 2, kOneMinusAlpha = 3 };
    enum Operation : uint32_t {
        kReplace = 0,
        kModulate = 1,
        kAdd = 2,
        kAddSigned = 3,
        kSubtract = 4,
        kDot3 = 6,
        kDot3RGBA = 7,
    };
    // Functions of the three-operand form; A * C + -B has no device form.
    enum Function : uint32_t { kLerp = 0, kMultiplyAdd = 1, kMultiplyNegatedAdd = 2, kMultiplySubtract = 3 };
    static constexpr uint32_t kThreeOperand = 0x8000;
    static constexpr uint32_t kOperandAShift = 16;
    static constexpr uint32_t kOperationShift = 8;
    static constexpr uint32_t kFunctionShift = 13;
    static constexpr uint32_t kScaleShift = 24;

    uint32_t word = 0;

    uint32_t OperandA() const { return (word >> kOperandAShift) & 0xFF; }
    uint32_t OperandB() const { return word & 0xFF; }
    bool IsThreeOperand() const { return (word & kThreeOperand) != 0; }
    uint32_t GetOperation() const { return (word >> kOperationShift) & 0xFF; }
    uint32_t GetFunction() const { return (word >> kFunctionShift) & 0x3; }
    uint32_t OperandCSource() const { return (word >> kOperationShift) & 0x3; }
    // C is always read through its alpha: 1 alpha, 3 one minus alpha (5 and 7 with bit 12).
    uint32_t OperandCModifier() const { return (((word >> 11) & 0x3) << 1) | 1; }
    uint32_t GetScale() const { return word >> kScaleShift; }

    static uint32_t SourceOf(uint32_t operand) { return operand & 0x3; }
    static uint32_t ModifierOf(uint32_t operand) { return (operand >> 2) & 0x3F; }
};

} // namespace Orvex
