// Tools/GameServer/PeerArithmetic.h
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Orvex {

// The peer's balances, counts and clock times are 32-bit fields on the wire; a seed or a reward
// at their limit saturates there rather than wrapping.
inline int32_t SaturatedToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    return SaturatedToInt32(int64_t{a} + b);
}

} // namespace Orvex
