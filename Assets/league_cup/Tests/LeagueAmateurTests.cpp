// Assets/league_cup/Tests/LeagueAmateurTests.cpp: the amateur league screen opened by the lobby's
// league button while no season runs, against the loopback peer that holds the amateur league,
// its standings, the player's times and its grades.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/league_cup/UILeagueAmateur.h"
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/league_cup/UILeagueAmateurScreen.h"
#include "Assets/missions/LeagueWorldRankCloseDoor.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Tools/ContentBuilder/GameContent/LeaguePrefab.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"

#include "Assets/league_cup/Tests/LeagueRowReading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using Summary = Orvex::LeagueAnswers::Summary;
using C = UILeagueAmateur;

// The two names are arrays with static storage so that their addresses can be template arguments
// of LeagueScene::AddStandIn, which a string literal could not be. The tests look the loaded
// screens up under the same names with "(Clone)" added.
constexpr char kAmateurWorldRank[] = "LeagueWorldRank";
constexpr char kDualGarage[] = "DualGarage";

// GradeOf is tried here on its own, with no scene and no peer. Grade 5 is the result when nothing
// is earned: it comes back although the list holds only three limits, so it does not follow from
// the list's length.
TEST(AmateurGrade, TwoTimesEarnTheFirstGradeWhoseLimitTheirSumKeepsTo) {
    // Grades 1 to 3 within 1:20, 1:30 and 2:00; grade 2 lists no trophies and keeps grade 1's.
    const std::vector<C::Limit> limits = {{1, 80000, true, 30}, {2, 90000, false, 0}, {3, 120000, true, 10}};
    struct Case {
        std::vector<int32_t> times;
        int32_t grade;
        int32_t trophies;
    };
    // 60000 + 50000 = 110000 passes 80000 and 90000 and stops at 120000, so grade 3 pays its own
    // 10. A zero or a lone time has to be told apart from a fast one: 0 + 50000 would otherwise
    // keep to grade 1's 80000 and earn 30 trophies.
    const Case cases[] = {
        {{40000, 40000}, 1, 30},
        {{40000, 50000}, 2, 30},  // the limit itself earns the grade
        {{60000, 50000}, 3, 10},
        {{90000, 90000}, 5, 0},   // above every limit
        {{0, 50000}, 5, 0},       // one track without a time
        {{3600000, 50000}, 5, 0},
        {{50000}, 5, 0},          // a single time earns nothing, whatever the limits
        {{}, 5, 0},
    };
    for (const Case& c : cases) {
        const C::Grade earned = C::GradeOf(c.times, limits);
        EXPECT_EQ(earned.grade, c.grade) << c.times.size() << " times";
        EXPECT_EQ(earned.trophies, c.trophies) << c.times.size() << " times";
    }
}

using LeagueRowReading::ShownAt;
using LeagueRowReading::Sprite;
using LeagueRowReading::Text;

