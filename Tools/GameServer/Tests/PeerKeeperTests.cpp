// Tools/GameServer/Tests/PeerKeeperTests.cpp
#include "Tools/GameServer/PeerKeeper.h"

#include "Assets/net/Common/GhostCodec.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/LeagueTable.h"
#include "Tools/GameServer/LobbyEventAnswers.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace peer_keeper_tests {

using Bytes = std::vector<uint8_t>;

const PeerFrame::Key kKey = {2, 7, 1, 8, 2, 8, 1, 8};
// Noon of a server day, the same day in every run of a test.
constexpr int32_t kNoon = 1800000000 - 1800000000 % 86400 + 43200;
constexpr int32_t kRewardDay = 15234;
constexpr size_t kCoins = 1;

// The session's seed: a player of level 12.
PeerState Seeded() {
    PeerState state;
    state.level = 12;
    return state;
}

// The standalone peer of one run as the program sets it up over a state file: from the seed when
// the file does not exist yet, else from the file.
struct KeptPeer {
    GameServer server;
    std::unique_ptr<PeerKeeper> keeper;
    std::unique_ptr<LobbyListener> lobby;
    std::unique_ptr<AuthListener> auth;

    explicit KeptPeer(const std::string& path) {
        std::string error;
        std::optional<PeerState> kept = PeerState::Read(path, error);
        PeerState state = kept.value_or(Seeded());
        keeper = std::make_unique<PeerKeeper>(path, state, std::nullopt);
        server.SetAround({[this](const PeerFrame& frame, const GameServer::Answerer& answer) {
                              return keeper->Answer(frame, answer);
                          },
                          [this](const PeerFrame& frame) { keeper->Answered(frame); }});
        lobby = std::make_unique<LobbyListener>(server, kKey, [](uint32_t, uint32_t) { return true; });
        SetUpStandalone(*lobby);
        SetStandaloneLevel(*lobby, state.level);
        if (kept)
            keeper->Restore(*lobby);
        lobby->Events().SetClock(kNoon);
        auth = std::make_unique<AuthListener>(server, AuthListener::Config{kKey, lobby->GetPort(), keeper->KnownPlayers(), false});
        EXPECT_TRUE(keeper->Watch(*lobby, *auth, error)) << error;
    }
    ~KeptPeer() { server.Stop(); }

    // The main screen's polling with the money record the client holds.
    Bytes Polling() {
        BodyWriter writer;
        PutProperties(writer, {{855, 0}, {111, 2}, {3, 1}, {5, 1}});
        PutProperties(writer, MoneyRecordOf(lobby->SharedBalances()));
        return writer.Take();
    }
};

int32_t RewardDayOf(const Bytes& answer) {
    BodyReader reader(answer);
    int16_t result = -1;
    PeerProperties header;
    EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, header));
    EXPECT_EQ(result, kSuccess);
    return ValueOf(header, kRewardDay);
}

