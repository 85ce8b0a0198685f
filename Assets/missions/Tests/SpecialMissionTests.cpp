// Assets/missions/Tests/SpecialMissionTests.cpp: the special-mission screen opened from the map's
// special-mission button, its entries filled from the loopback peer's missions and the player's
// progress on them, and the stage screen a touched entry opens.
#include "Assets/data/StageManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/SPMRewardOpenAniHandler.h"
#include "Assets/missions/SPMUnCheckAnimationHandler.h"
#include "Assets/missions/UIMissionStageScreen.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/missions/SpecialMissionItemManager.h"
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/missions/UISpecialMissionMain.h"
#include "Assets/missions/UISpecialMissionScreen.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/MissionStagePrefab.h"
#include "Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Mission = Orvex::StageAnswers::SpecialMission;
using Progress = Orvex::StageAnswers::MissionProgress;
using OrvexEngine::GameObject;

// The special-mission button shows once the player reaches the third area.
constexpr int32_t kThirdAreaStage = 25;

bool Shown(const GameObject& object) {
    return object && object.activeInHierarchy();
}

class SpecialMissions : public testing::Test {
protected:
    void TearDown() override {
        for (const char* name : {"MissionStage(Clone)", "UISpecialMissionMain(Clone)"})
            if (const GameObject screen = Scene().Lobby().Find(name))
                OrvexEngine::Object::DestroyImmediate(screen);
        UISpecialMissionMain::shopUIManager = nullptr;
        UISpecialMissionMain::playerMgrInstance = nullptr;
        // The entries set the server's clock for the whole process.
        Common::Util::timeGap = 0;
    }

    // The map opened with these missions and progress at the peer, its special-mission button
    // pressed: true once the list stands with its gate open and the map, raised in front of it while
    // it loaded, is gone.
    bool Open(std::map<int16_t, Mission> missions, std::map<int16_t, Progress> progress = {}) {
        Scene().Progress().currentStage = kThirdAreaStage;
        for (int16_t stage = 1; stage < kThirdAreaStage; ++stage)
            Scene().Progress().records[stage] = {1, 3};
        if (!Scene().ShowLobby())
            return false;
        Orvex::StageAnswers& peer = Scene().Lobby().Peer().Stage();
        peer.SetSpecialMissions(std::move(missions));
        for (auto& [missionNo, record] : progress)
            peer.SetMissionProgress(missionNo, record);
        Scene().Lobby().AddScreenPrefab("prefabs/uimission/uispecialmissionmain", &Orvex::AddSpecialMissionScreenPrefab);
        Scene().Lobby().AddScreenPrefab("prefabs/uimission/missionstage", &Orvex::AddMissionStageScreenPrefab);
        if (!Scene().PressMission())
            return false;
        const GameObject map = OrvexEngine::ScriptBehaviour(Scene().Screen()).gameObject();
        if (!LobbyScene::Click(map, "Panel/SpecialMission/Button")) {
            ADD_FAILURE() << "the special-mission button takes no press";
            return false;
        }
        return Scene().Lobby().RunUntil(
            [this] { return Screen() != nullptr && Screen()->enableClick && Scene().Screen() == nullptr; });
    }

    UISpecialMissionMain* Screen() const {
        const GameObject screen = Scene().Lobby().Find("UISpecialMissionMain(Clone)");
        return screen ? screen.GetComponent<UISpecialMissionMain>() : nullptr;
    }
    GameObject Grid() const { return UITools::FindChild(Screen()->m_goMissionScrollView, "Grid"); }
    SpecialMissionItemManager* Entry(int32_t missionNo) const {
        return UITools::FindChildComponent<SpecialMissionItemManager>(Grid(), std::to_string(missionNo).c_str());
    }
    static GameObject Slot(ArrayOf<GameObject>* slots, int32_t index) { return slots->begin()[index]; }
    static bool Checked(ArrayOf<GameObject>* slots, int32_t index) {
        return Shown(UITools::FindChild(Slot(slots, index), "check_blue"));
    }
    static bool Highlighted(SpecialMissionItemManager& entry, int32_t index) {
        const UISprite* sprite = Slot(entry.m_goRaceList, index).GetComponent<UISprite>();
        return sprite != nullptr && OrvexEngine::ScriptBehaviour(const_cast<UISprite*>(sprite)).enabled();
    }
    static std::string Text(const UILabel* label) {
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
    }
    static Progress Counts(std::vector<int32_t> counts, int32_t today = 0) {
        Progress progress{today, {}};
        for (size_t at = 0; at < counts.size(); ++at)
            progress.raceComplete[static_cast<int16_t>(at + 1)] = counts[at];
        return progress;
    }

