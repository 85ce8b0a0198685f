// Assets/shop/ShopDataManager.h
#pragma once
// The shop's data as the pack windows read it: when the starter pack offer closes and when the
// monthly pack resets, in seconds on the server clock.
#include <cstdint>

namespace Game {

class ShopDataManager {
public:
    static inline int64_t starterPackCloseTime = 0;
    static inline int64_t monthlyPackResetTime = 0;
};

} // namespace Game
