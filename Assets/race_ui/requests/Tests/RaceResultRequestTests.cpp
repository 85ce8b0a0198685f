// Assets/race_ui/requests/Tests/RaceResultRequestTests.cpp
#include "Assets/race_ui/requests/RaceResultRequests.h"

#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Tools/GameServer/CupAnswers.h"
#include "Tools/GameServer/LeagueAnswers.h"
#include "Tools/GameServer/RacePlayer.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Game {
namespace {

using namespace brask::protocol;

// The same six amounts that SetUp gives both peers, so the balances handed to the request builders
// agree with those the peer holds. Change both places together.
const PlayerBalances kHeld = {3, 1500, 20, 0, 2, 9};

// A league race of three laps on track 2202, finished second from the third place on the grid.
FinishedRace LeagueRace(int32_t serverKey) {
    FinishedRace race;
    race.mode = RaceMode::League;
    race.viewMode = 1;
    race.balances = kHeld;
    race.raceNo = 2;
    race.trackUniqNo = 2202;
    race.carNo = 1011;
    // The two car levels differ, 4 and 5, as do the lap counts below, 3 and 2, so a test can tell
    // which field ended up in the request.
    race.setUpCarLevel = 4;
    race.recordCarLevel = 5;
    race.numOfLap = 3;
    race.racedLap = 2;
    race.raceSeconds = 83.4567f;
    race.racePosition = 2;
    // Counted from 0, so 2 is the third grid place and is sent as 3; racePosition above counts
    // from 1.
    race.startPosition = 2;
    race.serverKey = serverKey;
    // Packed from the same time as raceSeconds. The ghost check rebuilds its expected samples from
    // that number too, so the three must stay equal.
    race.packedRun = Orvex::Testing::PackedRun(83.4567f);
    race.league = {1, 1, 7};
    return race;
}

// The header as sent: keys and values in order.
Orvex::PeerProperties HeaderOf(const Tovrel::Wave::IObjectBase& request, Orvex::RaceLayout layout) {
    // Reads the request back from its encoded body, so the checks see the encoded order and
    // values. EXPECT is used because ASSERT needs a void function; after a failed decode the test
    // goes on.
    Orvex::RaceRequest read;
    EXPECT_TRUE(Orvex::DecodeRaceRequest(RecordBody(request), layout, read));
    return read.header;
}

class RaceResultRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The casts give the braced list one element type; with two different pointer types the
        // loop could not deduce it.
        for (Orvex::RacePeer* peer : {static_cast<Orvex::RacePeer*>(&m_League), static_cast<Orvex::RacePeer*>(&m_Cup)}) {
            peer->SetBalances({3, 1500, 20, 0, 2, 9});
            peer->SetCar(1011, 5, 40);
            peer->SetPlayer(77, 5);
            peer->SetLeastRaceTime(30000);
        }
    }
    // Runs a league race start and returns property 732 of the answer, which the tests put into
    // the race as serverKey. The start has to come first, as the finish is built with its key.
    int32_t StartLeague(const LeagueState& league) {
        gc_ls_player_league_race_start_ans started;
        EXPECT_EQ(PeerExchange(m_League, Orvex::LeagueKind::kRaceStart,
                               *LeagueRequests::RaceStart(league, 2, {1011, 5, 40, 0, {}}, kHeld), started),
                  1);
        return started.GetAnswerInfo()->GetPropTable(732);
    }

    Orvex::LeagueAnswers m_League;
    Orvex::CupAnswers m_Cup;
};