class PeerKeeperRuns : public testing::Test {
protected:
    void SetUp() override {
        m_Path = testing::TempDir() + "peer-keeper-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        std::remove(m_Path.c_str());
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    std::string m_Path;
};

// The day's attendance reward confirmed in one run is held by the next: its coins are there, and
// the day is not attended, nor paid, again.
TEST_F(PeerKeeperRuns, AConfirmedRewardSurvivesARestartAndIsNotPaidAgain) {
    int32_t coins = 0;
    {
        KeptPeer first(m_Path);
        coins = first.lobby->SharedBalances()[kCoins];
        PeerClient client(first.lobby->GetPort(), kKey);
        EXPECT_EQ(RewardDayOf(*client.Exchange(LobbyEventAnswers::RequestId(LobbyEventAnswers::Kind::kEventPolling),
                                               first.Polling())),
                  1);
    }
    KeptPeer second(m_Path);
    EXPECT_EQ(second.lobby->SharedBalances()[kCoins], coins + 500);
    PeerClient client(second.lobby->GetPort(), kKey);
    EXPECT_EQ(RewardDayOf(*client.Exchange(LobbyEventAnswers::RequestId(LobbyEventAnswers::Kind::kEventPolling),
                                           second.Polling())),
              0);
    EXPECT_EQ(second.lobby->SharedBalances()[kCoins], coins + 500);
}

// The client's retry after a lost answer sends the same bytes again, to the peer started again: it
// gets the answer first given, byte for byte, and the reward is paid once.
TEST_F(PeerKeeperRuns, AByteIdenticalResendGetsTheStoredAnswerAndChangesNothing) {
    const uint32_t polling = LobbyEventAnswers::RequestId(LobbyEventAnswers::Kind::kEventPolling);
    Bytes request, answer;
    int32_t coins = 0;
    {
        KeptPeer first(m_Path);
        request = first.Polling();
        PeerClient client(first.lobby->GetPort(), kKey);
        answer = *client.ExchangeRaw(polling, request);
        coins = first.lobby->SharedBalances()[kCoins];
    }
    KeptPeer second(m_Path);
    PeerClient client(second.lobby->GetPort(), kKey);
    EXPECT_EQ(*client.ExchangeRaw(polling, request), answer);
    EXPECT_EQ(second.lobby->SharedBalances()[kCoins], coins);
    EXPECT_EQ(second.lobby->Events().GetAttendance().first, 1) << "one day attended";
}

// The language the options set is in the state file, and the next run holds it.
TEST_F(PeerKeeperRuns, ALanguageSetInOneRunIsHeldByTheNext) {
    {
        KeptPeer first(m_Path);
        BodyWriter request;
        PutProperties(PutProperties(request, {{121, 15305}, {5, 1}}), MoneyRecordOf(first.lobby->SharedBalances()));
        PeerClient client(first.lobby->GetPort(), kKey);
        ASSERT_TRUE(client.Exchange(OptionsAnswers::RequestId(OptionsAnswers::Kind::kLanguage), request.Take()));
    }
    std::ifstream file(m_Path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"language\":15305"), std::string::npos) << text.str();
    KeptPeer second(m_Path);
    EXPECT_EQ(second.lobby->Options().GetLanguage(), 15305);
}

// The cup classes' chances and best times and the season's points held when an answer is confirmed
// are the next run's, so a finish there reports the earlier run's best as its record.
TEST_F(PeerKeeperRuns, CupChancesBestTimesAndPointsSurviveARestart) {
    const std::map<std::pair<bool, int16_t>, int32_t> chances = {{{false, 1}, 2}, {{true, 2}, 0}};
    const std::map<std::pair<bool, int16_t>, int32_t> bestTimes = {{{false, 1}, 83457}, {{true, 2}, 91002}};
    {
        KeptPeer first(m_Path);
        first.lobby->Cups().SetChances(chances);
        first.lobby->Cups().SetBestTimes(bestTimes);
        first.lobby->Cups().SetSeasonPoints(74);
        PeerClient client(first.lobby->GetPort(), kKey);
        ASSERT_TRUE(client.Exchange(LobbyEventAnswers::RequestId(LobbyEventAnswers::Kind::kEventPolling),
                                    first.Polling()));
    }
    KeptPeer second(m_Path);
    EXPECT_EQ(second.lobby->Cups().GetChances(), chances);
    EXPECT_EQ(second.lobby->Cups().GetBestTimes(), bestTimes);
    EXPECT_EQ(second.lobby->Cups().GetSeasonPoints(), 74);
}

PeerProperties AnswerHeaderOf(const Bytes& answer) {
    BodyReader reader(answer);
    int16_t result = -1;
    PeerProperties header;
    EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, header));
    EXPECT_EQ(result, kSuccess);
    return header;
}

