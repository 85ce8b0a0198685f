// Assets/garage/Tests/GarageCarListsScreenTests.cpp
// The car list inside the garage screen of the main scene: the main view selects a car once its
// list is complete, a slot's click selects another, the title-car toggle follows the selection
// and asks nothing on its own, the filter page narrows the list, and the crew bonuses are read.
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/garage/game_crew_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_table_info.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_car_lists_screen_tests {

using C = GarageUIManager;
using OrvexEngine::GameObject;
using namespace GarageTables;

constexpr int16_t kLevel = 324;
constexpr int16_t kMaxLevel = 325;
constexpr int16_t kOnRoad = 472;

// The garage data manager outlives a scene and would read the last scene's store: each test's garage
// finds one of its own.
void ForgetGarageData() {
    if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
        manager->Finalize();
    GarageDataManager::ReleaseInstance();
}

// The garage standing in garage mode, then the player's cars written into the store and the list
// rebuilt as the main view does, with no car selected.
class GarageCarListsTest : public testing::Test {
protected:
    void SetUp() override {
        ForgetGarageData();
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
    }

    DataStore& Store() { return *DataManager::GetStore(); }
    // A car of the car table's list of cars, which the player holds.
    void Own(int16_t carNo) {
        Store().allCarList.push_back(carNo);
        TableCar(Store(), carNo, {{kOnRoad, 1}}, {10, 20});
        HoldCar(Store(), carNo, {{kLevel, 1}, {kMaxLevel, 10}});
    }
    void Rebuild() {
        m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; });
        m_Garage->mIsEnableKey = false;
        m_Garage->mSelectCarNo = 0;
        m_Garage->ResetList();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey && m_Garage->mSelectCarNo != 0; }))
            << "the rebuilt list never selects its car";
        m_Scene.RunFrames(2);
    }
    GameObject Slot(int32_t group, int32_t k) const {
        return UITools::FindChild(UIList::At(m_Garage->garageScrollList->mScrollList, group),
                                  ("CarItem" + std::to_string(k)).c_str());
    }
    bool Selected(int32_t group, int32_t k) const {
        return UITools::FindChildComponent<UIToggle>(Slot(group, k), "Toggle")->get_value();
    }
    bool TitleToggle() const { return m_Garage->btnTitleCar->get_value(); }
    UIToggle* SortToggle(const char* kind, int32_t number) const {
        const std::string path = std::string("CarSorting/") + kind + std::to_string(number);
        return UITools::FindChildComponent<UIToggle>(OrvexEngine::ScriptBehaviour(m_Garage->panelSort).gameObject(),
                                                      path.c_str());
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

TEST_F(GarageCarListsTest, TheListSelectsItsFirstCarAndATapSelectsAnother) {
    Own(2011);
    Own(1231);
    Store().titleCarNo = 1231;
    Rebuild();
    EXPECT_EQ(m_Garage->mSelectCarNo, 2011) << "the higher grade comes first";
    EXPECT_TRUE(Selected(0, 0));
    EXPECT_FALSE(TitleToggle());

    ASSERT_TRUE(LobbyScene::Click(UIList::At(m_Garage->garageScrollList->mScrollList, 0), "CarItem1"));
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mSelectCarNo, 1231);
    EXPECT_TRUE(TitleToggle()) << "the title car's toggle is on";
    EXPECT_TRUE(m_Garage->mIsEnableKey);

    // Selecting another car turns the toggle off, which must not ask for a new title car.
    ASSERT_TRUE(LobbyScene::Click(UIList::At(m_Garage->garageScrollList->mScrollList, 0), "CarItem0"));
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mSelectCarNo, 2011);
    EXPECT_FALSE(TitleToggle());
    EXPECT_TRUE(m_Garage->mIsEnableKey) << "no title-car request took the lock";
}

