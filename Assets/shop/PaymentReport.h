// Assets/shop/PaymentReport.h
#pragma once
// A certified purchase as the install-attribution tracker hears of it: the product number as the
// item's name, one of it, in the store's currency; and the gem shop's own purchase event.
#include <cstdint>
#include <string>

namespace Game {

class PaymentReport {
public:
    static constexpr const char* kCurrency = "KRW";
    static constexpr int64_t kGemPurchaseEvent = 27186;

    static void Send(const std::string& itemName, double price);
    static void SendPurchaseEvent();
};

} // namespace Game
