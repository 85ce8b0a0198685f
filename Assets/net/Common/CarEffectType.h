// Assets/net/Common/CarEffectType.h
#pragma once
#include <cstdint>

namespace Game::Common {

// The effect a car screen plays.
class CarEffectType {
public:
    static constexpr int32_t EFFECT_NONE = 0;
    static constexpr int32_t EFFECT_EXCHANGE = 1;
    static constexpr int32_t EFFECT_BUILD = 2;
    static constexpr int32_t EFFECT_OVERLIMIT = 3;
};

} // namespace Game::Common
