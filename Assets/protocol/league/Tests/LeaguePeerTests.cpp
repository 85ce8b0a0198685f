// Assets/protocol/league/Tests/LeaguePeerTests.cpp
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Assets/protocol/league/LeagueRules.h"
#include "Tools/GameServer/LeagueAnswers.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace league_peer_tests {

using Kind = Orvex::LeagueAnswers::Kind;
using Record = std::shared_ptr<Tovrel::Wave::IObjectBase>;

// The same balances SetUp gives the peer, so an ordinary request claims what the peer holds. The
// tests about pay and false claims start from a copy and change single fields.
const PlayerBalances kHeld = {3, 1500, 20, 0, 2, 9};
// The player has a league, the league proper is in play, and its number is 7; forms built from it
// therefore carry league_no.
const LeagueState kLeague = {1, 1, 7};
// The number takes 33 bits, so a path that kept just the low 32 would give a different player.
constexpr int64_t kPlayerNo = 0x1FFFFFFFFLL;

// Car 1011 at level 5 with 40 fuel, as SetUp registers it with the peer, and the items 3 and 7.
RaceEntry Car() { return {1011, 5, 40, 0, {3, 7}}; }
// By default a finish the peer accepts for race 2: car 1011 at level 5, three laps, 83.4567 s,
// second place. A test changes the argument it is about and leaves the others valid.
RaceResult Finished(int32_t serverKey, int32_t raceNo = 2, float seconds = 83.4567f, int32_t position = 2) {
    return {1, raceNo, 0, 1011, 5, 3, seconds, position, serverKey};
}

// The framework builds a new fixture for each test, so open races, records and balances don't pass
// from one test to the next.
class LeaguePeer : public ::testing::Test {
protected:
    void SetUp() override {
        m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        m_Peer.SetCar(1011, 5, 40);
        // A second car the player owns lets a test finish with a car that exists but is not the
        // one the race was started with.
        m_Peer.SetCar(2011, 8, 40);
        m_Peer.SetPlayer(kPlayerNo, 5);
        // In milliseconds: a finish under 30 s is refused, which the 12 s case below relies on.
        m_Peer.SetLeastRaceTime(30000);
    }
    // Returns the answer's result code and fills in the record the caller passes, which must be of
    // the type that belongs to the kind.
    int16_t Exchange(Kind kind, const Record& request, Tovrel::Wave::IObjectBase& answer) {
        return PeerExchange(m_Peer, kind, *request, answer);
    }
    // Starts a race and answers the server key the start issued.
    int32_t Start(int32_t raceNo, RaceEntry entry = Car()) {
        gc_ls_player_league_race_start_ans started;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
        // function that returns one.
        EXPECT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, raceNo, entry, kHeld), started), 1);
        return started.GetAnswerInfo()->GetPropTable(732);
    }
    // The ghost is made as long as the result's time, so a changed time alone doesn't make the two
    // disagree. Track 2202 belongs to race 2; a finish of race 1 must pass 2201.
    Record Finish(const RaceResult& result, int32_t track = 2202, int32_t startPlace = 3) {
        return LeagueRequests::RaceFinish(kLeague, track, result, Orvex::Testing::PackedRun(result.seconds), startPlace,
                                          kHeld);
    }

    Orvex::LeagueAnswers m_Peer;
};

TEST_F(LeaguePeer, NamesItsMessagesAsTheClientDoes) {
    // The peer finds a message by its own ids, so they must equal the client's for a request to
    // reach the right answer.
    EXPECT_EQ(Orvex::LeagueAnswers::RequestId(Kind::kRaceFinish), gc_ls_player_league_race_finish_req::kMessageId);
    EXPECT_EQ(Orvex::LeagueAnswers::RequestId(Kind::kLeague), gc_ls_game_league_req::kMessageId);
    EXPECT_EQ(Orvex::LeagueAnswers::RequestId(Kind::kSummaryV2),
              gc_ls_player_league_race_rank_summary_v2_req::kMessageId);
}