TEST_F(RaceResultRequestTest, ALeagueFinishIsAcceptedWithItsTimeCarAndGhost) {
    const FinishedRace race = LeagueRace(StartLeague({1, 1, 7}));
    ASSERT_EQ(RaceResultRequests::KindOf(race), RaceResultRequest::kLeague);
    gc_ls_player_league_race_finish_ans answer;
    ASSERT_EQ(PeerExchange(m_League, Orvex::LeagueKind::kRaceFinish,
                           *RaceResultRequests::Build(RaceResultRequest::kLeague, race), answer),
              1);
    // The start was sent to this peer first, so the last request it holds is the finish.
    const auto sent = m_League.GetRequests().back();
    // 83.4567 s is 83456.7 ms; the fraction is cut off, as rounding would give 83457.
    EXPECT_EQ(Orvex::PropertyOf(sent.header, 361), 83456) << "83.4567 s in whole milliseconds";
    EXPECT_EQ(Orvex::PropertyOf(sent.header, 324), 5) << "the car record's level";
    EXPECT_EQ(Orvex::PropertyOf(sent.header, 360), 3) << "the race's laps";
    EXPECT_EQ(Orvex::PropertyOf(sent.header, 306), 7);
    EXPECT_EQ(Orvex::PropertyOf(sent.ghostProperties, 363), 3) << "the start place from 1";
    std::vector<uint8_t> samples;
    ASSERT_TRUE(Game::Common::GhostCodec::Unpack(sent.ghost, samples));
    EXPECT_EQ(samples, Orvex::Testing::RunSamples(83.4567f)) << "the recorded samples, restored by the peer";
}

TEST_F(RaceResultRequestTest, AnAmateurLeagueFinishSendsNoLeagueNumber) {
    m_League.SetLeague(2, 7);
    FinishedRace race = LeagueRace(StartLeague({1, 2, 7}));
    // LeagueRace fills in {1, 1, 7}; this replaces it so the finish names the same league as the
    // start.
    race.league = {1, 2, 7};
    gc_ls_player_league_race_finish_ans answer;
    ASSERT_EQ(PeerExchange(m_League, Orvex::LeagueKind::kRaceFinish,
                           *RaceResultRequests::Build(RaceResultRequest::kLeague, race), answer),
              1);
    // In the {1, 1, 7} finish property 306 is 7. With 2 in the middle the last number is still 7,
    // yet 306 must not be sent.
    EXPECT_FALSE(Orvex::PropertyOf(m_League.GetRequests().back().header, 306));
}

TEST_F(RaceResultRequestTest, AnExpertCupSendsTheExpertFinish) {
    gc_ls_game_expert_cup_v2_ans tables;
    // The tables answer supplies the class table for the start, and the start answer supplies the
    // key for the finish. ASSERT ends the test before a later step would use a failed answer.
    ASSERT_EQ(PeerExchange(m_Cup, Orvex::CupKind::kExpertTablesV2, *CupRequests::Tables(), tables), 1);
    gc_ls_player_cup_race_start_ans started;
    ASSERT_EQ(PeerExchange(m_Cup, Orvex::CupKind::kExpertRaceStart,
                           *CupRequests::ExpertRaceStart(*tables.GetExpertClassTableInfo(), 2, {1011, 5, 40, 0, {}}, 3,
                                                         kHeld),
                           started),
              1);
    FinishedRace race = LeagueRace(started.GetAnswerInfo()->GetPropTable(732));
    race.mode = RaceMode::Cup;
    race.isExpertCup = true;
    race.classNo = 2;
    race.cupNo = 8;
    const RaceResultRequest kind = RaceResultRequests::KindOf(race);
    ASSERT_EQ(kind, RaceResultRequest::kExpertCup);
    gc_ls_player_expert_cup_race_finish_ans answer;
    EXPECT_EQ(PeerExchange(m_Cup, Orvex::CupKind::kExpertRaceFinish, *RaceResultRequests::Build(kind, race), answer), 1);
    // Only the flag changes, with class and cup numbers left in place, so the flag alone separates
    // the two cup requests.
    race.isExpertCup = false;
    EXPECT_EQ(RaceResultRequests::KindOf(race), RaceResultRequest::kCup);
}