// A run of the league's first race in the session's car, as the garage starts it and the display
// finishes it: its answer's header.
PeerProperties RaceLeague(KeptPeer& peer, int32_t raceTime) {
    constexpr int32_t kLeagueNo = 7;
    constexpr int32_t kCar = 1011;
    PeerClient client(peer.lobby->GetPort(), kKey);
    BodyWriter start;
    PutProperties(start, {{306, kLeagueNo}, {307, 1}, {303, kCar}, {724, 120}, {5, 1}});
    PutProperties(start, MoneyRecordOf(peer.lobby->SharedBalances()));
    start.Put(uint32_t{0});
    const std::optional<Bytes> started =
        client.Exchange(LeagueAnswers::RequestId(LeagueAnswers::Kind::kRaceStart), start.Take());
    EXPECT_TRUE(started.has_value());
    if (!started)
        return {};
    // The ghost's two samples: the start and the finish.
    Bytes samples(2 * 37, 0);
    const double end = raceTime / 1000.0;
    std::memcpy(samples.data() + 37, &end, sizeof end);
    const Bytes ghost = Game::Common::GhostCodec::Pack(samples);
    BodyWriter finish;
    PutProperties(finish, {{3, 0}, {306, kLeagueNo}, {307, 1}, {411, 1}, {303, kCar}, {324, 1}, {360, 3}, {361, raceTime},
                           {363, 2}, {732, ValueOf(AnswerHeaderOf(*started), 732)}, {5, 1}});
    PutProperties(finish, MoneyRecordOf(peer.lobby->SharedBalances()));
    PutProperties(finish, {{363, 1}});
    finish.Put(uint32_t{0}).Put(static_cast<uint32_t>(ghost.size()));
    for (const uint8_t byte : ghost)
        finish.Put(byte);
    const std::optional<Bytes> finished =
        client.Exchange(LeagueAnswers::RequestId(LeagueAnswers::Kind::kRaceFinish), finish.Take());
    EXPECT_TRUE(finished.has_value());
    return finished ? AnswerHeaderOf(*finished) : PeerProperties{};
}

// A league race's record confirmed in one run is the next run's: the player stands where it put
// them, and a slower run of the race then is no record and changes no rank. Each run offers the
// race's items and starts it on the lobby's cars.
TEST_F(PeerKeeperRuns, ALeagueRecordSurvivesARestartAndASlowerRunIsNoRecord) {
    constexpr int16_t kLastRaceTime = 362;
    constexpr int16_t kChangeRankCondition = 409;
    {
        KeptPeer first(m_Path);
        const PeerProperties record = RaceLeague(first, 83456);
        EXPECT_EQ(ValueOf(record, kLastRaceTime), 0) << "no earlier record";
        EXPECT_EQ(ValueOf(record, kChangeRankCondition), 4) << "the player entered the race's ranking";
    }
    KeptPeer second(m_Path);
    // The garage asks for the league race's items before its start; none would leave it there.
    BodyWriter items;
    PutProperties(items, {{480, 491}, {5, 1}});
    PutProperties(items, MoneyRecordOf(second.lobby->SharedBalances()));
    const std::optional<Bytes> offered =
        PeerClient(second.lobby->GetPort(), kKey).Exchange(ItemAnswers::RequestId(ItemAnswers::Kind::kPlayerItem), items.Take());
    ASSERT_TRUE(offered.has_value());
    BodyReader offer(*offered);
    int16_t offerResult = 0;
    PeerProperties header, slots;
    uint32_t count = 0;
    ASSERT_TRUE(offer.Read(offerResult) && ReadProperties(offer, header) && ReadProperties(offer, slots) &&
                offer.Read(count));
    EXPECT_EQ(offerResult, kSuccess);
    EXPECT_GT(count, 0u) << "race items offered before a league race";
    const std::map<int16_t, LeagueAnswers::Record> records = second.lobby->League().GetRecords();
    ASSERT_EQ(records.count(1), 1u);
    EXPECT_EQ(records.at(1), (LeagueAnswers::Record{83456, 1011, 1}));
    const LeagueAnswers::Summary summary = second.lobby->League().GetSummary();
    // Between the seeded rivals of 30 s and 15 min: second of the race, 5 points, fourth of the group.
    EXPECT_EQ(LeagueTable::RaceRank(summary, 1), 2);
    ASSERT_EQ(LeagueTable::LeagueRank(summary), 4);
    EXPECT_EQ(summary.standings[3].point, 5);

    const PeerProperties slower = RaceLeague(second, 90000);
    EXPECT_EQ(ValueOf(slower, kLastRaceTime), 83456);
    EXPECT_EQ(ValueOf(slower, kChangeRankCondition), 1);
    EXPECT_EQ(second.lobby->League().GetRecords().at(1).raceTime, 83456);
}

// A cup race start's answer: its result, header and money record.
struct CupStarted {
    int16_t result = -1;
    PeerProperties header;
    PeerProperties money;
};

