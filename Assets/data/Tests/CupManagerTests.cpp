// Assets/data/Tests/CupManagerTests.cpp
// The two cup managers' requests against the loopback cup peer, the reload coroutine on the
// store's component under the stepped game clock, and the cup screens' texts, colours and checks.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <ctime>

namespace Game {
namespace {

using namespace brask::protocol;
using Orvex::CupKind;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// The player the loopback authentication knows, and another with the same low 32 bits.
constexpr int64_t kCupPlayer = 4242;
// The value is 4294971538: high half 1, low half 4242. A row lookup that compared just the low
// half would take this player's rows for those of kCupPlayer, whose high half is 0.
constexpr int64_t kCupTwin = (int64_t{1} << 32) | kCupPlayer;

// Property 539 carries the cost, 543 the car grade limit and 545 the level limit. 622 carries the
// server's clock, which is why it is built from kNow: the managers work out their time gap from
// it. kNow + 40 still fits the 32-bit property.
std::shared_ptr<game_cup_info> OrdinaryCup(int32_t cost, int32_t gradeLimit, int32_t levelLimit) {
    auto cup = game_cup_info::New();
    cup->SetPropTable(539, cost);
    cup->SetPropTable(543, gradeLimit);
    cup->SetPropTable(545, levelLimit);
    cup->SetPropTable(622, static_cast<int32_t>(kNow) + 40);
    return cup;
}

// Class 1 runs cups 7 and then 8, class 2 cup 8; expert class 1 runs cup 7. The season's point
// levels 0 to 2 need 100, 200 and 300 points; class 1's first rank earns 500. Every cup, of either
// kind, sets the server's clock 40 seconds ahead.
gc_ls_game_expert_cup_v2_ans GameCup() {
    gc_ls_game_expert_cup_v2_ans answer;
    answer.SetResult(1);
    auto first = game_cup_class_info::New();
    first->SetCupTable(7, OrdinaryCup(100, 3, 1));
    // The order of the two calls matters. The managers take the last cup of a class as the current
    // one, so class 1 has cost 150, grade limit 4 and level limit 10 from cup 8, and cup 7's
    // values must not show up in the checks.
    first->SetCupTable(8, OrdinaryCup(150, 4, 10));
    auto second = game_cup_class_info::New();
    second->SetCupTable(8, OrdinaryCup(100, 3, 20));
    answer.GetClassTableInfo()->SetClassTable(1, first);
    answer.GetClassTableInfo()->SetClassTable(2, second);
    auto expertCup = game_expert_cup_info::New();
    expertCup->SetPropTable(539, 100);
    expertCup->SetPropTable(543, 3);
    expertCup->SetPropTable(545, 5);
    expertCup->SetPropTable(622, static_cast<int32_t>(kNow) + 40);
    auto expert = game_expert_cup_class_info::New();
    expert->SetExpertCupTable(7, expertCup);
    answer.GetExpertClassTableInfo()->SetExpertClassTable(1, expert);
    for (int16_t level = 0; level < 3; ++level) {
        auto entry = game_cup_season_reward_info::New();
        // Levels count from 0, so level 1 needs 100 * 2 = 200 points and level 2 needs 300. The
        // 309 value differs per level (700, 701, 702), so a lookup that is off by one level is
        // noticed.
        entry->SetPropTable(862, 100 * (level + 1));
        entry->SetPropTable(309, 700 + level);
        answer.GetCupSeasonInfo()->GetPointRewardTableInfo()->SetPointTable(level, entry);
    }
    auto ranks = game_cup_season_point_rank_info::New();
    ranks->SetRankTable(1, 500);
    answer.GetCupSeasonInfo()->GetPointClassRankInfo()->SetClassTable(1, ranks);
    return answer;
}

template <typename Row>
std::shared_ptr<Row> CupRankRow(int64_t playerNo, int32_t remain) {
    // The 64-bit player number travels as two 32-bit properties, high half in 213 and low half in
    // 212. For kCupTwin that gives 1 and 4242, for kCupPlayer 0 and 4242.
    auto row = Row::New();
    row->SetPropTable(213, static_cast<int32_t>(playerNo >> 32));
    row->SetPropTable(212, static_cast<int32_t>(playerNo & 0xFFFFFFFF));
    row->SetPropTable(533, remain);
    return row;
}

// The player's class 2 with the season points; class 1 ranks another player, then the player with
// 2 entries left, class 2 only the other; the expert class 1 the player with 1 left.
gc_ls_player_expert_cup_rank_summary_ans RankSummary(int32_t points) {
    gc_ls_player_expert_cup_rank_summary_ans answer;
    answer.SetResult(1);
    answer.GetAnswerInfo()->SetPropTable(396, 2);
    answer.GetAnswerInfo()->SetPropTable(862, points);
    auto first = player_cup_rank_table_info::New();
    // The other player's row comes first and has 9 entries left, so a search that stops at a
    // matching low half would report 9 instead of the player's 2.
    first->SetRankTable(1, CupRankRow<player_cup_rank_info>(kCupTwin, 9));
    first->SetRankTable(2, CupRankRow<player_cup_rank_info>(kCupPlayer, 2));
    auto second = player_cup_rank_table_info::New();
    // With no row of the player in class 2, a count stored earlier for that class has to survive.
    // An 8 there would mean that the other player's row was taken.
    second->SetRankTable(1, CupRankRow<player_cup_rank_info>(kCupTwin, 8));
    answer.GetRankSummaryTable()->SetRankSummaryTable(1, first);
    answer.GetRankSummaryTable()->SetRankSummaryTable(2, second);
    auto expert = player_expert_cup_rank_table_info::New();
    expert->SetRankTable(1, CupRankRow<player_expert_cup_rank_info>(kCupPlayer, 1));
    answer.GetExpertRankSummaryTable()->SetRankSummaryTable(1, expert);
    return answer;
}

// Puts both cup managers into the store's scene and gives the tests a common pattern: Hand sets
// the peer's answer for a kind of request, a request is made with a recording callback, and
// Answered steps frames until the callback has run. The objects go into m_Objects, so the base
// class destroys them. Without a Hand for a kind, the peer answers from its own tables.
class CupManagerTest : public DataStoreTest {
protected:
    CupManagerTest() {
        m_Objects.push_back(AddDataObject("Cups", "CupManager"));
        m_Objects.push_back(AddDataObject("ExpertCups", "ExpertCupManager"));
        Step();
        HoldMoney(m_Lobby->Cups());
        m_Lobby->Cups().SetPlayer(kCupPlayer, 5);
    }
    CupManagerState& Cups() { return CupManager::get_instance()->State(); }
    ExpertCupState& ExpertCups() { return ExpertCupManager::get_instance()->State(); }
    std::vector<Orvex::CupAnswers::Request> Sent() { return m_Lobby->Cups().GetRequests(); }
    template <typename Answer>
    void Hand(CupKind kind, const Answer& answer) {
        // The answer is serialized here, so changing the record afterwards has no effect on what
        // the peer sends.
        m_Lobby->Cups().SetAnswer(kind, Encode(answer));
    }
    // Runs until the callback has been called once more; the peer's record of the last request.
    Orvex::CupAnswers::Request Answered(const std::vector<int32_t>& results, size_t count) {
        // The count is the total so far, not the number of new results, so tests that share one
        // vector pass 5, 6, 7 and so on. The comparison is for equality: a callback that runs
        // twice within one frame goes past the count and fails the wait. EXPECT is used because
        // ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(RunUntil([&] { return results.size() == count; }));
        const auto requests = Sent();
        return requests.empty() ? Orvex::CupAnswers::Request{} : requests.back();
    }
    // The recorder writes into the local calls, so the helper has to wait for the answer before it
    // returns. A failed ASSERT leaves this helper, not the test that called it.
    void TakeGameCup() {
        Calls calls;
        Hand(CupKind::kExpertTablesV2, GameCup());
        Cups().RequestGameCup(calls.Record());
        Answered(calls.results, 1);
        ASSERT_EQ(calls.results, std::vector<int32_t>{1});
    }
    void TakeRankSummary(int32_t points) {
        Calls calls;
        Hand(CupKind::kRankSummary, RankSummary(points));
        Cups().RequestCupRankSummary(calls.Record());
        Answered(calls.results, 1);
        ASSERT_EQ(calls.results, std::vector<int32_t>{1});
    }
    // The map keeps insertion order and so does the vector, so comparisons check the order in
    // which classes were added as well as their values.
    static std::vector<std::pair<int32_t, int32_t>> Entries(const Tovrel::Wave::InsertionOrderedMap<int32_t, int32_t>& map) {
        return std::vector<std::pair<int32_t, int32_t>>(map.begin(), map.end());
    }
};

// The game cup gives both managers their classes' level limits and the server's clock; the rank
// summaries give the player's class, own rows' entries and season point level, and the first
// points since the old-point record is empty.
TEST_F(CupManagerTest, TheGameCupAndTheRankSummaryFillBothManagers) {
    CupManagerState& cups = Cups();
    // Class 4 is not in the answer. Setting it beforehand shows that the answer adds to the limits
    // rather than replacing the map, and puts it first in the expected order.
    cups.dicLimitLv.Set(4, 30);
    TakeGameCup();
    EXPECT_EQ(Sent().back().header, (Properties{{5, 1}}));
    EXPECT_EQ(Entries(cups.dicLimitLv), (std::vector<std::pair<int32_t, int32_t>>{{4, 30}, {1, 10}, {2, 20}}))
        << "the last cup of each class; a class no longer listed keeps its limit";
    EXPECT_EQ(Entries(ExpertCups().dicLimitLv), (std::vector<std::pair<int32_t, int32_t>>{{1, 5}}));
    // The answer's clock, kNow + 40, less the fixed clock, kNow.
    EXPECT_EQ(Common::Util::timeGap, 40);
    ASSERT_NE(cups.m_CupSeasonInfo, nullptr);
    EXPECT_EQ(cups.GetMyPoint(1), 200);
    EXPECT_EQ(cups.GetPointRewardType(2), 702);
    EXPECT_EQ(cups.GetMyPoint(3), 0) << "no such level";
    // The rank points are looked up in the selected class, so the selection has to come first.
    // Rank 2 has no entry in class 1 and yields 0.
    cups.mSelectClassNo = 1;
    EXPECT_EQ(cups.GetCurrentClassRankPoint(1), 500);
    EXPECT_EQ(cups.GetCurrentClassRankPoint(2), 0);

    // Gives class 2 a known count before the summary arrives. It also makes class 2 the first key,
    // which explains the order {2, 5}, {1, 2} expected below.
    cups.UpdateRemainChance(2, 5);
    TakeRankSummary(200);
    EXPECT_EQ(Sent().back().money, Money());
    EXPECT_EQ(cups.mClassNo, 2);
    EXPECT_EQ(ExpertCups().mClassNo, 2);
    EXPECT_EQ(cups.m_myPoint, 200);
    // The level is the first one whose requirement lies above the points. With 100, 200 and 300
    // required, 200 points are no longer below level 1's 200 but are below level 2's 300, so the
    // level is 2; 99 points give level 0.
    EXPECT_EQ(cups.m_myPointLv, 2) << "points equal to a level's reach it";
    EXPECT_EQ(Entries(cups.dicRemainChance), (std::vector<std::pair<int32_t, int32_t>>{{2, 5}, {1, 2}}))
        << "other players' rows leave the counts";
    EXPECT_EQ(Entries(ExpertCups().dicRemainChance), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    EXPECT_EQ(RankData::get_instance()->CupOldPoint(), 200);
    EXPECT_EQ(RankData::get_instance()->CupOldPointLv(), 0) << "the level from before the answer";
    EXPECT_FALSE(cups.IsPointChanged());

    // While the old level is 0 every summary writes the record again.
    TakeRankSummary(99);
    // The record still held old level 0, so this summary replaced it: 99 points, together with
    // level 2, which the previous summary had left. From here the recorded level is no longer 0
    // and the record stays as it is.
    EXPECT_EQ(cups.m_myPointLv, 0);
    EXPECT_EQ(RankData::get_instance()->CupOldPoint(), 99);
    EXPECT_EQ(RankData::get_instance()->CupOldPointLv(), 2);
    TakeRankSummary(350);
    EXPECT_EQ(cups.m_myPointLv, 0) << "above every level the level stays";
    EXPECT_EQ(RankData::get_instance()->CupOldPoint(), 99) << "written once its level is set";
    // The recorded 99 points now differ from the 350 just received. After the first summary both
    // were 200, hence the opposite result there.
    EXPECT_TRUE(cups.IsPointChanged());
}

// A join sends the last cup of the selected class and takes the answer's entries and money; a
// retry names its own class and cup; a class or past cup the tables lack sends nothing.
TEST_F(CupManagerTest, JoinsAndRetriesSendTheSelectedCupAndTakeTheAnswers) {
    TakeGameCup();
    const size_t before = Sent().size();
    CupManagerState& cups = Cups();
    std::vector<int32_t> results;
    // The extra parameter pack lets one recorder serve callbacks that get just a result and those
    // that also get a table.
    const auto record = [&](int32_t result, auto&&...) { results.push_back(result); };
    // The game cup lists ordinary classes 1 and 2 and expert class 1, so class 3 here and expert
    // class 2 below have no cup to name. No past-cup summary has been loaded either, so the
    // history request has nothing to look up.
    cups.mSelectClassNo = 3;
    cups.RequestCupJoin(record);
    cups.RequestCupClassRank(record);
    cups.RequestCupHistoryRank(record);
    ExpertCups().mSelectClassNo = 2;
    ExpertCups().RequestCupJoin(record);
    // The parentheses matter: they make four zeros, while braces would make the two values 4 and
    // 0.
    EXPECT_EQ(results, std::vector<int32_t>(4, 0)) << "each before it returns";
    // The condition cannot become true, so this simply runs 20 frames, giving a wrongly sent
    // request time to reach the peer before the count is compared.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(Sent().size(), before);
    EXPECT_EQ(cups.GetCarGradeLimit(), 1);
    EXPECT_EQ(cups.GetClassCost(), 0);

    // The peer's class 1 is set to cup 8 at cost 150 and grade 4, the same as the last cup of
    // class 1 in the class table, so that the join is accepted.
    m_Lobby->Cups().SetCup(false, 1, {8, 150, 4, 3, 3, 10});
    cups.mSelectClassNo = 1;
    EXPECT_EQ(cups.GetCarGradeLimit(), 4);
    EXPECT_EQ(cups.GetClassCost(), 150);
    cups.RequestCupJoin(record);
    auto sent = Answered(results, 5);
    EXPECT_EQ(sent.kind, CupKind::kCupJoin);
    // Class 1 in 396, cup 8 in 531, then its cost and grade limit. Sending cup 7 would show as 7,
    // 100 and 3.
    EXPECT_EQ(sent.header, (Properties{{396, 1}, {531, 8}, {539, 150}, {543, 4}, {5, 1}}));
    EXPECT_EQ(results.back(), 1);
    // Find gives a null pointer for a missing class. The -1 turns that into a failed comparison
    // instead of a crash.
    EXPECT_EQ(cups.dicRemainChance.Find(1) != nullptr ? *cups.dicRemainChance.Find(1) : -1, 3);
    // The player starts with 1500 coins in kHeldMoney, and the cup costs 150.
    EXPECT_EQ(Store().playerCoin(), 1350);

    // The expert class has no chance left, so that a retry is taken, paid in coins.
    Orvex::CupAnswers::Cup spent{7, 100, 3, 3, 0};
    spent.retryItemNo = 315;
    spent.retryItemCount = 100;
    m_Lobby->Cups().SetCup(true, 1, spent);
    ExpertCups().mSelectClassNo = 1;
    ExpertCups().RequestCupJoin(record);
    sent = Answered(results, 6);
    EXPECT_EQ(sent.kind, CupKind::kExpertJoin);
    EXPECT_EQ(sent.header, (Properties{{396, 1}, {531, 7}, {539, 100}, {543, 3}, {5, 1}}));
    // The expert cup's cost of 100 comes off the 1350 left by the ordinary join, since both
    // managers draw on the store's one balance.
    EXPECT_EQ(Store().playerCoin(), 1250);

    std::vector<int32_t> remains;
    const auto retried = [&](int32_t result, int32_t remain) {
        results.push_back(result);
        remains.push_back(remain);
    };
    // Zeroing the count first means that the 3 checked below has to come from the retry's answer
    // and not from the earlier join.
    cups.UpdateRemainChance(1, 0);
    cups.RequestRetry(1, 7, 315, 100, retried);
    sent = Answered(results, 7);
    // A retry carries the item number and count in 848 and 849 in place of the cost and grade
    // limit. It also takes class and cup from its arguments: cup 7 is sent although the class's
    // last cup is 8.
    EXPECT_EQ(sent.header, (Properties{{396, 1}, {531, 7}, {848, 315}, {849, 100}, {5, 1}}));
    EXPECT_EQ(results.back(), 1);
    EXPECT_EQ(remains.back(), 3);
    EXPECT_EQ(*cups.dicRemainChance.Find(1), 3);
    EXPECT_EQ(Store().playerCoin(), 1150);

    // The 1 differs both from the 3 an accepted retry would store and from the 0 the failed one
    // reports, so the check below can tell an untouched count from either.
    cups.UpdateRemainChance(1, 1);
    // Cup 99 is in none of the tables, yet the request is still sent: the mismatch is the peer's
    // answer, not a local refusal.
    cups.RequestRetry(1, 99, 315, 100, retried);
    Answered(results, 8);
    EXPECT_EQ(results.back(), Orvex::RacePeer::kMismatch);
    EXPECT_EQ(remains.back(), 0) << "a failed retry reports no entries";
    EXPECT_EQ(*cups.dicRemainChance.Find(1), 1);
    EXPECT_EQ(Store().playerCoin(), 1150);
}

// The past-cup summary is stored whatever the result; its entries name the past-cup rankings.
TEST_F(CupManagerTest, ThePastCupSummaryIsStoredWhateverTheResult) {
    CupManagerState& cups = Cups();
    std::vector<int32_t> results;
    std::shared_ptr<player_cup_history_rank_summary_table_info> handed;
    cups.RequestCupHistoryRankSummary([&](int32_t result, auto table) {
        results.push_back(result);
        handed = table;
    });
    Answered(results, 1);
    ASSERT_NE(cups.mCupHistoryRankSummaryTable, nullptr);
    // This compares the pointers, not the contents: the manager holds an object of its own, apart
    // from the one given to the callback.
    EXPECT_NE(cups.mCupHistoryRankSummaryTable, handed) << "a copy";
    EXPECT_EQ(cups.mCupHistoryRankSummaryTable->GetRankTable().Count(), 2u);

    // The request is built from the stored summary, so the summary has to be loaded first.
    // Selection 2 leads to class 2 and cup 7 in the header.
    cups.mSelectCupHistoryNo = 2;
    std::shared_ptr<player_cup_history_rank_table_info> ranking;
    cups.RequestCupHistoryRank([&](int32_t result, auto table) {
        results.push_back(result);
        ranking = table;
    });
    const auto sent = Answered(results, 2);
    EXPECT_EQ(sent.header, (Properties{{396, 2}, {531, 7}, {5, 1}}));
    EXPECT_EQ(results.back(), 1);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->GetRankTable().Count(), 1u);

    // The answer has a result and no rows. The stored table held two rows before, so finding it
    // empty afterwards proves that it was replaced and not merely kept.
    gc_ls_player_cup_history_rank_summary_ans failed;
    failed.SetResult(20002);
    Hand(CupKind::kCupHistorySummary, failed);
    cups.RequestCupHistoryRankSummary([&](int32_t result, auto) { results.push_back(result); });
    Answered(results, 3);
    EXPECT_EQ(results.back(), 20002);
    ASSERT_NE(cups.mCupHistoryRankSummaryTable, nullptr);
    EXPECT_TRUE(cups.mCupHistoryRankSummaryTable->GetRankTable().Empty()) << "the failed answer's table";
}

// The reload runs the game cup, then the summary; a failing game cup ends it with its code.
TEST_F(CupManagerTest, TheReloadStopsAtAFailingGameCup) {
    // Starting the coroutine does not finish it: it goes on over later frames, after this lambda
    // has returned. The delegate keeps the address of the caller's Calls, which therefore has to
    // outlive the reload.
    const auto start = [&](Calls& calls) {
        auto* done = MakeDelegate<ReloadComplete>([held = &calls](int32_t result) { held->results.push_back(result); });
        OrvexEngine::ScriptBehaviour(DataManager::get_instance())
            .StartCoroutine(CupManager::get_instance()->ReloadCupData(done).ToManagedObject());
    };
    gc_ls_game_expert_cup_v2_ans refused;
    refused.SetResult(23101);
    Hand(CupKind::kExpertTablesV2, refused);
    Calls failed;
    start(failed);
    ASSERT_TRUE(RunUntil([&] { return !failed.results.empty(); }));
    // The result has already arrived. The further 50 frames give a summary request that should not
    // follow, or a second callback, the chance to appear before both are ruled out.
    RunUntil([] { return false; }, 50);
    EXPECT_EQ(failed.results, std::vector<int32_t>{23101});
    EXPECT_EQ(Sent().size(), 1u) << "no summary";
    EXPECT_EQ(Cups().m_CupClassInfo, nullptr) << "nothing taken";

    Hand(CupKind::kExpertTablesV2, GameCup());
    Calls reloaded;
    start(reloaded);
    ASSERT_TRUE(RunUntil([&] { return !reloaded.results.empty(); }));
    EXPECT_EQ(reloaded.results, std::vector<int32_t>{1});
    const auto sent = Sent();
    // One request from the refused reload and two from this one, so index 1 is the second game cup
    // and index 2 the summary.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].kind, CupKind::kRankSummary);
    // No summary was handed to the peer here, so its own applies, with class 1; RankSummary would
    // have given class 2.
    EXPECT_EQ(Cups().mClassNo, 1) << "the peer's summary applied";
}

// The start-up's loads against the peer's own tables: two classes of each kind, the player's rows.
TEST_F(CupManagerTest, TheStartUpsLoadsAreAnsweredFromThePeersOwnTables) {
    CupManagerState& cups = Cups();
    Calls calls;
    cups.RequestGameCup(calls.Record());
    Answered(calls.results, 1);
    cups.RequestCupRankSummary(calls.Record());
    // Both requests record into the same Calls, so the second wait is for a total of two.
    Answered(calls.results, 2);
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(cups.dicLimitLv.Count(), 2u);
    EXPECT_EQ(ExpertCups().dicLimitLv.Count(), 2u);
    EXPECT_EQ(Entries(cups.dicRemainChance), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(Entries(ExpertCups().dicRemainChance), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(cups.mClassNo, 1);
    EXPECT_EQ(cups.m_myPoint, 60);
    // The peer's 60 points lie below the 100 required, and in the peer's season that requirement
    // belongs to level 2, whereas GameCup puts it at level 0.
    EXPECT_EQ(cups.m_myPointLv, 2) << "the season's level of 100 points";
    // The peer uses the real clock and the test a fixed one, so the gap is the real time less
    // kNow. The 30 seconds allow for the time between the answer and this check.
    EXPECT_NEAR(static_cast<double>(Common::Util::timeGap), static_cast<double>(std::time(nullptr) - kNow), 30.0)
        << "the peer's clock against the test's";
}

// The texts are a member of the derived class, so they are set up after the scene exists and
// removed before the base destructor takes the scene down. Each key's text is the key followed by
// {0}, which shows in the results whether a number was put in, added at the end or left out.
class CupTextTest : public CupManagerTest {
protected:
    KeyTexts m_Texts{"CUP_LEVEL_1",       "CUP_LEVEL_2",      "LABEL_LIMIT_GRADE", "LABEL_REMAIN_DAY",
                     "LABEL_REMAIN_HOUR", "LABEL_REMAIN_MIN", "LABEL_REMAIN_SEC",  "TITLE_TOTAL_CHANCE"};
};

TEST_F(CupTextTest, TextsColoursAndChecksOfTheCupScreens) {
    TakeGameCup();
    CupManagerState& cups = Cups();
    // The fixed clock plus the gap of 40 taken from the game cup, so the screens' checks run on
    // the server's time rather than the device's.
    const int32_t serverNow = static_cast<int32_t>(kNow) + 40;
    EXPECT_FALSE(cups.IsCupClosed(serverNow)) << "closing now is not closed";
    EXPECT_TRUE(cups.IsCupClosed(serverNow - 1));

    struct Remaining {
        int32_t left;
        const char* text;
    };
    // The largest unit that fits is shown, rounded down: 86399 seconds are 23 hours, 3599 are 59
    // minutes. Below one minute, and for times already past, the seconds text comes without a
    // number, so its {0} stays.
    for (const Remaining& r : {Remaining{2 * 86400 + 5, "LABEL_REMAIN_DAY 2"}, Remaining{86399, "LABEL_REMAIN_HOUR 23"},
                               Remaining{3599, "LABEL_REMAIN_MIN 59"}, Remaining{59, "LABEL_REMAIN_SEC {0}"},
                               Remaining{-120, "LABEL_REMAIN_SEC {0}"}})
        EXPECT_EQ(CupManagerState::GetRemainTime(serverNow + r.left), r.text) << r.left;
    EXPECT_EQ(CupManagerState::GetTotalChance(3), "TITLE_TOTAL_CHANCE {0} 3");
    // Grade 1 is written alone, while a higher limit is written as a range starting at 1.
    EXPECT_EQ(CupManagerState::GetCarGradeString(1), "1LABEL_LIMIT_GRADE {0}");
    EXPECT_EQ(CupManagerState::GetCarGradeString(3), "1~3LABEL_LIMIT_GRADE {0}");

    EXPECT_EQ(CupManagerState::GetClassString(2), "CUP_LEVEL_2 {0}");
    EXPECT_EQ(CupManagerState::GetClassLocalizeKey(2), "LEVEL_2");
    // The shield names count from 0, so class 5 has number 4.
    EXPECT_EQ(CupManagerState::GetClassShieldName(5), "popup_c4");
    EXPECT_EQ(CupManagerState::GetClassString(6), "");
    const Orvex::ColorLayout blue = CupManagerState::GetClassBgColor(2);
    // The floats are compared exactly, which holds as long as the manager's colours come to the
    // same quotient of 255.
    EXPECT_EQ(blue.r, 56.0f / 255.0f);
    EXPECT_EQ(blue.g, 156.0f / 255.0f);
    EXPECT_EQ(blue.b, 1.0f);
    EXPECT_EQ(blue.a, 1.0f);
    EXPECT_EQ(CupManagerState::GetClassBgColor(0).a, 0.0f);
    // The flag stays set for the rest of the test, so the ordinary background colours have to be
    // checked before this line.
    ExpertCupManager::get_instance()->isExpertCup = true;
    const Orvex::ColorLayout gold = CupManagerState::GetClassBgColor(0);
    EXPECT_EQ(gold.g, 215.0f / 255.0f) << "gold for every class under the expert tab";
    EXPECT_EQ(gold.a, 1.0f);
    EXPECT_EQ(ExpertCupState::GetClassColor(2).r, blue.r) << "the expert manager's own colours";

    // The result is the highest class whose level limit the player has reached. The limits are 10
    // and 20, so level 0 opens none, level 10 class 1 and level 20 class 2.
    EXPECT_EQ(cups.GetEnabledCupClassString(0), "");
    EXPECT_EQ(cups.GetEnabledCupClassString(10), "CUP_LEVEL_1 {0}");
    EXPECT_EQ(cups.GetEnabledCupClassString(20), "CUP_LEVEL_2 {0}");
    EXPECT_EQ(ExpertCups().GetEnabledCupClassString(5), "CUP_LEVEL_1 {0}");
    // Three classes opening at levels 1, 10 and 20.
    auto table = game_cup_class_table_info::New();
    for (int16_t classNo = 1; classNo <= 3; ++classNo) {
        auto cupClass = game_cup_class_info::New();
        // Class 1 gets limit 1, class 2 gets 10 * 1 = 10 and class 3 gets 10 * 2 = 20.
        cupClass->SetCupTable(7, OrdinaryCup(100, 3, classNo == 1 ? 1 : 10 * (classNo - 1)));
        table->SetClassTable(classNo, cupClass);
    }
    // Taking the table overwrites the limits of classes 1 and 2, from 10 and 20 to 1 and 10. Level
    // 10, which opened class 1 above, now reaches class 2.
    cups.TakeClassTable(table);
    EXPECT_EQ(cups.GetEnabledCupClassString(10), "CUP_LEVEL_2 {0}");

    // The car's record is empty, so its grade 3 has to follow from the key 3011.
    Store().playerCarDictionary.Set(3011, player_car_info::New());
    EXPECT_TRUE(CupManagerState::IsCarGradeLimitPassed(3));
    EXPECT_FALSE(CupManagerState::IsCarGradeLimitPassed(4)) << "the grade itself, not at most";
}

} // namespace
} // namespace Game
