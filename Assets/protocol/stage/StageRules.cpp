// Assets/protocol/stage/StageRules.cpp
#include "Assets/protocol/stage/StageRules.h"

#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/stage/player_mission_progress_info.h"
#include "Assets/protocol/stage/player_mission_progress_race_info.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <memory>

namespace brask::protocol {

// Gives five values falling to the base in equal steps of about a tenth of it, the tenth rounded
// to a multiple of 10. For 1270 the tenth is 127, the step 130, and the values are 1790, 1660,
// 1530, 1400 and 1270.
std::array<int32_t, 5> StageRules::GachaPointSteps(int32_t stageGachaPoint) {
    // A last digit of 5 or more goes up; widened so a base near the int32 bounds cannot overflow.
    const int64_t tenth = stageGachaPoint / 10;
    const int64_t rest = tenth % 10;
    // Halves round away from zero, so -127 becomes -130. A base from -49 to 49 gives a step of 0
    // and five equal values.
    const int64_t step = tenth - rest + (rest >= 5 ? 10 : rest <= -5 ? -10 : 0);
    std::array<int32_t, 5> values{};
    for (int64_t i = 0; i < 5; ++i)
        values[static_cast<size_t>(i)] = static_cast<int32_t>(stageGachaPoint + (4 - i) * step);
    return values;
}

// Sprites count from 0, so grade 3 is popup_c2. Widening first keeps the subtraction from
// overflowing at the smallest int32.
std::string StageRules::GradeSprite(int32_t recommendGrade) {
    return "popup_c" + std::to_string(static_cast<int64_t>(recommendGrade) - 1);
}

// Road 1 gives kind 0 and road 2 kind 2, each one higher when weather is 2. Road 3 gives both, so
// with weather 2 it returns 1 and 3. Other roads give an empty list.
std::vector<int32_t> StageRules::TrackKinds(int32_t road, int32_t weather) {
    const int32_t rain = weather == 2 ? 1 : 0;
    switch (road) {
    case 1:
        return {0 + rain};
    case 2:
        return {2 + rain};
    case 3:
        return {0 + rain, 2 + rain};
    default:
        return {};
    }
}

// Finds the first race completed fewer times than the one before it: counts 2, 2, 1 give race 3.
// Equal counts, or fewer than two rows, give race 1. A missing row counts as 0.
int16_t StageRules::NextMissionRace(const player_mission_progress_info& progress) {
    const auto completed = [&](int32_t raceNo) {
        std::shared_ptr<player_mission_progress_race_info> race;
        return progress.GetRaceProgressTable(static_cast<int16_t>(raceNo), race) ? race->GetPropTable(prop::race_complete)
                                                                                  : 0;
    };
    const auto count = static_cast<int32_t>(progress.GetRaceProgressTable().Count());
    // The 32767 limit keeps the cast to int16_t exact.
    for (int32_t raceNo = 2; raceNo <= count && raceNo <= 32767; ++raceNo) {
        if (completed(raceNo) < completed(raceNo - 1))
            return static_cast<int16_t>(raceNo);
    }
    return 1;
}

// The values are matched by position, so their order must follow RaceStartKeys.
RaceStartKeys StageRules::ReadRaceStart(const player_answer_info& header) {
    return {header.GetPropTable(prop::server_key), header.GetPropTable(prop::google_achieve_no),
            header.GetPropTable(prop::team_skill_lv), header.GetPropTable(prop::team_skill_dur),
            header.GetPropTable(prop::team_skill_vol)};
}

// The lookup's own result is the answer; the trigger number it fetches is dropped.
bool StageRules::OffersLimitedItem(const player_answer_info& header) {
    int32_t trigger = 0;
    return header.GetPropTable(prop::event_trigger_no, trigger);
}

bool StageRules::RaceSucceeded(const player_answer_info& header) {
    return header.GetPropTable(prop::race_complete) > 0;
}

} // namespace brask::protocol
