// The fixed step of 1, 2, 4 and 8 cars driven by the computer driver round the content builder's
// track (car logic, ground and wall rays, grip writes, triggers and the physics), one stepped frame
// each, against the physics' own step of the same bodies with the race's scripts left out.
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/startup/GameManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include <benchmark/benchmark.h>


namespace Game {
namespace {

// More laps than any run drives.
constexpr int32_t kDrivenLaps = 1000000;

// A race of that many cars, every one under the computer driver, running; null when it did not
// start.
std::unique_ptr<RaceScene> RunningCars(benchmark::State& state, int32_t cars) {
    OpenRaceSceneEnvironmentOnce();
    GameManager::isAutoDrive = true;
    auto scene = std::make_unique<RaceScene>(DrivableRace(cars, kDrivenLaps), cars);
    // The player's car steers at the speed the settings give it.
    scene->AddGameSettings();
    const bool started =
        scene->Built() && scene->RunUntil([&] { return scene->Controller().raceStartTime > 0.0f; }, 1500);
    GameManager::isAutoDrive = false;
    if (!started) {
        state.SkipWithError("the race did not start");
        return nullptr;
    }
    scene->RunFrames(200);
    return scene;
}

void BM_CarFixedStep(benchmark::State& state) {
    const std::unique_ptr<RaceScene> scene = RunningCars(state, static_cast<int32_t>(state.range(0)));
    if (scene == nullptr)
        return;
    for (auto _ : state)
        scene->RunFrame();
}

void BM_PhysicsStepOfTheSameBodies(benchmark::State& state) {
    const std::unique_ptr<RaceScene> scene = RunningCars(state, static_cast<int32_t>(state.range(0)));
    if (scene == nullptr)
        return;
    Orvex::PhysicsManager* physics = Orvex::GetPhysicsManagerPtr();
    for (auto _ : state)
        physics->Simulate();
}

BENCHMARK(BM_CarFixedStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(BM_PhysicsStepOfTheSameBodies)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

} // namespace
} // namespace Game
