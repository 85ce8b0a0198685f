/*
 * Converts by lookup in one shared set of tables, built from the bit-level conversion below.
 * Towards half, the sign and exponent bits pick an entry: a nonzero one finishes with a single
 * add, a zero one sends the value to the slow path.
 */
#include "Runtime/Graphics/HalfFloat.h"

#include <bit>
#include <vector>

namespace Orvex {
namespace {

uint32_t HalfToFloatBits(uint32_t half) {
    const uint32_t sign = (half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    if (exponent == 31)
        return sign | 0x7F800000 | (mantissa << 13);
    if (exponent != 0)
        return sign | ((exponent + 112) << 23) | (mantissa << 13);
    if (mantissa == 0)
        return sign;
    // Shifts a denormal up until its leading bit is the implicit one, lowering the exponent by one
    // each time: half 0x0001 takes 10 shifts and gets exponent 103, which is 2^-24.
    uint32_t shifts = 0;
    while ((mantissa & 0x400) == 0) {
        mantissa <<= 1;
        ++shifts;
    }
    return sign | ((113 - shifts) << 23) | ((mantissa & 0x3FF) << 13);
}

struct HalfTables {
    std::vector<float> halfToFloat;
    uint16_t floatToHalfExponent[512] = {};

    HalfTables() : halfToFloat(65536) {
        for (uint32_t half = 0; half < 65536; ++half)
            halfToFloat[half] = std::bit_cast<float>(HalfToFloatBits(half));
        // Float exponents 113 to 141 become half exponents 1 to 29, with the negative values 256
        // entries up. The rest stay zero, which FloatToHalf reads as "take the slow path".
        for (uint32_t exponent = 113; exponent <= 141; ++exponent) {
            floatToHalfExponent[exponent] = static_cast<uint16_t>((exponent - 112) << 10);
            floatToHalfExponent[exponent + 256] = static_cast<uint16_t>(0x8000 | ((exponent - 112) << 10));
        }
    }
};

const HalfTables& GetHalfTables() {
    static const HalfTables tables;
    return tables;
}

// Builds the tables at start-up, so that no blit waits on the first-use guard's construction.
const bool kHalfTablesBuilt = (GetHalfTables(), true);

uint16_t FloatToHalfSlow(uint32_t floatBits) {
    const uint32_t sign = (floatBits >> 16) & 0x8000;
    const int32_t exponent = static_cast<int32_t>((floatBits >> 23) & 0xFF);
    uint32_t mantissa = floatBits & 0x7FFFFF;
    if (exponent == 255)
        return static_cast<uint16_t>(sign | 0x7C00 | (mantissa >> 13));
    if (exponent < 102)
        return 0;
    if (exponent < 113) {
        // Bit 0x1000 is the first one dropped, so adding 0x2000 rounds up. For 2^-25 the exponent
        // is 102, the shift leaves 0x1000, and the result is 1, the smallest denormal.
        uint32_t value = (mantissa | 0x800000) >> (113 - exponent);
        if (value & 0x1000)
            value += 0x2000;
        return static_cast<uint16_t>(sign | (value >> 13));
    }
    int32_t halfExponent = exponent - 112;
    if (mantissa & 0x1000) {
        mantissa += 0x2000;
        // Rounding carried out of the mantissa, so the exponent takes the carry: 65520 goes from
        // half exponent 30 to 31 and becomes infinity below.
        if (mantissa & 0x800000) {
            ++halfExponent;
            mantissa = 0;
        }
    }
    if (halfExponent >= 31)
        return static_cast<uint16_t>(sign | 0x7C00);
    return static_cast<uint16_t>(sign | (static_cast<uint32_t>(halfExponent) << 10) | (mantissa >> 13));
}

} // namespace

const float* GetHalfToFloatTable() {
    return GetHalfTables().halfToFloat.data();
}

uint16_t FloatToHalf(uint32_t floatBits) {
    if ((floatBits & 0x7FFFFFFF) == 0)
        return 0;
    const uint32_t exponentBits = GetHalfTables().floatToHalfExponent[floatBits >> 23];
    // Added rather than ORed, so that a rounding carry moves into the exponent: 0x3FFFF000, just
    // under 2, gives 0x3C00 + 0x400 = 0x4000, exactly 2.
    if (exponentBits != 0)
        return static_cast<uint16_t>(exponentBits + (((floatBits & 0x7FFFFF) + 0x1000) >> 13));
    return FloatToHalfSlow(floatBits);
}

} // namespace Orvex
