// Assets/protocol/cup/CupRules.cpp
#include "Assets/protocol/cup/CupRules.h"

#include "Assets/net/Common/Util.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/stage/StageRules.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace brask::protocol {
namespace {

// Turns stored cup, season, ranking and history records into the plain values that callers show or
// send. The ordinary and expert cups keep their records under different types, so two templates
// hold the logic they share and thin overloads pick the right table. The season functions build on
// one ladder lookup that gives null for a missing level, which the point readers turn into 0 and
// the reward page into an empty cell. No state is kept here, but the history date re-bases the
// time gap shared by the whole client.
template <typename Cups>
CupChoice LastOf(const Cups& cups) {
    CupChoice choice;
    for (const auto& [cupNo, cup] : cups) {
        choice = {cupNo, cup->GetPropTable(prop::cup_cost), cup->GetPropTable(prop::car_grade_limit)};
    }
    return choice;
}

// The result has an entry just for a class where the player has a row, so a missing key means no
// row was found and not zero chances. If two rows of a class match, the later one wins.
template <typename Summary>
std::map<int16_t, int32_t> ChancesOf(const Summary& summary, int64_t playerNo) {
    std::map<int16_t, int32_t> chances;
    for (const auto& [classNo, ranks] : summary.GetRankSummaryTable()) {
        for (const auto& [rank, row] : ranks->GetRankTable()) {
            if (PlayerNumber::OfRow(*row) == playerNo)
                chances[classNo] = row->GetPropTable(prop::remain_chance);
        }
    }
    return chances;
}

std::shared_ptr<game_cup_season_reward_info> LevelOf(const game_cup_season_info& season, int32_t level) {
    std::shared_ptr<game_cup_season_reward_info> entry;
    // Checked before the cast, since narrowing would wrap: 65537 would otherwise read level 1.
    if (level < INT16_MIN || level > INT16_MAX)
        return nullptr;
    // The lookup's own result is not used; the entry stays null unless the table fills it.
    season.GetPointRewardTableInfo()->GetPointTable(static_cast<int16_t>(level), entry);
    return entry;
}

} // namespace

std::shared_ptr<game_cup_class_info> CupRules::ClassOf(const game_cup_class_table_info& cups,
                                                       int32_t classNo) {
    std::shared_ptr<game_cup_class_info> cupClass;
    // The number has to fit the table's 16-bit key, as the cast keeps only the low 16 bits.
    cups.GetClassTable(static_cast<int16_t>(classNo), cupClass);
    return cupClass;
}

std::shared_ptr<game_expert_cup_class_info> CupRules::ClassOf(const game_expert_cup_class_table_info& cups,
                                                              int32_t classNo) {
    std::shared_ptr<game_expert_cup_class_info> cupClass;
    cups.GetExpertClassTable(static_cast<int16_t>(classNo), cupClass);
    return cupClass;
}

CupChoice CupRules::LastCup(const game_cup_class_info& cupClass) {
    return LastOf(cupClass.GetCupTable());
}

CupChoice CupRules::LastCup(const game_expert_cup_class_info& cupClass) {
    return LastOf(cupClass.GetExpertCupTable());
}

size_t CupRules::CupCount(const game_cup_class_info& cupClass) {
    return cupClass.GetCupTable().Count();
}

size_t CupRules::CupCount(const game_expert_cup_class_info& cupClass) {
    return cupClass.GetExpertCupTable().Count();
}

std::vector<int32_t> CupRules::TrackKinds(const game_expert_cup_info& cup) {
    return StageRules::TrackKinds(cup.GetPropTable(prop::road), cup.GetPropTable(prop::weather));
}

int32_t CupRules::LevelPoint(const game_cup_season_info& season, int32_t level) {
    const auto entry = LevelOf(season, level);
    return entry ? entry->GetPropTable(prop::point) : 0;
}

int32_t CupRules::LevelRewardItem(const game_cup_season_info& season, int32_t level) {
    const auto entry = LevelOf(season, level);
    return entry ? entry->GetPropTable(prop::item_no) : 0;
}

int32_t CupRules::ClassRankPoint(const game_cup_season_info& season, int32_t classNo, int32_t rank) {
    std::shared_ptr<game_cup_season_point_rank_info> places;
    // A missing class leaves places null, so this return has to come before the rank is read.
    if (!season.GetPointClassRankInfo()->GetClassTable(static_cast<int16_t>(classNo), places))
        return 0;
    return places->GetRankTable(static_cast<int16_t>(rank));
}

// With points of 50 at level 1 and 100 at level 2, 60 points give level 2. The comparison is
// strict, so exactly 50 points already count as level 2.
int32_t CupRules::PointLevel(const game_cup_season_info& season, int32_t points, int32_t previousLevel) {
    std::vector<int16_t> levels;
    for (const auto& entry : season.GetPointRewardTableInfo()->GetPointTable())
        levels.push_back(entry.first);
    // Sorted here so that the first match is the lowest level, whatever order the table iterates
    // in.
    std::sort(levels.begin(), levels.end());
    for (int16_t level : levels) {
        if (LevelPoint(season, level) > points)
            return level;
    }
    return previousLevel;
}

