// Tools/GameServer/RaceEntryRules.h
#pragma once
#include "Tools/GameServer/PeerBattery.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Orvex {

// What the peer requires of a race start beyond the car: an auto race (auto_play 628 at 1) drives
// on one of the player's battery charges, which the start spends; without one it is refused with
// the client's own lack of batteries (23101) and spends nothing. A lent car races only as a lender
// of the rent table lends it (its car and level) while the player has a rent left, which the start
// uses; otherwise it is refused with mismatch_server_data (20002). The player starts with no
// battery charge, no lender and no rent.
class RaceEntryRules {
public:
    static constexpr int16_t kNoBattery = 23101;
    static constexpr int16_t kMismatch = 20002;
    struct LentCar {
        int32_t carNo = 0;
        int32_t level = 0;
    };
    using Properties = std::vector<std::pair<int16_t, int32_t>>;

    void SetBattery(PeerBattery battery) { m_Battery = battery; }
    const PeerBattery& GetBattery() const { return m_Battery; }
    void SetRentCars(std::map<int64_t, LentCar> cars, int32_t rentsLeft);
    int32_t GetRentsLeft() const { return m_RentsLeft; }
    // 0 when the start may run, else the refusal; lender 0 is the player's own car.
    int16_t Check(const Properties& header, int64_t lender) const;
    // The start's spending, a battery charge at the peer's clock now.
    void Spend(const Properties& header, int64_t lender, int32_t now);

private:
    static bool IsAutoPlay(const Properties& header);
    bool MayRent(const Properties& header, int64_t lender) const;

    PeerBattery m_Battery{0, 0};
    std::map<int64_t, LentCar> m_RentCars;
    int32_t m_RentsLeft = 0;
};

} // namespace Orvex
