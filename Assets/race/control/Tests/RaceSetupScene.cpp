// Assets/race/control/Tests/RaceSetupScene.cpp
#include "Assets/race/control/Tests/RaceSetupScene.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/protocol/cup/game_race_position_info.h"
#include "Assets/protocol/cup/game_race_position_table_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <filesystem>

namespace Game {
namespace {

using namespace brask::protocol;

// Registers the script classes once, before the first test, so that the fixture can add objects by
// script name, such as RaceManager.
class RaceScriptsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceControlScripts();
    }
};

// googletest owns both environments and sets them up in the order they are added, so the engine's
// comes before the scripts'.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new RaceScriptsEnvironment);

// A child of the parent with a component of the widget kit's.
template <typename T>
T* AddChild(OrvexEngine::GameObject parent, const char* name) {
    OrvexEngine::GameObject child(name);
    // Parented first, so the component is added to an object already under its panel.
    child.transform().SetParent(parent.transform());
    return child.AddComponent<T>();
}

OrvexEngine::GameObject AddGroup(OrvexEngine::GameObject parent, const char* name) {
    OrvexEngine::GameObject child(name);
    child.transform().SetParent(parent.transform());
    return child;
}

} // namespace

// Limits get the keys 1, 2 and so on in the order given, and levels 1 to statLevels get an empty
// statistics record. CarOfLevels({10, 20}, 20) has limit 10 under key 1, limit 20 under key 2 and
// records up to level 20; a level above statLevels has none.
std::shared_ptr<game_car_info> CarOfLevels(std::initializer_list<int32_t> limits, int16_t statLevels) {
    auto car = game_car_info::New();
    auto limitTable = game_car_level_limit_table_info::New();
    int16_t key = 1;
    for (int32_t limit : limits)
        limitTable->SetLevelLimitTable(key++, WithProps<game_car_level_limit_info>({{brask::prop::car_limit_lv, limit}}));
    auto stats = game_car_level_stat_table_info::New();
    for (int16_t level = 1; level <= statLevels; ++level)
        stats->SetLevelStatTable(level, game_car_level_stat_info::New());
    car->SetLevelLimitTableInfo(limitTable);
    car->SetLevelStatTableInfo(stats);
    return car;
}

// Each entry goes under its own key, so a grid can have gaps. The last two properties are the same
// for every entry, so a change to them reaches each test that builds a grid.
std::shared_ptr<game_race_position_table_info> Grid(std::initializer_list<GridEntry> entries) {
    auto grid = game_race_position_table_info::New();
    for (const GridEntry& entry : entries)
        grid->SetPositionTable(entry.key, WithProps<game_race_position_info>(
                                              {{brask::prop::car_no, entry.carNo},
                                               {brask::prop::car_lv_pct, entry.levelPercent},
                                               {brask::prop::car_nitro_pct, 60},
                                               {brask::prop::car_startnitro_rate, 2}}));
    return grid;
}

