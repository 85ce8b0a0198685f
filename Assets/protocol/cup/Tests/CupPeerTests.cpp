// Assets/protocol/cup/Tests/CupPeerTests.cpp
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Assets/protocol/cup/CupRules.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Tools/GameServer/CupAnswers.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_peer_tests {

using Kind = Orvex::CupAnswers::Kind;
using Record = std::shared_ptr<Tovrel::Wave::IObjectBase>;

// Drives the cup server peer through the client's own request builders and checks both the decoded
// answers and what the peer recorded. The fixture gives the peer a player, two cars and balances,
// then fetches the cup tables that later requests are built from. A start issues a server key that
// the finish must carry, and spends a chance, so the order of exchanges matters within a test.
// Result 1 is success, 20002 a refusal and 23204 an ended cup. The balances here are the ones
// requests state as held.
const PlayerBalances kHeld = {3, 1500, 20, 0, 2, 9};
// Needs 33 bits, so a row that kept only the low half of the number would fail the comparisons.
constexpr int64_t kPlayerNo = 0x1FFFFFFFFLL;

// Car, level and fuel must agree with what SetUp gives the peer for car 1011, or the start is
// refused; the two items are expected back in the start's answer.
RaceEntry Car() {
    return {1011, 5, 40, 0, {22602, 22604}};
}
// A finish the peer accepts by default: the car that Car() starts with, 3 laps and second place.
// The time of 83.4567 s reaches the records as 83456 ms, cut and not rounded.
RaceResult Finished(int32_t serverKey, float seconds = 83.4567f, int32_t position = 2) {
    return {1, 0, 0, 1011, 5, 3, seconds, position, serverKey};
}

// The same content under another class of the pair's body.
template <typename To, typename From>
std::shared_ptr<To> Recast(const std::shared_ptr<From>& from) {
    // Carries over the header, and the money record when both classes have one, which is decided
    // at compile time. Anything else in the body, such as a ghost table, has to be set by the
    // caller.
    auto to = To::New();
    to->SetRequestInfo(from->GetRequestInfo());
    if constexpr (requires { to->SetMoneyInfo(from->GetMoneyInfo()); })
        to->SetMoneyInfo(from->GetMoneyInfo());
    return to;
}

// GoogleTest builds a new fixture for each test, so balances, spent chances, open races and the
// request log start afresh.
class CupPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // The same numbers as kHeld. A test that lets the peer charge something must either
        // restore these or state the new balances in its next request.
        m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        m_Peer.SetCar(1011, 5, 40);
        // A second car that the player owns but doesn't race by default, so a finish naming it is
        // refused for the race and not for an unknown car.
        m_Peer.SetCar(2011, 8, 40);
        // The second argument is the number of rivals, so a start's grid has 6 places: five rivals
        // and the player.
        m_Peer.SetPlayer(kPlayerNo, 5);
        // In milliseconds: a finish under 30 s is refused.
        m_Peer.SetLeastRaceTime(30000);
        // This exchange is the first entry in the peer's request log, so tests that count or index
        // requests have to allow for it.
        EXPECT_EQ(Exchange(Kind::kExpertTablesV2, CupRequests::Tables(), m_Tables), 1);
    }
    // Returns the result code and fills the answer that was passed in.
    int16_t Exchange(Kind kind, const Record& request, Tovrel::Wave::IObjectBase& answer) {
        return PeerExchange(m_Peer, kind, *request, answer);
    }
    const game_cup_class_table_info& Cups() const { return *m_Tables.GetClassTableInfo(); }
    const game_expert_cup_class_table_info& ExpertCups() const { return *m_Tables.GetExpertClassTableInfo(); }
    // Starts a race of either mode in the class and answers the server key the start issued.
    int32_t Start(int32_t classNo, bool expert = false, int32_t chances = 3) {
        // Serves both modes, as only the server key is read from it.
        gc_ls_player_cup_race_start_ans started;
        // Both arms are converted to Record because the two builders return pointers to different
        // classes. The chances must be what the class has left: after one start from 3, the next
        // has to say 2.
        const Record request =
            expert ? Record(CupRequests::ExpertRaceStart(ExpertCups(), classNo, Car(), chances, kHeld))
                   : Record(CupRequests::RaceStart(Cups(), classNo, Car(), chances, false, kHeld));
        EXPECT_EQ(Exchange(expert ? Kind::kExpertRaceStart : Kind::kCupRaceStart, request, started), 1);
        return started.GetAnswerInfo()->GetPropTable(732);
    }
    // The ghost is packed for the same seconds as the result, since the peer refuses one that ends
    // well after the race time. By default the race is class 1, cup 7.
    Record Finish(const RaceResult& result, CupRace race = {1, 7}, int32_t startPlace = 3) {
        return CupRequests::RaceFinish(race, result, Orvex::Testing::PackedRun(result.seconds), startPlace, kHeld);
    }

    Orvex::CupAnswers m_Peer;
    gc_ls_game_expert_cup_v2_ans m_Tables;
};

