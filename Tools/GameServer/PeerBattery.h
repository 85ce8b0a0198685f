// Tools/GameServer/PeerBattery.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>

namespace Orvex {

// The player's battery, the charges an auto race drives on: battery (626) charges, at most
// battery_charge_max (20079); below the maximum one charge comes back every battery_charge_term
// (20078) seconds from battery_charge_time (627), as the client counts them, so both sides agree on
// the count without a request.
struct PeerBattery {
    static constexpr int16_t kCountKey = 626;
    static constexpr int16_t kChargeTimeKey = 627;
    static constexpr int16_t kTermConfig = 20078;
    static constexpr int16_t kMaxConfig = 20079;
    // Half an hour a charge, so no charge comes back within a session's run.
    static constexpr int32_t kTerm = 1800;
    static constexpr int32_t kMax = 5;

    int32_t count = kMax;
    int32_t chargeTime = 0;

    // Credits every whole term passed by now, up to the maximum, moving the charge time on.
    void Charge(int32_t now);
    // Takes one charge; a battery leaving full starts its charge now. False, nothing taken, when empty.
    bool Spend(int32_t now);
    // The money record's battery keys.
    PeerProperties Money() const { return {{kCountKey, count}, {kChargeTimeKey, chargeTime}}; }

    bool operator==(const PeerBattery&) const = default;
};

} // namespace Orvex