// The session's cup race: class 1's cup in the lobby's car of the class's grade, with its chances
// left, driven by the game when auto.
CupStarted StartCupRace(KeptPeer& peer, int32_t chances, bool autoPlay) {
    BodyWriter start;
    PutProperties(start, {{724, 120}, {396, 1}, {531, 7}, {303, 2011}, {324, 3}, {543, 2}, {533, chances},
                          {628, autoPlay ? 1 : 0}, {5, 1}});
    PutProperties(start, MoneyRecordOf(peer.lobby->SharedBalances()));
    start.Put(uint32_t{0});
    const std::optional<Bytes> answer = PeerClient(peer.lobby->GetPort(), kKey)
                                            .Exchange(CupAnswers::RequestId(CupAnswers::Kind::kCupRaceStart), start.Take());
    CupStarted started;
    if (!answer)
        return started;
    BodyReader reader(*answer);
    EXPECT_TRUE(reader.Read(started.result) && ReadProperties(reader, started.header) &&
                ReadProperties(reader, started.money));
    return started;
}

// A cup's auto race spends one of the player's battery charges, which its start's money record
// carries and the next run holds; an empty battery refuses the start with the client's lack of
// batteries (23101), still telling the money record, and spends no chance.
TEST_F(PeerKeeperRuns, ACupAutoRaceSpendsABatteryChargeTheNextRunHolds) {
    int32_t chargeTime = 0;
    {
        KeptPeer first(m_Path);
        const CupStarted started = StartCupRace(first, 3, true);
        ASSERT_EQ(started.result, kSuccess);
        EXPECT_EQ(ValueOf(started.money, PeerBattery::kCountKey), PeerBattery::kMax - 1);
        chargeTime = ValueOf(started.money, PeerBattery::kChargeTimeKey);
        EXPECT_GT(chargeTime, 0) << "a battery leaving full starts its charge";
        EXPECT_EQ(StartCupRace(first, 2, false).result, kSuccess) << "a race the player drives takes no charge";
    }
    KeptPeer second(m_Path);
    ASSERT_TRUE(second.lobby->SharedBattery().has_value());
    EXPECT_EQ(*second.lobby->SharedBattery(), (PeerBattery{PeerBattery::kMax - 1, chargeTime}));
    second.lobby->ShareBattery({0, chargeTime});
    const CupStarted refused = StartCupRace(second, 1, true);
    EXPECT_EQ(refused.result, 23101);
    EXPECT_EQ(ValueOf(refused.money, PeerBattery::kCountKey), 0);
    EXPECT_EQ(ValueOf(refused.money, 315), second.lobby->SharedBalances()[kCoins]);
    EXPECT_EQ(second.lobby->Cups().GetChances().at({false, 1}), 1) << "a refused start spends no chance";
}

// The finish of the session's cup race under the key its start gave, as the display sends it: the
// result it is answered with.
int16_t FinishCupRace(KeptPeer& peer, int32_t serverKey) {
    constexpr int32_t kRaceTime = 61234;
    Bytes samples(2 * 37, 0);
    const double end = kRaceTime / 1000.0;
    std::memcpy(samples.data() + 37, &end, sizeof end);
    const Bytes ghost = Game::Common::GhostCodec::Pack(samples);
    BodyWriter finish;
    PutProperties(finish, {{3, 0}, {396, 1}, {531, 7}, {303, 2011}, {324, 3}, {360, 2}, {361, kRaceTime}, {363, 2},
                           {732, serverKey}, {5, 1}});
    PutProperties(finish, MoneyRecordOf(peer.lobby->SharedBalances()));
    PutProperties(finish, {{363, 1}});
    finish.Put(uint32_t{0}).Put(static_cast<uint32_t>(ghost.size()));
    for (const uint8_t byte : ghost)
        finish.Put(byte);
    const std::optional<Bytes> answer = PeerClient(peer.lobby->GetPort(), kKey)
                                            .Exchange(CupAnswers::RequestId(CupAnswers::Kind::kCupRaceFinishV2), finish.Take());
    int16_t result = -1;
    EXPECT_TRUE(answer && BodyReader(*answer).Read(result));
    return result;
}

