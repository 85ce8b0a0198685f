// Assets/missions/Tests/UIMissionTests.cpp: the mission map reached from the lobby's mission
// button, against the loopback peer that holds the stages and the player's progress.
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/MissionTables.h"
#include "Assets/missions/StageRewardPopupTrigger.h"
#include "Assets/data/ColorManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Common/TutorialType.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/protocol/stage/game_stage_info.h"
#include "Assets/protocol/stage/game_stage_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Kind = Orvex::StageAnswers::Kind;

// Keeps only the two kinds asked for by a stage click, in the order the peer logged them, so a
// test can check both how many came and which was first. The log is read anew at each call and
// covers the scene's whole life, which lets the function be polled inside RunUntil.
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
    // Records and texts are in place before Open. A test that wants the peer to disagree with the
    // map afterwards has to change the peer itself, as RefusedOpenShowsTheCodeAndKeepsTheMap does.
    void SetUp() override {
        m_Scene.Progress().currentStage = 10;
        for (int16_t stage = 1; stage <= 10; ++stage)
            m_Scene.Progress().records[stage] = {1, 3};
        // The placeholder takes the peer's refusal code: code 23519 comes out as "Error code
        // 23519" in the refusal test.
        m_Scene.Lobby().Texts({{"ERROR_CODE", "Error code {0}"}});
        // A fatal failure here makes gtest skip the test body, so the bodies may dereference
        // Screen() without a null check.
        ASSERT_TRUE(m_Scene.Open()) << "the mission button does not open the map";
    }

    // gtest builds a new fixture object for each test, so progress changed or requests logged in
    // one test do not reach the next through the scene.
    MissionScene m_Scene;
};

// Current stage is 10, but 10 already has a clearing record, so the map must offer 11 as the open
// stage and place itself on 11's area. Stage 12 has no cleared stage before it and stays locked.
TEST_F(StageTenCleared, ZoomsToAreaTwoWithStageElevenOpen) {
    UIMission& map = *m_Scene.Screen();
    const OrvexEngine::Vector3 at = OrvexEngine::ScriptBehaviour(map.texMap).transform().localPosition();
    EXPECT_EQ(at.x, 600);
    // The sign of y tells the areas apart: area 2 rests at -360, while the arrow test expects area
    // 1 at +360 with the same x.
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
    // The ring's position alone would not show that it is visible, so its Circle1 part is checked
    // too. A map without a place for the ring's stage leaves that part inactive.
    EXPECT_TRUE(UITools::FindChild(map.goCircle, "Circle1").activeSelf());
}

// The stage screen's prefab as the map asks for it: a panel of that name, which stands for the
// stage screen in these tests.
Orvex::GameObject* AddStageScreenStandIn(Orvex::DemoContent& prefabs) {
    // The name matters: the click test finds the loaded screen as "MissionStage(Clone)", which is
    // this name with the suffix of an instantiated prefab.
    Orvex::GameObject* root = prefabs.AddGameObject("MissionStage");
    Orvex::ScriptBehaviour* panel = prefabs.AddScript(*root, kUIAssemblyName, "", "UIPanel");
    // Null reports that the panel script could not be added; otherwise the finished root is handed
    // back as the prefab.
    if (panel == nullptr)
        return nullptr;
    root->SetActive(true);
    panel->SetEnabled(true);
    return root;
}

TEST_F(StageTenCleared, ClickOpensTheStageAndAsksForItsRaces) {
    m_Scene.Lobby().AddScreenPrefab("prefabs/uimission/missionstage", &AddStageScreenStandIn);
    ASSERT_TRUE(m_Scene.ClickStage(11));
    // Waiting for the count first and comparing afterwards means a wrong order fails with both
    // lists printed, not as a bare timeout.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return StageRequests(m_Scene).size() == 2; }));
    EXPECT_EQ(StageRequests(m_Scene), (std::vector<Kind>{Kind::kStageNewOpen, Kind::kStageRaceTable}));
    EXPECT_EQ(StageManager::GetState()->m_stageNo, 11);
    // An accepted open leaves the buttons locked while the screen loads; a refused one gives them
    // back, as the next test checks.
    EXPECT_FALSE(m_Scene.Screen()->clickEnable) << "the map waits for the stage screen";
    EXPECT_TRUE(m_Scene.Lobby().RunUntil([&] { return bool(m_Scene.Lobby().Find("MissionStage(Clone)")); }))
        << "the stage screen is loaded";
}