TEST_F(LeaguePeer, AnswersEveryPairOfTheFamily) {
    // The finish case captures this by reference and needs the key that the start case brings, so
    // the loop below fills it in between the two.
    int32_t key = 0;
    struct Case {
        Kind kind;
        // Requests are built when their turn comes. A finish built with the list would carry
        // server key 0, as no race has started by then.
        std::function<Record()> request;
        Record answer;
    };
    // The first summary and the race world rank have no form: they go as the second summary and the
    // world rank would.
    const auto second = LeagueRequests::LobbySummary(kLeague, kHeld);
    // Built once, outside the list, from the lobby form's header and money record; its case then
    // just hands it over.
    const auto summary = gc_ls_player_league_race_rank_summary_req::New();
    summary->SetRequestInfo(second->GetRequestInfo());
    summary->SetMoneyInfo(second->GetMoneyInfo());
    // The order matters: the start must stand before the finish, and the checks after the loop
    // pick answers by their index.
    const Case cases[] = {
        {Kind::kLeague, [] { return LeagueRequests::League(kLeague); }, gc_ls_game_league_ans::New()},
        {Kind::kLeagueRewardTable, [] { return LeagueRequests::LeagueRewardTable(); },
         gc_ls_game_league_reward_table_ans::New()},
        {Kind::kSeasonRankTable, [] { return LeagueRequests::SeasonRankTable(); },
         gc_ls_game_league_season_rank_table_ans::New()},
        {Kind::kSummary, [&] { return summary; }, gc_ls_player_league_race_rank_summary_ans::New()},
        {Kind::kSummaryV2, [] { return LeagueRequests::ScreenSummary(kLeague, kHeld); },
         gc_ls_player_league_race_rank_summary_v2_ans::New()},
        {Kind::kWorldRank, [] { return LeagueRequests::WorldRank(kLeague, kHeld); },
         gc_ls_player_league_world_rank_ans::New()},
        {Kind::kAllRaceRank, [] { return LeagueRequests::AllRaceRank(kLeague, kHeld); },
         gc_ls_player_league_all_race_rank_ans::New()},
        {Kind::kRaceStart, [] { return LeagueRequests::RaceStart(kLeague, 2, Car(), kHeld); },
         gc_ls_player_league_race_start_ans::New()},
        {Kind::kRaceFinish, [&] { return Finish(Finished(key)); }, gc_ls_player_league_race_finish_ans::New()},
        {Kind::kHistorySummary, [] { return LeagueRequests::HistorySummary(kLeague, kHeld); },
         gc_ls_player_league_history_summary_ans::New()},
        {Kind::kHistoryRank, [] { return LeagueRequests::HistoryRank(5, 2, kHeld); },
         gc_ls_player_league_history_rank_ans::New()},
        {Kind::kRaceWorldRank,
         [] {
             // Borrows the header and money record of the world-rank form, as the two requests
             // carry the same keys.
             const auto world = LeagueRequests::WorldRank(kLeague, kHeld);
             auto request = gc_ls_player_league_race_world_rank_req::New();
             request->SetRequestInfo(world->GetRequestInfo());
             request->SetMoneyInfo(world->GetMoneyInfo());
             return request;
         },
         gc_ls_player_league_race_world_rank_ans::New()},
    };
    for (const Case& c : cases) {
        // Sends the cases in list order. The static_cast prints the kind's number when one fails.
        EXPECT_EQ(Exchange(c.kind, c.request(), *c.answer), 1) << static_cast<int>(c.kind);
        // The cast gives null for the other answer types, so key is set once, by the start case.
        if (auto* start = dynamic_cast<gc_ls_player_league_race_start_ans*>(c.answer.get()))
            key = start->GetAnswerInfo()->GetPropTable(732);
    }
    const auto requests = m_Peer.GetRequests();
    // One recorded request per case, and an empty fault below means the peer found nothing wrong
    // with it.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (const auto& request : requests)
        EXPECT_EQ(request.fault, "") << static_cast<int>(request.kind);
    EXPECT_TRUE(m_Peer.GetOpenRaces().empty()) << "the race finished is no longer kept";

    // Index 0 has to be the league case and index 4 the second summary: static_cast checks nothing
    // at run time, so moving the cases would read an answer as the wrong type.
    const auto& league = *static_cast<gc_ls_game_league_ans&>(*cases[0].answer).GetLeagueInfo();
    // The number is the league_no of kLeague.
    EXPECT_EQ(league.GetPropTable(306), 7);
    EXPECT_EQ(league.GetRaceTableInfo()->GetRaceTable().Count(), 3u);
    const auto& summaryAnswer = static_cast<gc_ls_player_league_race_rank_summary_v2_ans&>(*cases[4].answer);
    EXPECT_EQ(summaryAnswer.GetAnswerInfo()->GetPropTable(794), 1);
}

