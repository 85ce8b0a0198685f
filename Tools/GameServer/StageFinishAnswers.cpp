// Tools/GameServer/StageFinishAnswers.cpp
#include "Tools/GameServer/StageFinishAnswers.h"

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace {

constexpr int32_t kRanks = 5;

// The better of the rank held and the new one, where 0 is none.
int32_t Best(int32_t held, int32_t rank) {
    // Lower ranks are better, so a plain min would let a held 0 win and the first real rank would
    // never be stored.
    return held == 0 ? rank : std::min(held, rank);
}

// The trophies the reward table pays for a rank: S takes all three, A two, B one.
int32_t TrophiesOf(const StageFinishAnswers::TrophyTable& table, int32_t rank) {
    return rank == 1 ? table.s + table.a + table.b : rank == 2 ? table.a + table.b : rank == 3 ? table.b : 0;
}

} // namespace

int32_t StageFinishAnswers::RankOfPosition(int32_t position) {
    // Position 7 gives 5, and 0 or a negative position gives 1.
    return std::clamp(position, 1, kRanks);
}

int32_t StageFinishAnswers::ClearCoupons(int32_t base, int32_t rank) {
    const int32_t tenth = static_cast<int32_t>(std::trunc(static_cast<float>(base) * 0.1f));
    const int32_t lastDigit = tenth % 10;
    // A base of 270 has a tenth of 27, so the step is 30 and rank 1 pays 270 + 4 * 30 = 390. A
    // base of 240 steps by 20.
    const int32_t step = lastDigit < 5 ? tenth - lastDigit : tenth - lastDigit + 10;
    return base + (kRanks - std::clamp(rank, 1, kRanks)) * step;
}

int32_t StageFinishAnswers::ClearTrophies(const TrophyTable& table, int32_t rank, int32_t oldBest, bool firstClear) {
    if (firstClear)
        return TrophiesOf(table, rank);
    if (oldBest == 0 || rank >= oldBest)
        return 0;
    // With s, a and b at 3, 2 and 1, going from rank 3 to rank 1 pays 6 - 1 = 5.
    return std::max(0, TrophiesOf(table, rank) - TrophiesOf(table, oldBest));
}

StageFinishAnswers::Clear StageFinishAnswers::Finish(int32_t raceNo, int32_t position, int32_t raceCount,
                                                     int32_t gachaPoint, StageRecord stage) {
    Clear clear;
    clear.rank = RankOfPosition(position);
    // A race not yet ranked is inserted as 0, which Best takes as none.
    int32_t& raceRank = m_RaceRanks[raceNo];
    raceRank = Best(raceRank, clear.rank);
    if (raceNo != raceCount)
        return clear;
    clear.stageCleared = true;
    clear.coupons = ClearCoupons(gachaPoint, clear.rank);
    // Must run before the two updates below, which write through references into the caller's
    // record and would hide the first clear and the old best.
    clear.trophies = ClearTrophies(m_Trophies, clear.rank, stage.achieveNo, stage.completeCount == 0);
    stage.completeCount += 1;
    stage.achieveNo = Best(stage.achieveNo, clear.rank);
    return clear;
}

bool StageFinishAnswers::MayReset(const std::map<int32_t, int32_t>& finishedRaces, int32_t raceNo) {
    const auto race = finishedRaces.find(raceNo);
    // A race listed with a value other than 1 is refused too.
    return race != finishedRaces.end() && race->second == 1;
}

int32_t StageFinishAnswers::RaceRank(int32_t raceNo) const {
    const auto rank = m_RaceRanks.find(raceNo);
    return rank != m_RaceRanks.end() ? rank->second : 0;
}

} // namespace Orvex