// A cup race started before the peer is started again is finished after it, under the key its
// start gave; the next start takes a key of its own, not one given before.
TEST_F(PeerKeeperRuns, ACupRaceStartedBeforeARestartIsFinishedAfterIt) {
    int32_t serverKey = 0;
    {
        KeptPeer first(m_Path);
        const CupStarted started = StartCupRace(first, 3, true);
        ASSERT_EQ(started.result, kSuccess);
        serverKey = ValueOf(started.header, 732);
    }
    KeptPeer second(m_Path);
    EXPECT_EQ(FinishCupRace(second, serverKey), kSuccess);
    EXPECT_TRUE(second.lobby->Cups().GetOpenRaces().empty());
    EXPECT_EQ(second.lobby->Cups().GetBestTimes().at({false, 1}), 61234);
    const CupStarted next = StartCupRace(second, 2, false);
    ASSERT_EQ(next.result, kSuccess);
    EXPECT_GT(ValueOf(next.header, 732), serverKey);
}

// The cup's class ranking names the player's own row as the player's information does: by the
// nickname the player registered under.
TEST_F(PeerKeeperRuns, TheCupClassRankingNamesThePlayersRowByItsNickname) {
    KeptPeer peer(m_Path);
    peer.lobby->Options().SetNickname("RACER");
    BodyWriter request;
    PutProperties(request, {{396, 1}, {531, 7}, {5, 1}});
    PutProperties(request, MoneyRecordOf(peer.lobby->SharedBalances()));
    const std::optional<Bytes> answer = PeerClient(peer.lobby->GetPort(), kKey)
                                            .Exchange(CupAnswers::RequestId(CupAnswers::Kind::kCupClassRank), request.Take());
    ASSERT_TRUE(answer.has_value());
    BodyReader reader(*answer);
    int16_t result = -1, rank = 0, textKey = 0;
    PeerProperties header, row;
    uint32_t rows = 0, texts = 0;
    std::string nickname;
    ASSERT_TRUE(reader.Read(result) && ReadProperties(reader, header) && reader.Read(rows) && reader.Read(rank) &&
                ReadProperties(reader, row) && reader.Read(texts) && reader.Read(textKey) &&
                ReadText(reader, true, nickname));
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(rows, 1u);
    EXPECT_EQ(nickname, "RACER");
}

// The answer to a stage request: its result, header and the tables the test reads.
struct StageAnswered {
    int16_t result = -1;
    PeerProperties header;
    std::map<int16_t, PeerProperties> stages;
    PeerProperties current;
    std::map<int16_t, PeerProperties> races;
};

// The player's stage table, then the current stage's header and races.
bool ReadStageTables(BodyReader& reader, StageAnswered& answered) {
    return ReadPropertyTables(reader, answered.stages) && ReadProperties(reader, answered.current) &&
           ReadPropertyTables(reader, answered.races);
}

constexpr int32_t kStageCar = 1011;

// Stage 1's race in the lobby's first car, started as the garage does: the server key its start
// gave, 0 when none came.
int32_t StartStage(KeptPeer& peer, int16_t raceNo) {
    BodyWriter start;
    PutProperties(start, {{724, ValueOf(peer.lobby->SharedCars()[kStageCar], 724)}, {601, 1}, {307, raceNo}, {211, 1},
                          {303, kStageCar}, {324, 1}, {628, 0}, {5, 1}});
    PutProperties(start, MoneyRecordOf(peer.lobby->SharedBalances()));
    start.Put(uint32_t{0}).Put(int64_t{0});
    const std::optional<Bytes> started = PeerClient(peer.lobby->GetPort(), kKey)
                                             .Exchange(StageAnswers::RequestId(StageAnswers::Kind::kStageRaceStart), start.Take());
    return started ? ValueOf(AnswerHeaderOf(*started), 732) : 0;
}

// That race finished in that position under the key, as the display reports it: the answer.
StageAnswered FinishStage(KeptPeer& peer, int16_t raceNo, int32_t position, int32_t serverKey) {
    BodyWriter finish;
    PutProperties(finish, {{3, 0}, {601, 1}, {307, raceNo}, {211, 1}, {303, kStageCar}, {324, 1}, {360, 1}, {361, 45678},
                           {363, position}, {732, serverKey}, {102, 80}, {5, 1}});
    PutProperties(finish, MoneyRecordOf(peer.lobby->SharedBalances()));
    const std::optional<Bytes> finished = PeerClient(peer.lobby->GetPort(), kKey)
                                              .Exchange(StageAnswers::RequestId(StageAnswers::Kind::kStageRaceFinish), finish.Take());
    StageAnswered answered;
    if (!finished)
        return answered;
    // Before the stage tables: an empty table, the money record, the car, two empty tables.
    BodyReader reader(*finished);
    PeerProperties money;
    std::map<int16_t, PeerProperties> car;
    uint32_t empty = 0;
    EXPECT_TRUE(reader.Read(answered.result) && ReadProperties(reader, answered.header) && reader.Read(empty) &&
                ReadProperties(reader, money) && ReadPropertyTables(reader, car) && reader.Read(empty) &&
                reader.Read(empty) && ReadStageTables(reader, answered));
    return answered;
}