TEST_F(CupPeer, NamesItsMessagesAsTheClientDoes) {
    // The peer keeps its own table of request ids and the client has constants in its message
    // classes. If the two drifted apart, requests would not reach their handler.
    EXPECT_EQ(Orvex::CupAnswers::RequestId(Kind::kCupRaceFinish),
              gc_ls_player_cup_race_finish_req::kMessageId);
    EXPECT_EQ(Orvex::CupAnswers::RequestId(Kind::kCupRaceFinishV2),
              gc_ls_player_cup_race_finish_v2_req::kMessageId);
    EXPECT_EQ(Orvex::CupAnswers::RequestId(Kind::kRetry), gc_ls_player_expert_cup_retry_req::kMessageId);
    EXPECT_EQ(Orvex::CupAnswers::RequestId(Kind::kCupTable), gc_ls_game_cup_req::kMessageId);
}

TEST_F(CupPeer, AnswersEveryPairOfTheFamily) {
    // The expert class raced has one chance, so that its race leaves none and the retry is taken.
    Orvex::CupAnswers::Cup oneChance{8, 100, 3, 3, 1, 10};
    // The player holds 3 of item 314, which pays for the retry. The price is lowered to 1 because
    // the default of 10, seen in the test of joins and retries, would be refused.
    oneChance.retryItemCount = 1;
    m_Peer.SetCup(true, 2, oneChance);
    // The cup's race is started as the auto race, on the player's one battery charge.
    m_Peer.SetBattery({1, 0});
    // Filled in by the loop once the starts are answered. The finish requests capture these by
    // reference and so see the issued keys.
    int32_t cupKey = 0;
    int32_t expertKey = 0;
    // The request is a function and not a ready record, because some requests depend on answers
    // that exist only after earlier cases have run.
    struct Case {
        Kind kind;
        std::function<Record()> request;
        Record answer;
    };
    // Kept by name because the history rank requests further down read their tables from these
    // answers. Each summary therefore has to stand before its rank case.
    const auto history = gc_ls_player_cup_history_rank_summary_ans::New();
    const auto expertHistory = gc_ls_player_expert_cup_history_rank_summary_ans::New();
    // The pairs no client sends go as their neighbours' forms would.
    const Case cases[] = {
        {Kind::kCupTable, [] { return Recast<gc_ls_game_cup_req>(CupRequests::Tables()); },
         gc_ls_game_cup_ans::New()},
        {Kind::kExpertTables, [] { return Recast<gc_ls_game_expert_cup_req>(CupRequests::Tables()); },
         gc_ls_game_expert_cup_ans::New()},
        {Kind::kExpertTablesV2, [] { return CupRequests::Tables(); },
         gc_ls_game_expert_cup_v2_ans::New()},
        {Kind::kRankSummary, [] { return CupRequests::RankSummary(kHeld); },
         gc_ls_player_expert_cup_rank_summary_ans::New()},
        {Kind::kCupRankSummary,
         [] { return Recast<gc_ls_player_cup_rank_summary_req>(CupRequests::RankSummary(kHeld)); },
         gc_ls_player_cup_rank_summary_ans::New()},
        {Kind::kCupClassRank, [&] { return CupRequests::ClassRank(Cups(), 1, kHeld); },
         gc_ls_player_cup_class_rank_ans::New()},
        {Kind::kCupJoin, [&] { return CupRequests::Join(Cups(), 1, kHeld); },
         gc_ls_player_cup_join_ans::New()},
        {Kind::kCupRaceStart, [&] { return CupRequests::RaceStart(Cups(), 1, Car(), 3, true, kHeld); },
         gc_ls_player_cup_race_start_ans::New()},
        {Kind::kCupRaceFinishV2, [&] { return Finish(Finished(cupKey)); },
         gc_ls_player_cup_race_finish_v2_ans::New()},
        {Kind::kCupHistorySummary, [] { return CupRequests::HistoryRankSummary(kHeld); }, history},
        {Kind::kCupHistoryRank,
         [&] { return CupRequests::HistoryRank(*history->GetHistorySummaryTable(), 2, kHeld); },
         gc_ls_player_cup_history_rank_ans::New()},
        {Kind::kExpertClassRank, [&] { return CupRequests::ExpertClassRank(ExpertCups(), 2, kHeld); },
         gc_ls_player_expert_cup_class_rank_ans::New()},
        {Kind::kExpertJoin, [&] { return CupRequests::ExpertJoin(ExpertCups(), 2, kHeld); },
         gc_ls_player_expert_cup_join_ans::New()},
        {Kind::kExpertRaceStart,
         [&] { return CupRequests::ExpertRaceStart(ExpertCups(), 2, Car(), 1, kHeld); },
         gc_ls_player_expert_cup_race_start_ans::New()},
        {Kind::kExpertRaceFinish,
         [&] {
             const RaceResult finished = Finished(expertKey);
             return CupRequests::ExpertRaceFinish({2, 8}, finished, Orvex::Testing::PackedRun(finished.seconds), 3,
                                                  kHeld);
         },
         gc_ls_player_expert_cup_race_finish_ans::New()},
        {Kind::kExpertHistorySummary, [] { return CupRequests::ExpertHistoryRankSummary(kHeld); },
         expertHistory},
        {Kind::kExpertHistoryRank,
         [&] { return CupRequests::ExpertHistoryRank(*expertHistory->GetHistorySummaryTable(), 1, kHeld); },
         gc_ls_player_expert_cup_history_rank_ans::New()},
        {Kind::kRetry, [] { return CupRequests::Retry(2, 8, 314, 1, kHeld); },
         gc_ls_player_expert_cup_retry_ans::New()},
    };
    // Runs in the order listed: starts before their finishes, summaries before their ranks, and
    // the retry last, once the expert class has no chance left. The checks below also pick cases
    // by position, so a case added in the middle shifts indices 3 and 7.
    for (const Case& c : cases) {
        EXPECT_EQ(Exchange(c.kind, c.request(), *c.answer), 1) << static_cast<int>(c.kind);
        if (c.kind == Kind::kCupJoin || c.kind == Kind::kExpertJoin || c.kind == Kind::kRetry) {
            // Charged the cup's cost; the next requests go with the balances they started with.
            m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        }
        // The cast gives null for an answer of another class, so the key changes only after a
        // start.
        if (auto* start = dynamic_cast<gc_ls_player_cup_race_start_ans*>(c.answer.get()))
            cupKey = start->GetAnswerInfo()->GetPropTable(732);
        if (auto* start = dynamic_cast<gc_ls_player_expert_cup_race_start_ans*>(c.answer.get()))
            expertKey = start->GetAnswerInfo()->GetPropTable(732);
    }
    const auto requests = m_Peer.GetRequests();
    // One more than the cases, for the tables fetched in SetUp.
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    for (const auto& request : requests)
        EXPECT_EQ(request.fault, "") << static_cast<int>(request.kind);
    EXPECT_TRUE(m_Peer.GetOpenRaces().empty()) << "the races finished are no longer kept";

    EXPECT_EQ(CupRules::LastCup(*CupRules::ClassOf(Cups(), 2)).cupNo, 8);
    // Sixty points have reached level 1's point but not level 2's, so level 2 is the one in
    // progress.
    EXPECT_EQ(CupRules::PointLevel(*m_Tables.GetCupSeasonInfo(), 60, 0), 2)
        << "the peer's season of three levels";
    // This summary was answered before any race, so it shows the starting points and full chances.
    // Class 2 has a single chance because of the cup set at the top of the test.
    const auto& summary = static_cast<gc_ls_player_expert_cup_rank_summary_ans&>(*cases[3].answer);
    EXPECT_EQ(summary.GetAnswerInfo()->GetPropTable(862), 60);
    EXPECT_EQ(CupRules::RemainChances(*summary.GetExpertRankSummaryTable(), kPlayerNo),
              (std::map<int16_t, int32_t>{{1, 3}, {2, 1}}));
    const auto& started = static_cast<gc_ls_player_cup_race_start_ans&>(*cases[7].answer);
    // Started with 3 chances, so 2 are left.
    EXPECT_EQ(started.GetAnswerInfo()->GetPropTable(533), 2) << "the start spent a chance";
    EXPECT_EQ(started.GetMoneyInfo()->GetPropTable(626), 0) << "and the battery charge";
    EXPECT_EQ(m_Peer.GetBattery().count, 0);
    // The race drives the car by the car table's statistics at its held level: 2600 at level 1, a
    // tenth more each level.
    EXPECT_EQ(started.GetCarLevelStatInfo()->GetPropTable(449), 3640) << "the car's top speed at level 5";
    EXPECT_EQ(started.GetGameItems(), (std::vector<int16_t>{22602, 22604}));
    // Stops the test on a wrong count, since the next check dereferences the first row.
    ASSERT_EQ(started.GetPositionTableInfo()->GetPositionTable().Count(), 6u);
    EXPECT_EQ(PlayerNumber::OfRow(*started.GetPositionTableInfo()->GetPositionTable().begin()->second),
              kPlayerNo);
    EXPECT_EQ(static_cast<gc_ls_player_expert_cup_retry_ans&>(*cases[std::size(cases) - 1].answer)
                  .GetAnswerInfo()
                  ->GetPropTable(533),
              3)
        << "the retry gives the class its retries";
}

