// The race set-up manager and the scene switcher as components in a scene under the kit's stepped
// clock: the race door follows the manager's instance, and the way back from a race forgets the
// ghost.
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TransitionManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

class RaceScriptsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceControlScripts();
    }
};

testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new RaceScriptsEnvironment);

// A two-car race whose ghost has its recorded samples.
std::shared_ptr<RaceData> GhostRace() {
    auto race = std::make_shared<RaceData>(2);
    race->ghostPosition = 1;
    race->ghostCarNo = 4011;
    race->ghostPlayTable = std::make_shared<brask::protocol::player_ghost_play_table_info>();
    race->ghostPlayTable->SetGhostInfo(std::vector<uint8_t>{1, 2, 3});
    return race;
}

class RaceManagerTest : public testing::Test {
protected:
    RaceManager& AddManager(const char* name) {
        return *reinterpret_cast<RaceManager*>(m_Scene->AddObject(name, {"RaceManager"}));
    }

    std::unique_ptr<KitScene> m_Scene = std::make_unique<KitScene>(kRaceControlAssemblyName, "",
                                                                    std::initializer_list<const char*>{
                                                                        kStartupAssemblyName});
};

TEST_F(RaceManagerTest, TheFirstManagerAnswersTheRaceDoorUntilItGoes) {
    RaceManager& manager = AddManager("Race");
    AddManager("Second");
    ASSERT_EQ(RaceManager::GetInstance(), &manager);
    IRaceManager& door = Orvex::GetModuleInterface<IRaceManager>();
    EXPECT_EQ(door.raceData(), nullptr);
    const std::shared_ptr<RaceData> race = GhostRace();
    manager.raceData(race);
    EXPECT_EQ(door.raceData(), race);
    struct Case { int32_t mode; RaceMode expected; };
    for (const Case& c : {Case{2, RaceMode::Elimination}, Case{3, RaceMode::TimeExtend}, Case{4, RaceMode::Boss},
                          Case{5, RaceMode::Reverse}, Case{1, RaceMode::Normal}, Case{7, RaceMode::Normal},
                          Case{0, RaceMode::Normal}})
        EXPECT_EQ(door.GetRaceMode(c.mode), c.expected) << c.mode;
    m_Scene.reset();
    EXPECT_EQ(Orvex::FindModuleInterface<IRaceManager>(), nullptr);
    EXPECT_EQ(RaceManager::GetInstance(), nullptr);
}

TEST_F(RaceManagerTest, TheWayBackFromARaceForgetsTheGhostAndItsSamples) {
    RaceManager& manager = AddManager("Race");
    // The switcher's class is the start-up's, outside the scene's assembly.
    OrvexEngine::GameObject holder("Transition");
    TransitionManager* transition = holder.AddComponent<TransitionManager>();
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "Splash");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
    const std::shared_ptr<RaceData> race = GhostRace();
    const std::shared_ptr<brask::protocol::player_ghost_play_table_info> ghost = race->ghostPlayTable;
    manager.raceData(race);
    TransitionManager::RecordSceneChange("301");
    transition->TransitionRaceToMain();
    EXPECT_EQ(race->ghostPosition, 0);
    EXPECT_EQ(race->ghostCarNo, 0);
    EXPECT_EQ(race->ghostPlayTable, nullptr);
    EXPECT_TRUE(ghost->GetGhostInfo().empty());
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "301");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu");
}

} // namespace
} // namespace Game