// The fixture that brings the amateur screen up. SetUp writes the parts of the summary that do not
// name the player, Open adds the player's rows after the login and hands the whole to the peer,
// and TearDown removes the screens a test leaves. Open has to come first in a test, since Screen()
// gives null until it has succeeded.
class LeagueAmateurTest : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Texts({{"LUI_AMA_NORECORD", "No record"}, {"LUI_AMA_WITHIN", "within"}, {"LUI_AMA_EXCEED", "over"}});
        // The peer's 2 is matched by the 2 that Open gives the client through
        // UpdateLeagueProgress, so both sides hold the same state when the league button is
        // pressed. LeagueScene uses 1 in both places for the regular league screen.
        Peer().SetLeague(2, 7);
        // Each reward pairs an item number with a count. Rank 1 adds 5 of item 730 to its trophies
        // and rank 2 adds 100 of item 315, so the two rows differ in which second reward they
        // show.
        m_Summary.rankRewards = {{1, {{314, 50}, {730, 5}}}, {2, {{314, 30}, {315, 100}}}};
        // Each entry is a grade, its limit for the two times together and its rewards. The trophy
        // counts 30, 20 and 10 all differ, so the count on screen tells which grade was chosen.
        m_Summary.achieves = {{1, 80000, {{314, 30}}}, {2, 90000, {{314, 20}}}, {3, 120000, {{314, 10}}}};
    }
    void TearDown() override {
        // The inner loop removes every copy of a name, as a test may have loaded a second one. It
        // ends only because DestroyImmediate takes the object out of the scene before it returns,
        // so that the next Find no longer meets it.
        for (const char* name : {"LeagueAmateur(Clone)", "League(Clone)"})
            while (const GameObject screen = m_Scene.Find(name))
                OrvexEngine::Object::DestroyImmediate(screen);
    }

    Orvex::LeagueAnswers& Peer() { return m_Scene.Peer().League(); }

    // The summary seeded, the lobby up with the league open and no season running, and its league
    // button pressed: true once the amateur screen has answered its summary.
    bool Open() {
        // The lobby starts with a progress of 1 and is moved to 2 further down, once it takes
        // clicks and the peer holds the summary. The button press that follows then meets the
        // state that leads to the amateur screen.
        PlayerDataManager::get_instance()->game_league_progress = 1;
        m_Scene.Start();
        m_Scene.AddScreenPrefab("prefabs/uileague/leagueamateur", &Orvex::AddLeagueAmateurScreenPrefab);
        AddBareLeague();
        // The login is over once the lobby takes clicks, and only then does
        // AuthConnector::playerID hold the number that the rows below need.
        if (!m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Screen()->enableClick; }))
            return false;
        // The rows go into m_Summary before it is handed to the peer, so the first answer the
        // amateur screen gets already names the player. The call is virtual, which lets a derived
        // fixture change the season without touching Open.
        FillPlayerRows(AuthConnector::playerID);
        Peer().SetSummary(m_Summary);
        LeagueManager::GetState()->UpdateLeagueProgress(2);
        const ScreenProbe lobby = m_Scene.Probe();
        if (!lobby.PressButton<&UIMain::onLeagueGoButtonClicked>())
            return false;
        // Both conditions are needed: the new screen has to stand and the lobby has to be gone, or
        // a later search or press could still meet the lobby.
        return m_Scene.RunUntil([&] { return Screen() != nullptr && m_Scene.Screen() == nullptr; });
    }
    // The player's own rows, once the player's number is known.
    virtual void FillPlayerRows(int64_t self) {
        // The player leads with 120 against 80 and so takes row 1. The times of 40000 on track 1
        // and 50000 on track 2 add up to 90000, exactly the limit of grade 2. On track 2 the 45000
        // of the other player is faster, which puts the player in second place there.
        m_Summary.standings = {{self, 120, 90000, 1, u"Racer", u"KR"}, {501, 80, 95000, 0, u"Rival", u"FR"}};
        m_Summary.raceRanks = {{1, {{self, 3005, 4, 40000, 60, u"Racer", u"KR"}}},
                               {2, {{502, 1001, 2, 45000, 60, u"Other", u"US"}, {self, 3005, 4, 50000, 50, u"Racer", u"KR"}}}};
    }
    // Registers a league screen that is nothing but a named object, enough to see whether the
    // league was loaded and how often. The resource entry refers to it by instance id, so the
    // object has to stay alive under m_Holder for as long as a test may load it.
    void AddBareLeague() {
        const GameObject screen{OrvexEngine::String("League")};
        screen.transform().SetParent(m_Holder.transform());
        static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot))
            ->AddResource(Orvex::EngineString("prefabs/uileague/league"),
                          Orvex::PPtr<Orvex::Object>(OrvexEngine::Object(screen).GetInstanceID()));
    }
    // Looks the screen up anew on each call, so the answer turns to null once the screen is
    // destroyed. Wait conditions rely on that instead of keeping a pointer.
    UILeagueAmateur* Screen() const {
        const GameObject screen = m_Scene.Find("LeagueAmateur(Clone)");
        return screen ? screen.GetComponent<UILeagueAmateur>() : nullptr;
    }
    // Counts the children under the camera instead of using Find, because two loads give two
    // objects of the same name and Find hands back one. Without a camera the count is 0.
    int LeaguesLoaded() const {
        const GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
        int count = 0;
        for (int32_t child = 0; camera && child < camera.transform().childCount(); ++child)
            count += Orvex::ManagedStringToUTF8(camera.transform().GetChild(child).gameObject().name()) == "League(Clone)";
        return count;
    }

    // Members are built in the order they are declared, so the scene already stands when the
    // holder below creates its object, and it outlives the holder's handle.
    LobbyScene m_Scene;
    Summary m_Summary;
    // The holder is switched off before anything is put under it, so the bare league beneath it is
    // not active in the hierarchy and does not count as a shown screen.
    const GameObject m_Holder = [] {
        const GameObject holder{OrvexEngine::String("AmateurStandIns")};
        holder.SetActive(false);
        return holder;
    }();
};