// A cup of either mode races the served track in its own direction, and a start's rivals race the
// car table's models in turn (1011, 2011 and 2021), which the race finds in the game's car table
// and on that track, so that the race the answers set up can be played.
TEST_F(CupPeer, CupsRaceTheServedTrackWithItsCarModels) {
    for (const auto& [classNo, cupClass] : Cups().GetClassTable())
        for (const auto& [cupNo, cup] : cupClass->GetCupTable()) {
            EXPECT_EQ(cup->GetPropTable(308), 1) << "track_no of cup " << cupNo;
            EXPECT_EQ(cup->GetPropTable(191), 1) << "direction of cup " << cupNo;
        }
    for (const auto& [classNo, cupClass] : ExpertCups().GetExpertClassTable())
        for (const auto& [cupNo, cup] : cupClass->GetExpertCupTable())
            EXPECT_EQ(cup->GetPropTable(308), 1) << "track_no of expert cup " << cupNo;

    // Nine rivals take the three models through three full turns, which shows that the sequence
    // starts over after the last one.
    m_Peer.SetPlayer(kPlayerNo, 9);
    gc_ls_player_cup_race_start_ans started;
    ASSERT_EQ(Exchange(Kind::kCupRaceStart, CupRequests::RaceStart(Cups(), 1, Car(), 3, false, kHeld), started), 1);
    std::vector<int32_t> rivals;
    for (const auto& [place, row] : started.GetPositionTableInfo()->GetPositionTable())
        if (PlayerNumber::OfRow(*row) != kPlayerNo)
            rivals.push_back(row->GetPropTable(303));
    EXPECT_EQ(rivals, (std::vector<int32_t>{1011, 2011, 2021, 1011, 2011, 2021, 1011, 2011, 2021}));
}