// The grid holds the player's car and the cars of the race's ranked rivals, so that the race counts
// the players its ranking does: race 2's two rivals, race 1's none.
TEST_F(LeaguePeer, StartsARaceWithItsGridGhostAndItems) {
    // Rivals are known to race 2 alone. A row gives the player's number, car, level and best time,
    // then further on the nickname and country.
    Orvex::LeagueAnswers::Summary group;
    group.raceRanks[2] = {{9101, 2021, 3, 61000, 6, u"Mira", u"KR"}, {9102, 2011, 2, 64000, 5, u"Tomek", u"GB"}};
    m_Peer.SetSummary(group);
    // 400 bytes are no whole number of the 37-byte samples used further down, so this checks that
    // the start's ghost comes back byte for byte and not that it reads as a run.
    const std::vector<uint8_t> samples(400, 3);
    m_Peer.SetGhost(Game::Common::GhostCodec::Pack(samples));
    gc_ls_player_league_race_start_ans started;
    ASSERT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, 2, Car(), kHeld), started), 1);
    EXPECT_EQ(started.GetGameItems(), (std::vector<int16_t>{3, 7}));
    EXPECT_EQ(started.GetMoneyInfo()->GetPropTable(315), 1500);
    EXPECT_EQ(LeagueRules::StartGhost(started), samples);
    const auto& grid = started.GetPositionTableInfo()->GetPositionTable();
    // The player and two rivals. ASSERT, because the iterator below steps through three rows and
    // must not pass the end.
    ASSERT_EQ(grid.Count(), 3u);
    // The player's own row comes first, followed by the rivals in the order of their ranking.
    auto car = grid.begin();
    EXPECT_EQ(PlayerNumber::OfRow(*car->second), kPlayerNo) << "the player's own car on the grid";
    EXPECT_EQ(car->second->GetPropTable(303), 1011);
    struct Rival {
        int64_t playerNo;
        int32_t carNo, level;
        std::u16string nickname;
    };
    // The iterator moves on before the checks, as it still stands on the player's row when the
    // loop begins.
    for (const Rival& rival : {Rival{9101, 2021, 3, u"Mira"}, Rival{9102, 2011, 2, u"Tomek"}}) {
        ++car;
        EXPECT_EQ(PlayerNumber::OfRow(*car->second), rival.playerNo);
        EXPECT_EQ(car->second->GetPropTable(303), rival.carNo);
        EXPECT_EQ(car->second->GetPropTable(324), rival.level);
        EXPECT_EQ(car->second->GetTextTable(403), rival.nickname);
    }
    gc_ls_player_league_race_start_ans alone;
    ASSERT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, 1, Car(), kHeld), alone), 1);
    EXPECT_EQ(alone.GetPositionTableInfo()->GetPositionTable().Count(), 1u) << "no rival has raced race 1";
    // Without the car's statistics the race gives the player's car no drive and no top speed: it
    // stands on the grid. 2600 at level 1, a tenth more each level.
    EXPECT_EQ(started.GetCarLevelStatInfo()->GetPropTable(449), 3640) << "the car's top speed at level 5";

    gc_ls_player_league_race_finish_ans finished;
    // Without this key the finish would not belong to the race just started.
    const int32_t key = started.GetAnswerInfo()->GetPropTable(732);
    ASSERT_EQ(Exchange(Kind::kRaceFinish, Finish(Finished(key)), finished), 1);
    EXPECT_FALSE(LeagueRules::ReadRaceFinish(finished).hadRecord) << "the first run of the race";
    // The finish is the latest exchange, so it is the last one recorded.
    const auto request = m_Peer.GetRequests().back();
    // 83.4567 s is 83456.7 ms; the fraction is cut, not rounded up to 83457.
    EXPECT_EQ(Orvex::PropertyOf(request.header, 361), 83456);
    std::vector<uint8_t> sent;
    // Unpacking what the peer received shows that the run survives both the packing and the
    // journey inside the request.
    ASSERT_TRUE(Game::Common::GhostCodec::Unpack(request.ghost, sent));
    EXPECT_EQ(sent, Orvex::Testing::RunSamples(83.4567f)) << "the recorded samples, restored";

    gc_ls_player_league_race_finish_ans again;
    // A new start gives a new key, so this counts as a second run and not as a repeat. It takes 90
    // s, slower than the first, and the record reported is still the first run's.
    ASSERT_EQ(Exchange(Kind::kRaceFinish, Finish(Finished(Start(2), 2, 90.0f)), again), 1);
    EXPECT_EQ(LeagueRules::ReadRaceFinish(again).earlierRecord, 83456) << "the best time of the race before";
}

