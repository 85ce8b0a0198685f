// Tools/GameServer/RaceEntryRules.cpp
#include "Tools/GameServer/RaceEntryRules.h"

#include "Tools/GameServer/AnswerKeys.h"

#include <algorithm>

namespace Orvex {

// Decides whether a race start may run, and books what it uses up. Check only reads the held
// battery and rents, while Spend changes them without testing again, so Spend belongs after a
// Check that returned 0. Both see an auto race by the same header scan, and both take lender 0 to
// mean that no rent is involved.
bool RaceEntryRules::IsAutoPlay(const Properties& header) {
    return std::any_of(header.begin(), header.end(),
                       [](const std::pair<int16_t, int32_t>& key) { return key.first == AnswerKeys::kAutoPlay && key.second == 1; });
}

void RaceEntryRules::SetRentCars(std::map<int64_t, LentCar> cars, int32_t rentsLeft) {
    m_RentCars = std::move(cars);
    m_RentsLeft = rentsLeft;
}

bool RaceEntryRules::MayRent(const Properties& header, int64_t lender) const {
    const auto lent = m_RentCars.find(lender);
    const auto value = [&header](int16_t key) {
        const auto found = std::find_if(header.begin(), header.end(),
                                        [key](const std::pair<int16_t, int32_t>& entry) { return entry.first == key; });
        // An absent key reads as -1, which then has to equal the lent car's own number or level.
        return found != header.end() ? found->second : -1;
    };
    return lent != m_RentCars.end() && m_RentsLeft >= 1 && value(AnswerKeys::kCarNo) == lent->second.carNo &&
           value(AnswerKeys::kCarLevel) == lent->second.level;
}

int16_t RaceEntryRules::Check(const Properties& header, int64_t lender) const {
    // Tested before the battery, so an auto race with a wrong lent car and no charge answers
    // 20002, not 23101.
    if (lender != 0 && !MayRent(header, lender))
        return kMismatch;
    return IsAutoPlay(header) && m_Battery.count < 1 ? kNoBattery : 0;
}

void RaceEntryRules::Spend(const Properties& header, int64_t lender, int32_t now) {
    if (IsAutoPlay(header))
        m_Battery.Spend(now);
    if (lender != 0)
        --m_RentsLeft;
}

} // namespace Orvex
