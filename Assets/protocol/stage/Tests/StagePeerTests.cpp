// Assets/protocol/stage/Tests/StagePeerTests.cpp
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/stage/StageRequests.h"
#include "Tools/GameServer/StageAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace stage_peer_tests {

using Kind = Orvex::StageAnswers::Kind;
using Record = std::shared_ptr<Tovrel::Wave::IObjectBase>;

// A shorter name for RecordBody, used where a test calls AnswerBody itself and checks the raw
// answer bytes instead of going through PeerExchange.
const auto Bytes = RecordBody;


// The money the client claims to hold, sent along with its requests. It repeats the six balances
// SetUp gives the peer, so the two lists have to change together: a claim above the peer's
// balances is refused. The fifth value is the coupons.
const PlayerBalances kHeld = {3, 1500, 20, 0, 2, 9};

// The car SetUp gives the peer, with 0 in the place where a rented car names its lender, and items
// 12 and 7 in that order. The fuel is the client's claim: the default 40 matches a fresh peer, but
// after an accepted stage start the car holds 39 and the claim has to follow it.
RaceEntry OwnCar(int32_t gasoline = 40) { return {1011, 5, gasoline, 0, {12, 7}}; }

// A finish of the race that StartStageRace starts: same car 1011, same 11 as in the start, race 2
// by default. The time is given in seconds and travels as whole milliseconds with the fraction
// dropped, so 83.4567 becomes 83456, well above the least time of 30000 set in SetUp. The server
// key has to be the one the start answered.
RaceResult Finished(int32_t serverKey, int32_t raceNo = 2, float seconds = 83.4567f) {
    return {1, raceNo, 11, 1011, 5, 3, seconds, 2, serverKey};
}

// A peer holding one player, one car and one stage in progress. The test framework builds a new
// fixture for each test, so fuel spent, races started and requests recorded in one test don't
// reach the next.
class StagePeer : public ::testing::Test {
protected:
    // Sets the state that the default arguments above agree with: the balances of kHeld, the car
    // and fuel of OwnCar, and stage 4 as the stage whose races may be started. Tests that need
    // another state override single values afterwards.
    void SetUp() override {
        m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        m_Peer.SetCar(1011, 5, 40);
        m_Peer.SetCurrentStage(4);
        // In milliseconds: a reported 12 seconds, or 12000, falls below it and is refused, while
        // the default 83456 passes.
        m_Peer.SetLeastRaceTime(30000);
    }
    // Starts race 2 of stage 4 and answers the server key the start issued.
    int32_t StartStageRace() {
        // Checks with EXPECT because ASSERT returns without a value and doesn't compile in a
        // function that returns one. A refused start therefore still reaches the return, and gives
        // key 0.
        gc_ls_player_stage_race_start_ans started;
        EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceStart, *StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(m_Gasoline), kHeld),
                           started),
                  1);
        // Takes the fuel left from the peer, so that a second call in the same test claims 39
        // rather than 40 and is accepted again.
        m_Gasoline = m_Peer.GetCarGasoline(1011);
        return started.GetAnswerInfo()->GetPropTable(732);
    }

    Orvex::StageAnswers m_Peer;
    // The fuel the next StartStageRace call claims. It begins at the amount SetUp puts in the car;
    // a test that sets another amount with SetCar doesn't change it.
    int32_t m_Gasoline = 40;
};

