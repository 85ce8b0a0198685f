// A clan mission race on the track reported through the game's own lobby link: the game server
// takes the finish only with the mission the detail chose, the lose count the detail gave and the
// start's server key, all of which the race reads from the clan screens' door; its answer opens the
// clan mission page and hands the bonus-time notice back through that door.
#include "Tools/ContentBuilder/RaceTrack/Tests/LobbyLinkRace.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/race_ui/results/ClanMissionResultHandler.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/GameServer/ClanAnswers.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game::ClanMissionOverLinkTests {
namespace {

using namespace brask::protocol;
using prop = brask::prop;
using Kind = Orvex::ClanAnswers::Kind;

constexpr int32_t kMissionNo = 701;
constexpr int32_t kLoseCount = 3;
constexpr int32_t kCar = 1011;
constexpr int32_t kGoalTime = 95000;

// What the clan screens hold once the player chose the mission's detail and started its race.
class ChosenMission : public IClanMissionManager {
public:
    ChosenMission() { Orvex::InstallModuleInterface<IClanMissionManager>(this); }
    ~ChosenMission() override { Orvex::InstallModuleInterface<IClanMissionManager>(nullptr); }
    std::shared_ptr<game_clan_mission_race_info> mRaceInfo() override { return race; }
    int32_t mSelectMissionNo() override { return missionNo; }
    int32_t mClanLoseCount() override { return loseCount; }
    void mOpenBonusPopup(int32_t gotBonusTime) override { bonusPopup = gotBonusTime; }

    std::shared_ptr<game_clan_mission_race_info> race;
    int32_t missionNo = 0;
    int32_t loseCount = 0;
    int32_t bonusPopup = 0;
};

class ClanMissionOverLinkTest : public LobbyLinkRace {
protected:
    ClanMissionOverLinkTest() {
        Orvex::ClanAnswers& clan = m_Lobby->Clan();
        clan.SetList(Orvex::ClanAnswers::List::kAvailableMissions, {{{{prop::mission_no, kMissionNo}}, 0, {}, {}, {}}});
        clan.SetRecord(Orvex::ClanAnswers::Record::kMission,
                       {{{prop::mission_no, kMissionNo}}, 0, {}, {{prop::lap, 1}, {prop::race_time, kGoalTime}}, {}});
        clan.SetAnswerKeys(Kind::kClanMission, {{prop::clan_mission_lose_count, kLoseCount}});
        clan.SetAnswerKeys(Kind::kClanMissionRaceFinish, {{prop::clan_mission_got_bonus_time, 1}});
    }

    // The mission's detail and its race start, asked of the peer as the clan mission screen and the
    // garage ask them; the chosen mission then holds what they gave.
    void ChooseAndStart() {
        gc_ls_player_clan_mission_ans detail;
        ASSERT_EQ(PeerExchange(m_Lobby->Clan(), Kind::kClanMission, *ClanRequests::ClanMission(kMissionNo, {}), detail), 1);
        m_Mission.missionNo = kMissionNo;
        m_Mission.loseCount = detail.GetAnswerInfo()->GetPropTable(prop::clan_mission_lose_count);
        m_Mission.race = detail.GetMissionInfo()->GetRaceInfo();
        gc_ls_player_clan_mission_race_start_ans started;
        ASSERT_EQ(PeerExchange(m_Lobby->Clan(), Kind::kClanMissionRaceStart,
                               *ClanRequests::ClanMissionRaceStart(kMissionNo, m_Mission.loseCount, {kCar, 5, 40, 0, {}}, {}),
                               started),
                  1);
        RaceManager::raceServerKey = started.GetAnswerInfo()->GetPropTable(prop::server_key);
    }

    ChosenMission m_Mission;
};

TEST_F(ClanMissionOverLinkTest, AMissionRaceUnderTheGoalEndsOnTheMissionPageWithTheServersAnswer) {
    ChooseAndStart();
    ASSERT_EQ(m_Mission.loseCount, kLoseCount);
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    Connect();
    scene.AddDataManager();
    RaceData& race = scene.Race();
    race.raceMode = RaceMode::ClanMission;
    // The clock the race counts down, as the set-up takes it from the conditions of the mission's
    // race that the detail gave.
    ASSERT_NE(m_Mission.race->GetConditionTable(), nullptr);
    int32_t countdown = 0;
    ASSERT_TRUE(m_Mission.race->GetConditionTable()->GetConditionTable(1, countdown));
    EXPECT_EQ(countdown, kGoalTime);
    race.missionParams = {countdown};
    race.carNo = kCar;
    race.carLv = 5;
    const OrvexEngine::GameObject page = RaceToPage(scene, "ClanMission");
    ASSERT_TRUE(page);

    const std::vector<Orvex::ClanAnswers::Request> requests = m_Lobby->Clan().GetRequests();
    ASSERT_FALSE(requests.empty());
    const Orvex::ClanAnswers::Request& finish = requests.back();
    EXPECT_EQ(finish.kind, Kind::kClanMissionRaceFinish);
    EXPECT_EQ(finish.fault, "");
    EXPECT_EQ(finish.answered, 1);
    const ClanMissionResultHandler& shown = *page.GetComponent<ClanMissionResultHandler>();
    EXPECT_TRUE(shown.m_goHeaderSuccess.activeSelf()) << "a lap of the oval is well under the goal";
    EXPECT_EQ(m_Mission.bonusPopup, 1) << "the clan screens show the bonus time";
}

} // namespace
} // namespace Game::ClanMissionOverLinkTests
