/*
 * Compares Convert's results as bit patterns, since comparing floats could not tell -0 from 0 or
 * match a NaN.
 */
#include "Runtime/Core/Math/FloatToHalfConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Orvex {
namespace {

float FromBits(uint32_t bits) {
    float value;
    // Copying the bytes keeps the bit pattern without breaking the aliasing rules as a pointer
    // cast would.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

TEST(FloatToHalfConverter, TruncatesToHalfPrecision) {
    // Truncation shows at 65520, which rounding to nearest would make infinity but here stays
    // 0x7BFF (65504). Small values become subnormal: 2^-15 is 512 steps of 2^-24, hence 0x0200.
    const struct {
        float in;
        uint16_t half;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7BFF},
        {65536.0f, 0x7C00},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -25), 0x0000},
        {std::ldexp(1.0f, -15), 0x0200},
        {1.0009765625f, 0x3C01},
        {1.00048828125f, 0x3C00},
        {-0.0f, 0x8000},
        {-HUGE_VALF, 0xFC00},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToHalfConverter::Convert(c.in), c.half) << c.in;
}

TEST(FloatToHalfConverter, NanKeepsOnlyItsTopTenMantissaBits) {
    // Mantissa bits only below bit 13 are shifted out: the NaN becomes infinity, sign kept.
    EXPECT_EQ(FloatToHalfConverter::Convert(FromBits(0x7F800001)), 0x7C00);
    EXPECT_EQ(FloatToHalfConverter::Convert(FromBits(0xFF801FFF)), 0xFC00);
    EXPECT_EQ(FloatToHalfConverter::Convert(FromBits(0x7FC00000)), 0x7E00);
}

} // namespace
} // namespace Orvex
