// Assets/missions/Tests/UIMissionTests.cpp: the mission map reached from the lobby's mission
// button, against the loopback peer that holds the stages and the player's progress.
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/data/ColorManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"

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