// With 50 points at level 1 and 100 at level 2, a player at level 2 with 60 points gets 10/50 and
// a fraction of 0.2. When the ladder has no level 0, level 1 counts from 0. The differences are
// taken in 64 bits so that they can't overflow.
SeasonProgress CupRules::Progress(const game_cup_season_info& season, int32_t level, int32_t points) {
    const int64_t below = LevelPoint(season, level - 1);
    const int64_t top = LevelPoint(season, level);
    const int64_t gained = points - below;
    const int64_t span = top - below;
    // The test on span also keeps the division from meeting a zero. Only the fraction is clamped:
    // 120 points in that example still report 70/50 with a full bar.
    const float fraction =
        span <= 0 ? 1.0f : std::clamp(static_cast<float>(gained) / static_cast<float>(span), 0.0f, 1.0f);
    return {static_cast<int32_t>(gained), static_cast<int32_t>(span), fraction};
}

std::array<RewardCell, CupRules::kRewardPageLevels> CupRules::RewardPage(const game_cup_season_info& season,
                                                                         int32_t myLevel) {
    // Integer division gives the page start: level 10 yields 1, level 11 yields 11. Level 0 also
    // lands on the first page, because division truncates toward zero.
    const int32_t first = (myLevel - 1) / kRewardPageLevels * kRewardPageLevels + 1;
    std::array<RewardCell, kRewardPageLevels> cells;
    for (int32_t i = 0; i < kRewardPageLevels; ++i) {
        RewardCell& cell = cells[static_cast<size_t>(i)];
        cell.level = first + i;
        // The player's current level is not yet reached. This is set even for a level the ladder
        // lacks.
        cell.reached = cell.level < myLevel;
        if (const auto entry = LevelOf(season, cell.level)) {
            cell.present = true;
            cell.itemNo = entry->GetPropTable(prop::item_no);
            cell.itemCount = entry->GetPropTable(prop::item_count);
        }
    }
    return cells;
}

std::map<int16_t, int32_t> CupRules::RemainChances(const player_cup_rank_summary_table_info& summary,
                                                   int64_t playerNo) {
    return ChancesOf(summary, playerNo);
}

std::map<int16_t, int32_t> CupRules::RemainChances(const player_expert_cup_rank_summary_table_info& summary,
                                                   int64_t playerNo) {
    return ChancesOf(summary, playerNo);
}

// Race times are in milliseconds: 90000 over 3 laps gives 30.0.
std::optional<float> CupRules::LapAverage(int32_t raceTime, int32_t laps) {
    if (laps <= 0 || Game::Common::Util::IsEmptyRaceTime(raceTime))
        return std::nullopt;
    return static_cast<float>(raceTime) / 1000.0f / static_cast<float>(laps);
}

std::string CupRules::RankRowName(int32_t rank) {
    char text[16];
    // Rank 7 gives "0007" and -5 gives "-0005". The sign is written apart so that it doesn't use
    // up one of the four digits, and widening before the absolute value keeps the lowest int32
    // valid. The longest result has 11 characters, which fits the buffer.
    std::snprintf(text, sizeof(text), "%s%04lld", rank < 0 ? "-" : "",
                  std::llabs(static_cast<long long>(rank)));
    return text;
}

std::string CupRules::HistoryRankText(const player_cup_history_rank_summary_info& entry) {
    if (Game::Common::Util::IsEmptyRaceTime(entry.GetPropTable(prop::race_time)))
        return "-";
    return std::to_string(entry.GetPropTable(prop::race_rank));
}

std::string CupRules::HistoryDate(const player_cup_history_rank_summary_info& entry) {
    // Must run before the subtraction below, which reads the gap it sets. The new gap stays in
    // force after the call.
    Game::Common::Util::SetTimeGap(entry.GetPropTable(prop::server_side_time));
    return Game::Common::Util::TimeFormatStringDotVer(entry.GetPropTable(prop::close_time) -
                                                      Game::Common::Util::timeGap);
}

float CupRules::LastRaceSeconds(int32_t lastRaceTime) {
    return Game::Common::Util::IsEmptyRaceTime(lastRaceTime) ? 0.0f
                                                             : static_cast<float>(lastRaceTime) / 1000.0f;
}

std::optional<CupPopup> CupRules::ResultPopup(CupAnswer answer, int16_t result) {
    const bool expired = result == static_cast<int16_t>(error_code::lobby::expired_cup);
    switch (answer) {
    case CupAnswer::kTables:
    case CupAnswer::kHistorySummary:
        if (expired)
            return CupPopup{"TITLE_CHALLENGE_CUP", "CUI_POPUP_INVALID_CUP_NO", "OK"};
        break;
    case CupAnswer::kRaceStart:
        if (result == static_cast<int16_t>(error_code::lobby::insufficient_battery))
            return CupPopup{"AUTO_DRIVE", "AUTO_DRIVE_NO_BETTERY", "OK"};
        // An ordinary start shares the expired pop-up with the expert start; only the battery
        // pop-up is its own.
        [[fallthrough]];
    case CupAnswer::kExpertRaceStart:
        if (expired)
            return CupPopup{"CUI_POPUP_TITLE", "CUI_POPUP_INVALID_CUP_NO", "OK"};
        break;
    }
    return std::nullopt;
}

} // namespace brask::protocol