TEST_F(GarageCarListsTest, TheTitleToggleWithTheLockTakenFallsBackOff) {
    Own(2011);
    Own(1231);
    Store().titleCarNo = 1231;
    Rebuild();
    ASSERT_EQ(m_Garage->mSelectCarNo, 2011);
    m_Garage->mIsEnableKey = false;
    m_Garage->btnTitleCar->set_value(true);
    EXPECT_FALSE(TitleToggle()) << "the car is not the title car";
    EXPECT_EQ(Store().titleCarNo, 1231);

    m_Garage->mSelectCarNo = 0;
    m_Garage->btnTitleCar->set_value(true);
    EXPECT_FALSE(TitleToggle()) << "no car selected";
    m_Garage->mSelectCarNo = 1231;
    m_Garage->btnTitleCar->set_value(true);
    m_Garage->btnTitleCar->set_value(false);
    EXPECT_TRUE(TitleToggle()) << "the title car keeps its toggle on";
}

TEST_F(GarageCarListsTest, TheFilterPageNarrowsTheListByGradeAndType) {
    Own(2011);
    Own(1231);
    Rebuild();
    m_Garage->OpenSortingMenu();
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(m_Garage->panelSort).gameObject().activeSelf());
    EXPECT_TRUE(m_Garage->carSorting.activeSelf());
    EXPECT_FALSE(m_Garage->cardSorting.activeSelf());
    for (int32_t grade = 1; grade <= 6; ++grade)
        EXPECT_TRUE(SortToggle("Toggle-Grade", grade)->get_value()) << grade;
    for (int32_t type = 1; type <= 4; ++type)
        EXPECT_TRUE(SortToggle("Toggle-Type", type)->get_value()) << type;

    SortToggle("Toggle-Grade", 2)->set_value(false);
    m_Garage->CloseCarSorting();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Garage->panelSort).gameObject().activeSelf());
    EXPECT_EQ(m_Garage->filterList.Get(), (std::vector<int32_t>{1, 3, 4, 5, 6}));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey && m_Garage->mSelectCarNo != 0; }));
    EXPECT_EQ(m_Garage->mSelectCarNo, 1231) << "the selection starts again from the narrowed list";
    EXPECT_EQ(Slot(0, 0).GetComponent<CardListItemTrigger>()->selectedCarNo, 1231);
    EXPECT_EQ(Slot(0, 1).GetComponent<CardListItemTrigger>()->selectedCarNo, 1000);

    // Every type off keeps no car at all; the page shows the lists again when it opens.
    m_Garage->OpenSortingMenu();
    EXPECT_FALSE(SortToggle("Toggle-Grade", 2)->get_value());
    for (int32_t type = 1; type <= 4; ++type)
        SortToggle("Toggle-Type", type)->set_value(false);
    m_Garage->CloseCarSorting();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
    EXPECT_TRUE(m_Garage->specList.Get().empty());
    EXPECT_EQ(m_Garage->mSelectCarNo, 0);
    EXPECT_EQ(Slot(0, 0).GetComponent<CardListItemTrigger>()->selectedCarNo, 1000);
}

// Closed over the tuning view, whose bottom bar still offers the filter, the car filter rebuilds no
// list: the view's back button still leads back to the main view.
TEST_F(GarageCarListsTest, TheCarFilterClosedOverTheTuningLeavesItsBackButtonWorking) {
    Own(1011);
    Rebuild();
    const ScreenProbe probe = m_Scene.Probe();
    ASSERT_TRUE(probe.PressButton<&C::TuningCar>());
    m_Scene.RunFrames(2);
    ASSERT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_TUNING);
    ASSERT_TRUE(probe.PressPart("Panel-Bottom/UI-Default/Button-Sort"));
    ASSERT_TRUE(probe.PressPart("Panel-Sort/CarSorting/Button-OK"));
    m_Scene.RunFrames(2);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Garage->panelSort).gameObject().activeSelf());
    ASSERT_TRUE(probe.PressPart("Panel-Tuning/Button-Back"));
    m_Scene.RunFrames(2);
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_MAIN);
}

