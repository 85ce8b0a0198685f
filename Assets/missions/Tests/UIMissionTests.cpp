// Assets/missions/Tests/UIMissionTests.cpp: the mission map reached from the lobby's mission
// button, against the loopback peer that holds the stages and the player's progress.
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/data/ColorManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Common/TutorialType.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Kind = Orvex::StageAnswers::Kind;

std::vector<Kind> StageRequests(MissionScene& scene) {
    std::vector<Kind> kinds;
    for (const Orvex::StageAnswers::Request& request : scene.Lobby().Peer().Stage().GetRequests())
        if (request.kind == Kind::kStageNewOpen || request.kind == Kind::kStageRaceTable)
            kinds.push_back(request.kind);
    return kinds;
}

// Stage 10 cleared once, no record of 11 and no race of the current stage finished.
class StageTenCleared : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Progress().currentStage = 10;
        for (int16_t stage = 1; stage <= 10; ++stage)
            m_Scene.Progress().records[stage] = {1, 3};
        m_Scene.Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
        ASSERT_TRUE(m_Scene.Open()) << "the mission button does not open the map";
    }

    MissionScene m_Scene;
};

TEST_F(StageTenCleared, ZoomsToAreaTwoWithStageElevenOpen) {
    UIMission& map = *m_Scene.Screen();
    const OrvexEngine::Vector3 at = OrvexEngine::ScriptBehaviour(map.texMap).transform().localPosition();
    EXPECT_EQ(at.x, 600);
    EXPECT_EQ(at.y, -360);
    EXPECT_EQ(at.z, 0);
    EXPECT_EQ(m_Scene.StageIcon(11), "ms_map_unlock");
    UILabel* name = UITools::FindChildComponent<UILabel>(m_Scene.StageButton(11), "StageName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(name).gameObject().activeSelf());
    EXPECT_EQ(name->fontSize, 35);
    EXPECT_EQ(name->color.r, ColorManager::blue.r);
    EXPECT_EQ(name->color.b, ColorManager::blue.b);
    EXPECT_EQ(m_Scene.StageIcon(12), "ms_map_lock");
    const OrvexEngine::Vector3 ring = map.goCircle.transform().localPosition();
    EXPECT_EQ(ring.x, -189);
    EXPECT_EQ(ring.y, -216);
    EXPECT_TRUE(UITools::FindChild(map.goCircle, "Circle1").activeSelf());
}

TEST_F(StageTenCleared, ClickOpensTheStageAndAsksForItsRaces) {
    ASSERT_TRUE(m_Scene.ClickStage(11));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return StageRequests(m_Scene).size() == 2; }));
    EXPECT_EQ(StageRequests(m_Scene), (std::vector<Kind>{Kind::kStageNewOpen, Kind::kStageRaceTable}));
    EXPECT_EQ(StageManager::GetState()->m_stageNo, 11);
    EXPECT_FALSE(m_Scene.Screen()->clickEnable) << "the map waits for the stage screen";
}

TEST_F(StageTenCleared, RefusedOpenShowsTheCodeAndKeepsTheMap) {
    // The peer's records change under the map: stage 10 no longer cleared, so 11 may not open.
    m_Scene.Lobby().Peer().Stage().SetPlayerStage(10, {0, 0});
    ASSERT_NE(m_Scene.Screen()->popUiMgr, nullptr);
    ASSERT_TRUE(m_Scene.ClickStage(11));
    const PopupUIManager* popup = m_Scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(*popup); }));
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleDesc), "Error code 23519");
    EXPECT_EQ(StageRequests(m_Scene), std::vector<Kind>{Kind::kStageNewOpen});
    EXPECT_TRUE(m_Scene.Screen()->clickEnable);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// Stages 1 to 10 cleared, the player on stage 11: the map stands on area 2.
class AreaTwo : public testing::Test {
protected:
    void SetUp() override {
        m_Scene.Progress().currentStage = 11;
        for (int16_t stage = 1; stage <= 10; ++stage)
            m_Scene.Progress().records[stage] = {1, 2};
        ASSERT_TRUE(m_Scene.Open());
    }

    MissionScene m_Scene;
};

