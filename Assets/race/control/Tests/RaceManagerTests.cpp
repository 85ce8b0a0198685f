// The race manager as a component: the data area's race door follows its instance, and the way
// back from a race through the scene switcher forgets the ghost.
#include "Assets/race/control/Tests/RaceSetupScene.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/startup/TransitionManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// A two-car race whose ghost has its recorded samples.
std::shared_ptr<RaceData> GhostRace() {
    // The ghost fields all get values other than their cleared ones, so a test can tell that they
    // were reset.
    auto race = std::make_shared<RaceData>(2);
    race->ghostPosition = 1;
    race->ghostCarNo = 4011;
    race->ghostPlayTable = brask::protocol::player_ghost_play_table_info::New();
    race->ghostPlayTable->SetGhostInfo(std::vector<uint8_t>{1, 2, 3});
    return race;
}

TEST_F(RaceSetupTest, TheFirstManagerAnswersTheRaceDoorUntilItGoes) {
    // The fixture has already made a manager; a second one must not take over the instance.
    m_Scene->AddObject("Second", {"RaceManager"});
    ASSERT_EQ(RaceManager::GetInstance(), &Manager());
    IRaceManager& door = Orvex::GetModuleInterface<IRaceManager>();
    EXPECT_EQ(door.raceData(), nullptr);
    const std::shared_ptr<RaceData> race = GhostRace();
    Manager().raceData(race);
    EXPECT_EQ(door.raceData(), race);
    struct Case { int32_t mode; RaceMode expected; };
    // Modes 2 to 5 have a value of their own; 1 and the numbers outside that range, 0 and 7, fall
    // to Normal.
    for (const Case& c : {Case{2, RaceMode::Elimination}, Case{3, RaceMode::TimeExtend}, Case{4, RaceMode::Boss},
                          Case{5, RaceMode::Reverse}, Case{1, RaceMode::Normal}, Case{7, RaceMode::Normal},
                          Case{0, RaceMode::Normal}})
        EXPECT_EQ(door.GetRaceMode(c.mode), c.expected) << c.mode;
    // The managers go with the scene. The door was obtained while the first one lived, so it is
    // not used past this line and the registry is asked afresh.
    m_Scene.reset();
    EXPECT_EQ(Orvex::FindModuleInterface<IRaceManager>(), nullptr);
    EXPECT_EQ(RaceManager::GetInstance(), nullptr);
}

TEST_F(RaceSetupTest, TheWayBackFromARaceForgetsTheGhostAndItsSamplesBeforeTheMainSceneLoads) {
    const std::shared_ptr<RaceData> race = GhostRace();
    // Holding the table keeps it alive after the race lets go of it, which shows that its samples
    // were emptied and not only the pointer dropped.
    const std::shared_ptr<brask::protocol::player_ghost_play_table_info> ghost = race->ghostPlayTable;
    Manager().raceData(race);
    // Makes the track's scene the current one, so that the switch back has it as the previous
    // scene.
    TransitionManager::RecordSceneChange("301");
    TransitionManager::GetInstance()->TransitionRaceToMain();
    EXPECT_EQ(race->ghostPosition, 0);
    EXPECT_EQ(race->ghostCarNo, 0);
    EXPECT_EQ(race->ghostPlayTable, nullptr);
    EXPECT_TRUE(ghost->GetGhostInfo().empty());
    EXPECT_EQ(TransitionManager::GetPreviousSceneName(), "301");
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "MainMenu");
}

} // namespace
} // namespace Game