TEST_F(StageTenCleared, RefusedOpenShowsTheCodeAndKeepsTheMap) {
    // The peer's records change under the map: stage 10 no longer cleared, so 11 may not open.
    m_Scene.Lobby().Peer().Stage().SetPlayerStage(10, {0, 0});
    // The refusal is shown through this manager, so a map without one stops the test here and not
    // in a vague wait for the pop-up.
    ASSERT_NE(m_Scene.Screen()->popUiMgr, nullptr);
    // The map still holds the records it was built from and shows 11 as open, so the click does go
    // out; the refusal comes from the peer.
    ASSERT_TRUE(m_Scene.ClickStage(11));
    const PopupUIManager* popup = m_Scene.Lobby().Find("Panel-Popup").GetComponent<PopupUIManager>();
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(*popup); }));
    EXPECT_EQ(PopupReading::Text(*popup, PopupUIScreen::kSingleDesc), "Error code 23519");
    // The race table is asked for only after the open is accepted, so a refused click leaves a
    // single request in the log.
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
    // Unlike StageTenCleared, the player's current stage is itself the uncleared one: 11 is
    // current and the records end at 10.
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
    // The arrow's name gives its direction, from area 2 to area 1. It has to be showing before it
    // can be tapped.
    EXPECT_TRUE(UITools::FindChild(map.panel, "TransitionArea2To1").activeSelf());
    // The second tap lands late in the first's press effect, so that its own move would end after
    // the first has built area 1.
    const double pressed = m_Scene.Lobby().Clock().GetSeconds();
    ASSERT_TRUE(LobbyScene::Click(object, "Panel/TransitionArea2To1"));
    // The gap is measured on the lobby's clock and not in frames, so the second tap stays 0.55
    // seconds behind the first whatever a frame lasts.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Lobby().Clock().GetSeconds() - pressed >= 0.55; }));
    ASSERT_TRUE(LobbyScene::Click(object, "Panel/TransitionArea2To1"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return map.m_shownArea == 1; }));
    // Reaching area 1 is not the end of the check. If the second tap had started a move of its
    // own, these further frames give it time to finish and build the stages again before they are
    // counted.
    m_Scene.Lobby().RunFrames(60);
    // A second build would leave twenty children instead of ten. Reward markers are children of
    // the same object, so the count of ten also relies on stage 5 being cleared here and carrying
    // no marker.
    EXPECT_EQ(map.goStageArea1.transform().childCount(), 10) << "area 1's ten stages, each once";
    // The area that was left must be emptied, not just moved out of view.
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
    // The lobby and the press are separate steps here instead of one Open, because the
    // StageManager state has to be set between them, before the map is built from it.
    ASSERT_TRUE(scene.ShowLobby());
    // With current stage 0 and no records nothing in the progress picks an area, so this
    // remembered value decides it: Area1 here gives m_shownArea 1 below.
    StageManager::GetState()->mMissionEnlargeStage = MissionEnlargeState::Area1;
    StageManager::GetState()->m_stageNo = 0;
    ASSERT_TRUE(scene.PressMission());
    UIMission& map = *scene.Screen();
    EXPECT_EQ(map.availableStageNo, 0);
    EXPECT_EQ(map.m_shownArea, 1);
    EXPECT_FALSE(UITools::FindChild(map.goCircle, "Circle1").activeSelf());
    // Stage 1 is open even though no record and no current stage leads to it, so a player without
    // progress still has a stage to enter.
    EXPECT_EQ(scene.StageIcon(1), "ms_map_unlock");
}

