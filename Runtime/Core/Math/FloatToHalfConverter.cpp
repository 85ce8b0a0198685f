// Runtime/Core/Math/FloatToHalfConverter.cpp
#include "Runtime/Core/Math/FloatToHalfConverter.h"

#include <mutex>

namespace Orvex {

uint16_t FloatToHalfConverter::s_Base[256];
uint8_t FloatToHalfConverter::s_Shift[256];
std::atomic<bool> FloatToHalfConverter::s_Ready{false};

namespace {

constexpr uint16_t kHalfInfinity = 0x7C00;
constexpr uint8_t kDropAll = 24;
constexpr uint8_t kKeepTenBits = 13;

void BuildTables(uint16_t* base, uint8_t* shift) {
    for (int x = -127; x <= 128; ++x) {
        const int index = x + 127;
        if (x <= -25) {
            base[index] = 0;
            shift[index] = kDropAll;
        } else if (x <= -15) {
            // A half denormal: the base carries the implicit leading one.
            base[index] = static_cast<uint16_t>(1024 >> (-x - 14));
            shift[index] = static_cast<uint8_t>(-x - 1);
        } else if (x <= 15) {
            base[index] = static_cast<uint16_t>((x + 15) << 10);
            shift[index] = kKeepTenBits;
        } else if (x <= 127) {
            base[index] = kHalfInfinity;
            shift[index] = kDropAll;
        } else {
            base[index] = kHalfInfinity;
            shift[index] = kKeepTenBits;
        }
    }
}

} // namespace

void FloatToHalfConverter::Initialize() {
    // Two threads converting first would otherwise fill the tables while the other reads them.
    static std::once_flag once;
    std::call_once(once, [] {
        BuildTables(s_Base, s_Shift);
        s_Ready.store(true, std::memory_order_release);
    });
}

} // namespace Orvex
