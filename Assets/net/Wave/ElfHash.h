// Assets/net/Wave/ElfHash.h
#pragma once
#include <cstdint>
#include <string_view>

namespace Tovrel::Wave {

// The System V symbol hash of a type name's bytes: the message id of a protocol class. Generated
// classes check their id constant against it at compile time.
constexpr uint32_t ElfHash(std::string_view name) {
    uint32_t h = 0;
    for (char c : name) {
        h = (h << 4) + static_cast<uint8_t>(c);
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

} // namespace Tovrel::Wave
