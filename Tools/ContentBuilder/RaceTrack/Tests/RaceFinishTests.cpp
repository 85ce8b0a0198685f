// A finished race on the track reported to the game server's peers: the run the race control
// hands the display is the one it recorded, and the ghost modes' finishes carrying it are accepted.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/RaceData.h"
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/race_ui/requests/RaceResultRequests.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/GameServer/LeagueAnswers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Game::RaceFinishTests {
namespace {

using namespace brask::protocol;

[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

constexpr size_t kSampleBytes = 37;
const PlayerBalances kHeld = {3, 1500, 20, 0, 2, 9};
const brask::protocol::LeagueState kInLeague = {1, 1, 7};

TEST(RaceFinish, ALeagueRaceOnTheTrackCarriesItsRecordedRunAndThePeerAcceptsIt) {
    Orvex::LeagueAnswers peer;
    peer.SetBalances({3, 1500, 20, 0, 2, 9});
    peer.SetCar(1011, 5, 40);
    peer.SetPlayer(77, 5);
    peer.SetLeastRaceTime(1000);
    gc_ls_player_league_race_start_ans started;
    ASSERT_EQ(PeerExchange(peer, Orvex::LeagueKind::kRaceStart,
                           *LeagueRequests::RaceStart(kInLeague, 2, {1011, 5, 40, 0, {}}, kHeld), started),
              1);
    RaceManager::raceServerKey = started.GetAnswerInfo()->GetPropTable(732);

    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.SetPaces({1.0f, 0.6f, 0.9f, 0.7f});
    ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::gameUIHandler != nullptr; }, 100));
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    ASSERT_TRUE(scene.RunUntil([&] { return hud.Calls().Count("RequestRaceResult") == 1; }, 5000));

    IRaceControl& control = Orvex::GetModuleInterface<IRaceControl>();
    const std::vector<uint8_t> packed = control.convertByteArray();
    std::vector<uint8_t> samples;
    ASSERT_TRUE(Common::GhostCodec::Unpack(packed, samples));
    EXPECT_EQ(samples, scene.Controller().State().recordStream) << "the run as the race recorded it";
    ASSERT_FALSE(samples.empty());
    // The recording starts half a second before the race's clock and goes on a second past the
    // finish, so its last sample stands about 1.5 s past the race time the finish reports.
    double last = 0.0;
    std::memcpy(&last, samples.data() + samples.size() - kSampleBytes, sizeof last);
    EXPECT_NEAR(last - scene.Race().raceTime[0], 1.5, 0.1);

    // The finish as the display builds it, the peer's own car and race keys in place of the track's.
    FinishedRace race;
    race.mode = scene.Race().raceMode;
    race.balances = kHeld;
    race.raceNo = 2;
    race.trackUniqNo = 2202;
    race.carNo = 1011;
    race.recordCarLevel = 5;
    race.numOfLap = 3;
    race.raceSeconds = scene.Race().raceTime[0];
    race.racePosition = 1;
    race.serverKey = control.raceServerKey();
    race.packedRun = packed;
    race.league = kInLeague;
    ASSERT_EQ(RaceResultRequests::KindOf(race), RaceResultRequest::kLeague);
    gc_ls_player_league_race_finish_ans answer;
    EXPECT_EQ(PeerExchange(peer, Orvex::LeagueKind::kRaceFinish,
                           *RaceResultRequests::Build(RaceResultRequest::kLeague, race), answer),
              1)
        << peer.GetRequests().back().fault;
    RaceManager::raceServerKey = 0;
}

} // namespace
} // namespace Game::RaceFinishTests