// The filter page stands over the car list's slots as a pop-up of its own: its toggles take the
// presses over the slots' second row, and the bottom bar beside it takes none while it shows.
TEST_F(GarageCarListsTest, TheFilterPopupTakesThePressesOverTheListAndNoneBesideIt) {
    Own(2011);
    Own(1231);
    Rebuild();
    const ScreenProbe probe = m_Scene.Probe();
    ASSERT_TRUE(probe.PressPart("Panel-Bottom/UI-Default/Button-Sort"));
    m_Scene.RunFrames(2);
    for (int32_t grade = 1; grade <= 4; ++grade) {
        const std::string path = "Panel-Sort/CarSorting/Toggle-Grade" + std::to_string(grade);
        EXPECT_TRUE(probe.PressPart(path.c_str())) << grade << " taken by " << probe.TakenBy();
        EXPECT_FALSE(SortToggle("Toggle-Grade", grade)->get_value()) << grade;
    }
    EXPECT_FALSE(probe.PressButton<&C::TuningCar>()) << "taken by " << probe.TakenBy();
    m_Scene.RunFrames(2);
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_MAIN);
    ASSERT_TRUE(probe.PressPart("Panel-Sort/CarSorting/Button-OK"));
    m_Scene.RunFrames(2);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Garage->panelSort).gameObject().activeSelf());
    EXPECT_TRUE(probe.PressButton<&C::TuningCar>()) << "taken by " << probe.TakenBy();
}

// The engineer's statistics at its level are read; a manager the player's crew lacks gives none.
TEST_F(GarageCarListsTest, CrewBonusesComeFromTheCrewMembersLevels) {
    using namespace brask::protocol;
    constexpr int32_t kEngineer = 13101;
    constexpr int32_t kManager = 14101;
    auto crewSet = player_crew_set_info::New();
    crewSet->SetPropTable(690, kEngineer);
    crewSet->SetPropTable(691, kManager);
    auto member = player_crew_info::New();
    member->SetPropTable(685, 3);
    auto crew = player_crew_table_info::New();
    crew->SetCrewTable(static_cast<int16_t>(kEngineer), member);
    auto stats = game_crew_level_stat_info::New();
    stats->SetPropTable(704, 500);
    auto levels = game_crew_level_stat_table_info::New();
    levels->SetLevelStatTable(3, stats);
    auto engineer = game_crew_info::New();
    engineer->SetLevelStatTableInfo(levels);
    auto table = game_crew_table_info::New();
    table->SetCrewTable(static_cast<int16_t>(kEngineer), engineer);
    table->SetCrewTable(static_cast<int16_t>(kManager), game_crew_info::New());
    Store().playerCrewSetInfo = crewSet;
    Store().playerCrewTableInfo = crew;
    Store().gameCrewInfo = table;

    m_Garage->SetCrewInfo();
    ASSERT_NE(m_Garage->mEngineerStateInfo.Get(), nullptr);
    EXPECT_EQ(m_Garage->mEngineerStateInfo.Get()->GetPropTable(704), 500);
    EXPECT_EQ(m_Garage->mManagerStateInfo.Get(), nullptr) << "the manager has no crew record";
}