    MissionScene& Scene() const { return *m_Scene; }
    // A scene of its own for each case of a table.
    void FreshScene() {
        TearDown();
        m_Scene.reset();
        m_Scene = std::make_unique<MissionScene>();
    }

    std::unique_ptr<MissionScene> m_Scene = std::make_unique<MissionScene>();
};

TEST_F(SpecialMissions, EntryShowsRacesRunTrophiesAndTimeToClose) {
    // 26 hours 5 minutes and a half to the close: whole hours are not capped at a day.
    const Mission mission{3, 3, 10, 26 * 3600 + 5 * 60 + 30};
    ASSERT_TRUE(Open({{7, mission}}, {{7, Counts({3, 3, 2, 2}, 2)}}));
    SpecialMissionItemManager* entry = Entry(7);
    ASSERT_NE(entry, nullptr);
    ScreenProbe probe(kSpecialMissionItemScreen, *entry);
    EXPECT_EQ(probe.Text<&SpecialMissionItemManager::m_lbDifficultyNo>(), "D3");
    EXPECT_EQ(probe.SpriteName<&SpecialMissionItemManager::m_spDifficultyNo>(), "sm_d_base_3");
    EXPECT_EQ(probe.MissingSprites(), std::vector<std::string>{}) << "every sprite shown is one of the atlas";
    EXPECT_EQ(probe.Text<&SpecialMissionItemManager::m_lbHoure>(), "26h");
    EXPECT_EQ(probe.Text<&SpecialMissionItemManager::m_lbMinuite>(), "5m");
    // Races 1 and 2 were run once more than 3 and 4: the series stands at race 3.
    const std::vector<bool> checks = {true, true, false, false};
    for (int32_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(Checked(entry->m_goRaceList, slot), checks[slot]) << "race " << slot + 1;
        EXPECT_EQ(Highlighted(*entry, slot), slot == 2) << "race " << slot + 1;
    }
    // Three trophies a day of the five slots, two of them earned.
    const std::vector<bool> trophies = {true, true, true, false, false};
    for (int32_t slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(Shown(Slot(entry->m_goTrophyList, slot)), trophies[slot]) << "trophy " << slot + 1;
        EXPECT_EQ(Checked(entry->m_goTrophyList, slot), slot < 2) << "trophy " << slot + 1;
    }
}

// Each race slot's track picture, which its thumbnail fills once it has come, has the size of a
// picture to be seen and stands over the slot, under its check.
TEST_F(SpecialMissions, RaceSlotsTrackPicturesHaveASizeOverTheirSlots) {
    ASSERT_TRUE(Open({{7, Mission{3, 3, 10, 3600}}}, {{7, Counts({1, 1, 0, 0})}}));
    SpecialMissionItemManager* entry = Entry(7);
    ASSERT_NE(entry, nullptr);
    for (int32_t slot = 0; slot < 4; ++slot) {
        const GameObject race = Slot(entry->m_goRaceList, slot);
        const UIWidget* picture = UITools::FindChild(race, "Texture_thumbnail").GetComponent<UIWidget>();
        ASSERT_NE(picture, nullptr) << "race " << slot + 1;
        EXPECT_GE(picture->width, 60) << "race " << slot + 1;
        EXPECT_GE(picture->height, 40) << "race " << slot + 1;
        EXPECT_GT(picture->depth, race.GetComponent<UIWidget>()->depth) << "race " << slot + 1;
        EXPECT_LT(picture->depth, UITools::FindChild(race, "check_blue").GetComponent<UIWidget>()->depth) << "race " << slot + 1;
    }
}