TEST_F(LeagueAmateurTest, ShowsStandingsRewardsAndTheGradeTheTwoTimesEarn) {
    ASSERT_TRUE(Open());
    UILeagueAmateur& screen = *Screen();
    // Open returns as soon as the screen stands. Its panels are filled later, so the test waits
    // for the loading cover to go and the gate to open before it reads them.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick && !screen.isShowLoadingScreen; }));
    const GameObject box = UITools::FindChild(screen.goPanelLeft, "TrackRecord");
    EXPECT_EQ(Text(box, "1/RaceTime"), Common::Util::RaceTimeToString(40000));
    EXPECT_EQ(Text(box, "Sum/RaceTime"), Common::Util::RaceTimeToString(90000));
    EXPECT_EQ(Sprite(box, "Rank/Sprite"), "ms_rank_1") << "1:30 in all keeps to grade 2's limit";
    // 40000 + 50000 = 90000 is above grade 1's 80000 and meets grade 2's limit, so the label takes
    // the 20 trophies of grade 2 and not the 30 of grade 1.
    EXPECT_EQ(Text(box, "Reward/Label"), "x20");

    const GameObject first = UITools::FindChild(screen.goLeagueRankList, "1");
    const GameObject second = UITools::FindChild(screen.goLeagueRankList, "2");
    ASSERT_TRUE(first && second);
    // Both ranks pay two kinds of reward, so the number of rewards does not decide the place. Only
    // rank 1, whose second reward is clovers, has its trophy at x 130; rank 2 pairs its trophy
    // with coins and keeps another place.
    const OrvexEngine::Vector3 trophy = UITools::FindChild(first, "RewardTrophy").transform().localPosition();
    EXPECT_EQ(trophy.x, 130) << "a trophy beside clovers moves aside";
    EXPECT_EQ(trophy.y, 0);
    EXPECT_NE(UITools::FindChild(second, "RewardTrophy").transform().localPosition().x, 130);
    EXPECT_EQ(Text(first, "RewardClover/Label"), "5");
    EXPECT_EQ(Text(second, "RewardCoin/Label"), "100");
    EXPECT_TRUE(ShownAt(first, "prefab_lgue_main_list_on")) << "the player's own row";
    EXPECT_EQ(Text(first, "RankSuffix"), "ST");
    EXPECT_EQ(Text(second, "Nickname"), "Rival");

    // The grade button opens the grade pop-up, whose fifth row takes the last grade's limit.
    const ScreenProbe probe(kUILeagueAmateurScreen, screen);
    ASSERT_TRUE(probe.PressPart(UILeagueAmateurScreen::kRewardButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return probe.Shown<&C::goPanelAmateurReward>(); }));
    EXPECT_EQ(probe.RowText(UILeagueAmateurScreen::kRows[0], 2, "ItemCount"), "20");
    // The summary holds limits for grades 1 to 3 only. Row 5 borrows the last of them, 120000, and
    // its label says "over" where a grade with a limit of its own would say "within".
    EXPECT_EQ(probe.RowText(UILeagueAmateurScreen::kRows[0], 5, "RaceTime"), Common::Util::RaceTimeToString(120000));
    EXPECT_EQ(probe.RowText(UILeagueAmateurScreen::kRows[0], 5, "RaceTime/Label"), "over");
    EXPECT_FALSE(screen.enableClick);
    // The key is raised through the shared event, as a real press would be, so the test also
    // covers that the screen is subscribed. The gate is shut at this point, and the key has to
    // work all the same.
    InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
    EXPECT_TRUE(m_Scene.RunUntil([&] { return !probe.Shown<&C::goPanelAmateurReward>() && screen.enableClick; }))
        << "the back key closes the grade pop-up first";
    EXPECT_TRUE(Screen() != nullptr);
}

