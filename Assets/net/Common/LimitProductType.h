// Assets/net/Common/LimitProductType.h
#pragma once
#include <cstdint>

namespace Game::Common {

// The kinds of limited shop products.
class LimitProductType {
public:
    // Zero, so a zero-initialised field reads as this kind.
    static constexpr int32_t LIMIT_NONE = 0;
    static constexpr int32_t LIMIT_JOKER = 1;
    static constexpr int32_t LIMIT_EXP = 2;
    static constexpr int32_t LIMIT_COUPON = 3;
    static constexpr int32_t LIMIT_COIN = 4;
    static constexpr int32_t LIMIT_AP = 5;
    // A number of its own, not a combination of flags: LIMIT_COUPON | LIMIT_JOKER is 3 | 1 = 3,
    // not 6.
    static constexpr int32_t LIMIT_COUPON_WITH_JOKER = 6;
    static constexpr int32_t LIMIT_GEM_WITH_COIN = 7;
};

} // namespace Game::Common
