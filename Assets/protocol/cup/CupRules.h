// Assets/protocol/cup/CupRules.h
#pragma once
// What the cup records mean to the cup managers, the cup screens, the garage and the race set-up:
// one reading of each key, for every caller.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brask::protocol {

class game_cup_class_info;
class game_cup_class_table_info;
class game_cup_season_info;
class game_expert_cup_class_info;
class game_expert_cup_class_table_info;
class game_expert_cup_info;
class player_cup_history_rank_summary_info;
class player_cup_rank_summary_table_info;
class player_expert_cup_rank_summary_table_info;

// The cup a class's requests name: the last of its table's order; all 0 for a class without cups.
struct CupChoice {
    int16_t cupNo = 0;
    int32_t cupCost = 0;
    int32_t carGradeLimit = 0;
};

// Progress within a point level: the points gained above the level below and the points the level
// spans, shown as "gained/span", and the bar's fraction.
struct SeasonProgress {
    int32_t gained = 0;
    int32_t span = 0;
    float fraction = 0.0f;
};

// One cell of a reward page; a level the ladder lacks shows an empty cell.
struct RewardCell {
    int32_t level = 0;
    bool present = false;
    int32_t itemNo = 0;
    int32_t itemCount = 0;
    bool reached = false;
};

// A one-button pop-up's title, text and button keys.
struct CupPopup {
    std::string title;
    std::string text;
    std::string button;
};

// The answers whose results open a pop-up of their own.
enum class CupAnswer { kTables, kHistorySummary, kRaceStart, kExpertRaceStart };

class CupRules {
public:
    static constexpr int32_t kRewardPageLevels = 10;

    // The stored class under the number selected; null when the table lacks it.
    static std::shared_ptr<game_cup_class_info> ClassOf(const game_cup_class_table_info& cups,
                                                        int32_t classNo);
    static std::shared_ptr<game_expert_cup_class_info> ClassOf(const game_expert_cup_class_table_info& cups,
                                                               int32_t classNo);
    static CupChoice LastCup(const game_cup_class_info& cupClass);
    static CupChoice LastCup(const game_expert_cup_class_info& cupClass);
    static size_t CupCount(const game_cup_class_info& cupClass);
    static size_t CupCount(const game_expert_cup_class_info& cupClass);
    // The garage's track-condition codes for an expert cup's road and weather.
    static std::vector<int32_t> TrackKinds(const game_expert_cup_info& cup);

    // The point of a ladder level, and its reward's item number; 0 for a level the ladder lacks.
    static int32_t LevelPoint(const game_cup_season_info& season, int32_t level);
    static int32_t LevelRewardItem(const game_cup_season_info& season, int32_t level);
    // The season points of a place in a cup class's ranking; 0 when the class or place is absent.
    static int32_t ClassRankPoint(const game_cup_season_info& season, int32_t classNo, int32_t rank);
    // The first level, over every key of the ladder in increasing order, whose point exceeds the
    // player's points; the previous level when none does.
    static int32_t PointLevel(const game_cup_season_info& season, int32_t points, int32_t previousLevel);
    // Progress in level L between level L - 1's point and L's; a level that spans nothing is full.
    static SeasonProgress Progress(const game_cup_season_info& season, int32_t level, int32_t points);
    // The page of ten levels that holds the level, from (level - 1) / 10 * 10 + 1; those below it
    // are reached.
    static std::array<RewardCell, kRewardPageLevels> RewardPage(const game_cup_season_info& season,
                                                                int32_t myLevel);

    // The remaining chances of each class whose rows hold the player's own.
    static std::map<int16_t, int32_t> RemainChances(const player_cup_rank_summary_table_info& summary,
                                                    int64_t playerNo);
    static std::map<int16_t, int32_t> RemainChances(const player_expert_cup_rank_summary_table_info& summary,
                                                    int64_t playerNo);
    // A ranked time's average lap in seconds; none for a time that means none or a race of no laps.
    static std::optional<float> LapAverage(int32_t raceTime, int32_t laps);
    // A ranking row's name: its rank with at least four digits.
    static std::string RankRowName(int32_t rank);
    // A past cup's final rank, "-" when it has no time.
    static std::string HistoryRankText(const player_cup_history_rank_summary_info& entry);
    // A past cup's closing date on the device's clock, "yyyy.MM.dd", once the time gap is re-based on
    // the entry's server time.
    static std::string HistoryDate(const player_cup_history_rank_summary_info& entry);
    // A finish answer's earlier record in seconds; 0 when there was none.
    static float LastRaceSeconds(int32_t lastRaceTime);
    // The pop-up a result opens on that answer; none for success and for the results shown through
    // the common error display.
    static std::optional<CupPopup> ResultPopup(CupAnswer answer, int16_t result);
};

} // namespace brask::protocol