TEST_F(LeagueAmateurTest, ATrackTapSlidesInItsRanksAndTheSameTrackAgainChangesNothing) {
    ASSERT_TRUE(Open());
    UILeagueAmateur& screen = *Screen();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick && !screen.isShowLoadingScreen; }));
    // Presses a track tile through its own button message. It returns false if the tile or its
    // button is lacking, so that the caller's ASSERT reports it instead of the press being lost in
    // silence.
    const auto tap = [&](int32_t raceNo) {
        const GameObject tile = UITools::FindChild(screen.goTrackList, ("Track" + std::to_string(raceNo)).c_str());
        UIButtonMessage* message = tile ? tile.GetComponent<UIButtonMessage>() : nullptr;
        if (message != nullptr)
            message->OnClick();
        return message != nullptr;
    };
    ASSERT_TRUE(tap(2));
    // Read before another frame runs: the tap itself has to shut the gate, or a second tap during
    // the slide could start another one.
    EXPECT_FALSE(screen.enableClick);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick; })) << "the slide's end opens the gate";
    EXPECT_EQ(LeagueManager::GetState()->m_selectTrackNo, 2);
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_LEAGUE);
    const GameObject second = UITools::FindChild(screen.goTrackRankList, "2");
    ASSERT_TRUE(second);
    // Track 2 was seeded with 45000 for the other player and 50000 for this one, so the player's
    // own row is the second.
    EXPECT_EQ(Text(second, "Left/Nickname"), "Racer");
    EXPECT_TRUE(ShownAt(second, "Left/prefab_lgue_main_list_sub_on")) << "the player's own row";
    EXPECT_EQ(Sprite(second, "Car/CarGrade"), "cup_list_car_c2");
    EXPECT_EQ(Text(UITools::FindChild(screen.goTrackRankList, "1"), "Left/Nickname"), "Other");
    const OrvexEngine::Vector3 panel = screen.goPanelTrackRank.transform().localPosition();
    EXPECT_EQ(panel.x, 0) << "the track rank panel stands in view";
    ASSERT_TRUE(tap(2));
    // No frame runs between the tap and this check. The gate is open at once, which shows that no
    // new slide was started for a track already chosen.
    EXPECT_TRUE(screen.enableClick) << "the chosen track again only opens the gate";
    EXPECT_EQ(LeagueManager::GetState()->m_selectTrackNo, 2);
}

TEST_F(LeagueAmateurTest, TheWorldRankOpensOverTheScreenWhichGetsItsInputBackOnClose) {
    ASSERT_TRUE(Open());
    UILeagueAmateur& screen = *Screen();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick && !screen.isShowLoadingScreen; }));
    m_Scene.AddScreenPrefab("prefabs/uiworldrank/leagueworldrank", &LeagueScene::AddStandIn<kAmateurWorldRank>);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&screen).gameObject(), "PanelTrackRank/WorldRank"));
    EXPECT_TRUE(screen.isShowWroldRank);
    EXPECT_FALSE(screen.enableClick);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return bool(m_Scene.Find("LeagueWorldRank(Clone)")); }));
    EXPECT_EQ(Screen(), &screen) << "the screen stays loaded under the rank screen";
    // Called on the screen directly while isShowWroldRank is set. The screen has to leave the key
    // alone then, or it would go away underneath the rank screen.
    screen.OnBackKey();
    // Waiting until the screen and the loader are idle gives a wrongly started load time to
    // finish. Without it, a count of 0 leagues could only mean that the league had not arrived
    // yet.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return ScreenAndLoaderIdle(screen); }));
    EXPECT_EQ(Screen(), &screen) << "the back key belongs to the rank screen";
    EXPECT_EQ(LeaguesLoaded(), 0) << "the back key belongs to the rank screen";
    // As the ranking screen does when it closes.
    Orvex::GetModuleInterface<LeagueWorldRankCloseDoor>().OnWorldRankClose(OrvexEngine::ScriptBehaviour(&screen));
    EXPECT_TRUE(screen.enableClick);
    EXPECT_FALSE(screen.isShowWroldRank);
    // TearDown knows only the amateur and the league screen by name, so the rank screen has to be
    // removed here.
    if (const GameObject rank = m_Scene.Find("LeagueWorldRank(Clone)"))
        OrvexEngine::Object::DestroyImmediate(rank);
}

TEST_F(LeagueAmateurTest, TheWorldRankClosedByTheBackKeyGivesTheScreenItsInputBack) {
    ASSERT_TRUE(Open());
    UILeagueAmateur& screen = *Screen();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick && !screen.isShowLoadingScreen; }));
    m_Scene.AddScreenPrefab("prefabs/uiworldrank/leagueworldrank", &Orvex::AddLeagueWorldRankScreenPrefab);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&screen).gameObject(), "PanelTrackRank/WorldRank"));
    // Looks the rank screen up on each call: null before it is loaded and null again once it has
    // closed, which is what the two waits below test.
    const auto rank = [&] {
        const GameObject object = m_Scene.Find("LeagueWorldRank(Clone)");
        return object ? object.GetComponent<UILeagueWorldRank>() : nullptr;
    };
    ASSERT_TRUE(m_Scene.RunUntil([&] { return rank() != nullptr && rank()->enableClick; }));
    // The rank screen holds a reference to the screen that opened it. It has to be this very
    // instance, since that is the one whose input is to be given back on closing.
    EXPECT_EQ(rank()->uiLeagueAmateur.GetLayout(), static_cast<Orvex::ScriptBehaviourLayout*>(&screen));
    InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return rank() == nullptr; }));
    EXPECT_EQ(Screen(), &screen);
    EXPECT_TRUE(screen.enableClick);
    EXPECT_FALSE(screen.isShowWroldRank);
}

