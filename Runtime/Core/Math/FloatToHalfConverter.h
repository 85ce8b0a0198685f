// Runtime/Core/Math/FloatToHalfConverter.h
#pragma once
// Single to half precision by a base and a shift per float exponent, as the graphics back ends fill
// vertex and texture data. Truncates, never rounds; a NaN keeps its top ten mantissa bits, so one
// with none set there becomes infinity.
#include <atomic>
#include <cstdint>
#include <cstring>

namespace Orvex {

class FloatToHalfConverter {
public:
    // Builds the tables once, whichever thread comes first; later calls return at once.
    static void Initialize();

    static uint16_t Convert(float value) {
        if (!s_Ready.load(std::memory_order_acquire))
            Initialize();
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        const uint32_t exponent = (bits >> 23) & 0xFF;
        const uint32_t mantissa = bits & 0x7FFFFF;
        return static_cast<uint16_t>(((bits >> 16) & 0x8000) | s_Base[exponent] | (mantissa >> s_Shift[exponent]));
    }

private:
    static uint16_t s_Base[256];
    static uint8_t s_Shift[256];
    static std::atomic<bool> s_Ready;
};

} // namespace Orvex
