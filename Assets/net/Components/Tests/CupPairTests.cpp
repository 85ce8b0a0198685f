// Assets/net/Components/Tests/CupPairTests.cpp
// The cup family's pairs as the cup managers, the garage and the race HUD fill them, through the
// lobby sender against the loopback lobby listener's cup answers.
#include "Assets/net/Components/Tests/FamilyPairTest.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::FamilyPairTests {
namespace {

TEST_F(FamilyPairTest, CupPairsRoundTripThroughTheSender) {
    CupAnswers& cups = m_Lobby->Cups();
    cups.SetBalances({3, 1500, 20, 0, 2, 9});
    cups.SetCar(1011, 5, 40);
    cups.SetLeastRaceTime(30000);
    // The shop gives the starts' item free, so the balances each request states stay.
    m_Lobby->Items().SetRaceItems(492, {{22602, {}}});
    // Class 1 is free in both modes, so the join leaves the balances each request holds; the expert
    // class has no chance left, so that its retry is taken, the last request checked for its money.
    cups.SetCup(false, 1, {7, 0, 3, 3, 3, 1});
    CupAnswers::Cup spent{7, 0, 3, 3, 0, 1};
    spent.retryItemNo = 315;
    spent.retryItemCount = 100;
    cups.SetCup(true, 1, spent);
    // The tables as the cup manager stores them, and the server keys of the races started.
    auto tables = gc_ls_game_expert_cup_v2_ans::New();
    auto keys = std::make_shared<std::vector<int32_t>>();
    const auto store = [tables](const gc_ls_game_expert_cup_v2_ans& ans) {
        tables->CopyFrom(ans);
        return static_cast<int64_t>(ans.GetClassTableInfo()->GetClassTable().Count());
    };
    const auto keep = [keys](const auto& ans) {
        keys->push_back(ans.GetAnswerInfo()->GetPropTable(732));
        return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(533));
    };
    const auto finish = [keys](CupRace race, size_t keyOf) {
        return [=] {
            const RaceResult result{1, 0, 0, 1011, 5, 3, 61.25f, 2, keys->at(keyOf)};
            return CupRequests::RaceFinish(race, result, Orvex::Testing::PackedRun(61.25), 3, kHeld);
        };
    };
    const auto chances = [](const auto& ans) {
        return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(533));
    };
    using K = CupAnswers::Kind;
    using FinishReq = gc_ls_player_cup_race_finish_v2_req;
    using FinishAns = gc_ls_player_cup_race_finish_v2_ans;
    const RaceEntry car{1011, 5, 40, 0, {22602}};
    RunCases({
        {"tables", CupAnswers::RequestId(K::kExpertTablesV2),
         PairOf<gc_ls_game_expert_cup_v2_req, gc_ls_game_expert_cup_v2_ans>(
             [] { return CupRequests::Tables(); }, store),
         1, 2},
        {"rank summary", CupAnswers::RequestId(K::kRankSummary),
         PairOf<gc_ls_player_expert_cup_rank_summary_req, gc_ls_player_expert_cup_rank_summary_ans>(
             [] { return CupRequests::RankSummary(kHeld); },
             [](const auto& ans) {
                 return static_cast<int64_t>(ans.GetRankSummaryTable()->GetRankSummaryTable().Count());
             }),
         1, 2},
        {"join", CupAnswers::RequestId(K::kCupJoin),
         PairOf<gc_ls_player_cup_join_req, gc_ls_player_cup_join_ans>(
             [=] { return CupRequests::Join(*tables->GetClassTableInfo(), 1, kHeld); }, chances),
         1, 3},
        {"class 1 start", CupAnswers::RequestId(K::kCupRaceStart),
         PairOf<gc_ls_player_cup_race_start_req, gc_ls_player_cup_race_start_ans>(
             [=] { return CupRequests::RaceStart(*tables->GetClassTableInfo(), 1, car, 3, false, kHeld); },
             keep),
         1, 2},
        {"class 2 start", CupAnswers::RequestId(K::kCupRaceStart),
         PairOf<gc_ls_player_cup_race_start_req, gc_ls_player_cup_race_start_ans>(
             [=] { return CupRequests::RaceStart(*tables->GetClassTableInfo(), 2, car, 3, false, kHeld); },
             keep),
         1, 2},
        {"class 1 finish under class 2's key", CupAnswers::RequestId(K::kCupRaceFinishV2),
         PairOf<FinishReq, FinishAns>(finish({1, 7}, 1)), CupAnswers::kMismatch, 0},
        {"class 1 finish", CupAnswers::RequestId(K::kCupRaceFinishV2),
         PairOf<FinishReq, FinishAns>(finish({1, 7}, 0)), 1, 0},
        {"expert retry", CupAnswers::RequestId(K::kRetry),
         PairOf<gc_ls_player_expert_cup_retry_req, gc_ls_player_expert_cup_retry_ans>(
             [] { return CupRequests::Retry(1, 7, 315, 100, kHeld); }, chances),
         1, 3},
    });
    cups.EndCup();
    RunCases({
        {"class 2 finish after the cups ended", CupAnswers::RequestId(K::kCupRaceFinishV2),
         PairOf<FinishReq, FinishAns>(finish({2, 8}, 1)), CupAnswers::kExpiredCup, 0},
    });
    const std::vector<CupAnswers::Request> requests = cups.GetRequests();
    ASSERT_EQ(requests.size(), 9u);
    EXPECT_EQ(requests[5].fault, "another race than the one started under this key")
        << "the refusal is recorded";
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault.empty(), i != 5) << i;
    EXPECT_EQ(requests[6].ghost, Orvex::Testing::PackedRun(61.25));
}

} // namespace
} // namespace Orvex::FamilyPairTests
