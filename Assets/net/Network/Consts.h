// Assets/net/Network/Consts.h
#pragma once
#include <cstdint>

namespace Tovrel::Network {

// The library's constants: the version byte of every game link frame, and an any-address text
// that nothing reads.
struct Consts {
    static constexpr uint8_t PROTOCOL_VERSION = 1;
    static constexpr const char* anyAddress_ = "0.0.0.0";
};

} // namespace Tovrel::Network