TEST_F(LeagueAmateurTest, GoClosesTheGateAndOpensTheCarSelectionWhileAnUnknownButtonLoadsNothing) {
    ASSERT_TRUE(Open());
    UILeagueAmateur& screen = *Screen();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return screen.enableClick && !screen.isShowLoadingScreen; }));
    m_Scene.AddScreenPrefab("prefabs/uidualgarage/dualgarage", &LeagueScene::AddStandIn<kDualGarage>);
    const GameObject stray{OrvexEngine::String("Bogus")};
    // OnClick is called directly, past the button press, because no button of the screen carries
    // this name.
    screen.OnClick(stray);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return ScreenAndLoaderIdle(screen); }));
    EXPECT_EQ(Screen(), &screen) << "an unknown button leads nowhere";
    EXPECT_FALSE(m_Scene.Find("DualGarage(Clone)")) << "an unknown button leads nowhere";
    EXPECT_TRUE(screen.enableClick);
    OrvexEngine::Object::DestroyImmediate(stray);

    // The race mode is static and keeps its value from test to test. Resetting it first makes the
    // later RACE_LEAGUE proof that this press set it.
    GameManager::mRaceMode = GameManager::RACE_NONE;
    const ScreenProbe probe(kUILeagueAmateurScreen, screen);
    ASSERT_TRUE(probe.PressPart("PanelLeft/GO"));
    EXPECT_FALSE(screen.enableClick) << "a second tap finds the gate shut";
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_LEAGUE);
    EXPECT_TRUE(m_Scene.RunUntil([&] { return bool(m_Scene.Find("DualGarage(Clone)")); }));
    if (const GameObject garage = m_Scene.Find("DualGarage(Clone)"))
        OrvexEngine::Object::DestroyImmediate(garage);
}

// The same season after its end: the base rows stay, and a final result is added. Open reaches
// this override through the virtual call, so the way to the screen is the same as in the other
// tests.
class LeagueAmateurEndedTest : public LeagueAmateurTest {
protected:
    void FillPlayerRows(int64_t self) override {
        LeagueAmateurTest::FillPlayerRows(self);
        m_Summary.rewardType = 2;
        // Here the player stands second with 200 against 300, unlike in the running standings, so
        // the reward shown has to come from the entry for rank 2.
        m_Summary.finalStandings = {{501, 300, 80000, 0, u"Rival", u"FR"}, {self, 200, 90000, 0, u"Racer", u"KR"}};
        m_Summary.finalRewards = {{2, {{314, 40}, {730, 3}, {315, 999}}}};
    }
};

TEST_F(LeagueAmateurEndedTest, ShowsOnlyTheFinalResultWhoseOkAndBackKeyLoadTheLeagueOnce) {
    ASSERT_TRUE(Open());
    UILeagueAmateur& screen = *Screen();
    const ScreenProbe probe(kUILeagueAmateurScreen, screen);
    // The wait is for the final panel and not for enableClick, because the gate stays shut for as
    // long as the result is shown.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return probe.Shown<&C::trPanelFinalReward>(); }));
    EXPECT_EQ(probe.PartSpriteName("PanelFinalReward/Reward/RankLine/Rank"), "lgue_letset_2");
    EXPECT_EQ(probe.PartText("PanelFinalReward/Reward/Trophy/Label"), "x40");
    EXPECT_EQ(probe.PartText("PanelFinalReward/Reward/Clover/Label"), "x3");
    EXPECT_FALSE(probe.PartShown("PanelFinalReward/Reward/Coupon"));
    EXPECT_EQ(probe.RowText(UILeagueAmateurScreen::kRows[1], 1, "Name"), "Rival");
    EXPECT_TRUE(probe.RowShown(UILeagueAmateurScreen::kRows[1], 2, "prefab_lgue_main_list/92_select"));
    EXPECT_EQ(screen.goLeagueRankList.transform().childCount(), 0) << "the standings are not filled";
    EXPECT_FALSE(screen.enableClick);

    // The OK and the back key follow each other with no frame between them, so the second arrives
    // while the first one's load is still on its way. Each could start a load of its own.
    ASSERT_TRUE(probe.PressButton<&C::OnFinalRewardClose>());
    InvokeIfSet(BackKeyEventHandler::GetInstance()->onBackKeyEvent);
    // Waiting only for the first league would miss a second one still loading. The loader has to
    // be idle before the copies are counted.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return LeaguesLoaded() > 0 && ScreenAndLoaderIdle(screen); }));
    EXPECT_EQ(LeaguesLoaded(), 1) << "the OK and the back key lead to one league screen";
}

} // namespace
} // namespace Game