// The standalone peer's player is known only once signed in: the own rows of the rank summary
// and of a start's grid name the number signed in at the answer, not the one set before.
TEST_F(CupPeer, OwnRowsNameThePlayerSignedInAtTheAnswer) {
    // Differs from the fixture's number and is also wider than 32 bits, so neither a stale nor a
    // shortened number can pass.
    constexpr int64_t kSignedIn = 0x300000007LL;
    int64_t signedIn = 0;
    // Handed over while the number is still 0 and changed only afterwards. A peer that read it at
    // this point, and not when answering, would put 0 in its rows.
    m_Peer.SetSignedInNumber([&signedIn] { return signedIn; });
    signedIn = kSignedIn;
    gc_ls_player_expert_cup_rank_summary_ans summary;
    ASSERT_EQ(Exchange(Kind::kRankSummary, CupRequests::RankSummary(kHeld), summary), 1);
    size_t rows = 0;
    for (const auto& [classNo, table] : summary.GetRankSummaryTable()->GetRankSummaryTable())
        for (const auto& [rank, row] : table->GetRankTable()) {
            EXPECT_EQ(PlayerNumber::OfRow(*row), kSignedIn) << "class " << classNo;
            EXPECT_EQ(row->GetPropTable(prop::remain_chance), 3) << "class " << classNo;
            ++rows;
        }
    // Counting the rows keeps the loop above from passing on an empty table.
    EXPECT_EQ(rows, 2u) << "one row for each class of the cup";
    gc_ls_player_cup_race_start_ans started;
    ASSERT_EQ(Exchange(Kind::kCupRaceStart, CupRequests::RaceStart(Cups(), 1, Car(), 3, false, kHeld), started), 1);
    EXPECT_EQ(PlayerNumber::OfRow(*started.GetPositionTableInfo()->GetPositionTable().begin()->second), kSignedIn)
        << "the grid's first car is the player's";
}

// The cars the lobby shares are the ones a start may name, at their level and fuel; one it does
// not share is refused.
TEST_F(CupPeer, StartsRaceTheCarsTheLobbyShares) {
    const auto car = [](int32_t level, int32_t gasoline) {
        return Orvex::PeerProperties{{324, level}, {724, gasoline}};
    };
    // Replaces the cars from SetUp: 1011 is gone, and 2011 is now at level 3 with 120 fuel in
    // place of level 8 with 40.
    m_Peer.SetCars({{2011, car(3, 120)}});
    gc_ls_player_cup_race_start_ans refused;
    EXPECT_EQ(Exchange(Kind::kCupRaceStart, CupRequests::RaceStart(Cups(), 1, Car(), 3, false, kHeld), refused), 20002)
        << "car 1011 is no longer shared";
    gc_ls_player_cup_race_start_ans started;
    // Still states 3 chances, because the refused start before it spent none. Level and fuel are
    // the newly shared ones.
    EXPECT_EQ(Exchange(Kind::kCupRaceStart,
                       CupRequests::RaceStart(Cups(), 1, {2011, 3, 120, 0, {}}, 3, false, kHeld), started),
              1);
    EXPECT_EQ(m_Peer.GetCars().size(), 1u) << "the race changes none of the shared cars";
}

