// Tools/GameServer/RaceEntryRules.cpp
#include "Tools/GameServer/RaceEntryRules.h"

#include "Tools/GameServer/AnswerKeys.h"

#include <algorithm>

namespace Orvex {

bool RaceEntryRules::IsAutoPlay(const Properties& header) {
    return std::any_of(header.begin(), header.end(),
                       [](const std::pair<int16_t, int32_t>& key) { return key.first == AnswerKeys::kAutoPlay && key.second == 1; });
}

int16_t RaceEntryRules::Check(const Properties& header) const {
    return IsAutoPlay(header) && m_Batteries < 1 ? kNoBattery : 0;
}

void RaceEntryRules::Spend(const Properties& header) {
    if (IsAutoPlay(header))
        --m_Batteries;
}

} // namespace Orvex