TEST_F(StagePeer, AnswersEveryPairOfTheFamily) {
    // Car 3021 belongs to member 77, named in the fourth value. The mission races use it so that
    // the player's own car 1011 is touched by the stage race alone, which the fuel check at the
    // end relies on.
    const RaceEntry rented = {3021, 12, 0, 77, {3}};
    // Member 77 lends the car raced, with rents enough for every start below.
    m_Peer.SetRentCars({{77, {3021, 12}}}, 9);
    // The request is a function and not a ready record, because a finish request can be built only
    // once the start before it has been answered and its key is known.
    struct Case {
        Kind kind;
        std::function<Record()> request;
        Record answer;
    };
    // Shared by the finish cases, which capture it by reference. The loop writes it after a start
    // answer, so the finish that follows reads the new key when its request is built.
    int32_t key = 0;
    // The order matters: a start stands directly before its finish, as the finish needs the key
    // that start issued. Moving a finish ahead of its start would send key 0 or the key of an
    // earlier race.
    const Case cases[] = {
        {Kind::kTrackPool, [] { return StageRequests::TrackPool(); }, gc_ls_game_track_pool_ans::New()},
        {Kind::kStageRaceTable, [] { return StageRequests::StageRaceTable(4); },
         gc_ls_game_stage_race_table_ans::New()},
        {Kind::kStageRewardTable, [] { return StageRequests::StageRewardTable(); },
         gc_ls_game_stage_reward_table_ans::New()},
        {Kind::kStageRaceStart, [] { return StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(), kHeld); },
         gc_ls_player_stage_race_start_ans::New()},
        {Kind::kStageRaceFinish, [&] { return StageRequests::StageRaceFinish(4, Finished(key), kHeld); },
         gc_ls_player_stage_race_finish_ans::New()},
        {Kind::kStageRaceWorldRank, [] { return StageRequests::StageRaceWorldRank(4, 2, kHeld); },
         gc_ls_player_stage_race_world_rank_ans::New()},
        {Kind::kStageRaceReset, [] { return StageRequests::StageRaceReset(4, 2, kHeld); },
         gc_ls_player_stage_race_rest_ans::New()},
        {Kind::kStageNewOpen, [] { return StageRequests::StageNewOpen(5, 2, kHeld); },
         gc_ls_player_stage_new_open_ans::New()},
        {Kind::kMissionTable, [] { return StageRequests::MissionTable(kHeld); },
         gc_ls_player_mission_table_ans::New()},
        {Kind::kMission, [] { return StageRequests::Mission(7, kHeld); }, gc_ls_player_mission_ans::New()},
        {Kind::kMissionRaceStart, [&] { return StageRequests::MissionRaceStart(7, 1, 11, 2, rented, kHeld); },
         gc_ls_player_mission_race_start_ans::New()},
        {Kind::kMissionRaceFinish, [&] { return StageRequests::MissionRaceFinish(7, 2, {0, 1, 11, 3021, 12, 3, 61.5f, 1, key}, kHeld); },
         gc_ls_player_mission_race_finish_ans::New()},
        {Kind::kMissionRaceWorldRank, [] { return StageRequests::MissionRaceWorldRank(7, kHeld); },
         gc_ls_player_mission_race_world_rank_ans::New()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeerExchange(m_Peer, c.kind, *c.request(), *c.answer), 1) << static_cast<int>(c.kind);
        // The cast gives null for the other answer types, so the key changes after a start and
        // keeps its value through the answers in between.
        if (auto* start = dynamic_cast<gc_ls_player_stage_race_start_ans*>(c.answer.get()))
            key = start->GetAnswerInfo()->GetPropTable(732);
        if (auto* start = dynamic_cast<gc_ls_player_mission_race_start_ans*>(c.answer.get()))
            key = start->GetAnswerInfo()->GetPropTable(732);
    }
    // The result code 1 is checked above; this also requires that the peer noted no fault against
    // the request, and names the kind that failed.
    for (const Orvex::StageAnswers::Request& request : m_Peer.GetRequests())
        EXPECT_EQ(request.fault, "") << static_cast<int>(request.kind);
    EXPECT_EQ(m_Peer.GetCarGasoline(1011), 39) << "the stage race took its fuel";
}

