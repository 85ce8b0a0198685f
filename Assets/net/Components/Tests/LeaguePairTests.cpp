// Assets/net/Components/Tests/LeaguePairTests.cpp
// The league family's pairs as the league manager, the garage and the race HUD fill them, through
// the lobby sender against the loopback lobby listener's league answers.
#include "Assets/net/Components/Tests/FamilyPairTest.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::FamilyPairTests {
namespace {

const LeagueState kInLeague = {1, 1, 7};

TEST_F(FamilyPairTest, LeaguePairsRoundTripThroughTheSender) {
    LeagueAnswers& league = m_Lobby->League();
    league.SetBalances({3, 1500, 20, 0, 2, 9});
    league.SetCar(1011, 5, 40);
    league.SetLeastRaceTime(30000);
    // The shop gives the starts' two items free, so the balances each request states stay.
    m_Lobby->Items().SetRaceItems(491, {{3, {}}, {7, {}}});
    m_Lobby->Items().SetItemSlots(2, 10);
    // The server keys of the two races started, in order.
    auto keys = std::make_shared<std::vector<int32_t>>();
    const auto keep = [keys](const auto& ans) {
        keys->push_back(ans.GetAnswerInfo()->GetPropTable(732));
        return static_cast<int64_t>(ans.GetPositionTableInfo()->GetPositionTable().Count());
    };
    const auto finish = [keys](int32_t raceNo, int32_t track, size_t keyOf) {
        return [=] {
            const RaceResult result{1, raceNo, 0, 1011, 5, 3, 61.25f, 2, keys->at(keyOf)};
            return LeagueRequests::RaceFinish(kInLeague, track, result, Orvex::Testing::PackedRun(61.25), 3, kHeld);
        };
    };
    const auto lastTime = [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(362)); };
    const auto progress = [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(794)); };
    using K = LeagueAnswers::Kind;
    using FinishReq = gc_ls_player_league_race_finish_req;
    using FinishAns = gc_ls_player_league_race_finish_ans;
    using StartReq = gc_ls_player_league_race_start_req;
    using StartAns = gc_ls_player_league_race_start_ans;
    const RaceEntry car{1011, 5, 40, 0, {3, 7}};
    RunCases({
        {"league tables", LeagueAnswers::RequestId(K::kLeague),
         PairOf<gc_ls_game_league_req, gc_ls_game_league_ans>(
             [] { return LeagueRequests::League(kInLeague); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetLeagueInfo()->GetPropTable(306)); }),
         1, 7},
        {"class rewards", LeagueAnswers::RequestId(K::kLeagueRewardTable),
         PairOf<gc_ls_game_league_reward_table_req, gc_ls_game_league_reward_table_ans>(
             [] { return LeagueRequests::LeagueRewardTable(); }),
         1, 0},
        {"season rank rewards", LeagueAnswers::RequestId(K::kSeasonRankTable),
         PairOf<gc_ls_game_league_season_rank_table_req, gc_ls_game_league_season_rank_table_ans>(
             [] { return LeagueRequests::SeasonRankTable(); }),
         1, 0},
        {"screen summary", LeagueAnswers::RequestId(K::kSummaryV2),
         PairOf<gc_ls_player_league_race_rank_summary_v2_req, gc_ls_player_league_race_rank_summary_v2_ans>(
             [] { return LeagueRequests::ScreenSummary(kInLeague, kHeld); }, progress),
         1, 1},
        {"world rank", LeagueAnswers::RequestId(K::kWorldRank),
         PairOf<gc_ls_player_league_world_rank_req, gc_ls_player_league_world_rank_ans>(
             [] { return LeagueRequests::WorldRank(kInLeague, kHeld); }),
         1, 0},
        {"all races", LeagueAnswers::RequestId(K::kAllRaceRank),
         PairOf<gc_ls_player_league_all_race_rank_req, gc_ls_player_league_all_race_rank_ans>(
             [] { return LeagueRequests::AllRaceRank(kInLeague, kHeld); }),
         1, 0},
        {"history summary", LeagueAnswers::RequestId(K::kHistorySummary),
         PairOf<gc_ls_player_league_history_summary_req, gc_ls_player_league_history_summary_ans>(
             [] { return LeagueRequests::HistorySummary(kInLeague, kHeld); }),
         1, 0},
        {"history rank", LeagueAnswers::RequestId(K::kHistoryRank),
         PairOf<gc_ls_player_league_history_rank_req, gc_ls_player_league_history_rank_ans>(
             [] { return LeagueRequests::HistoryRank(5, 2, kHeld); }),
         1, 0},
        // No rival has raced either race: the grid holds the player's car alone.
        {"race 1 start", LeagueAnswers::RequestId(K::kRaceStart),
         PairOf<StartReq, StartAns>([=] { return LeagueRequests::RaceStart(kInLeague, 1, car, kHeld); }, keep), 1, 1},
        {"race 2 start", LeagueAnswers::RequestId(K::kRaceStart),
         PairOf<StartReq, StartAns>([=] { return LeagueRequests::RaceStart(kInLeague, 2, car, kHeld); }, keep), 1, 1},
        {"race 1 finish under race 2's key", LeagueAnswers::RequestId(K::kRaceFinish),
         PairOf<FinishReq, FinishAns>(finish(1, 2201, 1)), LeagueAnswers::kMismatch, 0},
        {"race 1 finish", LeagueAnswers::RequestId(K::kRaceFinish), PairOf<FinishReq, FinishAns>(finish(1, 2201, 0), lastTime),
         1, 0},
    });
    league.EndLeague(2);
    RunCases({
        {"race 2 finish after the league ended", LeagueAnswers::RequestId(K::kRaceFinish),
         PairOf<FinishReq, FinishAns>(finish(2, 2202, 1), progress), LeagueAnswers::kExpiredLeague, 2},
    });
    const std::vector<LeagueAnswers::Request> requests = league.GetRequests();
    ASSERT_EQ(requests.size(), 13u);
    EXPECT_EQ(requests[10].fault, "another race than the one started under this key") << "the refusal is recorded";
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault.empty(), i != 10) << i;
    EXPECT_EQ(requests[11].ghost, Orvex::Testing::PackedRun(61.25));
}

// The peer's scripted failing summaries: those before them answered, then the count refused, then
// answered again.
TEST_F(FamilyPairTest, SummariesAreRefusedAsScriptedAfterThoseAnswered) {
    m_Lobby->League().SetBalances({3, 1500, 20, 0, 2, 9});
    m_Lobby->League().RefuseSummaries(1, 2);
    using K = LeagueAnswers::Kind;
    const auto summary = [](int16_t result) {
        return Case{"summary", LeagueAnswers::RequestId(K::kSummaryV2),
                    PairOf<gc_ls_player_league_race_rank_summary_v2_req, gc_ls_player_league_race_rank_summary_v2_ans>(
                        [] { return LeagueRequests::ScreenSummary(kInLeague, kHeld); }),
                    result, 0};
    };
    RunCases({summary(1), summary(LeagueAnswers::kInvalidData), summary(LeagueAnswers::kInvalidData), summary(1)});
}

} // namespace
} // namespace Orvex::FamilyPairTests