StageAnswered RaceStage(KeptPeer& peer, int16_t raceNo, int32_t position) {
    return FinishStage(peer, raceNo, position, StartStage(peer, raceNo));
}

// A stage race started before the peer is started again is finished after it, under the key its
// start gave; the next start takes a key of its own, not one given before.
TEST_F(PeerKeeperRuns, AStageRaceStartedBeforeARestartIsFinishedAfterIt) {
    int32_t serverKey = 0;
    {
        KeptPeer first(m_Path);
        serverKey = StartStage(first, 1);
        ASSERT_NE(serverKey, 0);
    }
    KeptPeer second(m_Path);
    const StageAnswered finished = FinishStage(second, 1, 2, serverKey);
    EXPECT_EQ(finished.result, kSuccess);
    EXPECT_EQ(second.lobby->Stage().GetProgress().finishedRaces, (std::map<int16_t, int32_t>{{1, 2}}));
    EXPECT_GT(StartStage(second, 2), serverKey);
}

// The mission road's progress is the next run's: a race finished in one run stands finished with
// its rank, as the stage answers tell it; the stage's last race, in that run, clears the stage
// once at its rank; and the run after opens the next stage, which only a cleared one leads to.
TEST_F(PeerKeeperRuns, MissionProgressSurvivesRestartsAndIsAnsweredInTheStageTables) {
    constexpr int16_t kCompleteCount = 358;
    constexpr int16_t kAchieveNo = 504;
    constexpr int16_t kRaceComplete = 606;
    {
        KeptPeer first(m_Path);
        const StageAnswered raced = RaceStage(first, 1, 2);
        ASSERT_EQ(raced.result, kSuccess);
        EXPECT_EQ(ValueOf(raced.header, kAchieveNo), 2);
        EXPECT_TRUE(raced.stages.empty()) << "no stage cleared by a first race";
    }
    {
        KeptPeer second(m_Path);
        EXPECT_EQ(second.lobby->Stage().GetProgress(), (StageProgress{1, {{1, 2}}, {}, std::nullopt, 7002}));
        StageAnswered raced = RaceStage(second, 2, 1);
        ASSERT_EQ(raced.result, kSuccess);
        ASSERT_EQ(raced.races.count(1), 1u);
        EXPECT_EQ(ValueOf(raced.races[1], kRaceComplete), 1) << "the first run's race";
        EXPECT_EQ(ValueOf(raced.races[1], kAchieveNo), 2);
        EXPECT_EQ(ValueOf(raced.races[2], kAchieveNo), 1);
        EXPECT_EQ(RaceStage(second, 3, 4).result, kSuccess);
        raced = RaceStage(second, 4, 3);
        ASSERT_EQ(raced.result, kSuccess);
        ASSERT_EQ(raced.stages.count(1), 1u) << "the last race clears the stage";
        EXPECT_EQ(ValueOf(raced.stages[1], kCompleteCount), 1);
        EXPECT_EQ(ValueOf(raced.stages[1], kAchieveNo), 3);
    }
    KeptPeer third(m_Path);
    BodyWriter open;
    PutProperties(open, {{601, 2}, {603, 1}, {5, 1}});
    PutProperties(open, MoneyRecordOf(third.lobby->SharedBalances()));
    const std::optional<Bytes> opened =
        PeerClient(third.lobby->GetPort(), kKey).Exchange(StageAnswers::RequestId(StageAnswers::Kind::kStageNewOpen), open.Take());
    ASSERT_TRUE(opened.has_value());
    BodyReader reader(*opened);
    StageAnswered answered;
    ASSERT_TRUE(reader.Read(answered.result) && ReadProperties(reader, answered.header) &&
                ReadStageTables(reader, answered));
    EXPECT_EQ(answered.result, kSuccess) << "the next stage opens after the kept clear";
    ASSERT_EQ(answered.stages.count(1), 1u);
    EXPECT_EQ(ValueOf(answered.stages[1], kCompleteCount), 1);
    EXPECT_EQ(ValueOf(answered.stages[1], kAchieveNo), 3);
    EXPECT_EQ(ValueOf(answered.current, 605), 2);
}