// A special mission's series: the last race earns the day's trophy and pays the bonus in coupons,
// at most bonus_max_count times a day; the table answers the mission with its progress.
TEST_F(StagePeer, MissionSeriesPaysItsBonusUpToTheDaysTrophies) {
    // The values are difficulty 3, at most 2 bonuses a day, a bonus of 10 coupons, 3600 seconds
    // until it closes, and 4 races.
    m_Peer.SetSpecialMissions({{7, {3, 2, 10, 3600, 4}}});
    // One trophy already earned today, races 1 to 3 completed once and race 4 not yet, so
    // finishing race 4 completes the round.
    m_Peer.SetMissionProgress(7, {1, {{1, 1}, {2, 1}, {3, 1}, {4, 0}}});
    const struct {
        PlayerBalances held;
        int32_t todayCount;
        int32_t bonus;
    } series[] = {{kHeld, 2, 10}, {{3, 1500, 20, 0, 12, 9}, 2, 0}};
    // The first run takes the day's count from 1 to 2 and pays 10 coupons, lifting them from 2 to
    // 12. The second starts at the limit of 2, so the count stays and the bonus is 0. Its claimed
    // balances already hold the 12 coupons, to agree with what the peer has paid out.
    for (const auto& run : series) {
        gc_ls_player_mission_race_start_ans started;
        ASSERT_EQ(PeerExchange(m_Peer, Kind::kMissionRaceStart,
                               *StageRequests::MissionRaceStart(7, 4, 1, 3, OwnCar(), run.held), started),
                  1);
        gc_ls_player_mission_race_finish_ans finished;
        const int32_t key = started.GetAnswerInfo()->GetPropTable(732);
        ASSERT_EQ(PeerExchange(m_Peer, Kind::kMissionRaceFinish,
                               *StageRequests::MissionRaceFinish(7, 3, Finished(key, 4), run.held), finished),
                  1);
        EXPECT_EQ(finished.GetAnswerInfo()->GetPropTable(695), run.bonus);
        EXPECT_EQ(finished.GetProgressInfo()->GetPropTable(742), run.todayCount);
        // Compares the peer's own record as well as the answer, since an answer could report a
        // count that was never stored.
        EXPECT_EQ(m_Peer.GetMissionProgress(7).todayCount, run.todayCount);
    }
    EXPECT_EQ(m_Peer.GetBalances()[4], 12) << "one bonus of ten coupons";
    gc_ls_player_mission_table_ans table;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kMissionTable, *StageRequests::MissionTable({3, 1500, 20, 0, 12, 9}), table), 1);
    std::shared_ptr<game_mission_info> mission;
    ASSERT_TRUE(table.GetMissionTableInfo()->GetMissionTable(7, mission));
    // Closing time less the current time, both taken from the same answer, so the check doesn't
    // depend on the clock of the machine running the test.
    EXPECT_EQ(mission->GetPropTable(359) - mission->GetPropTable(622), 3600) << "closes an hour after the peer's now";
    EXPECT_EQ(mission->GetPropTable(744), 2);
    EXPECT_EQ(mission->GetRaceTableInfo()->GetMissionRaceTable().Count(), 4u);
    std::shared_ptr<player_mission_progress_info> progress;
    ASSERT_TRUE(table.GetProgressTableInfo()->GetProgressTable(7, progress));
    EXPECT_EQ(progress->GetRaceProgressTable().Count(), 4u);
}

TEST_F(StagePeer, AnswersWithTheRaceItStarted) {
    gc_ls_player_stage_race_start_ans started;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kStageRaceStart, *StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(), kHeld), started), 1);
    // The items come back in the order sent, 12 before 7, not sorted.
    EXPECT_EQ(started.GetGameItems(), (std::vector<int16_t>{12, 7}));
    EXPECT_EQ(started.GetMoneyInfo()->GetPropTable(315), 1500);
    std::shared_ptr<player_car_info> car;
    ASSERT_TRUE(started.GetCarTableInfo()->GetCarTable(1011, car));
    // The answer carries the fuel after the race was paid for: 40 less 1.
    EXPECT_EQ(car->GetPropTable(724), 39);

    gc_ls_player_stage_race_finish_ans finished;
    const int32_t key = started.GetAnswerInfo()->GetPropTable(732);
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kStageRaceFinish, *StageRequests::StageRaceFinish(4, Finished(key), kHeld), finished), 1);
    EXPECT_EQ(finished.GetAnswerInfo()->GetPropTable(606), 1);
    EXPECT_EQ(finished.GetStageCurTableInfo()->GetPropTable(605), 4);
    std::shared_ptr<player_stage_current_info> race;
    ASSERT_TRUE(finished.GetStageCurTableInfo()->GetStageCurrentTable(2, race));
    EXPECT_EQ(race->GetPropTable(606), 1);
    // Looks the time up by its position, the eighth property of the request header, so adding or
    // moving a header property ahead of it breaks this check. 83.4567 seconds is 83456.7
    // milliseconds, cut to 83456 and not rounded to 83457.
    EXPECT_EQ(m_Peer.GetRequests().back().header[7], (std::pair<int16_t, int32_t>{361, 83456}));
}