TEST_F(AreaTwo, ArrowTapsDuringAMoveBuildTheNextAreaOnce) {
    UIMission& map = *m_Scene.Screen();
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(&map).gameObject();
    EXPECT_TRUE(UITools::FindChild(map.panel, "TransitionArea2To1").activeSelf());
    // The second tap lands late in the first's press effect, so that its own move would end after
    // the first has built area 1.
    const double pressed = m_Scene.Lobby().Clock().GetSeconds();
    ASSERT_TRUE(LobbyScene::Click(object, "Panel/TransitionArea2To1"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Lobby().Clock().GetSeconds() - pressed >= 0.55; }));
    ASSERT_TRUE(LobbyScene::Click(object, "Panel/TransitionArea2To1"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return map.m_shownArea == 1; }));
    m_Scene.Lobby().RunFrames(60);
    EXPECT_EQ(map.goStageArea1.transform().childCount(), 10) << "area 1's ten stages, each once";
    EXPECT_EQ(map.goStageArea2.transform().childCount(), 0);
    EXPECT_EQ(m_Scene.StageIcon(10), "ms_map_clear");
    const OrvexEngine::Vector3 at = OrvexEngine::ScriptBehaviour(map.texMap).transform().localPosition();
    EXPECT_EQ(at.x, 600);
    EXPECT_EQ(at.y, 360);
}

// Current stage 0 with no record of stage 1: the map keeps the area of an earlier visit, and the
// ring's stage, StageManager's stage 0, has no place on the map.
TEST(MissionMapRing, StageWithoutAPlaceGetsNoRingAndTheAreaStillStands) {
    MissionScene scene;
    scene.Progress().currentStage = 0;
    ASSERT_TRUE(scene.ShowLobby());
    StageManager::GetState()->mMissionEnlargeStage = MissionEnlargeState::Area1;
    StageManager::GetState()->m_stageNo = 0;
    ASSERT_TRUE(scene.PressMission());
    UIMission& map = *scene.Screen();
    EXPECT_EQ(map.availableStageNo, 0);
    EXPECT_EQ(map.m_shownArea, 1);
    EXPECT_FALSE(UITools::FindChild(map.goCircle, "Circle1").activeSelf());
    EXPECT_EQ(scene.StageIcon(1), "ms_map_unlock");
}

// The first tutorial step (TUTORIAL_1, kept as 3) on the map: comment 107, a tap, comment 108, and
// only then the stage buttons take clicks.
TEST(MissionMapTutorial, CommentsRunThenStageAOpens) {
    MissionScene scene;
    scene.Progress().currentStage = 101;
    scene.Lobby().Texts({{"TUTODIAL_107", "This is the map."}, {"TUTODIAL_108", "Tap stage A."}});
    ASSERT_TRUE(scene.ShowLobby());
    DataManager::GetStore()->tutorial = Common::TutorialType::TUTORIAL_1;
    ASSERT_TRUE(scene.PressMission());
    UIMission& map = *scene.Screen();
    const auto comment = [&map] { return Orvex::ManagedStringToUTF8(map.labelTutorial->text); };
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return comment() == "This is the map."; }));
    EXPECT_TRUE(map.tutorialObject->begin()[0].activeSelf()) << "the hint to tap";
    EXPECT_EQ(scene.StageIcon(101), "ms_map_unlock");
    EXPECT_EQ(scene.StageIcon(102), "ms_map_lock");
    const UILabel* a = UITools::FindChildComponent<UILabel>(scene.StageButton(101), "StageName");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(a->text), "A");

    ASSERT_TRUE(scene.ClickStage(101));
    scene.Lobby().RunFrames(30);
    EXPECT_TRUE(StageRequests(scene).empty()) << "a click before comment 108 is ignored";

    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(&map).gameObject();
    ASSERT_TRUE(LobbyScene::Click(object, "PanelTutorial/Touch"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return comment() == "Tap stage A." && map.mIsTutorialEnableKey; }));
    EXPECT_TRUE(map.tutorialObject->begin()[1].activeSelf()) << "the pointer at stage A";
    EXPECT_FLOAT_EQ(map.tutorialDimBG->color.a, 0.7f);
    ASSERT_TRUE(scene.ClickStage(101));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return StageRequests(scene).size() == 2; }));
    EXPECT_EQ(StageManager::GetState()->m_stageNo, 101);
}

} // namespace
} // namespace Game
