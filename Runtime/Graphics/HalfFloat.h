// Runtime/Graphics/HalfFloat.h
#pragma once
// Half-float conversion for the image code: one 65,536-entry table from half bits to float, and
// float to half through a 512-entry exponent table with a rounding add, the full path kept for
// denormals, overflow, infinities and NaNs. The tables are built once and read-only afterwards.
#include <cstdint>

namespace Orvex {

// The exact value of every half bit pattern; built on first use, safe from any thread after.
const float* GetHalfToFloatTable();

inline float HalfToFloat(uint16_t half) {
    return GetHalfToFloatTable()[half];
}

// Single-precision bits to half bits: ties away from zero, overflow to infinity, magnitudes
// below 2^-25 to +0.
uint16_t FloatToHalf(uint32_t floatBits);

} // namespace Orvex