// A car eliminated or out of time reports no time: the finish is answered, completing nothing, and
// the race may be raced again.
TEST_F(StagePeer, AnswersARaceTheCarDidNotFinishAsIncomplete) {
    // The race is started inside the argument list, so its key exists before the finish request is
    // built and sent. The zero time is far below the least of 30000, yet counts as not finished
    // rather than as too fast: the result is still 1.
    gc_ls_player_stage_race_finish_ans finished;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kStageRaceFinish,
                           *StageRequests::StageRaceFinish(4, Finished(StartStageRace(), 2, 0.0f), kHeld), finished),
              1);
    EXPECT_EQ(finished.GetAnswerInfo()->GetPropTable(606), 0);
    std::shared_ptr<player_stage_current_info> race;
    // The lookup's result is left unchecked on purpose: the peer may either leave race 2 out of
    // the table or list it with completion 0, and both mean it isn't complete.
    finished.GetStageCurTableInfo()->GetStageCurrentTable(2, race);
    EXPECT_TRUE(race == nullptr || race->GetPropTable(606) == 0) << "the race is not complete";

    gc_ls_player_stage_race_finish_ans again;
    // A second start issues the key for this finish, so the test also shows that the incomplete
    // finish didn't block starting race 2 again.
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kStageRaceFinish,
                           *StageRequests::StageRaceFinish(4, Finished(StartStageRace()), kHeld), again),
              1);
    EXPECT_EQ(again.GetAnswerInfo()->GetPropTable(606), 1);
}

// A stage race start whose car lacks the fuel of a race is refused with the game's own error, not
// the auto-drive batteries' 23101, and recorded; the car keeps its fuel.
TEST_F(StagePeer, RefusesAStageRaceWithoutFuel) {
    // The peer's car and the claim below both say 0. With a claim above 0 the start would claim
    // fuel the car doesn't hold, which is a different refusal from the one wanted here.
    m_Peer.SetCar(1011, 5, 0);
    gc_ls_player_stage_race_start_ans answer;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceStart, *StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(0), kHeld), answer),
              Orvex::StageAnswers::kNoFuel);
    EXPECT_EQ(answer.GetAnswerInfo()->GetPropTable(732), 0) << "no race key";
    // The fresh peer has seen one request, so entry 0 is the refused start; refusals are recorded
    // like accepted requests.
    ASSERT_EQ(m_Peer.GetRequests().size(), 1u);
    EXPECT_EQ(m_Peer.GetRequests()[0].answered, Orvex::StageAnswers::kNoFuel);
    EXPECT_EQ(m_Peer.GetRequests()[0].fault, "no fuel for the race");
    EXPECT_EQ(m_Peer.GetCarGasoline(1011), 0);
}

// An auto race runs only in a stage the player has cleared, whatever batteries are left: in stage 4
// uncleared it is refused, recorded and spends nothing; once stage 4 is cleared it starts.
TEST_F(StagePeer, RefusesAnAutoRaceOfAStageNotCleared) {
    // Three batteries are at hand, so the refusal below can't come from having none.
    m_Peer.SetBattery({3, 0});
    gc_ls_player_stage_race_start_ans refused;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceStart, *StageRequests::StageRaceStart(4, 2, 11, true, OwnCar(), kHeld),
                           refused),
              Orvex::StageAnswers::kMismatch);
    EXPECT_EQ(m_Peer.GetRequests().back().fault, "an auto race of a stage not cleared");
    EXPECT_EQ(m_Peer.GetBattery().count, 3);
    EXPECT_EQ(m_Peer.GetCarGasoline(1011), 40);

    // The same request as before now passes. It still claims 40 units of fuel, which holds because
    // the refused start spent nothing.
    m_Peer.SetPlayerStage(4, {1, 2});
    gc_ls_player_stage_race_start_ans started;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceStart, *StageRequests::StageRaceStart(4, 2, 11, true, OwnCar(), kHeld),
                           started),
              1);
    // The accepted auto race takes one battery, 3 to 2.
    EXPECT_EQ(m_Peer.GetBattery().count, 2);
}