// A stage of the table that the map has no place for (number 0, which the first area's range
// takes) is left off the map; the area's stages with a place still stand.
TEST(MissionMapPlaces, AStageWithoutAPlaceIsLeftOffTheMap) {
    MissionScene scene;
    ASSERT_TRUE(scene.ShowLobby());
    auto unplaced = brask::protocol::game_stage_info::New();
    unplaced->SetPropTable(brask::prop::stage_type, MissionTables::kNormalStage);
    // The entry goes into the client's loaded table after the lobby is up and before the map is
    // built, so the map meets stage 0 while it walks the first area.
    DataManager::GetStore()->gameConstTable->GetStageTableInfo()->SetStageTable(0, unplaced);
    ASSERT_TRUE(scene.PressMission());
    // StageButton gives an object that tests false when there is no such button, so the absence is
    // checked without a crash.
    EXPECT_FALSE(scene.StageButton(0)) << "a button for the stage with no place";
    EXPECT_EQ(scene.StageIcon(1), "ms_map_unlock");
}

// The first tutorial step (TUTORIAL_1, kept as 3) on the map: comment 107, a tap, comment 108, and
// only then the stage buttons take clicks.
TEST(MissionMapTutorial, CommentsRunThenStageAOpens) {
    MissionScene scene;
    scene.Progress().currentStage = 101;
    scene.Lobby().Texts({{"TUTODIAL_107", "This is the map."}, {"TUTODIAL_108", "Tap stage A."}});
    ASSERT_TRUE(scene.ShowLobby());
    // The step is set between the lobby and the press, so that the map starts with the tutorial
    // already pending.
    DataManager::GetStore()->tutorial = Common::TutorialType::TUTORIAL_1;
    ASSERT_TRUE(scene.PressMission());
    UIMission& map = *scene.Screen();
    // Reads the label anew at each call, which the polling below needs because the same label
    // shows both comments in turn.
    const auto comment = [&map] { return Orvex::ManagedStringToUTF8(map.labelTutorial->text); };
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return comment() == "This is the map."; }));
    EXPECT_TRUE(map.tutorialObject->begin()[0].activeSelf()) << "the hint to tap";
    EXPECT_EQ(scene.StageIcon(101), "ms_map_unlock");
    EXPECT_EQ(scene.StageIcon(102), "ms_map_lock");
    const UILabel* a = UITools::FindChildComponent<UILabel>(scene.StageButton(101), "StageName");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(a->text), "A");

    ASSERT_TRUE(scene.ClickStage(101));
    // An empty log straight after the click would prove nothing. Thirty frames give a wrongly
    // accepted click time to reach the peer.
    scene.Lobby().RunFrames(30);
    EXPECT_TRUE(StageRequests(scene).empty()) << "a click before comment 108 is ignored";

    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(&map).gameObject();
    ASSERT_TRUE(LobbyScene::Click(object, "PanelTutorial/Touch"));
    // Both conditions are awaited: the text shows that comment 108 is up, and the flag that the
    // map now takes the stage click. Clicking on the text alone could come too early.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return comment() == "Tap stage A." && map.mIsTutorialEnableKey; }));
    EXPECT_TRUE(map.tutorialObject->begin()[1].activeSelf()) << "the pointer at stage A";
    EXPECT_FLOAT_EQ(map.tutorialDimBG->color.a, 0.7f);
    // The same click that was ignored before now brings both requests, so the difference lies in
    // the tutorial's state and not in the button.
    ASSERT_TRUE(scene.ClickStage(101));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return StageRequests(scene).size() == 2; }));
    EXPECT_EQ(StageManager::GetState()->m_stageNo, 101);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// Stage 11 cleared by the last race, which opened stage 12: the map plays the unlocking before
