// Runtime/Core/Math/ColorRGBA32.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

// A colour of four 8-bit channels in memory order r, g, b, a; as one 32-bit word r is the low byte,
// which is how fixed-point colour code works on it two channels at a time.
struct ColorRGBA32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr ColorRGBA32() = default;
    constexpr explicit ColorRGBA32(uint32_t packed)
        : r(static_cast<uint8_t>(packed)), g(static_cast<uint8_t>(packed >> 8)),
          b(static_cast<uint8_t>(packed >> 16)), a(static_cast<uint8_t>(packed >> 24)) {}

    constexpr uint32_t GetUInt32() const {
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
               (static_cast<uint32_t>(a) << 24);
    }

    static const char* GetTypeString() { return "ColorRGBA"; }

    // Stored as the one little-endian word "rgba" (so r comes first in the stream), type version 2.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        uint32_t rgba = GetUInt32();
        transfer.Transfer(rgba, "rgba", kWordMetaFlags);
        if (transfer.IsReading())
            *this = ColorRGBA32(rgba);
    }

private:
    // The word is edited as a colour, never on its own.
    static constexpr uint32_t kWordMetaFlags = 0x1;
};

// One channel of 0 to 1 as a byte, rounded to nearest; NaN and negatives give 0. The comparisons
// come first so that a NaN never reaches the float-to-integer conversion.
constexpr uint8_t NormalizedFloatToByte(float channel) {
    if (channel > 1.0f)
        return 255;
    if (!(channel > 0.0f))
        return 0;
    return static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

constexpr void ConvertColorRGBAToColorRGBA32(ColorRGBA32& out, const ColorRGBA& in) {
    out.r = NormalizedFloatToByte(in.r);
    out.g = NormalizedFloatToByte(in.g);
    out.b = NormalizedFloatToByte(in.b);
    out.a = NormalizedFloatToByte(in.a);
}

} // namespace Orvex
