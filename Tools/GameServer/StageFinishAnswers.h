// Tools/GameServer/StageFinishAnswers.h
#pragma once
#include <cstdint>
#include <map>
#include <utility>

namespace Orvex {

// What the lobby decides when a mission stage's race finishes or is reset: the race's rank from
// the finishing position, the race's best rank, the stage's record and what the stage's clear
// pays. The stage's record counts its clears and keeps its best rank, both only once its last race
// is won. A clear pays the stage's coupons by the clear-info table of its rank, and trophies by
// the reward table only for a first clear or a better rank, less what the old best already paid.
// Only a finished race may be reset. Ranks run from 1 (S) to 5 (D), 0 for none.
class StageFinishAnswers {
public:
    // The stage_s_, stage_a_ and stage_b_rank_trophy configuration values.
    struct TrophyTable {
        int32_t s = 0;
        int32_t a = 0;
        int32_t b = 0;
    };
    // The stage's record as the player's stage table holds it.
    struct StageRecord {
        int32_t& completeCount;
        int32_t& achieveNo;
    };
    struct Clear {
        int32_t rank = 0;
        bool stageCleared = false;
        int32_t coupons = 0;
        int32_t trophies = 0;
    };

    static int32_t RankOfPosition(int32_t position);
    // The clear-info table: the base for D and a step more for each better rank; the step is a
    // tenth of the base, truncated, moved to a multiple of ten by its last digit.
    static int32_t ClearCoupons(int32_t base, int32_t rank);
    static int32_t ClearTrophies(const TrophyTable& table, int32_t rank, int32_t oldBest, bool firstClear);

    void SetTrophyTable(TrophyTable table) { m_Trophies = table; }
    // A new current stage: its races' ranks start again.
    void OpenStage() { m_RaceRanks.clear(); }
    // The race's finish in that position; the stage's last race clears it, paying the base's coupons.
    Clear Finish(int32_t raceNo, int32_t position, int32_t raceCount, int32_t gachaPoint, StageRecord stage);
    // Whether the race is one the player finished, the only kind a reset may take.
    static bool MayReset(const std::map<int32_t, int32_t>& finishedRaces, int32_t raceNo);
    // The reset race's rank goes with it.
    void Reset(int32_t raceNo) { m_RaceRanks.erase(raceNo); }
    // The race's best rank on the current stage, 0 for none.
    int32_t RaceRank(int32_t raceNo) const;
    // The races' best ranks by race number, as a restarted peer takes them back.
    const std::map<int32_t, int32_t>& RaceRanks() const { return m_RaceRanks; }
    void SetRaceRanks(std::map<int32_t, int32_t> ranks) { m_RaceRanks = std::move(ranks); }

private:
    TrophyTable m_Trophies;
    std::map<int32_t, int32_t> m_RaceRanks;
};

} // namespace Orvex