// any button takes a tap.
TEST(MissionMapUnlocking, NewStageOpensAfterItsEffect) {
    MissionScene scene;
    scene.Progress().currentStage = 11;
    for (int16_t stage = 1; stage <= 11; ++stage)
        scene.Progress().records[stage] = {1, 2};
    ASSERT_TRUE(scene.ShowLobby());
    // Set after the lobby is up and before the map opens. This number makes the map play the
    // unlocking; the records alone, with 11 cleared, would show 12 as open at once.
    StageManager::GetState()->m_NewStageNo = 12;
    ASSERT_TRUE(scene.ClickMission());
    // Screen() is null until the map exists, so the null check has to come first in a condition
    // that is polled from the click on.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Screen() != nullptr && scene.Screen()->m_shownArea == 2; }));
    UIMission& map = *scene.Screen();
    const OrvexEngine::GameObject effect = OrvexEngine::ScriptBehaviour(map.aniNewStageNormal).gameObject();
    // The handle is taken while the effect may still be inactive; the wait then runs until the map
    // switches it on.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return effect.activeSelf(); }));
    EXPECT_FALSE(map.clickEnable) << "the unlocking holds the buttons";
    // Stage 12 keeps the lock although the progress already allows it: the sprite is left for the
    // effect to change.
    EXPECT_EQ(scene.StageIcon(12), "ms_map_lock");
    const OrvexEngine::Vector3 at = effect.transform().localPosition();
    EXPECT_EQ(at.x, -440);
    EXPECT_EQ(at.y, -205);
    // The scene runs no animators: its clip's key frames call the effect as they would.
    using H = NewStageOpenAnimationHandler;
    // The calls follow the order light, particles, unlock, stop. The icon is read between them
    // because it has to change at PlayParticle, before OnUnlock and Stop.
    SendMessage<&H::OnLightCondence>(effect);
    SendMessage<&H::PlayParticle>(effect);
    EXPECT_EQ(scene.StageIcon(12), "ms_map_unlock") << "the sprite changes with the stars";
    SendMessage<&H::OnUnlock>(effect);
    SendMessage<&H::Stop>(effect);
    EXPECT_FALSE(map.clickEnable) << "the stop reaches the map at the end of the frame";
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return map.clickEnable; }));
    EXPECT_EQ(scene.StageIcon(12), "ms_map_unlock");
    EXPECT_TRUE(UITools::FindChild(scene.StageButton(12), "StageName").activeSelf());
    // The number is used up once the effect has played, so the state no longer names a stage to
    // unlock.
    EXPECT_EQ(StageManager::GetState()->m_NewStageNo, 0);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(map.aniNewStageNormal).gameObject().activeSelf());
    // The ring has a wait of its own, since the buttons coming back does not mean that it is
    // already showing.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return UITools::FindChild(map.goCircle, "Circle1").activeSelf(); }));
    const OrvexEngine::Vector3 ring = map.goCircle.transform().localPosition();
    // The ring rests one unit right of and one below the effect: -440 and -205 become -439 and
    // -206. The two pairs of numbers are not interchangeable.
    EXPECT_EQ(ring.x, -439);
    EXPECT_EQ(ring.y, -206);
}

// Downloads of every missing track: the bundle manager's count of finished tracks stands for the
// downloads themselves, which the scene has no asset host for.
class TrackDownload : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Scene.Open());
        m_Scene.Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
        // Finished writes through this instance, so the fixture stops here if adding the object
        // did not provide one.
        ASSERT_NE(AssetBundleManager::GetInstance(), nullptr);
    }

    // Starts a run through the pop-up's own button. The pop-up is switched on by hand because
    // these tests need only the run, not the way to it. The assertion inside is fatal and leaves
    // only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void StartWith(std::vector<int16_t> tracks) {
        StageManager::GetState()->trackList = std::move(tracks);
        UIMission& map = *m_Scene.Screen();
        map.trPopupDownload.gameObject().SetActive(true);
        ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&map).gameObject(), "PopupDownload/Button_start"));
        EXPECT_FALSE(map.clickEnable);
        // Lets the run get as far as its wait before the test stops it or reports tracks as
        // finished.
        m_Scene.Lobby().RunFrames(2);
    }
    // Takes the total finished so far, not an increase: Finished(2) followed by Finished(5) means
    // five tracks in all. The frames afterwards give the waiting map time to notice.
    void Finished(int32_t tracks) {
        AssetBundleManager::GetInstance()->mTrackDownloadCompleteCount = tracks;
        m_Scene.Lobby().RunFrames(30);
    }

    MissionScene m_Scene;
};