TEST_F(SpecialMissions, ListScrollsOnlyPastThreeMissions) {
    for (const int16_t count : {3, 4}) {
        SCOPED_TRACE(count);
        FreshScene();
        std::map<int16_t, Mission> missions;
        for (int16_t missionNo = 1; missionNo <= count; ++missionNo)
            missions[missionNo] = Mission{};
        ASSERT_TRUE(Open(missions));
        ASSERT_NE(Entry(count), nullptr);
        const UIScrollView* scroll = Screen()->m_goMissionScrollView.GetComponent<UIScrollView>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(OrvexEngine::ScriptBehaviour(const_cast<UIScrollView*>(scroll)).enabled(), count > 3);
        EXPECT_TRUE(StageManager::GetState()->isSpecialMission);
    }
}

TEST_F(SpecialMissions, TouchedEntryOpensItsStageWithRaceOneTurnedOn) {
    ASSERT_TRUE(Open({{1, Mission{}}, {2, Mission{2, 3, 10, 86400}}}));
    SpecialMissionItemManager* entry = Entry(2);
    ASSERT_NE(entry, nullptr);
    // A mission nobody ran yet starts its series at race 1.
    EXPECT_TRUE(Highlighted(*entry, 0));
    EXPECT_FALSE(Checked(entry->m_goRaceList, 0));
    ASSERT_TRUE(LobbyScene::Click(entry->m_goBg));
    // A second touch during the press is dropped.
    ScreenProbe(kUISpecialMissionScreen, *Screen()).PressMade(entry->m_goBg);
    EXPECT_FALSE(Screen()->enableClick);
    EXPECT_TRUE(Shown(OrvexEngine::ScriptBehaviour(entry->m_spBgPressed).gameObject()));
    const auto stage = [this]() -> UIMissionStage* {
        const GameObject object = Scene().Lobby().Find("MissionStage(Clone)");
        return object ? object.GetComponent<UIMissionStage>() : nullptr;
    };
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return stage() != nullptr && stage()->enableClick; }));
    EXPECT_EQ(StageManager::GetState()->m_selectedSpecialMissionNo, 2);
    EXPECT_EQ(Screen(), nullptr);
    const OrvexEngine::Transform list = stage()->m_goMissionStageItemList.transform();
    ASSERT_EQ(list.childCount(), 4);
    const auto* first = list.GetChild(0).gameObject().GetComponent<MissionStageItemManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shown(OrvexEngine::ScriptBehaviour(first->m_spStageBgOn).gameObject()));
}

TEST_F(SpecialMissions, BackKeyIsIgnoredUntilTheListStands) {
    // Open stops short of the list: the screen is there, its gate still closed.
    Scene().Progress().currentStage = kThirdAreaStage;
    for (int16_t stage = 1; stage < kThirdAreaStage; ++stage)
        Scene().Progress().records[stage] = {1, 3};
    ASSERT_TRUE(Scene().ShowLobby());
    Scene().Lobby().Peer().Stage().SetSpecialMissions({{1, Mission{}}});
    Scene().Lobby().AddScreenPrefab("prefabs/uimission/uispecialmissionmain", &Orvex::AddSpecialMissionScreenPrefab);
    ASSERT_TRUE(Scene().PressMission());
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(Scene().Screen()).gameObject(), "Panel/SpecialMission/Button"));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen() != nullptr; }));
    ASSERT_FALSE(Screen()->enableClick);
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    ASSERT_NE(keys, nullptr);
    const auto press = [&] {
        BackKeyEventHandler::isEnableBackKey = false;
        StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*keys);
        return Scene().Lobby().RunUntil([] { return BackKeyEventHandler::isEnableBackKey; });
    };
    ASSERT_TRUE(press());
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen() != nullptr && Screen()->enableClick; }))
        << "the key pressed during the opening took the screen away";
    ASSERT_TRUE(press());
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen() == nullptr && Scene().Screen() != nullptr; }));
}

// The top bar's buttons, made while that bar was hidden, take their presses.
TEST_F(SpecialMissions, BackButtonReturnsToTheMap) {
    ASSERT_TRUE(Open({{1, Mission{}}}));
    ASSERT_TRUE(LobbyScene::Click(Screen()->m_goTopBackButtonMain));
    EXPECT_TRUE(Shown(OrvexEngine::ScriptBehaviour(Screen()->m_spTopBackButtonMain_Pressed).gameObject()));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen() == nullptr && Scene().Screen() != nullptr; }));
}