// The money record, the car, its fuel, the race key and the race time are the client's word:
// what the held player and the race started do not cover is refused and recorded.
TEST_F(StagePeer, RefusesWhatTheHeldPlayerAndTheRaceStartedDoNotCover) {
    // Differs from the held balances in the coin value alone, so a refusal can be put down to that
    // value.
    PlayerBalances lying = kHeld;
    lying.coin = 99999;
    struct Case {
        const char* what;
        Kind kind;
        std::function<Record(int32_t key)> request;
    };
    // Each case departs from an acceptable request in one respect. The start cases claim 39 units
    // because the race started below has already taken one; claiming 40 would add a second reason
    // to refuse. The finish cases get the real key, so that the wrong race, time, money or kind is
    // what fails. A time of 1.0e9 seconds would be 10^12 milliseconds, past what an int32 header
    // value can hold.
    const Case cases[] = {
        {"money beyond the balances", Kind::kStageRaceStart,
         [&](int32_t) { return StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(39), lying); }},
        {"car not held", Kind::kStageRaceStart,
         [](int32_t) { return StageRequests::StageRaceStart(4, 2, 11, false, {2011, 5, 39, 0, {}}, kHeld); }},
        {"fuel the car does not hold", Kind::kStageRaceStart,
         [](int32_t) { return StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(99), kHeld); }},
        {"a stage not in progress", Kind::kStageRaceStart,
         [](int32_t) { return StageRequests::StageRaceStart(9, 2, 11, false, OwnCar(39), kHeld); }},
        {"another race key", Kind::kStageRaceFinish,
         [](int32_t key) { return StageRequests::StageRaceFinish(4, Finished(key + 1), kHeld); }},
        {"another race", Kind::kStageRaceFinish,
         [](int32_t key) { return StageRequests::StageRaceFinish(4, Finished(key, 3), kHeld); }},
        {"a time shorter than the race allows", Kind::kStageRaceFinish,
         [](int32_t key) { return StageRequests::StageRaceFinish(4, Finished(key, 2, 12.0f), kHeld); }},
        {"the saturated time of a clock that ran wrong", Kind::kStageRaceFinish,
         [](int32_t key) { return StageRequests::StageRaceFinish(4, Finished(key, 2, 1.0e9f), kHeld); }},
        {"money beyond the balances at the finish", Kind::kStageRaceFinish,
         [&](int32_t key) { return StageRequests::StageRaceFinish(4, Finished(key), lying); }},
        {"a mission finish of a stage race", Kind::kMissionRaceFinish,
         [](int32_t key) { return StageRequests::MissionRaceFinish(4, 2, Finished(key), kHeld); }},
    };
    // Started before the loop so that the finish cases have an open race to disagree with.
    const int32_t key = StartStageRace();
    for (const Case& c : cases) {
        const size_t before = m_Peer.GetRequests().size();
        gc_ls_player_stage_race_finish_ans answer;
        const std::optional<std::vector<uint8_t>> body =
            m_Peer.AnswerBody(Orvex::StageAnswers::RequestId(c.kind), Bytes(*c.request(key)));
        ASSERT_TRUE(body) << c.what;
        // The answer body opens with its result code as two bytes, low byte first: 0x22 and 0x4E
        // give 34 + 78 * 256 = 20002.
        EXPECT_EQ((*body)[0] | ((*body)[1] << 8), 20002) << c.what;
        // One new record per request, so the fault read next belongs to this case and not to an
        // earlier one.
        ASSERT_EQ(m_Peer.GetRequests().size(), before + 1) << c.what;
        EXPECT_NE(m_Peer.GetRequests().back().fault, "") << c.what;
    }
    EXPECT_EQ(m_Peer.GetCarGasoline(1011), 39) << "no refused start took fuel";

    // The refused finishes must leave the started race open with its key valid. Finishing it then
    // uses the key up, and the identical request sent again is refused.
    gc_ls_player_stage_race_finish_ans finished;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceFinish, *StageRequests::StageRaceFinish(4, Finished(key), kHeld), finished), 1)
        << "the race started still finishes";
    gc_ls_player_stage_race_finish_ans again;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceFinish, *StageRequests::StageRaceFinish(4, Finished(key), kHeld), again),
              20002)
        << "once";
}

// A computer car's level: its share (car_lv_pct) of the models' top level, 30, as the race reads it.
int32_t GridLevel(int32_t levelPct) {
    // Cuts to a whole level and never goes below 1: 7 percent gives 2.1 and so level 2, while 3
    // percent gives 0.9, cut to 0 and raised to 1.
    return std::max(1, static_cast<int32_t>(30.0f * static_cast<float>(levelPct) * 0.01f));
}

// The computer cars' car_lv_pct, car_nitro_pct and car_startnitro_rate in each race of a grid table,
// the player's car checked on pole.
std::vector<std::array<int32_t, 3>> GridStrengths(const game_each_race_position_table_info& grids) {
    // One flat list, race after race and place after place within a race, so that callers can
    // compare neighbours across the whole table.
    std::vector<std::array<int32_t, 3>> strengths;
    for (const auto& [race, grid] : grids.GetRacePositionTable()) {
        std::shared_ptr<game_race_position_info> pole;
        // The pointer is read only if place 1 was found, as the && stops at a failed lookup.
        // Property 303 at 0 marks the player's place, which the loop below leaves out.
        EXPECT_TRUE(grid->GetPositionTable(1, pole) && pole->GetPropTable(303) == 0) << "race " << race;
        for (const auto& [place, car] : grid->GetPositionTable()) {
            if (place != 1)
                strengths.push_back({car->GetPropTable(394), car->GetPropTable(425), car->GetPropTable(426)});
        }
    }
    return strengths;
}