TEST_F(TrackDownload, StoppedRunLeavesTheNextRunItsOwnWait) {
    UIMission& map = *m_Scene.Screen();
    ASSERT_NO_FATAL_FAILURE(StartWith({901, 902}));
    // Stopping gives the buttons back at once; no frames are run before the check.
    map.StopDownloadAllTrack();
    EXPECT_TRUE(map.clickEnable);
    ASSERT_NO_FATAL_FAILURE(StartWith({901, 902, 903, 904, 905}));
    // Two is the length of the stopped run. Had its wait survived, a count of 2 would satisfy it,
    // and it would free the buttons and empty the list while the second run still lacks three of
    // its five tracks.
    Finished(2);
    EXPECT_FALSE(map.clickEnable) << "two of five tracks are no end of the second run";
    EXPECT_EQ(StageManager::GetState()->trackList.size(), 5u);
    Finished(5);
    EXPECT_TRUE(map.clickEnable);
    EXPECT_TRUE(StageManager::GetState()->trackList.empty());
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The dots of a cleared stage's rank mark that show.
int ShownDots(const OrvexEngine::GameObject& button) {
    // Looks at the button's direct children only and at each one's own active flag, so a dot
    // counts even if something above it is hidden. Children without a sprite are passed over.
    int shown = 0;
    const OrvexEngine::Transform parts = button.transform();
    for (int32_t child = 0; child < parts.childCount(); ++child) {
        const OrvexEngine::GameObject part = parts.GetChild(child).gameObject();
        const UISprite* sprite = part.GetComponent<UISprite>();
        if (sprite != nullptr && Orvex::ManagedStringToUTF8(sprite->spriteName) == "ms_map_clear_dot" && part.activeSelf())
            ++shown;
    }
    return shown;
}

TEST(MissionMapRanks, ClearedStagesShowTheirRankMarks) {
    MissionScene scene;
    scene.Progress().currentStage = 6;
    // The record's second value is the rank and runs from 1 to 5 with the stage number, so each
    // stage shows a different rank.
    for (int16_t stage = 1; stage <= 5; ++stage)
        scene.Progress().records[stage] = {1, stage};
    ASSERT_TRUE(scene.Open());
    struct Case {
        int32_t stage;
        const char* icon;
        bool rankShown;
        const char* rank;
        int dots;
    };
    // The sprite's number is the rank less one, and the dots are six less the rank: stage 3 has
    // rank 3, hence ms_rank_2 and 3 dots. Rank 1 breaks the pattern with an icon of its own, a
    // hidden mark and no dots instead of five.
    const Case cases[] = {
        {1, "add_ms_map_clear_s", false, "ms_rank_0", 0},
        {2, "ms_map_clear", true, "ms_rank_1", 4},
        {3, "ms_map_clear", true, "ms_rank_2", 3},
        {4, "ms_map_clear", true, "ms_rank_3", 2},
        {5, "ms_map_clear", true, "ms_rank_4", 1},
    };
    for (const Case& c : cases) {
        const OrvexEngine::GameObject button = scene.StageButton(c.stage);
        EXPECT_EQ(scene.StageIcon(c.stage), c.icon) << c.stage;
        const OrvexEngine::GameObject rank = UITools::FindChild(button, "SpriteRank");
        // Stage 1's mark must exist too, though hidden. The check is fatal because the lines below
        // read the sprite through this object.
        ASSERT_TRUE(rank) << c.stage;
        EXPECT_EQ(rank.activeSelf(), c.rankShown) << c.stage;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(rank.GetComponent<UISprite>()->spriteName), c.rank) << c.stage;
        EXPECT_EQ(ShownDots(button), c.dots) << c.stage;
    }
    // Here the object itself is absent, unlike stage 1, where it is present but inactive.
    EXPECT_FALSE(UITools::FindChild(scene.StageButton(6), "SpriteRank")) << "an open stage has no rank mark";
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The peer's stage 5 rewards car 2101 (grade 2): a stage not yet cleared carries its marker.
TEST(MissionMapRewards, LockedStageCarriesItsRewardCarMarker) {
    MissionScene scene;
    scene.Progress().currentStage = 2;
    scene.Progress().records[1] = {1, 3};
    ASSERT_TRUE(scene.Open());
    UIMission& map = *scene.Screen();
    const OrvexEngine::Transform area = map.goStageArea1.transform();
    // Markers hang in the area beside the stage buttons, so the children are searched for the
    // trigger script. The loop would keep the last match, and the stage number checked below shows
    // which marker that is.
    StageRewardPopupTrigger* marker = nullptr;
    for (int32_t child = 0; child < area.childCount(); ++child)
        if (auto* trigger = area.GetChild(child).gameObject().GetComponent<StageRewardPopupTrigger>())
            marker = trigger;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->stageNo, 5);
    EXPECT_EQ(marker->rewardCarNo, 2101);
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(marker).gameObject();
    // The marker is found all the same, because walking the children by index does not pass over
    // inactive ones.
    EXPECT_FALSE(object.activeSelf()) << "hidden until its thumbnail arrives";
    const OrvexEngine::Vector3 at = object.transform().localPosition();
    EXPECT_EQ(at.x, 50);
    EXPECT_EQ(at.y, -111 - 106);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(UITools::FindChildComponent<UISprite>(object, "Sprite_grade")->spriteName),
              "popup_c1");
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The back key as the input sends it: off until its handlers have run.
bool PressBackKey(MissionScene& scene) {
    // Gives false without a press when there is no handler or the key is already off. Otherwise
    // the result tells only that the key came back on, not that anything closed, so callers check
    // the effect themselves.
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr || !BackKeyEventHandler::isEnableBackKey)
        return false;
    BackKeyEventHandler::isEnableBackKey = false;
    Game::StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*keys);
    return scene.Lobby().RunUntil([] { return BackKeyEventHandler::isEnableBackKey; });
}

