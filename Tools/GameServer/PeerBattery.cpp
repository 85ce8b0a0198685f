// Tools/GameServer/PeerBattery.cpp
#include "Tools/GameServer/PeerBattery.h"

#include <algorithm>

namespace Orvex {

// Credits charges for whole terms elapsed; Spend credits none itself, so Charge comes first.
void PeerBattery::Charge(int32_t now) {
    if (count >= kMax || chargeTime < 1 || now < chargeTime)
        return;
    const int32_t terms = (now - chargeTime) / kTerm;
    count = std::min(kMax, count + terms);
    // From 1000 to 5000 is two terms; 4600 keeps the odd 400 seconds.
    chargeTime += terms * kTerm;
}

bool PeerBattery::Spend(int32_t now) {
    if (count < 1)
        return false;
    if (count-- >= kMax)
        chargeTime = now;
    return true;
}

} // namespace Orvex