TEST_F(SpecialMissions, TrophyButtonTakesItsPress) {
    ASSERT_TRUE(Open({{1, Mission{}}}));
    ASSERT_TRUE(LobbyScene::Click(Screen()->m_goTrophyButton));
    EXPECT_TRUE(Shown(OrvexEngine::ScriptBehaviour(Screen()->m_spTrophyButton_Pressed).gameObject()));
}

TEST_F(SpecialMissions, FinishedSeriesUnchecksItsRacesAndChecksTheNewTrophy) {
    // Races 1 to 3 run; the last one, run at the peer, completes the series.
    const Mission mission{1, 3, 10, 86400};
    MissionStageRoad road(Scene());
    road.HoldCar();
    ASSERT_TRUE(Open({{4, mission}}, {{4, Counts({1, 1, 1, 0}, 0)}}));
    const auto finished = road.RunSpecialMissionRace(4, 4);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->GetAnswerInfo()->GetPropTable(694), 320) << "the bonus is paid in coupons";
    EXPECT_EQ(finished->GetAnswerInfo()->GetPropTable(695), 10);
    EXPECT_EQ(Scene().Lobby().Peer().Stage().GetMissionProgress(4).todayCount, 1);
    // Back from the race: the race result asked for the trophy, the bonus pop-up for the clear.
    StageState& stage = *StageManager::GetState();
    stage.m_selectedSpecialMissionNo = 4;
    stage.needSPMClearAnimation = true;
    stage.needSPMTrophyAnimation = true;
    // Through the map, whose request brings the progress the finish left at the peer.
    ASSERT_TRUE(LobbyScene::Click(Screen()->m_goTopBackButtonMain));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] {
        const UIMission* map = Scene().Screen();
        return Screen() == nullptr && map != nullptr && map->clickEnable && map->m_shownArea != 0;
    })) << (Scene().Screen() == nullptr ? "no map" : Scene().Screen()->clickEnable ? "open" : "closed") << " "
        << (Scene().Screen() != nullptr ? Scene().Screen()->m_shownArea : -1) << (Screen() != nullptr ? " list" : "");
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(Scene().Screen()).gameObject(), "Panel/SpecialMission/Button"));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen() != nullptr && Entry(4) != nullptr; }));
    SpecialMissionItemManager& entry = *Entry(4);
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen()->enableClick; }));
    // Until the animation runs, every race of the series shows its check and the new trophy none.
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(Checked(entry.m_goRaceList, slot)) << "race " << slot + 1;
    EXPECT_FALSE(Checked(entry.m_goTrophyList, 0));
    EXPECT_FALSE(stage.needSPMClearAnimation);
    EXPECT_EQ(stage.m_selectedSpecialMissionNo, -1);
    // Half a second on, the uncheck plays on every race slot; the scene runs no animators, so the
    // fourth slot's key frames call its handler as they would.
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return entry.m_onChangeSprite != nullptr; }));
    const GameObject signal = UITools::FindChild(Slot(entry.m_goRaceList, 3), "prefab_un_check");
    SendMessage<&SPMUnCheckAnimationHandler::ChangeSpriteSignal>(signal);
    for (int32_t slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(Checked(entry.m_goRaceList, slot)) << "race " << slot + 1;
        EXPECT_EQ(Highlighted(entry, slot), slot == 0) << "race " << slot + 1;
    }
    const GameObject trophy = UITools::FindChild(Slot(entry.m_goTrophyList, 0), "check_ani");
    EXPECT_FALSE(Shown(trophy));
    SendMessage<&SPMUnCheckAnimationHandler::Stop>(signal);
    EXPECT_TRUE(Shown(trophy)) << "the newest trophy's check plays once the races are clear";
    EXPECT_FALSE(stage.needSPMTrophyAnimation);
}

