// Tools/GameServer/Tests/StandalonePeerLapsTests.cpp
#include "Tools/GameServer/StandalonePeer.h"

#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LeagueAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace standalone_laps_tests {

// The clan battle's attacks, raced on the served track, keep their laps in their race; the league's
// first race is timed by its rivals in its ranking.
TEST(StandalonePeer, RacesTheSeedsLapsWithTheLeaguesRivalsAtTheirPace) {
    const struct {
        int32_t laps;
        std::vector<int32_t> attackLaps;
        std::vector<int32_t> rivalTimes;
    } cases[] = {{0, {2, 2, 2}, {30000, 900000}}, {1, {1, 1, 1}, {10000, 300000}}, {4, {4, 4, 4}, {40000, 1200000}}};
    for (const auto& lapsCase : cases) {
        GameServer server;
        LobbyListener lobby(server, {1, 2, 3, 4, 5, 6, 7, 8}, [](uint32_t, uint32_t) { return true; });
        SetUpStandalone(lobby);
        if (lapsCase.laps != 0)
            SetStandaloneLaps(lobby, lapsCase.laps);
        std::vector<int32_t> attackLaps;
        for (const ClanAnswers::Entry& attack : lobby.Clan().GetList(ClanAnswers::List::kAttacks))
            attackLaps.push_back(ValueOf(attack.race, AnswerKeys::kLap));
        std::vector<int32_t> rivalTimes;
        const LeagueAnswers::Summary summary = lobby.League().GetSummary();
        for (const LeagueAnswers::RaceRow& row : summary.raceRanks.at(1))
            rivalTimes.push_back(row.raceTime);
        EXPECT_EQ(attackLaps, lapsCase.attackLaps) << lapsCase.laps;
        EXPECT_EQ(rivalTimes, lapsCase.rivalTimes) << lapsCase.laps;
    }
}

} // namespace standalone_laps_tests
} // namespace Orvex
