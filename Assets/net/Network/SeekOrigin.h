// Assets/net/Network/SeekOrigin.h
#pragma once
#include <cstdint>

namespace Tovrel::Network {

// The reference point of a stream seek.
enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };

} // namespace Tovrel::Network