// The peer keeps every race it started under its key; what the race started does not cover is
// refused and recorded, and leaves the race open.
TEST_F(LeaguePeer, RefusesAFinishTheRaceStartedDoesNotCover) {
    // Two races are open at once, with different cars, so a finish can be set against the wrong
    // one of two valid keys.
    const int32_t first = Start(1);
    const int32_t second = Start(2, {2011, 8, 40, 0, {}});
    ASSERT_NE(first, second);
    EXPECT_EQ(m_Peer.GetOpenRaces(), (std::vector<int32_t>{first, second}));
    const auto Run = [] { return Orvex::Testing::PackedRun(83.4567); };
    // The run with its first two samples swapped.
    const auto Falling = [] {
        // Swapping bytes 0 to 36 with 37 to 73 leaves the length and the other samples as they
        // were, so the one thing wrong is that time goes backwards once.
        std::vector<uint8_t> samples = Orvex::Testing::RunSamples(83.4567);
        std::swap_ranges(samples.begin(), samples.begin() + 37, samples.begin() + 37);
        return Game::Common::GhostCodec::Pack(samples);
    };
    struct Case {
        const char* what;
        Kind kind;
        // The requests can be built with the list here, since both keys are already known.
        Record request;
    };
    // Each finish departs from a valid one of race 1, which has track 2201, car 1011, three laps
    // and the key first. State {1, 1, 8} sends another league_no, and {1, 2, 7} makes the form
    // leave league_no out. 1.0e9 s is 10^12 ms, far beyond an int32_t. A start place counts from
    // 1, so 0 is outside the grid. The ghosts of 88.4567 and 78.4567 s lie 5 s either side of the
    // 83.4567 s time.
    const Case cases[] = {
        {"another race's server key", Kind::kRaceFinish, Finish(Finished(second, 1), 2201)},
        {"a key no start issued", Kind::kRaceFinish, Finish(Finished(first + 100, 1), 2201)},
        {"another track", Kind::kRaceFinish, Finish(Finished(first, 1), 2203)},
        {"a car the player did not race", Kind::kRaceFinish, Finish({1, 1, 0, 2011, 8, 3, 83.0f, 2, first}, 2201)},
        {"laps the race does not have", Kind::kRaceFinish, Finish({1, 1, 0, 1011, 5, 4, 83.0f, 2, first}, 2201)},
        {"a time shorter than the race allows", Kind::kRaceFinish, Finish(Finished(first, 1, 12.0f), 2201)},
        {"the saturated time of a clock that ran wrong", Kind::kRaceFinish, Finish(Finished(first, 1, 1.0e9f), 2201)},
        {"a place past the grid", Kind::kRaceFinish, Finish(Finished(first, 1, 83.0f, 7), 2201)},
        {"a start place past the grid", Kind::kRaceFinish, Finish(Finished(first, 1), 2201, 0)},
        {"another league", Kind::kRaceFinish,
         LeagueRequests::RaceFinish({1, 1, 8}, 2201, Finished(first, 1), Run(), 1, kHeld)},
        {"no league_no in the league proper", Kind::kRaceFinish,
         LeagueRequests::RaceFinish({1, 2, 7}, 2201, Finished(first, 1), Run(), 1, kHeld)},
        {"no ghost", Kind::kRaceFinish, LeagueRequests::RaceFinish(kLeague, 2201, Finished(first, 1), {}, 1, kHeld)},
        {"a ghost that is not packed", Kind::kRaceFinish,
         LeagueRequests::RaceFinish(kLeague, 2201, Finished(first, 1), {1, 2}, 1, kHeld)},
        {"a ghost of a cut sample", Kind::kRaceFinish,
         LeagueRequests::RaceFinish(kLeague, 2201, Finished(first, 1),
                                    Game::Common::GhostCodec::Pack(std::vector<uint8_t>(36, 0)), 1, kHeld)},
        {"a ghost whose timestamps fall", Kind::kRaceFinish,
         LeagueRequests::RaceFinish(kLeague, 2201, Finished(first, 1), Falling(), 1, kHeld)},
        {"a ghost 5 s past the race time", Kind::kRaceFinish,
         LeagueRequests::RaceFinish(kLeague, 2201, Finished(first, 1), Orvex::Testing::PackedRun(88.4567), 1, kHeld)},
        {"a ghost 5 s short of the race time", Kind::kRaceFinish,
         LeagueRequests::RaceFinish(kLeague, 2201, Finished(first, 1), Orvex::Testing::PackedRun(78.4567), 1, kHeld)},
        {"a race the league does not have", Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, 9, Car(), kHeld)},
        {"fuel the car does not hold", Kind::kRaceStart,
         LeagueRequests::RaceStart(kLeague, 1, {1011, 5, 99, 0, {}}, kHeld)},
    };
    for (const Case& c : cases) {
        // Taken before the exchange, to show that a refused request is recorded too, and once.
        const size_t before = m_Peer.GetRequests().size();
        const std::optional<std::vector<uint8_t>> body =
            m_Peer.AnswerBody(Orvex::LeagueAnswers::RequestId(c.kind), RecordBody(*c.request));
        // Stops before the next line reads through an optional that holds nothing.
        ASSERT_TRUE(body) << c.what;
        // The answer body starts with its result, two bytes with the low one first: 20002 is
        // 0x4E22, so they are 22 and 4E.
        EXPECT_EQ((*body)[0] | ((*body)[1] << 8), 20002) << c.what;
        ASSERT_EQ(m_Peer.GetRequests().size(), before + 1) << c.what;
        // The fault tells why the request was refused; the result code is the same for all the
        // cases.
        EXPECT_NE(m_Peer.GetRequests().back().fault, "") << c.what;
    }
    EXPECT_EQ(m_Peer.GetOpenRaces(), (std::vector<int32_t>{first, second})) << "no refusal closed a race";

    gc_ls_player_league_race_finish_ans finished;
    // The refused attempts used this same key, so its success shows that a refusal doesn't spend
    // the key.
    EXPECT_EQ(Exchange(Kind::kRaceFinish, Finish(Finished(first, 1), 2201), finished), 1) << "the first race finishes";
    EXPECT_EQ(m_Peer.GetOpenRaces(), (std::vector<int32_t>{second}));
}