// A new player's first stage (and the tutorial's) starts against cars below the level-3 car the
// player starts with, without start nitro; the grid never weakens from race to race, grows from
// stage to stage, and tops out; a special mission's grid rises with its difficulty alike.
TEST_F(StagePeer, StartGridsRiseFromCarsANewPlayerOutruns) {
    m_Peer.SetStages({{1, {}}, {2, {}}, {30, {}}, {101, {}}});
    const auto stageGrid = [this](int32_t stageNo) {
        gc_ls_game_stage_race_table_ans table;
        EXPECT_EQ(PeerExchange(m_Peer, Kind::kStageRaceTable, *StageRequests::StageRaceTable(stageNo), table), 1);
        return GridStrengths(*table.GetRacePositionTable());
    };
    const auto first = stageGrid(1);
    // Also guards the later reads of first.front(), which need a list that isn't empty.
    ASSERT_EQ(first.size(), 12u) << "three computer cars in each of four races";
    for (const auto& car : first) {
        EXPECT_LT(GridLevel(car[0]), 3);
        EXPECT_EQ(car[2], 0) << "no start nitro on the first stage";
    }
    EXPECT_EQ(stageGrid(101), first) << "the tutorial's stage is a first stage";
    // Joins both stages into one list of cars, so the comparison of neighbours also covers the
    // step from the last race of stage 1 to the first race of stage 2.
    auto road = first;
    const auto second = stageGrid(2);
    road.insert(road.end(), second.begin(), second.end());
    for (size_t at = 1; at < road.size(); ++at) {
        for (size_t value = 0; value < 3; ++value)
            EXPECT_LE(road[at - 1][value], road[at][value]) << "car " << at << " of the first two stages";
    }
    // The loop above would accept a grid that never changes; this demands a real rise in level
    // between the two stages.
    EXPECT_GT(GridLevel(second.front()[0]), GridLevel(first.front()[0]));
    for (const auto& car : stageGrid(30))
        EXPECT_EQ(car, (std::array<int32_t, 3>{100, 100, 1}));

    // The two missions differ in their first value alone, the difficulty, 1 against 2. Their grids
    // are expected to equal those of stages 1 and 2.
    m_Peer.SetSpecialMissions({{7, {1, 2, 10, 3600, 4}}, {8, {2, 2, 10, 3600, 4}}});
    gc_ls_player_mission_table_ans missions;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kMissionTable, *StageRequests::MissionTable(kHeld), missions), 1);
    std::shared_ptr<game_mission_info> easy;
    std::shared_ptr<game_mission_info> harder;
    ASSERT_TRUE(missions.GetMissionTableInfo()->GetMissionTable(7, easy));
    ASSERT_TRUE(missions.GetMissionTableInfo()->GetMissionTable(8, harder));
    EXPECT_EQ(GridStrengths(*easy->GetRacePositionTable()), first);
    EXPECT_EQ(GridStrengths(*harder->GetRacePositionTable()), second);
}

TEST_F(StagePeer, StartUpTablesGetTheirCannedAnswersOrTheTestsOwn) {
    gc_ls_game_stage_reward_table_ans rewards;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kStageRewardTable, *StageRequests::StageRewardTable(), rewards), 1);
    EXPECT_EQ(rewards.GetStageRewardInfo()->GetStageRewardTable().Count(), 0u);

    // Pool entry 70000: track 12.
    m_Peer.SetAnswer(Kind::kTrackPool, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x70, 0x11, 0x01, 0x00,
                                        0x01, 0x00, 0x00, 0x00, 0x34, 0x01, 0x0C, 0x00, 0x00, 0x00});
    gc_ls_game_track_pool_ans pool;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kTrackPool, *StageRequests::TrackPool(), pool), 1);
    std::shared_ptr<game_track_pool_info> entry;
    // The key is above 32767, so a lookup that narrowed keys to 16 bits would miss the entry.
    ASSERT_TRUE(pool.GetTrackPoolTableInfo()->GetTrackTable(70000, entry));
    EXPECT_EQ(entry->GetPropTable(308), 12);
    // The request answered with the test's own bytes is recorded too, after the reward request.
    ASSERT_EQ(m_Peer.GetRequests().size(), 2u);
    EXPECT_EQ(m_Peer.GetRequests()[1].header, (Orvex::StageAnswers::Properties{{5, 1}}));
}

} // namespace stage_peer_tests
} // namespace brask::protocol