RaceSetupTest::RaceSetupTest() {
    // Set before the scene exists, so no object can start with a path left by an earlier test.
    RankData::m_path = m_Folder.Path("records");
    std::filesystem::create_directories(RankData::m_path);
    m_Scene = std::make_unique<KitScene>(
        kRaceControlAssemblyName, "",
        std::initializer_list<const char*>{kKitAssemblyName, kUIAssemblyName, kDataAssemblyName, kStartupAssemblyName});
    // The cast is unchecked, so the script named here and the type have to stay the same.
    m_Manager = reinterpret_cast<RaceManager*>(m_Scene->AddObject("Race", {"RaceManager"}));
    m_Scene->AddObject("Data", {});
    OrvexEngine::GameObject::Find("Data").AddComponent<DataManager>();
    m_Scene->AddObject("Transition", {});
    OrvexEngine::GameObject::Find("Transition").AddComponent<TransitionManager>();
    // The loading panel with the widgets a race's loading screen writes.
    m_Scene->AddObject("Loading", {});
    const OrvexEngine::GameObject panel = OrvexEngine::GameObject::Find("Loading");
    m_Loading = panel.AddComponent<LoadingScreenController>();
    m_Loading->m_lbTips = AddChild<UILabel>(panel, "Tips");
    m_Loading->m_lbNewTrackDown = AddChild<UILabel>(panel, "NewTrackDown");
    m_Loading->m_sldProgressBar = AddChild<UISlider>(panel, "Progress");
    m_Loading->m_goLoadingTip = AddGroup(panel, "Tip");
    m_Loading->m_goLoadingProgress = AddGroup(panel, "ProgressGroup");
    m_Loading->goAllTrackProgress = AddGroup(panel, "AllTrack");

    // Store() dereferences what DataManager answers, so it can be called only once that component
    // has been added.
    DataStore& store = Store();
    // AddCar writes into this table, so it has to exist first.
    store.carTableDic = game_car_table_info::New();
    AddCar(kPlayerCar, CarOfLevels({10, 20}, 20));
    Own(kPlayerCar, kPlayerCarLevel);
    store.playerCrewSetInfo = WithProps<player_crew_set_info>(
        {{brask::prop::driver_no, kDriver}, {brask::prop::mechanic_no, kMechanic}});
    store.playerNickName = "Runner";
}

RaceSetupTest::~RaceSetupTest() {
    // The plain managers' state goes with them, whether or not the collector finds them.
    if (StageManager* stage = StageManager::s_Instance.load())
        stage->Finalize();
    if (LeagueManager* league = LeagueManager::s_Instance.load())
        league->Finalize();
    if (ClanManager* clan = ClanManager::s_Instance.load())
        clan->Finalize();
    // Released only after Finalize, which is reached through the instance pointer; that pointer is
    // null when the manager was not made.
    StageManager::ReleaseInstance();
    LeagueManager::ReleaseInstance();
    ClanManager::ReleaseInstance();
    DestroyLiveTexts();
    m_Scene.reset();
    PracticeManager::ClearInstance();
    RankData::get_instance()->InitLocalClasses();
    // These statics outlive the fixture, so they are put back for the next test.
    AuthConnector::playerID = 0;
    GarageDataManager::rentCarLevel = 0;
    // Transitioned() compares the current scene's name with the race's track; a track name left
    // here could let the next test pass without a transition.
    TransitionManager::RecordSceneChange("MainMenu");
}

DataStore& RaceSetupTest::Store() {
    return *DataManager::GetStore();
}

// The reference points into the record the manager holds, since the local pointer ends with the
// call; fetch it again after another race is set.
RaceData& RaceSetupTest::Race() {
    const std::shared_ptr<RaceData> race = Manager().raceData();
    if (race == nullptr)
        ADD_FAILURE() << "no race was prepared";
    // ADD_FAILURE marks the test failed but lets it go on, so a race of no cars is answered where
    // there is none. It is static because the reference must outlast the call.
    static RaceData none(0);
    return race != nullptr ? *race : none;
}

// A track's scene is named by its number: a race on track 301 counts as entered once the current
// scene is "301". With no race prepared the answer is false.
bool RaceSetupTest::Transitioned() const {
    const std::shared_ptr<RaceData> race = m_Manager->raceData();
    return race != nullptr && TransitionManager::GetCurrentSceneName() == std::to_string(race->trackNo);
}

// The table's keys are 16 bits wide, so the number must not exceed 32767; 70000 would land under
// key 4464.
void RaceSetupTest::AddCar(int32_t carNo, std::shared_ptr<game_car_info> car) {
    Store().carTableDic->SetCarTable(static_cast<int16_t>(carNo), std::move(car));
}

// Leaves the car table alone, so a test can own a car that the table lacks, one of the cases in
// which OwnedPlayerCar answers null.
void RaceSetupTest::Own(int32_t carNo, int32_t level) {
    Store().playerCarDictionary.Set(static_cast<int16_t>(carNo),
                                    WithProps<player_car_info>({{brask::prop::car_lv, level}}));
}

} // namespace Game