// A finish resent under a closed key, after its answer was lost, gets the first answer again and
// changes nothing; a finish's money record is the peer's own, whatever the request claims.
TEST_F(LeaguePeer, AFinishUnderAClosedKeyGetsItsFirstAnswer) {
    const int32_t key = Start(2);
    PlayerBalances lying = kHeld;
    // The false claim is far from the 1500 the peer holds, so a copied balance can't be missed.
    lying.coin = 1000000;
    const auto request =
        LeagueRequests::RaceFinish(kLeague, 2202, Finished(key), Orvex::Testing::PackedRun(83.4567), 3, lying);
    const uint32_t id = Orvex::LeagueAnswers::RequestId(Kind::kRaceFinish);
    // The raw body is kept so that a later repeat can be compared with it byte for byte.
    const std::optional<std::vector<uint8_t>> first = m_Peer.AnswerBody(id, RecordBody(*request));
    ASSERT_TRUE(first);
    gc_ls_player_league_race_finish_ans finished;
    ASSERT_EQ(Exchange(Kind::kRaceFinish, request, finished), 1) << "the resent finish succeeds";
    EXPECT_EQ(finished.GetMoneyInfo()->GetPropTable(315), 1500) << "the balance held, not the claimed one";
    // This repeat differs in time, ghost and claimed balances, yet the body must equal the first
    // one: the key alone decides that it is a repeat.
    EXPECT_EQ(m_Peer.AnswerBody(id, RecordBody(*Finish(Finished(key, 2, 95.0f)))), first)
        << "another time under the used key gets the first answer too";
    const auto requests = m_Peer.GetRequests();
    // The start, the finish and two repeats, in that order, which the indexes below depend on.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_FALSE(requests[1].repeated);
    EXPECT_TRUE(requests[2].repeated && requests[3].repeated) << "both repeats recorded";
    EXPECT_TRUE(m_Peer.GetOpenRaces().empty());

    gc_ls_player_league_race_finish_ans next;
    // A race started anew has its own key, so this finish is judged afresh and reports the record
    // held until now.
    ASSERT_EQ(Exchange(Kind::kRaceFinish, Finish(Finished(Start(2), 2, 90.0f)), next), 1);
    EXPECT_EQ(LeagueRules::ReadRaceFinish(next).earlierRecord, 83456) << "the repeat's time was not taken";
}

