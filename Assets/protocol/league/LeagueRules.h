// Assets/protocol/league/LeagueRules.h
#pragma once
// What the league records mean to the screens, the race set-up and the league manager: one
// reading of each key, for every caller.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brask::protocol {

class game_league_season_rank_reward_table_info;
class gc_ls_player_league_race_finish_ans;
class gc_ls_player_league_race_start_ans;
class player_answer_info;

// The marker of a past season's class change.
struct ClassRatingMarker {
    // Empty, with no sprite, for a rating other than 1, 0 and -1.
    std::string textKey;
    std::string sprite;
};

// What a race-finish answer brings the result screens.
struct LeagueRaceFinishKeys {
    // The earlier record in milliseconds; 0 when there was none.
    int32_t earlierRecord = 0;
    bool hadRecord = false;
    int32_t changeRankCondition = 0;
    // Above 0: an achievement to report.
    int32_t googleAchieveNo = 0;
    int32_t coin = 0;
    int32_t gachaPoint = 0;
};

class LeagueRules {
public:
    // The key of the season reward row whose range_begin to range_end holds the rank, in the
    // table's order; nullopt when none does.
    static std::optional<int16_t> SeasonRewardRow(const game_league_season_rank_reward_table_info& table,
                                                  int32_t seasonRank);

    // A car's grade (its number divided by 1000) and the grade's sprite, "cup_list_car_c" and grade - 1.
    static int32_t CarGrade(int32_t carNo);
    static std::string CarGradeSprite(int32_t carNo);
    static ClassRatingMarker ClassRating(int32_t classRating);

    // The league progress a 23203 answer (expired_league) gives; nullopt for any other result.
    static std::optional<int32_t> EndedLeagueProgress(int16_t result, const player_answer_info& header);
    static LeagueRaceFinishKeys ReadRaceFinish(const gc_ls_player_league_race_finish_ans& answer);
    // A new time improves when there was no earlier record or it is lower.
    static bool Improves(int32_t lastRaceTime, int32_t newRaceTime);

    // The ghost a race start brings, unpacked; empty when it brings none or it cannot be unpacked,
    // and the race then runs without one.
    static std::vector<uint8_t> StartGhost(const gc_ls_player_league_race_start_ans& answer);
};

} // namespace brask::protocol