// The player's own rows carry the class's best time: empty before a finish, the finish's after
// it, in the rank summary and the class ranking alike.
TEST_F(CupPeer, OwnRowsCarryTheBestTimeFinished) {
    m_Peer.SetPlayer(kPlayerNo, 5);
    // Asks the peer afresh on each call and gathers the time from the summary's first class, then
    // from the ranking of class 1. One own row in each gives a list of two.
    const auto ownTimes = [&] {
        std::vector<int32_t> times;
        gc_ls_player_expert_cup_rank_summary_ans summary;
        EXPECT_EQ(Exchange(Kind::kRankSummary, CupRequests::RankSummary(kHeld), summary), 1);
        for (const auto& [rank, row] : summary.GetRankSummaryTable()->GetRankSummaryTable().begin()->second->GetRankTable())
            times.push_back(row->GetPropTable(prop::race_time));
        gc_ls_player_cup_class_rank_ans ranking;
        EXPECT_EQ(Exchange(Kind::kCupClassRank, CupRequests::ClassRank(Cups(), 1, kHeld), ranking), 1);
        for (const auto& [rank, row] : ranking.GetRankTable()->GetRankTable())
            times.push_back(row->GetPropTable(prop::race_time));
        return times;
    };
    // A time of 0 stands for no finish yet.
    EXPECT_EQ(ownTimes(), (std::vector<int32_t>{0, 0}));
    gc_ls_player_cup_race_finish_v2_ans finished;
    ASSERT_EQ(Exchange(Kind::kCupRaceFinishV2, Finish(Finished(Start(1), 83.4567f)), finished), 1);
    // 83.4567 s is stored as 83456 ms in both places.
    EXPECT_EQ(ownTimes(), (std::vector<int32_t>{83456, 83456}));
}

// The season serves each class's place points, and the rank summary answers the points the cup's
// finishes gained: a finish adds its place's once, a repeat of it nothing, the expert cup's none.
TEST_F(CupPeer, FinishesOfTheCupGainTheirPlacesSeasonPoints) {
    const game_cup_season_info& season = *m_Tables.GetCupSeasonInfo();
    EXPECT_EQ(CupRules::ClassRankPoint(season, 1, 1), 10);
    EXPECT_EQ(CupRules::ClassRankPoint(season, 2, 2), 8);
    EXPECT_EQ(CupRules::ClassRankPoint(season, 2, 6), 1);
    // Fetches a new summary each time, because the points held in an earlier answer don't change
    // with later finishes.
    const auto points = [&] {
        gc_ls_player_expert_cup_rank_summary_ans summary;
        EXPECT_EQ(Exchange(Kind::kRankSummary, CupRequests::RankSummary(kHeld), summary), 1);
        return summary.GetAnswerInfo()->GetPropTable(prop::point);
    };
    const auto finish = [&](const Record& request) {
        gc_ls_player_cup_race_finish_v2_ans finished;
        return Exchange(Kind::kCupRaceFinishV2, request, finished);
    };
    EXPECT_EQ(points(), 60);
    // Kept in a variable so that the very same request, with the same server key, can be sent
    // twice.
    const Record second = Finish(Finished(Start(1), 83.4567f, 2));
    ASSERT_EQ(finish(second), 1);
    EXPECT_EQ(points(), 68) << "second place's 8";
    ASSERT_EQ(finish(second), 1);
    EXPECT_EQ(points(), 68) << "a repeat gains nothing";
    gc_ls_player_expert_cup_race_finish_ans expert;
    // First place is chosen on purpose: if the expert cup counted, the total would rise from 68 to
    // 78 here.
    const RaceResult expertRace = Finished(Start(2, true), 83.4567f, 1);
    ASSERT_EQ(Exchange(Kind::kExpertRaceFinish,
                       CupRequests::ExpertRaceFinish({2, 8}, expertRace, Orvex::Testing::PackedRun(expertRace.seconds),
                                                     3, kHeld),
                       expert),
              1);
    EXPECT_EQ(points(), 68) << "the expert cup has no season";
    // Class 2 races cup 8, so the default race of class 1 and cup 7 has to be replaced.
    ASSERT_EQ(finish(Finish(Finished(Start(2), 83.4567f, 1), {2, 8})), 1);
    EXPECT_EQ(points(), 78) << "first place's 10";
}

