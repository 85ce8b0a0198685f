// Assets/shop/ShopDataManager.h
#pragma once
// The shop's data as the pack windows read it: when the starter pack offer closes and when the
// monthly pack resets, in seconds on the server clock. And the hand-over of a paid store purchase
// to the game server, which verifies its receipt and credits the player.
#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class ShopDataManager {
public:
    // accepted: the server answered result 1, and buyStatus is its buy_status; otherwise buyStatus
    // is the refusal's result code.
    using BuyProductComplete = std::function<void(bool accepted, int32_t buyStatus)>;

    static inline int64_t starterPackCloseTime = 0;
    static inline int64_t monthlyPackResetTime = 0;

    // productNo 0 (a recovered transaction) sends no product number; the transaction id travels
    // as the signature. A request the sender gives up on calls nothing.
    static void RequestBuyProductItem(int16_t productNo, const std::string& productId,
                                      const std::string& signature, const std::string& receipt,
                                      BuyProductComplete OnComplete);
};

} // namespace Game
