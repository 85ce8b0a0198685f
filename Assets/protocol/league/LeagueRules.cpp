// Assets/protocol/league/LeagueRules.cpp
#include "Assets/protocol/league/LeagueRules.h"

#include "Assets/net/Common/GhostCodec.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace brask::protocol {

std::optional<int16_t> LeagueRules::SeasonRewardRow(const game_league_season_rank_reward_table_info& table,
                                                    int32_t seasonRank) {
    // Both ends of a range belong to it, so a row from 1 to 10 holds rank 10. Should ranges
    // overlap, the row that comes first in the table wins.
    for (const auto& [key, row] : table.GetSeasonRankTable()) {
        if (row->GetPropTable(prop::range_begin) <= seasonRank && seasonRank <= row->GetPropTable(prop::range_end))
            return key;
    }
    return std::nullopt;
}

// Integer division drops the rest: car 2011 has grade 2.
int32_t LeagueRules::CarGrade(int32_t carNo) { return carNo / 1000; }

std::string LeagueRules::CarGradeSprite(int32_t carNo) {
    // Sprites count from 0 and grades from 1, so car 1011, of grade 1, gets "cup_list_car_c0".
    return "cup_list_car_c" + std::to_string(CarGrade(carNo) - 1);
}

ClassRatingMarker LeagueRules::ClassRating(int32_t classRating) {
    switch (classRating) {
    case 1: return {"LABEL_GRADE_UP", "add_league_promotion_2"};
    case 0: return {"LABEL_GRADE_SAME", "league_remain"};
    case -1: return {"LABEL_GRADE_DOWN", "add_league_demotion_2"};
    default: return {};
    }
}

std::optional<int32_t> LeagueRules::EndedLeagueProgress(int16_t result, const player_answer_info& header) {
    // league_progress is read for this one result, so a 0 from an answer about something else
    // can't pass for a new progress.
    if (result != static_cast<int16_t>(error_code::lobby::expired_league))
        return std::nullopt;
    return header.GetPropTable(prop::league_progress);
}

LeagueRaceFinishKeys LeagueRules::ReadRaceFinish(const gc_ls_player_league_race_finish_ans& answer) {
    const player_answer_info& header = *answer.GetAnswerInfo();
    const int32_t last = header.GetPropTable(prop::last_race_time);
    // An empty race time is a marker, not a time, so it is turned into 0 and hadRecord keeps the
    // difference.
    const bool hadRecord = !Game::Common::Util::IsEmptyRaceTime(last);
    // The values are matched to the struct's fields by position. Most are int32_t, so reordering
    // either side would compile and mix them up.
    return {hadRecord ? last : 0,
            hadRecord,
            header.GetPropTable(prop::change_rank_condition),
            header.GetPropTable(prop::google_achieve_no),
            answer.GetMoneyInfo()->GetPropTable(prop::coin),
            answer.GetMoneyInfo()->GetPropTable(prop::gacha_point)};
}

bool LeagueRules::Improves(int32_t lastRaceTime, int32_t newRaceTime) {
    // The empty check must come first, as the marker is not a time to compare with. An equal time
    // is no improvement: 83456 against 83456 gives false.
    return Game::Common::Util::IsEmptyRaceTime(lastRaceTime) || newRaceTime < lastRaceTime;
}

std::vector<uint8_t> LeagueRules::StartGhost(const gc_ls_player_league_race_start_ans& answer) {
    std::vector<uint8_t> samples;
    const std::vector<uint8_t>& packed = answer.GetGhostTableInfo()->GetGhostInfo();
    // An empty ghost never reaches the codec, and after a failed unpack whatever is in samples is
    // dropped.
    if (packed.empty() || !Game::Common::GhostCodec::Unpack(packed, samples))
        return {};
    return samples;
}

} // namespace brask::protocol