// The modes with no result send nothing and go back at once; practice is scored on the device.
TEST(RaceResultRequests, ModesByTheirRequest) {
    struct Case {
        RaceMode mode;
        bool isPlayMission;
        bool isPlaySpecialMission;
        RaceResultRequest kind;
    };
    // Boss appears twice: with isPlayMission false it has no request, with true it is a mission,
    // so the mode alone doesn't decide. Reverse is listed with isPlaySpecialMission set.
    const Case cases[] = {
        {RaceMode::TestDriving, false, false, RaceResultRequest::kNone},
        {RaceMode::StatTest, false, false, RaceResultRequest::kNone},
        {RaceMode::BlueTooth, false, false, RaceResultRequest::kNone},
        {RaceMode::Boss, false, false, RaceResultRequest::kNone},
        {RaceMode::Boss, true, false, RaceResultRequest::kMission},
        {RaceMode::Reverse, false, true, RaceResultRequest::kSpecialMission},
        {RaceMode::ClanMission, false, false, RaceResultRequest::kClanMission},
        {RaceMode::ClanRecord, false, false, RaceResultRequest::kClanRecord},
        {RaceMode::ClanAttack, false, false, RaceResultRequest::kClanAttack},
        {RaceMode::ClanDefence, false, false, RaceResultRequest::kClanDefence},
        {RaceMode::Practice, false, false, RaceResultRequest::kPractice},
    };
    for (const Case& c : cases) {
        FinishedRace race;
        race.mode = c.mode;
        race.isPlayMission = c.isPlayMission;
        race.isPlaySpecialMission = c.isPlaySpecialMission;
        const RaceResultRequest kind = c.kind;
        EXPECT_EQ(RaceResultRequests::KindOf(race), kind) << static_cast<int32_t>(race.mode);
        // Build returns null for both kinds, so a caller has to test the result before it
        // dereferences it.
        if (kind == RaceResultRequest::kNone || kind == RaceResultRequest::kPractice) {
            EXPECT_EQ(RaceResultRequests::Build(kind, race), nullptr);
        }
    }
}

// The mission modes send the laps driven and the set-up's car level; the mission finish carries
// client_ver 80 last but compressing, and no mode but the ghost modes sends a ghost.
TEST(RaceResultRequests, MissionModesSendTheLapsDrivenAndTheSetUpLevel) {
    // No peer takes part here, so the key needs no race start; the requests are only built and
    // decoded.
    FinishedRace race = LeagueRace(9001);
    race.currentStage = 4;
    race.clanMissionNo = 41;
    race.clanMissionLoseCount = 2;
    for (const RaceResultRequest kind :
         {RaceResultRequest::kMission, RaceResultRequest::kSpecialMission, RaceResultRequest::kClanMission}) {
        const Orvex::PeerProperties header = HeaderOf(*RaceResultRequests::Build(kind, race), Orvex::RaceLayout::kPlayer);
        EXPECT_EQ(Orvex::PropertyOf(header, 360), 2) << "racedLap";
        EXPECT_EQ(Orvex::PropertyOf(header, 324), 4) << "raceData.carLv";
        EXPECT_EQ(header.front().first, 3) << "controller_type first";
        EXPECT_EQ(header.back(), (std::pair<int16_t, int32_t>{5, 1})) << "compressing = 1 last";
    }
    const Orvex::PeerProperties mission =
        HeaderOf(*RaceResultRequests::Build(RaceResultRequest::kMission, race), Orvex::RaceLayout::kPlayer);
    EXPECT_EQ(mission[mission.size() - 2], (std::pair<int16_t, int32_t>{102, 80}));
    EXPECT_EQ(Orvex::PropertyOf(mission, 601), 4);
    const Orvex::PeerProperties defence =
        HeaderOf(*RaceResultRequests::Build(RaceResultRequest::kClanDefence, race), Orvex::RaceLayout::kPlayer);
    // The same race sends 3 from numOfLap here and 2 from racedLap in the missions above.
    EXPECT_EQ(Orvex::PropertyOf(defence, 360), 3) << "the clan match's laps";
}

TEST(RaceResultRequests, AMissingCarRecordReportsTheSetUpLevel) {
    const int32_t held = 9;
    // The record's level wins over the set-up's 4 while a record exists; null selects the fallback
    // passed last.
    EXPECT_EQ(RaceResultRequests::CarLevel(&held, 1011, 4), 9);
    EXPECT_EQ(RaceResultRequests::CarLevel(nullptr, 1011, 4), 4);
}

} // namespace
} // namespace Game
