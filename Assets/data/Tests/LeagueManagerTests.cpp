// Assets/data/Tests/LeagueManagerTests.cpp
// The league manager's requests against the loopback league peer, its reload coroutine on the
// store's component under the stepped game clock, and its remaining-time texts.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/NetSenderValues.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdlib>
#include <ctime>

namespace Game {
namespace {

using namespace brask::protocol;
using Kind = Orvex::LeagueAnswers::Kind;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// The player the loopback authentication knows.
constexpr int64_t kMe = 4242;
// Another player whose low 32 bits are the player's.
constexpr int64_t kTwin = (int64_t{1} << 32) | kMe;
// Thirty hours after the test clock, in seconds. More than a day is left, so the hours within the
// day (6) differ from the total hours (30).
constexpr int32_t kClose = static_cast<int32_t>(kNow) + 30 * 3600;

// The tests read these properties back as follows: 306 is the league number, 359 the closing time,
// and 622 the server's time, 40 seconds ahead of the test clock. The two races let a test see
// whether the race table was taken over or emptied.
std::shared_ptr<game_league_info> LeagueDefinition(int32_t leagueNo) {
    auto league = game_league_info::New();
    league->SetPropTable(306, leagueNo);
    league->SetPropTable(359, kClose);
    league->SetPropTable(622, static_cast<int32_t>(kNow) + 40);
    for (int16_t race : {1, 2})
        league->GetRaceTableInfo()->SetRaceTable(race, game_league_race_info::New());
    return league;
}

// A 64-bit player number travels as two 32-bit properties, the high half in 213 and the low half
// in 212. For kTwin they are 1 and 4242, for kMe 0 and 4242, so a reader has to join both halves
// to tell the two players apart.
std::shared_ptr<player_league_rank_info> RankRow(int64_t playerNo, int32_t rating, int32_t time, int32_t points) {
    auto row = player_league_rank_info::New();
    row->SetPropTable(213, static_cast<int32_t>(playerNo >> 32));
    row->SetPropTable(212, static_cast<int32_t>(playerNo & 0xFFFFFFFF));
    row->SetPropTable(410, rating);
    row->SetPropTable(361, time);
    row->SetPropTable(405, points);
    return row;
}

class LeagueRequestTest : public DataStoreTest {
protected:
    // A game_league_progress of 1 opens the league gate, without which the requests call back at
    // once and send nothing.
    LeagueRequestTest() {
        HoldMoney(m_Lobby->League());
        m_Lobby->League().SetPlayer(kMe, 5);
        PlayerDataManager::get_instance()->game_league_progress = 1;
    }
    LeagueState& League() { return *LeagueManager::GetState(); }
    std::vector<Orvex::LeagueAnswers::Request> Sent() { return m_Lobby->League().GetRequests(); }
    // Runs until the callback has been called once more; the peer's record of the last request.
    Orvex::LeagueAnswers::Request Answered(Calls& calls, size_t count) {
        // The count is the total number of results in this Calls object, not the number of new
        // ones, so a test that reuses the object passes 1, then 2. If the peer has received
        // nothing, an empty request is returned.
        EXPECT_TRUE(RunUntil([&] { return calls.results.size() == count; }));
        const auto requests = Sent();
        return requests.empty() ? Orvex::LeagueAnswers::Request{} : requests.back();
    }
    // The answer is encoded at this point, so its fields have to be set before the call. Result 1
    // stands for success; a test passes another code to have the request refused.
    template <typename Answer>
    void Hand(Kind kind, Answer& answer, int16_t result = 1) {
        answer.SetResult(result);
        m_Lobby->League().SetAnswer(kind, Encode(answer));
    }
    // The summary of the normal league the player is at.
    static gc_ls_player_league_race_rank_summary_v2_ans Summary(int32_t progress) {
        // The manager takes 794 as the stage, 400 as the group and 396 as the class. The enclosed
        // league is number 8 while the tests hold 7, which shows whether it was taken over.
        gc_ls_player_league_race_rank_summary_v2_ans summary;
        summary.GetAnswerInfo()->SetPropTable(794, progress);
        summary.GetAnswerInfo()->SetPropTable(400, 3);
        summary.GetAnswerInfo()->SetPropTable(396, 2);
        summary.SetLeagueInfo(LeagueDefinition(8));
        return summary;
    }
};

// The league gate and the stages without data send nothing; the in-league summary always asks.
TEST_F(LeagueRequestTest, NothingToFetchSendsNothingAndCallsBackOne) {
    Calls calls;
    LeagueState& league = League();
    // With the gate closed all three requests are tried at stage 1, which would otherwise have
    // data. With the gate open, stages 0 and 3 try two requests each. That makes 3 + 4 = 7
    // callbacks, each with 1.
    PlayerDataManager::get_instance()->game_league_progress = 0;
    league.m_leagueProgress = 1;
    league.RequestGameLeagueData(calls.Record());
    league.RequestPlayerLeagueRaceRankSummary(calls.Record());
    league.RequestPlayerLeagueRaceRankSummaryInLeague(calls.Record());
    PlayerDataManager::get_instance()->game_league_progress = 1;
    for (int32_t progress : {0, 3}) {
        league.m_leagueProgress = progress;
        league.RequestGameLeagueData(calls.Record());
        league.RequestPlayerLeagueRaceRankSummary(calls.Record());
    }
    EXPECT_EQ(calls.results, std::vector<int32_t>(7, 1)) << "each before it returns";
    // The condition stays false, so the scene runs on to the given limit and a request sent late
    // would still reach the peer before the check.
    RunUntil([] { return false; }, 20);
    EXPECT_TRUE(Sent().empty());

    // The stage is still 3 from the loop, where the two other requests sent nothing. The in-league
    // request goes out all the same, as the gate is open.
    m_Lobby->League().SetLeague(2, 7);
    league.m_ClassRewardTable = game_league_class_reward::New();
    league.RequestPlayerLeagueRaceRankSummaryInLeague(calls.Record());
    // Checked before the scene runs again, so the table is dropped by the sending and not by the
    // answer. Until the answer comes, screens have to cope with a null table.
    EXPECT_EQ(league.m_ClassRewardTable, nullptr) << "cleared as the request goes";
    const auto sent = Answered(calls, 8);
    EXPECT_EQ(sent.kind, Kind::kSummaryV2);
    EXPECT_EQ(sent.header, (Properties{{799, 1}, {793, 1}, {5, 1}}));
    EXPECT_EQ(sent.money, Money());
    EXPECT_EQ(calls.results.back(), 1);
}

TEST_F(LeagueRequestTest, TheGameLeagueAnswerGivesTheDefinitionOfThePlayersStage) {
    Calls calls;
    LeagueState& league = League();
    league.m_leagueProgress = 1;
    gc_ls_game_league_ans answer;
    answer.SetLeagueInfo(LeagueDefinition(7));
    // One answer carries both leagues with different closing times, so the test can tell which one
    // the stage selected.
    answer.GetAmateurLeagueInfo()->SetPropTable(359, 5);
    Hand(Kind::kLeague, answer);
    league.RequestGameLeagueData(calls.Record());
    const auto sent = Answered(calls, 1);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    ASSERT_NE(league.m_leagueInfo, nullptr);
    EXPECT_EQ(league.m_leagueInfo->GetPropTable(306), 7);
    EXPECT_EQ(league.mRemainDateTime, kClose);
    // The definition's server time is kNow + 40 and the game clock stands at kNow; the difference
    // is kept as the gap.
    EXPECT_EQ(Common::Util::timeGap, 40) << "the server's clock";
    EXPECT_EQ(league.m_leagueRaceInfo.Count(), 2u);
    ASSERT_NE(league.m_daily_rank_reward_table, nullptr);
    EXPECT_NE(league.m_daily_rank_reward_table, league.m_leagueInfo->GetDailyRewardTableInfo()) << "a copy";
    EXPECT_EQ(league.m_amateurLeagueInfo, nullptr);

    // The same answer is read again at stage 2. Now the amateur league is kept, its closing time 5
    // replaces the other, and the races of the normal league are dropped, since the amateur league
    // brought none.
    league.m_leagueProgress = 2;
    league.RequestGameLeagueData(calls.Record());
    Answered(calls, 2);
    ASSERT_NE(league.m_amateurLeagueInfo, nullptr);
    EXPECT_EQ(league.mRemainDateTime, 5);
    EXPECT_TRUE(league.m_leagueRaceInfo.Empty()) << "the amateur league's own races";
}

TEST_F(LeagueRequestTest, TheSummaryPlacesThePlayerAndKeepsTheHeldLeague) {
    Calls calls;
    LeagueState& league = League();
    league.m_leagueProgress = 1;
    league.m_leagueInfo = LeagueDefinition(7);
    // The summary encloses league 8. Comparing pointers afterwards proves that league 7 was
    // neither replaced nor rebuilt.
    const auto held = league.m_leagueInfo;
    auto summary = Summary(1);
    // These three come back below as the reward type 1, the daily days 4 and the daily rank 9.
    summary.GetAnswerInfo()->SetPropTable(796, 1);
    summary.GetAnswerInfo()->SetPropTable(797, 4);
    summary.GetAnswerInfo()->SetPropTable(798, 9);
    // The twin is in first place with the same low half as the player. A comparison of the low 32
    // bits alone would stop here and report rank 1 with 500 points instead of rank 2 with 300.
    summary.GetLeagueRankTable()->SetLeagueRankTable(1, RankRow(kTwin, 10, 60000, 500));
    summary.GetLeagueRankTable()->SetLeagueRankTable(2, RankRow(kMe, 55, 61000, 300));
    summary.GetTopRankTableInfo()->SetLeagueWorldRankTable(2201, player_world_rank_table_info::New());
    summary.GetMoneyInfo()->SetPropTable(315, 1400);
    // A table left from earlier, put here to show that the summary's answer clears it.
    league.m_league_final_rank_table = player_league_rank_table_info::New();
    Hand(Kind::kSummaryV2, summary);
    league.RequestPlayerLeagueRaceRankSummary(calls.Record());
    const auto sent = Answered(calls, 1);
    EXPECT_EQ(calls.results.back(), 1);
    EXPECT_EQ(sent.header, (Properties{{306, 7}, {5, 1}}));
    EXPECT_EQ(league.m_leagueInfo, held) << "the league is taken only on entering it";
    EXPECT_EQ(league.m_leagueGroupNo, 3);
    EXPECT_EQ(league.m_classNo, 2);
    EXPECT_EQ(league.m_lastClassNo, 0);
    EXPECT_EQ(league.m_RewardType, 1);
    EXPECT_EQ(league.m_leagueDailyDays, 4);
    EXPECT_EQ(league.m_leagueDailyRank, 9);
    EXPECT_NE(league.m_daily_reward_table, nullptr);
    EXPECT_EQ(league.m_league_final_rank_table, nullptr);
    EXPECT_EQ(league.m_leagueRank, 2);
    EXPECT_EQ(league.m_classRating, 55);
    EXPECT_EQ(league.m_leagueRaceTime, 61000);
    EXPECT_EQ(league.m_leaguePoint, 300);
    EXPECT_NE(league.m_leagueWorldRankTopDic.Find(2201), nullptr);
    EXPECT_EQ(Store().playerCoin(), 1400);

    // This table holds the twin alone. With no row for the player, the rank and points from the
    // last summary stay as they are instead of falling to zero.
    player_league_rank_table_info others;
    others.SetLeagueRankTable(1, RankRow(kTwin, 10, 60000, 500));
    league.UpdateLeageuRankTable(others);
    EXPECT_EQ(league.m_leagueRank, 2) << "a ranking without the player leaves the player's row";
    EXPECT_EQ(league.m_leaguePoint, 300);

    // The league has ended: 23203 moves the stage on and changes nothing else.
    m_Lobby->League().SetBalances({3, 1400, 20, 0, 2, 9});
    m_Lobby->League().EndLeague(2);
    league.RequestPlayerLeagueRaceRankSummary(calls.Record());
    Answered(calls, 2);
    // The callback receives the peer's code and not 1, so a caller can tell this from an applied
    // summary. Group 3 and class 2 remain from the first answer.
    EXPECT_EQ(calls.results.back(), 23203);
    EXPECT_EQ(league.m_leagueProgress, 2);
    EXPECT_EQ(league.m_leagueGroupNo, 3);
    EXPECT_EQ(league.m_classNo, 2);
}

// The start-up's loads against the peer's own league, league 7 of the normal league.
TEST_F(LeagueRequestTest, TheStartUpsLoadsAreAnsweredFromThePeersOwnLeague) {
    Calls calls;
    LeagueState& league = League();
    league.m_leagueProgress = 1;
    league.RequestGameLeagueData(calls.Record());
    Answered(calls, 1);
    ASSERT_NE(league.m_leagueInfo, nullptr);
    EXPECT_EQ(league.m_leagueInfo->GetPropTable(306), 7);
    EXPECT_EQ(league.mRemainDateTime, 2000000000);
    // The peer uses the real time here while the game clock stands at kNow, so the gap is the real
    // time minus kNow. The 30 seconds allow for the time the test itself takes.
    EXPECT_NEAR(static_cast<double>(Common::Util::timeGap), static_cast<double>(std::time(nullptr) - kNow), 30.0)
        << "the peer's clock against the test's";
    league.RequestPlayerLeagueRaceRankSummary(calls.Record());
    const auto sent = Answered(calls, 2);
    // The 7 in the header comes from the league the first request loaded, so the two loads have to
    // run in this order.
    EXPECT_EQ(sent.header, (Properties{{306, 7}, {5, 1}}));
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(league.m_leagueProgress, 1);
}

// In the league screens, moving up from the amateur league takes the new league with its daily
// rewards, and no reward clears all three reward tables.
TEST_F(LeagueRequestTest, EnteringTheNormalLeagueInTheLeagueScreensIsMarked) {
    Calls calls;
    LeagueState& league = League();
    m_Lobby->League().SetLeague(2, 7);
    league.m_leagueProgress = 2;
    // Group 6 differs from the 3 in the summary, so a group taken over by mistake would be seen.
    league.m_leagueGroupNo = 6;
    league.m_daily_reward_table = game_league_reward_table_info::New();
    // The player is at stage 2 and the summary says 1. That change marks the entry, and it is also
    // why league 8 is taken here, while a summary received at stage 1 leaves the held league
    // alone.
    auto summary = Summary(1);
    Hand(Kind::kSummaryV2, summary);
    league.RequestPlayerLeagueRaceRankSummaryInLeague(calls.Record());
    Answered(calls, 1);
    EXPECT_TRUE(league.m_normalLeagueEnter);
    EXPECT_EQ(league.m_leagueProgress, 1);
    ASSERT_NE(league.m_leagueInfo, nullptr);
    EXPECT_EQ(league.m_leagueInfo->GetPropTable(306), 8);
    EXPECT_NE(league.m_daily_rank_reward_table, nullptr);
    // The summary sets no reward type, so the table placed above has to go. Otherwise the screens
    // would offer a reward that was not given.
    EXPECT_EQ(league.m_daily_reward_table, nullptr);
    EXPECT_EQ(league.m_leagueGroupNo, 6) << "the in-league form leaves the group";
}

// The request-error handler's retry: the offer's four values sent again.
struct RetryOffer {
    // The offered values are stored beyond the handler's call, because the test sends them again
    // only after it has given the peer a good answer.
    ManagedRef<LobbySender::Request*> msg;
    uint32_t ansTypeId = 0;
    ManagedRef<LobbySender::Function*> func;
    ManagedRef<OnComplete*> onComplete;
    int offers = 0;
};

// A failed request keeps the reload waiting: only a retry of it that reports 1, which the lobby
// sender's retry offer gives, lets the summary follow.
TEST_F(LeagueRequestTest, TheReloadWaitsForARetryOfAFailedRequest) {
    LeagueState& league = League();
    league.m_leagueProgress = 1;
    league.m_leagueInfo = LeagueDefinition(7);
    // Each call starts a reload of its own with its own delegate. The delegate holds a pointer to
    // the Calls object, which therefore has to live as long as the coroutine may report.
    const auto start = [&](Calls& calls) {
        auto* done = MakeDelegate<ReloadComplete>([held = &calls](int32_t result) { held->results.push_back(result); });
        OrvexEngine::ScriptBehaviour(DataManager::get_instance())
            .StartCoroutine(LeagueManager::get_instance()->ReloadLeagueData(done).ToManagedObject());
    };
    gc_ls_game_league_ans refused;
    // The code 23101 reaches the reload as something other than 1, so its wait goes on.
    Hand(Kind::kLeague, refused, 23101);
    Calls failed;
    start(failed);
    ASSERT_TRUE(RunUntil([&] { return Sent().size() == 1; }));
    // Runs on for a while with nothing to wait for, so a late completion or a summary request
    // would have time to appear.
    RunUntil([] { return false; }, 200);
    EXPECT_TRUE(failed.results.empty()) << "a failure does not end the reload";
    EXPECT_EQ(Sent().size(), 1u) << "nor does the summary follow";

    // The cast is unchecked: instance 2 of the scene has to be the lobby sender.
    LobbySender& sender = *static_cast<LobbySender*>(m_Scene.Instance(2));
    RetryOffer offer;
    sender.add_showRetryPopup(MakeDelegate<ShowRetryPopup>(
        [held = &offer](LobbySender::Request* msg, uint32_t id, LobbySender::Function* func, OnComplete* done,
                        Orvex::ManagedString*) {
            held->msg.Reset(msg);
            held->ansTypeId = id;
            held->func.Reset(func);
            held->onComplete.Reset(done);
            ++held->offers;
        }));
    // A single byte in place of an encoded answer makes the request fail in a way that raises the
    // retry offer.
    m_Lobby->League().SetAnswer(Kind::kLeague, Bytes{0x01});
    Calls retried;
    start(retried);
    ASSERT_TRUE(RunUntil([&] { return offer.offers == 1; }));
    gc_ls_game_league_ans answer;
    answer.SetLeagueInfo(LeagueDefinition(7));
    Hand(Kind::kLeague, answer);
    // The good answer is in place before this call. The offer's own completion delegate is passed
    // along, and through it the waiting reload learns of the 1 and goes on to the summary.
    sender.Send(offer.msg.Get(), offer.ansTypeId, offer.func.Get(), offer.onComplete.Get());
    ASSERT_TRUE(RunUntil([&] { return !retried.results.empty(); }));
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(retried.results, std::vector<int32_t>{1});
    const auto sent = Sent();
    // The four are the refused request, the one answered with a single byte, its retry, and the
    // summary.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].kind, Kind::kSummaryV2) << "then the summary";
    EXPECT_EQ(league.m_leagueGroupNo, 1) << "the peer's summary applied";
    // The retry belonged to the second reload. The first is still waiting, so it has reported
    // nothing.
    EXPECT_TRUE(failed.results.empty());
}

class LeagueTextTest : public LeagueRequestTest {
protected:
    // The texts of the time left today depend on local midnight, so the zone is fixed to UTC. The
    // C library takes up a changed TZ reliably only after tzset, which is why both places call it.
    LeagueTextTest() {
        const char* zone = std::getenv("TZ");
        m_Zone = zone != nullptr ? zone : "";
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The environment outlives the test, so the remembered zone is put back for those that follow.
    ~LeagueTextTest() override {
        setenv("TZ", m_Zone.c_str(), 1);
        tzset();
    }
    std::string m_Zone;
    KeyTexts m_Texts{"LEVEL_3", "REMAIN_DAY_IN_MAIN", "REMAIN_HOUR_IN_MAIN", "REMAIN_MIN_IN_MAIN",
                     "REMAIN_ONE_MINUTE_IN_MAIN"};
};

TEST_F(LeagueTextTest, RemainingTimesMixComponentsAndTotalsAsEachTextShows) {
    LeagueState& league = League();
    // 30 hours and 5 minutes are 1 day, 6 hours and 5 minutes. At stage 1 the hour text shows the
    // 6, while the integer and float getters give the total, 30 and about 30.083. At stage 2 the
    // hour text shows the total as well.
    league.mRemainDateTime = kNow + 30 * 3600 + 5 * 60;
    league.m_leagueProgress = 1;
    EXPECT_EQ(league.get_RemainHour(), "6h") << "the hours within the day";
    EXPECT_EQ(league.get_RemainMinute(), "5m");
    EXPECT_EQ(league.get_RemainHourInt(), 30);
    EXPECT_FLOAT_EQ(league.get_RemainHourFloat(), 30.0f + 5.0f / 60.0f);
    // Despite its name the result is a point in time, not a duration. With more than a day left it
    // is the closing time less one day; with 59 seconds left, below, it is the closing time
    // itself.
    EXPECT_EQ(league.get_RemainDailySecond(), league.mRemainDateTime - 86400);
    league.m_leagueProgress = 2;
    EXPECT_EQ(league.get_RemainHour(), "30h") << "every hour left";
    // Less than a minute is left, so the hours come out as a plain "0h" but the minutes as "00m".
    // Once the closing time has passed, the hours read "00h" too.
    league.mRemainDateTime = kNow + 59;
    EXPECT_EQ(league.get_RemainHour(), "0h");
    EXPECT_EQ(league.get_RemainMinute(), "00m");
    EXPECT_EQ(league.get_RemainDailySecond(), kNow + 59);
    league.mRemainDateTime = kNow - 1;
    EXPECT_EQ(league.get_RemainHour(), "00h");

    // kNow is 22:13:20 on the zone-less clock: 1 hour 46 minutes to midnight.
    EXPECT_EQ(league.get_DailyRemainHour(), "1h");
    EXPECT_EQ(league.get_DailyRemainMinute(), "46m");
    // This is a full day from now and does not depend on midnight, unlike the two texts above.
    EXPECT_EQ(league.get_DailyRemainCloseTime(), kNow + 86400);

    // Class 7 has a key and class 8 has none. Class 0, below, has no text either, so a player
    // without a class is shown an empty string.
    EXPECT_EQ(LeagueState::GetClassNoKey(8), "");
    EXPECT_EQ(LeagueState::GetClassNoKey(7), "LEVEL_7");
    league.m_classNo = 3;
    // The placeholder {0} is left in the text for the caller to fill.
    EXPECT_EQ(league.get_classNoStringLocal(), "LEVEL_3 {0}");
    league.m_classNo = 0;
    EXPECT_EQ(league.get_classNoStringLocal(), "");

    league.m_amateurLeagueInfo = game_amateur_league_info::New();
    // The stage is still 2, so the amateur league's closing time counts, and the mRemainDateTime
    // that has already passed does not matter. The largest unit that fits picks the text: 2 days
    // and 10 seconds give 2 days, 3 hours give the hour text, and 30 seconds give the one-minute
    // text with 0.
    league.m_amateurLeagueInfo->SetPropTable(359, static_cast<int32_t>(kNow) + 2 * 86400 + 10);
    EXPECT_EQ(league.get_LeagueRemainString(), "REMAIN_DAY_IN_MAIN 2");
    league.m_amateurLeagueInfo->SetPropTable(359, static_cast<int32_t>(kNow) + 3 * 3600);
    EXPECT_EQ(league.get_LeagueRemainString(), "REMAIN_HOUR_IN_MAIN 3");
    league.m_amateurLeagueInfo->SetPropTable(359, static_cast<int32_t>(kNow) + 30);
    EXPECT_EQ(league.get_LeagueRemainString(), "REMAIN_ONE_MINUTE_IN_MAIN 0");
}

} // namespace
} // namespace Game
