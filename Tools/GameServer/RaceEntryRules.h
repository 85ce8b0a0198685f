// Tools/GameServer/RaceEntryRules.h
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

// What the peer requires of a race start beyond the car: an auto race (auto_play 628 at 1) drives
// on one of the player's battery charges, which the start spends; without one it is refused with
// the client's own lack of batteries (23101) and spends nothing. The player starts with none.
class RaceEntryRules {
public:
    static constexpr int16_t kNoBattery = 23101;
    using Properties = std::vector<std::pair<int16_t, int32_t>>;

    void SetBatteries(int32_t count) { m_Batteries = count; }
    int32_t GetBatteries() const { return m_Batteries; }
    // 0 when the start may run, else the refusal.
    int16_t Check(const Properties& header) const;
    void Spend(const Properties& header);

private:
    static bool IsAutoPlay(const Properties& header);

    int32_t m_Batteries = 0;
};

} // namespace Orvex