// The main screen's request of the mailbox or the achievements, with the money record held.
Bytes LobbyRequest(KeptPeer& peer, const PeerProperties& header) {
    BodyWriter writer;
    PutProperties(writer, header);
    PutProperties(writer, MoneyRecordOf(peer.lobby->SharedBalances()));
    return writer.Take();
}

// The welcome message's 500 coins, received in one run, are not in the next run's mailbox nor paid
// again there; the messages left unread are still there.
TEST_F(PeerKeeperRuns, AMailRewardReceivedBeforeARestartIsNotPaidAgain) {
    constexpr int32_t kWelcome = 1;
    int32_t coins = 0;
    {
        KeptPeer first(m_Path);
        coins = first.lobby->SharedBalances()[kCoins];
        PeerClient client(first.lobby->GetPort(), kKey);
        ASSERT_TRUE(client.Exchange(MailAnswers::RequestId(MailAnswers::Kind::kRead),
                                    LobbyRequest(first, {{571, kWelcome}, {5, 1}})));
        EXPECT_EQ(first.lobby->SharedBalances()[kCoins], coins + 500);
    }
    KeptPeer second(m_Path);
    EXPECT_EQ(second.lobby->Mail().GetMessageNumbers(), (std::vector<int32_t>{2, 3, MailAnswers::kDefaultInvitation}));
    PeerClient client(second.lobby->GetPort(), kKey);
    const std::optional<Bytes> again = client.Exchange(MailAnswers::RequestId(MailAnswers::Kind::kRead),
                                                       LobbyRequest(second, {{571, kWelcome}, {5, 1}}));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(static_cast<int16_t>((*again)[0] | (*again)[1] << 8), MailAnswers::kRefused);
    ASSERT_TRUE(client.Exchange(MailAnswers::RequestId(MailAnswers::Kind::kReadAll), LobbyRequest(second, {{5, 1}})));
    EXPECT_EQ(second.lobby->SharedBalances()[kCoins], coins + 500) << "the plain mail pays nothing";
}

// A new player's achievements are none of them begun; an achievement reached and claimed in one run
// is held claimed by the next, whose claim of it is refused and pays nothing.
TEST_F(PeerKeeperRuns, AnAchievementClaimedBeforeARestartIsNotPaidAgain) {
    const uint32_t claim = AchieveAnswers::RequestId(AchieveAnswers::Kind::kClaim);
    int32_t coins = 0;
    {
        KeptPeer first(m_Path);
        for (const std::vector<PeerProperties>& category : first.lobby->Achieve().GetTable())
            for (const PeerProperties& entry : category) {
                EXPECT_EQ(ValueOf(entry, AchieveAnswers::kAchieveCount), 0) << ValueOf(entry, AchieveAnswers::kAchieveNo);
                EXPECT_EQ(ValueOf(entry, AchieveAnswers::kAchieveCompleted), 0);
            }
        AchieveAnswers::Table reached = first.lobby->Achieve().GetTable();
        SetPropertyOf(reached[0][0], AchieveAnswers::kAchieveCount, 1);
        ASSERT_TRUE(first.lobby->Achieve().SetTable(reached));
        coins = first.lobby->SharedBalances()[kCoins];
        PeerClient client(first.lobby->GetPort(), kKey);
        ASSERT_TRUE(client.Exchange(claim, LobbyRequest(first, {{504, 1}, {560, 1}, {5, 1}})));
        EXPECT_EQ(first.lobby->SharedBalances()[kCoins], coins + 500);
    }
    KeptPeer second(m_Path);
    const PeerProperties entry = second.lobby->Achieve().GetTable()[0][0];
    EXPECT_EQ(ValueOf(entry, AchieveAnswers::kAchieveCount), 1);
    EXPECT_EQ(ValueOf(entry, AchieveAnswers::kAchieveCompleted), 1);
    PeerClient client(second.lobby->GetPort(), kKey);
    const std::optional<Bytes> again = client.Exchange(claim, LobbyRequest(second, {{504, 1}, {560, 1}, {5, 1}}));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(static_cast<int16_t>((*again)[0] | (*again)[1] << 8), AchieveAnswers::kRefused);
    EXPECT_EQ(second.lobby->SharedBalances()[kCoins], coins + 500);
}