// Each finish the peer confirms pays what its race pays, a record or not, once however often the
// finish is resent; its money record shows the balances after the pay, which the next start carries.
TEST_F(LeaguePeer, AFinishPaysWhatItsRacePaysIntoTheBalancesItsAnswerShows) {
    // Race 2 keeps its track 2202 and three laps, so the default finish still fits it, and pays
    // 150 of property 315 and 2 of property 320.
    m_Peer.SetRaces({{2, {2202, 3, 0, 0, 0, 0, 0, {{315, 150}, {320, 2}}}}});
    const auto request = Finish(Finished(Start(2)));
    gc_ls_player_league_race_finish_ans finished;
    ASSERT_EQ(Exchange(Kind::kRaceFinish, request, finished), 1);
    // 1500 held and 150 paid make 1650; below, 2 and 2 make 4.
    EXPECT_EQ(finished.GetMoneyInfo()->GetPropTable(315), 1650);
    EXPECT_EQ(finished.GetMoneyInfo()->GetPropTable(320), 4);
    gc_ls_player_league_race_finish_ans resent;
    // The same request object goes again, with the same server key, and the balance stays at 1650
    // instead of rising to 1800.
    ASSERT_EQ(Exchange(Kind::kRaceFinish, request, resent), 1);
    EXPECT_EQ(resent.GetMoneyInfo()->GetPropTable(315), 1650) << "a resent finish pays nothing again";

    // The balances the client would hold after taking over the answer's money record.
    PlayerBalances paid = kHeld;
    paid.coin = 1650;
    paid.gachaPoint = 4;
    gc_ls_player_league_race_start_ans started;
    ASSERT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, 2, Car(), paid), started), 1);
    // The new start's key makes this a second race, and 90 s is slower than the 83456 ms record.
    const RaceResult slower = Finished(started.GetAnswerInfo()->GetPropTable(732), 2, 90.0f);
    gc_ls_player_league_race_finish_ans again;
    ASSERT_EQ(Exchange(Kind::kRaceFinish,
                       LeagueRequests::RaceFinish(kLeague, 2202, slower, Orvex::Testing::PackedRun(90.0f), 3, paid), again),
              1);
    EXPECT_EQ(again.GetMoneyInfo()->GetPropTable(315), 1800) << "a finish slower than the record pays too";
    // Two pays in all: 1500 + 2 * 150 = 1800 and 2 + 2 * 2 = 6. The other four balances are
    // untouched.
    EXPECT_EQ(m_Peer.GetBalances(), (std::vector<int32_t>{3, 1800, 20, 0, 6, 9}));
}