// A join costs the class's own cost in its own cost item, whatever the request says; a retry the
// class's own retry item, once no chance is left. Each refusal charges nothing.
TEST_F(CupPeer, JoinsAndRetriesAreChargedFromThePeersOwnBalances) {
    // Costs 2 of item 314, the trophies, while its retry costs 200 of item 315, the coins.
    // Different items for the two show that the peer doesn't mix them up.
    Orvex::CupAnswers::Cup trophyCup{7, 2, 3, 3, 3, 1};
    trophyCup.costNo = 314;
    trophyCup.retryItemNo = 315;
    trophyCup.retryItemCount = 200;
    trophyCup.retryCount = 2;
    m_Peer.SetCup(false, 1, trophyCup);
    // Has no chances left, so a retry is allowed at once, and a level limit of 20 that the
    // refusals below fall just short of.
    m_Peer.SetCup(true, 2, {8, 100, 3, 3, 0, 20});
    gc_ls_game_expert_cup_v2_ans tables;
    // Fetched again because the fixture's tables date from before the two cups were changed, and
    // joins state the cost found in the tables.
    ASSERT_EQ(Exchange(Kind::kExpertTablesV2, CupRequests::Tables(), tables), 1);
    std::shared_ptr<game_cup_class_info> servedClass;
    ASSERT_TRUE(tables.GetClassTableInfo()->GetClassTable(1, servedClass));
    std::shared_ptr<game_cup_info> served;
    ASSERT_TRUE(servedClass->GetCupTable(7, served));
    EXPECT_EQ(served->GetPropTable(512), 314) << "the cost item is served";

    gc_ls_player_cup_join_ans joined;
    // Class 2 still has its default cup, which costs 100 coins: 1500 become 1400.
    ASSERT_EQ(Exchange(Kind::kCupJoin, CupRequests::Join(*tables.GetClassTableInfo(), 2, kHeld), joined), 1);
    EXPECT_EQ(joined.GetMoneyInfo()->GetPropTable(315), 1400) << "a coin cup takes coins";
    // States 1400 coins, as the join before it has already been charged.
    ASSERT_EQ(Exchange(Kind::kCupJoin, CupRequests::Join(*tables.GetClassTableInfo(), 1, {3, 1400, 20, 0, 2, 9}),
                       joined),
              1);
    EXPECT_EQ(joined.GetMoneyInfo()->GetPropTable(314), 1) << "two trophies taken";
    EXPECT_EQ(joined.GetMoneyInfo()->GetPropTable(315), 1400) << "no coins taken";
    // What the peer holds after both joins: 3 trophies less 2, and 1500 coins less 100.
    const PlayerBalances afterJoin = {1, 1400, 20, 0, 2, 9};

    struct Refusal {
        const char* what;
        Kind kind;
        Record request;
        const char* fault;
    };
    // One below the expert class's limit of 20.
    m_Peer.SetPlayerLevel(19);
    // Each request breaks a single rule and is otherwise acceptable, so the recorded fault shows
    // which check refused it. The second trophy join needs 2 and finds 1; the early retry names
    // the right item and has the coins for it. They can all be built up front because refusals
    // leave the balances as they are.
    const Refusal refusals[] = {
        {"a second trophy join", Kind::kCupJoin, CupRequests::Join(*tables.GetClassTableInfo(), 1, afterJoin),
         "less than the cup's cost"},
        {"a retry while chances remain", Kind::kRetry, CupRequests::Retry(1, 7, 315, 200, afterJoin),
         "a retry while chances remain"},
        {"a join below the level limit", Kind::kExpertJoin,
         CupRequests::ExpertJoin(*tables.GetExpertClassTableInfo(), 2, afterJoin),
         "a level below the class's level limit"},
        {"a retry with another item", Kind::kRetry, CupRequests::Retry(2, 8, 22611, 1, afterJoin),
         "another retry item than the class's"},
    };
    for (const Refusal& r : refusals) {
        // Sent as raw bytes to look at the refusal itself and not at a decoded answer.
        const std::optional<std::vector<uint8_t>> body =
            m_Peer.AnswerBody(Orvex::CupAnswers::RequestId(r.kind), RecordBody(*r.request));
        ASSERT_TRUE(body) << r.what;
        // The result is the first two bytes, low byte first: 20002 arrives as 0x22, 0x4E.
        EXPECT_EQ((*body)[0] | ((*body)[1] << 8), 20002) << r.what;
        EXPECT_EQ(m_Peer.GetRequests().back().fault, r.fault) << r.what;
    }
    EXPECT_EQ(m_Peer.GetBalances(), (std::vector<int32_t>{1, 1400, 20, 0, 2, 9})) << "no refusal charged";

    gc_ls_player_expert_cup_retry_ans retried;
    // Class, cup, item and count are all right this time, so only the balance stands in the way.
    ASSERT_EQ(Exchange(Kind::kRetry, CupRequests::Retry(2, 8, 314, 10, afterJoin), retried), 20002)
        << "one trophy is fewer than the retry's ten";
    m_Peer.SetBalances({12, 1400, 20, 0, 2, 9});
    // The stated balances follow the new ones. Twelve trophies less ten leave the 2 checked below.
    ASSERT_EQ(Exchange(Kind::kRetry, CupRequests::Retry(2, 8, 314, 10, {12, 1400, 20, 0, 2, 9}), retried), 1);
    EXPECT_EQ(retried.GetMoneyInfo()->GetPropTable(314), 2);
    EXPECT_EQ(retried.GetAnswerInfo()->GetPropTable(533), 3) << "the class's retries";
}

