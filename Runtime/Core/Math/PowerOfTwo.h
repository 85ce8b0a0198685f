// Runtime/Core/Math/PowerOfTwo.h
#pragma once
#include <cstdint>

namespace Orvex {

// Texture edges and atlas sizes are powers of two where devices and block formats need them.
constexpr bool IsPowerOfTwo(int32_t value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// The power of two at or above the value, by smearing the bits of value - 1; 1 for 0.
constexpr uint64_t NextPowerOfTwo(uint64_t value) {
    if (value == 0)
        return 1;
    --value;
    for (uint32_t shift = 1; shift < 64; shift <<= 1)
        value |= value >> shift;
    return value + 1;
}

} // namespace Orvex
