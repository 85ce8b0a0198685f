// Assets/shop/PaymentReport.cpp
#include "Assets/shop/PaymentReport.h"

#include "Platform/AttributionTracker/AttributionTracker.h"

namespace Game {

// Passes a purchase's product name and price to the shared tracker as a payment for one unit, or
// sends the fixed purchase event.
void PaymentReport::Send(const std::string& itemName, double price) {
    Orvex::AttributionTracker::Instance().SendPayment(itemName, 1, kCurrency, price);
}

void PaymentReport::SendPurchaseEvent() {
    Orvex::AttributionTracker::Instance().SendEvent(kGemPurchaseEvent);
}

} // namespace Game