// The two finishes share one body: the peer routes them by id, each to its own answer.
TEST_F(CupPeer, BothFinishVersionsReachTheirOwnHandlers) {
    const std::vector<uint8_t> samples(300, 4);
    m_Peer.SetGhost(Game::Common::GhostCodec::Pack(samples));
    const int32_t first = Start(1);
    // States 2 chances because the first start has used one. Both races are then open together,
    // each under its own key.
    const int32_t second = Start(1, false, 2);
    const auto v2 = std::static_pointer_cast<gc_ls_player_cup_race_finish_v2_req>(Finish(Finished(first, 90.0f)));
    const auto other = std::static_pointer_cast<gc_ls_player_cup_race_finish_v2_req>(Finish(Finished(second)));
    // The older request takes the header and money from the newer one; its ghost has to be moved
    // across separately on the next line.
    auto v1 = Recast<gc_ls_player_cup_race_finish_req>(other);
    v1->SetGhostTableInfo(other->GetGhostTableInfo());
    gc_ls_player_cup_race_finish_ans oldAnswer;
    // Goes first with the faster race of 83.4567 s, so that the 90 s finish after it finds an
    // earlier best time of 83456 to report. Swapping the two would change that value.
    ASSERT_EQ(Exchange(Kind::kCupRaceFinish, v1, oldAnswer), 1);
    gc_ls_player_cup_race_finish_v2_ans newAnswer;
    ASSERT_EQ(Exchange(Kind::kCupRaceFinishV2, v2, newAnswer), 1);
    const auto requests = m_Peer.GetRequests();
    EXPECT_EQ(requests[requests.size() - 2].kind, Kind::kCupRaceFinish);
    EXPECT_EQ(requests.back().kind, Kind::kCupRaceFinishV2);
    // The recorded ghost is the one packed for 90 s, which proves that this log entry belongs to
    // the second request.
    EXPECT_EQ(requests.back().ghost, Orvex::Testing::PackedRun(90.0f));
    EXPECT_EQ(newAnswer.GetLevelInfo()->GetPropTable(313), 1) << "only the second brings the level";
    EXPECT_EQ(newAnswer.GetAnswerInfo()->GetPropTable(362), 83456) << "the class's best time before";
    EXPECT_EQ(oldAnswer.GetRankTable()->GetRankTable().Count(), 1u);
}