// The co-op missions have no screen: the press leaves the map standing, its buttons and the back
// key alive.
TEST(MissionMapBack, CoopPressLeavesAMapThatStillGoesBack) {
    MissionScene scene;
    ASSERT_TRUE(scene.Open());
    UIMission& map = *scene.Screen();
    ASSERT_TRUE(scene.Probe().PressButton<&UIMission::OnCooperationMissionClicked>());
    // Time for the press to run its course, so that the check sees whether the buttons are locked
    // for good and not a passing state.
    scene.Lobby().RunFrames(30);
    ASSERT_TRUE(map.clickEnable) << "the map takes no press again";
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
    ASSERT_TRUE(scene.Probe().PressButton<&UIMission::OnBack>());
    // Polls through the scene and not through map: once the screen is gone, the reference taken
    // above must no longer be used.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screen() == nullptr; }));
}

// The download pop-up holds the map's presses: one beside it reaches no button behind; its close
// and the back key take it down, the map still there.
TEST(MissionMapDownload, PopupTakesThePressesBesideIt) {
    MissionScene scene;
    ASSERT_TRUE(scene.Open());
    UIMission& map = *scene.Screen();
    map.trPopupDownload.gameObject().SetActive(true);
    // The press is aimed at the button by its handler, and false means that it did not get through
    // to it.
    EXPECT_FALSE(scene.Probe().PressButton<&UIMission::OnLeague>()) << "the main-menu button behind took the press";
    EXPECT_FALSE(scene.Probe().PressButton<&UIMission::OnBack>());
    scene.Lobby().RunFrames(30);
    // Comparing addresses shows that this is the same map, not one closed and opened again during
    // the frames above.
    ASSERT_EQ(scene.Screen(), &map);
    ASSERT_TRUE(scene.Probe().PressButton<&UIMission::CloseDownloadPopup>());
    EXPECT_FALSE(map.trPopupDownload.gameObject().activeSelf());
    map.trPopupDownload.gameObject().SetActive(true);
    ASSERT_TRUE(PressBackKey(scene));
    // A separate wait, since PressBackKey returns when the key is live again, which need not be
    // the moment the pop-up is down.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !map.trPopupDownload.gameObject().activeSelf(); }));
    EXPECT_EQ(scene.Screen(), &map);
}

TEST(MissionMapBack, BackButtonReturnsToTheLobby) {
    MissionScene scene;
    ASSERT_TRUE(scene.Open());
    UIMission& map = *scene.Screen();
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(&map).gameObject();
    ASSERT_TRUE(LobbyScene::Click(object, "Panel/Button_back"));
    // Checked right after the click with no frames run: the lock and the pressed sprite have to be
    // in place at once, so that a second tap finds no live button while the map is leaving.
    EXPECT_FALSE(map.clickEnable);
    EXPECT_TRUE(map.m_spBackButtonPressed != nullptr &&
                OrvexEngine::ScriptBehaviour(map.m_spBackButtonPressed).gameObject().activeSelf());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screen() == nullptr; }));
}

} // namespace
} // namespace Game
