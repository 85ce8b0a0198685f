// A four-car league race on the track reported through the game's own lobby link: the display's
// finish request goes over loopback to the game server's lobby listener, whose answer opens the
// league page, whose result animation leads to its OK; OK after the new record leads to the race
// ranking, its Next to the standings, theirs back to the main scene.
#include "Tools/ContentBuilder/RaceTrack/Tests/LeaguePeerRace.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/LobbyLinkRace.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/results/LeagueRaceRankChange.h"
#include "Assets/race_ui/results/LeagueRankChange.h"
#include "Assets/race_ui/results/LeagueResultHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

namespace Game::LeagueOverLinkTests {
namespace {

using namespace brask::protocol;

const PlayerBalances& kHeld = kLeagueBalances;
constexpr int32_t kTrack = 2202;

class LeagueOverLinkTest : public LobbyLinkRace {
protected:
    LeagueOverLinkTest() {
        // The track's race is of one lap.
        m_Lobby->League().SetRaces({{kLeagueRaceNo, {kTrack, 1}}});
        EXPECT_EQ(StartLeagueRace(m_Lobby->League()), 1);
    }

    // The store and the league as the main scene left them for this race.
    static void HoldLeague(RaceScene& scene) {
        DataStore& store = *scene.AddDataManager().GetStore();
        store.playerStar(kHeld.trophy);
        store.playerCoin(kHeld.coin);
        store.playerGasolineTank(kHeld.gasolineTank);
        store.playerClanBadge(kHeld.clanBadge);
        store.playerGachaPoint(kHeld.gachaPoint);
        store.playerClover(kHeld.clover);
        PlayerDataManager::get_instance()->game_league_progress = kInLeague.playerLeagueProgress;
        LeagueState& league = *LeagueManager::GetState();
        league.m_leagueProgress = kInLeague.leagueProgress;
        league.m_leagueInfo = game_league_info::New();
        league.m_leagueInfo->SetPropTable(brask::prop::league_no, kInLeague.leagueNo);
        RaceData& race = scene.Race();
        race.raceNo = kLeagueRaceNo;
        race.trackUniqNo = kTrack;
        race.carNo = kLeagueCar;
        race.carLv = 5;
    }
};

TEST_F(LeagueOverLinkTest, ALeagueRaceEndsOnTheLeaguePageWithTheServersAnswerAndLeadsBackToTheMainScene) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    Connect();
    HoldLeague(scene);
    const OrvexEngine::GameObject page = RaceToPage(scene, "League");
    ASSERT_TRUE(page);
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    const std::vector<Orvex::LeagueAnswers::Request> finishes = m_Lobby->League().GetRequests();
    ASSERT_FALSE(finishes.empty());
    EXPECT_EQ(finishes.back().kind, Orvex::LeagueKind::kRaceFinish);
    EXPECT_EQ(finishes.back().fault, "");
    EXPECT_EQ(finishes.back().answered, 1);

    LeagueResultHandler& league = *page.GetComponent<LeagueResultHandler>();
    EXPECT_TRUE(league.mIsSuccess) << "the first time on the track is a record";
    // The page's own result animation leads through the count-ups to its OK.
    ASSERT_TRUE(RunUntil(scene, [&] { return league.spriteButtonOK.activeSelf(); }, 2000));
    league.OnOKButtonClicked();
    const OrvexEngine::GameObject ranking = hud.ResultScreen("LeagueRaceRankChange");
    ASSERT_TRUE(RunUntil(scene, [&] { return ranking.activeSelf(); }, 100));
    LeagueRaceRankChange& change = *ranking.GetComponent<LeagueRaceRankChange>();
    ASSERT_TRUE(RunUntil(scene, [&] { return change.clickEnable; }, 2000));
    // The first finish enters the player into the race's ranking: the standings follow it.
    change.OnNextButtonClicked();
    const OrvexEngine::GameObject standings = hud.ResultScreen("LeagueRankChange");
    ASSERT_TRUE(RunUntil(scene, [&] { return standings.activeSelf(); }, 100));
    LeagueRankChange& table = *standings.GetComponent<LeagueRankChange>();
    ASSERT_TRUE(RunUntil(scene, [&] { return table.m_clickEnable; }, 2000));
    const int32_t resets = scene.Held().ghostResets;
    table.OnNextButtonClicked();
    ASSERT_TRUE(RunUntil(scene, [&] { return scene.Held().ghostResets == resets + 1; }, 100))
        << "TransitionRaceToMain";
}

} // namespace
} // namespace Game::LeagueOverLinkTests