// The player holds the peer's new player's cars, 2011 (on-road and off-road in rain) and 1011
// (on-road), written into the store before the race's garage loads: the race list picks the first
// car, 2011, and marks the cars that suit the race's tracks.
TEST(GarageCarListsInRace, TheRaceListPicksThePlayersCarThatSuitsTheTracks) {
    ForgetGarageData();
    GarageScene scene;
    scene.Lobby().Texts({{"NO_CARS", "No car for {0}"}});
    GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_MISSION, [] {
        DataStore& store = *DataManager::GetStore();
        for (const auto& [carNo, roads] : {std::pair<int16_t, Properties>{1011, {{472, 1}}},
                                           std::pair<int16_t, Properties>{2011, {{472, 1}, {475, 1}}}}) {
            store.allCarList.push_back(carNo);
            TableCar(store, carNo, roads, {10, 20, 30});
            HoldCar(store, carNo, {{kLevel, carNo / 1000}, {kMaxLevel, 10}, {722, 120}, {724, 120}});
        }
    });
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(scene.RunUntil([&] { return garage->mIsEnableKey && garage->mSelectCarNo != 0; }));
    scene.RunFrames(2);
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_RACE);
    EXPECT_EQ(garage->mSelectCarNo, 2011);
    const auto slot = [&](int32_t k) {
        return UITools::FindChild(UIList::At(garage->garageScrollList->mScrollList, 0), ("CarItem" + std::to_string(k)).c_str());
    };
    EXPECT_TRUE(UITools::FindChildComponent<UIToggle>(slot(0), "Toggle")->get_value());
    EXPECT_EQ(slot(1).GetComponent<CardListItemTrigger>()->selectedCarNo, 1011);

    // Off-road in rain: only 2011 suits it.
    garage->mTrackTypeList.Get() = {3};
    garage->mIsEnableKey = false;
    garage->mSelectCarNo = 0;
    garage->ResetList();
    ASSERT_TRUE(scene.RunUntil([&] { return garage->mIsEnableKey && garage->mSelectCarNo != 0; }));
    scene.RunFrames(2);
    EXPECT_EQ(garage->mSelectCarNo, 2011);
    EXPECT_FALSE(garage->mIsNoMachingCar);
    EXPECT_FALSE(garage->panelNoMatchCar.activeSelf());
    const auto deco = [&](int32_t k) {
        return Orvex::ManagedStringToUTF8(UITools::FindChildComponent<UISprite>(slot(k), "UI-CarInfo/CarDecoIcon")->spriteName);
    };
    EXPECT_EQ(deco(0), "grge_sell_ok");
    EXPECT_EQ(deco(1), "grge_sell_deco");

    // On-road in rain suits neither: the first car stays picked and the notice names the track.
    garage->mTrackTypeList.Get() = {1};
    garage->mIsEnableKey = false;
    garage->mSelectCarNo = 0;
    garage->ResetList();
    ASSERT_TRUE(scene.RunUntil([&] { return garage->mIsEnableKey && garage->panelNoMatchCar.activeSelf(); }));
    EXPECT_EQ(garage->mSelectCarNo, 2011);
    EXPECT_TRUE(garage->mIsNoMachingCar);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(garage->labelNoMatchCar->text), "No car for ONROAD_RAIN");
}

// Rent cars are offered in the mission races of a player who has a clan mission; the rent toggle
// then switches the list to the clan's cars, none here, and hides the title-car toggle.
TEST(GarageCarListsInRace, TheRentTogglesShowOnlyInMissionsOfAClanMember) {
    struct Case {
        GameManager::RaceMode mode;
        int32_t maxClanMission;
        bool shown;
    };
    for (const Case& c : {Case{GameManager::RACE_MISSION, 3, true}, Case{GameManager::RACE_MISSION, -1, false},
                          Case{GameManager::RACE_PRACTICE, 3, false}}) {
        ForgetGarageData();
        GarageScene scene;
        GarageUIManager* garage = scene.OpenInRace(c.mode, [&] { PlayerDataManager::GetInstance()->maxClanMissionNo = c.maxClanMission; });
        ASSERT_NE(garage, nullptr);
        ASSERT_TRUE(scene.RunUntil([&] { return garage->mIsEnableKey; }));
        // The toggles start once shown.
        scene.RunFrames(2);
        UIToggle* mine = garage->toggleRent->begin()[0];
        UIToggle* rent = garage->toggleRent->begin()[1];
        EXPECT_EQ(OrvexEngine::ScriptBehaviour(rent).gameObject().activeSelf(), c.shown) << c.mode;
        EXPECT_FALSE(garage->mIsRentMode);
        if (!c.shown)
            continue;
        EXPECT_TRUE(mine->get_value());
        rent->set_value(true);
        EXPECT_TRUE(garage->mIsRentMode);
        EXPECT_FALSE(mine->get_value());
        EXPECT_FALSE(OrvexEngine::ScriptBehaviour(garage->btnTitleCar).gameObject().activeSelf());
        EXPECT_TRUE(scene.RunUntil([&] { return garage->mIsEnableKey; })) << "the clan's answer lends no car";
        EXPECT_EQ(UIList::Count(garage->garageScrollList->mScrollList), 0);
        mine->set_value(true);
        EXPECT_FALSE(garage->mIsRentMode);
        EXPECT_TRUE(OrvexEngine::ScriptBehaviour(garage->btnTitleCar).gameObject().activeSelf());
    }
}

} // namespace garage_car_lists_screen_tests
} // namespace Game