TEST_F(SpecialMissions, SeriesFinishedAtThePeerShowsTheBonusThenTheListUnchecks) {
    MissionStageRoad road(Scene());
    road.HoldCar();
    ASSERT_TRUE(Open({{4, Mission{1, 3, 10, 86400}}}, {{4, Counts({1, 1, 1, 0}, 0)}}));
    ASSERT_TRUE(LobbyScene::Click(Entry(4)->m_goBg));
    ASSERT_TRUE(road.Stands());
    const auto finished = road.RunSpecialMissionRace(4, 4);
    ASSERT_NE(finished, nullptr);
    // What the race's result keeps of the finish, and the flags the garage set for the way back.
    StageState& stage = *StageManager::GetState();
    stage.m_raceNo = 4;
    stage.m_spMissionBonusItemType = finished->GetAnswerInfo()->GetPropTable(694);
    stage.m_spMissionBonusItemCount = finished->GetAnswerInfo()->GetPropTable(695);
    stage.m_specialMissionProgressTable->SetProgressTable(
        4, std::make_shared<brask::protocol::player_mission_progress_info>(*finished->GetProgressInfo()));
    stage.needSPMTrophyAnimation = true;
    GameManager::isPlaySpecialMission = true;
    GameManager::needMissionAnimation = true;
    road.DestroyScreens();
    Scene().Lobby().ReloadMainScene();
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] {
        return road.Stage() != nullptr && OrvexEngine::ScriptBehaviour(road.Stage()->panelStageClear).gameObject().activeSelf();
    })) << "no stage clear after the series' last race";
    // The stage clear's opening clip calls the count at its key frame; the bonus box follows it.
    OrvexEngine::ScriptBehaviour(road.Stage()).gameObject().SendMessage("StartCouponRewardCounting");
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return road.Stage()->m_goSPMBonusPopup.activeSelf(); }));
    UIMissionStage& screen = *road.Stage();
    EXPECT_FALSE(screen.enableClick) << "the box opens first";
    // The scene runs no animators: the box's last key frame stops it as it would.
    SendMessage<&SPMRewardOpenAniHandler::Stop>(OrvexEngine::ScriptBehaviour(screen.m_aniSPMOpenAniHandler).gameObject());
    EXPECT_TRUE(screen.enableClick);
    EXPECT_TRUE(stage.needSPMClearAnimation);
    const GameObject object = OrvexEngine::ScriptBehaviour(&screen).gameObject();
    ASSERT_TRUE(LobbyScene::Click(object, "Panel-SPMBonus/Button_ok"));
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return !screen.m_goSPMBonusPopup.activeSelf(); }));
    const OrvexEngine::Transform close = object.transform().Find(UIMissionStageScreen::kCloseButton);
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return close && close.gameObject().activeInHierarchy() && screen.enableClick; }));
    ASSERT_TRUE(LobbyScene::Click(close.gameObject()));
    ASSERT_TRUE(Scene().Lobby().RunUntil([this] { return Screen() != nullptr && Entry(4) != nullptr && Screen()->enableClick; }));
    SpecialMissionItemManager& entry = *Entry(4);
    ASSERT_TRUE(Scene().Lobby().RunUntil([&] { return entry.m_onChangeSprite != nullptr; }));
    SendMessage<&SPMUnCheckAnimationHandler::ChangeSpriteSignal>(
        UITools::FindChild(Slot(entry.m_goRaceList, 3), "prefab_un_check"));
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Highlighted(entry, slot), slot == 0) << "race " << slot + 1;
}

// The race to run next looks only at neighbours: a count that rises again is no boundary.
TEST(SpecialMissionCurrentRace, FirstRaceRunFewerTimesThanTheOneBefore) {
    struct Case {
        std::vector<int32_t> counts;
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 1}, {{2, 2, 2, 2}, 1}, {{3, 3, 2, 2}, 3}, {{1, 0, 0, 0}, 2},
        {{2, 3, 3, 2}, 4}, {{2, 3, 1, 1}, 3}, {{}, 1},
    };
    for (const Case& c : cases) {
        auto progress = brask::protocol::player_mission_progress_info::New();
        for (size_t at = 0; at < c.counts.size(); ++at) {
            auto race = brask::protocol::player_mission_progress_race_info::New();
            race->SetPropTable(606, c.counts[at]);
            progress->SetRaceProgressTable(static_cast<int16_t>(at + 1), race);
        }
        EXPECT_EQ(SpecialMissionItemManager::FindCurrentRaceNo(*progress), c.expected) << testing::PrintToString(c.counts);
    }
}

} // namespace
} // namespace Game