// Once the league has ended, the pairs that report it answer 23203 with the new league_progress;
// the others still answer.
TEST_F(LeaguePeer, AnEndedLeagueAnswersExpiredLeague) {
    // Started while the league still runs, so the finish below has a valid open key and its
    // refusal can come from the league's end alone.
    const int32_t key = Start(2);
    // The argument is the new league_progress, which the answers bring and EndedLeagueProgress
    // reads back as 2.
    m_Peer.EndLeague(2);
    gc_ls_player_league_race_finish_ans finished;
    EXPECT_EQ(Exchange(Kind::kRaceFinish, Finish(Finished(key)), finished), 23203);
    EXPECT_EQ(LeagueRules::EndedLeagueProgress(finished.GetResult(), *finished.GetAnswerInfo()),
              std::optional<int32_t>(2));
    gc_ls_player_league_race_start_ans started;
    EXPECT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, 1, Car(), kHeld), started), 23203);
    // 732 is the server key; 0 means that none was issued.
    EXPECT_EQ(started.GetAnswerInfo()->GetPropTable(732), 0) << "no race starts";
    gc_ls_player_league_race_rank_summary_v2_ans summary;
    EXPECT_EQ(Exchange(Kind::kSummaryV2, LeagueRequests::LobbySummary(kLeague, kHeld), summary), 23203);
    gc_ls_player_league_world_rank_ans world;
    // World rank is one of the pairs that don't report the end, so the same state gets an ordinary
    // answer.
    EXPECT_EQ(Exchange(Kind::kWorldRank, LeagueRequests::WorldRank(kLeague, kHeld), world), 1);
    EXPECT_EQ(m_Peer.GetRequests().back().answered, 1);
    // Index 0 is the start made before the end and index 1 the finish that was turned away.
    EXPECT_EQ(m_Peer.GetRequests()[1].answered, 23203) << "recorded";
}

TEST_F(LeaguePeer, AmateurLeagueRequestsCarryNoLeagueNumber) {
    m_Peer.SetLeague(2, 7);
    // The state still knows number 7, so its absence from the requests comes from the forms and
    // not from a missing value.
    const LeagueState amateur = {1, 2, 7};
    gc_ls_game_league_ans tables;
    ASSERT_EQ(Exchange(Kind::kLeague, LeagueRequests::League(amateur), tables), 1);
    // The races arrive in the amateur league's record, apart from the league record read in the
    // earlier test.
    EXPECT_EQ(tables.GetAmateurLeagueInfo()->GetRaceTableInfo()->GetRaceTable().Count(), 3u);
    gc_ls_player_league_race_rank_summary_v2_ans summary;
    EXPECT_EQ(Exchange(Kind::kSummaryV2, LeagueRequests::LobbySummary(amateur, kHeld), summary), 1);
    gc_ls_player_league_race_start_ans refused;
    // kLeague says the league proper is in play, so the form adds league_no 7, which the peer
    // refuses here. The same race with the amateur state, below, is accepted.
    EXPECT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(kLeague, 1, Car(), kHeld), refused), 20002)
        << "league_no outside the league proper";
    gc_ls_player_league_race_start_ans started;
    EXPECT_EQ(Exchange(Kind::kRaceStart, LeagueRequests::RaceStart(amateur, 1, Car(), kHeld), started), 1);
}

} // namespace league_peer_tests
} // namespace brask::protocol