// A state file written before the mission road's progress was kept is read as a player who has
// entered no stage, the rest of it as written; one written before its started race was kept, as the
// progress with no race under way.
TEST_F(PeerKeeperRuns, AnOlderStateWithoutStageProgressOrCupPointsIsReadAsANewPlayers) {
    PeerState written = Seeded();
    written.balances = {20, 5000, 0, 0, 0, 0};
    written.stageProgress = {3, {{1, 2}}, {{1, {1, 3}}, {2, {2, 1}}}, StageProgress::Started{false, 7004, 3, 2, 1011}, 7005};
    written.cupPoints = 110;
    std::string error;
    ASSERT_TRUE(written.Write(m_Path, error)) << error;
    std::optional<PeerState> read = PeerState::Read(m_Path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, written);
    std::ifstream file(m_Path);
    std::stringstream whole;
    whole << file.rdbuf();
    nlohmann::json older = nlohmann::json::parse(whole.str());
    older["stageProgress"].erase("started");
    older["stageProgress"].erase("nextServerKey");
    std::ofstream(m_Path, std::ios::trunc) << older.dump();
    read = PeerState::Read(m_Path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->stageProgress, (StageProgress{3, {{1, 2}}, {{1, {1, 3}}, {2, {2, 1}}}, std::nullopt, 7001}));
    older.erase("stageProgress");
    older.erase("cupPoints");
    std::ofstream(m_Path, std::ios::trunc) << older.dump();
    read = PeerState::Read(m_Path, error);
    ASSERT_TRUE(read.has_value()) << error;
    written.stageProgress = {};
    written.cupPoints = PeerState().cupPoints;
    EXPECT_EQ(*read, written);
}

// A state file cut short or changed by hand is refused whole, with one line that says so.
TEST_F(PeerKeeperRuns, ADamagedStateIsRefusedInOneLine) {
    { KeptPeer seeded(m_Path); }
    std::ifstream file(m_Path);
    std::stringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut short", text.substr(0, text.size() / 2)},
        {"a key missing", std::string(text).replace(text.find("\"balances\""), 10, "\"balancez\"")},
        {"a count as a text", std::string(text).replace(text.find("\"daysAttended\":0"), 16, "\"daysAttended\":\"0\"")},
        {"a stage's rank missing", std::string(text).replace(text.find("\"finishedRaces\":[]"), 18, "\"finishedRaces\":[[1]]")},
        {"no object", "[]"},
    };
    for (const Case& c : cases) {
        std::ofstream(m_Path, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(PeerState::Read(m_Path, error).has_value()) << c.what;
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(PeerKeeperKill, ReadsARequestAndOneOfThreePoints) {
    struct Case {
        const char* text;
        bool valid;
        uint32_t requestId;
        PeerKeeper::KillPoint point;
    };
    const Case cases[] = {
        {"0x0D7297E1:before-write", true, 0x0D7297E1u, PeerKeeper::KillPoint::kBeforeWrite},
        {"0x0d7297e1:after-write", true, 0x0D7297E1u, PeerKeeper::KillPoint::kAfterWrite},
        {"0x1:after-answer", true, 1, PeerKeeper::KillPoint::kAfterAnswer},
        {"0x0D7297E1:during", false, 0, {}},
        {"0D7297E1:after-write", false, 0, {}},
        {"0x:after-write", false, 0, {}},
        {"0x0D7297E1G:after-write", false, 0, {}},
        {"0x1234567890:after-write", false, 0, {}},
    };
    for (const Case& c : cases) {
        const std::optional<PeerKeeper::Kill> kill = PeerKeeper::ParseKill(c.text);
        ASSERT_EQ(kill.has_value(), c.valid) << c.text;
        if (kill) {
            EXPECT_EQ(kill->requestId, c.requestId) << c.text;
            EXPECT_EQ(kill->point, c.point) << c.text;
        }
    }
}

} // namespace peer_keeper_tests
} // namespace Orvex
