// Assets/data/RecordReading.h
#pragma once
// Readings of the protocol records shared by the store and its managers.
#include <cstdint>
#include <memory>

namespace Game {

// The manager's own copy of an answer's record; null for none.
template <typename Record>
std::shared_ptr<Record> CopyOf(const std::shared_ptr<Record>& record) {
    return record != nullptr ? std::make_shared<Record>(*record) : nullptr;
}

// The race a stage's reset clears: the highest complete race of 1 to n (race_complete, 606, at
// least 1), 0 when none is or the last is. A race number missing from the table is not complete.
template <typename Races>
int32_t LastResettableRace(const Races& races) {
    constexpr int16_t kRaceComplete = 606;
    const int32_t count = static_cast<int32_t>(races.Count());
    int32_t last = 0;
    for (int32_t race = 1; race <= count; ++race) {
        const auto* entry = races.Find(static_cast<int16_t>(race));
        if (entry != nullptr && *entry != nullptr && (*entry)->GetPropTable(kRaceComplete) >= 1)
            last = race;
        if (last == count)
            last = 0;
    }
    return last;
}

} // namespace Game