// The peer keeps every race it started under its key; what the race started does not cover is
// refused and recorded, and leaves the race open.
TEST_F(CupPeer, RefusesWhatTheRaceOrTheClassDoesNotCover) {
    // Leaves 2 chances in class 1. A later case that states 3 is refused for that reason, while
    // the fuel case states 2 so that only the fuel is wrong.
    const int32_t first = Start(1);
    const int32_t expert = Start(2, true);
    // A table built by hand with the served class and cup numbers but another cost, so that the
    // join built from it asks a price the peer doesn't know.
    auto dearer = game_cup_class_table_info::New();
    auto cupClass = game_cup_class_info::New();
    auto cup = game_cup_info::New();
    cup->SetPropTable(539, 50);
    cup->SetPropTable(543, 3);
    cupClass->SetCupTable(7, cup);
    dearer->SetClassTable(1, cupClass);
    struct Case {
        const char* what;
        Kind kind;
        Record request;
    };
    // Most cases take an acceptable request and change one thing: lap 4 of 3, place 7 on a grid of
    // 6, start place 0, or a ghost of 88.4567 s for a race of 83.4567 s. The last sends a join's
    // body under the class ranking's id. Two races stay open throughout, which lets one race's key
    // be tried on the other.
    const Case cases[] = {
        {"another race's server key", Kind::kCupRaceFinishV2, Finish(Finished(expert))},
        {"a key no start issued", Kind::kCupRaceFinishV2, Finish(Finished(first + 100))},
        {"a cup race finished as an expert one", Kind::kExpertRaceFinish,
         CupRequests::ExpertRaceFinish({1, 7}, Finished(first), {}, 3, kHeld)},
        {"another cup", Kind::kCupRaceFinishV2, Finish(Finished(first), {1, 8})},
        {"a car the player did not race", Kind::kCupRaceFinishV2,
         Finish({1, 0, 0, 2011, 8, 3, 83.0f, 2, first})},
        {"laps the cup does not have", Kind::kCupRaceFinishV2,
         Finish({1, 0, 0, 1011, 5, 4, 83.0f, 2, first})},
        {"a time shorter than the race allows", Kind::kCupRaceFinishV2, Finish(Finished(first, 12.0f))},
        {"the saturated time of a clock that ran wrong", Kind::kCupRaceFinishV2,
         Finish(Finished(first, 1.0e9f))},
        {"a place past the grid", Kind::kCupRaceFinishV2, Finish(Finished(first, 83.0f, 7))},
        {"a start place past the grid", Kind::kCupRaceFinishV2, Finish(Finished(first), {1, 7}, 0)},
        {"a ghost that ends 5 s past the race time", Kind::kCupRaceFinishV2,
         CupRequests::RaceFinish({1, 7}, Finished(first), Orvex::Testing::PackedRun(88.4567), 1, kHeld)},
        {"chances the class does not hold", Kind::kCupRaceStart,
         CupRequests::RaceStart(Cups(), 1, Car(), 3, false, kHeld)},
        {"fuel the car does not hold", Kind::kCupRaceStart,
         CupRequests::RaceStart(Cups(), 1, {1011, 5, 99, 0, {}}, 2, false, kHeld)},
        {"a cost the cup does not ask", Kind::kCupJoin, CupRequests::Join(*dearer, 1, kHeld)},
        {"a class the peer does not run", Kind::kRetry, CupRequests::Retry(4, 7, 22611, 1, kHeld)},
        {"a header out of order", Kind::kCupClassRank, CupRequests::Join(Cups(), 1, kHeld)},
    };
    for (const Case& c : cases) {
        // Taken before the exchange to show that a refused request adds exactly one entry to the
        // log.
        const size_t before = m_Peer.GetRequests().size();
        const std::optional<std::vector<uint8_t>> body =
            m_Peer.AnswerBody(Orvex::CupAnswers::RequestId(c.kind), RecordBody(*c.request));
        ASSERT_TRUE(body) << c.what;
        EXPECT_EQ((*body)[0] | ((*body)[1] << 8), 20002) << c.what;
        ASSERT_EQ(m_Peer.GetRequests().size(), before + 1) << c.what;
        EXPECT_NE(m_Peer.GetRequests().back().fault, "") << c.what;
    }
    // If a refusal closed the race, the good finish below could no longer succeed.
    EXPECT_EQ(m_Peer.GetOpenRaces(), (std::vector<int32_t>{first, expert})) << "no refusal closed a race";

    gc_ls_player_cup_race_finish_v2_ans finished;
    EXPECT_EQ(Exchange(Kind::kCupRaceFinishV2, Finish(Finished(first)), finished), 1)
        << "the cup race finishes";
    gc_ls_player_cup_race_finish_v2_ans again;
    // A new request with the same content and key. The peer answers it again and marks it as
    // repeated, though the race is already closed.
    EXPECT_EQ(Exchange(Kind::kCupRaceFinishV2, Finish(Finished(first)), again), 1) << "the first answer again";
    EXPECT_TRUE(m_Peer.GetRequests().back().repeated);
    EXPECT_EQ(m_Peer.GetOpenRaces(), (std::vector<int32_t>{expert}));
}

// Once the cups have ended, the pairs that report it answer 23204; the others still answer.
TEST_F(CupPeer, AnEndedCupAnswersExpiredCup) {
    // Started before the cups end, since a start afterwards is refused. This leaves an open race
    // to finish too late.
    const int32_t key = Start(1);
    m_Peer.EndCup();
    gc_ls_player_cup_race_finish_v2_ans finished;
    EXPECT_EQ(Exchange(Kind::kCupRaceFinishV2, Finish(Finished(key)), finished), 23204);
    gc_ls_game_expert_cup_v2_ans tables;
    EXPECT_EQ(Exchange(Kind::kExpertTablesV2, CupRequests::Tables(), tables), 23204);
    EXPECT_TRUE(tables.GetClassTableInfo()->GetClassTable().Count() == 0) << "no tables once ended";
    // Ties the peer's code to the client's rule: the pop-up exists only if 23204 is the value the
    // client knows as an expired cup.
    EXPECT_EQ(CupRules::ResultPopup(CupAnswer::kTables, tables.GetResult())->text,
              "CUI_POPUP_INVALID_CUP_NO");
    gc_ls_player_expert_cup_race_start_ans started;
    // Built from the tables of SetUp, because the ones just fetched came back empty.
    EXPECT_EQ(Exchange(Kind::kExpertRaceStart, CupRequests::ExpertRaceStart(ExpertCups(), 1, Car(), 3, kHeld),
                       started),
              23204);
    EXPECT_EQ(started.GetAnswerInfo()->GetPropTable(732), 0) << "no race starts";
    gc_ls_player_cup_class_rank_ans ranking;
    EXPECT_EQ(Exchange(Kind::kCupClassRank, CupRequests::ClassRank(Cups(), 1, kHeld), ranking), 1);
    // Index 2 is the late finish: the tables from SetUp are at 0 and the start at 1.
    EXPECT_EQ(m_Peer.GetRequests()[2].answered, 23204) << "recorded";
}

} // namespace cup_peer_tests
} // namespace brask::protocol
