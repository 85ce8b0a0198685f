// A frame of a running eight-car race on the content builder's track, the cars' marker reports
// and the race order's sort included, against the same frame with the race controller's object
// switched off (the cars still driven, their colliders still crossing the markers).
#include "Assets/race/control/BaseGameLogic.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Game {
namespace {

constexpr int32_t kCars = 8;
// More laps than any run drives.
constexpr int32_t kLaps = 1000000;

void RunningRace(benchmark::State& state, bool controller) {
    OpenRaceSceneEnvironmentOnce();
    RaceScene scene(TrackRace(kCars, kLaps), kCars);
    if (!scene.Built()) {
        state.SkipWithError("the track was not built");
        return;
    }
    // Four lanes, the two cars of a lane at one pace: a marker crossed every frame or two, and
    // places changing as the lanes lap each other.
    std::vector<float> paces;
    for (int32_t car = 0; car < kCars; ++car)
        paces.push_back(4.0f + 0.35f * static_cast<float>(car % 4));
    scene.SetPaces(paces);
    if (!scene.RunUntil([&] { return scene.Controller().raceStartTime > 0.0f; }, 1000)) {
        state.SkipWithError("the race did not start");
        return;
    }
    scene.RunFrames(100);
    for (const CarLapInfo& car : scene.Controller().State().order.carLapInfoData) {
        if (car.markersPassed < 8) {
            state.SkipWithError("a car passed no lap's markers");
            return;
        }
    }
    if (!controller)
        scene.Track().Find("GameLogic")->SetActive(false);
    for (auto _ : state)
        scene.RunFrame();
}

void BM_RaceFrame(benchmark::State& state) {
    RunningRace(state, true);
}
void BM_RaceFrameWithoutController(benchmark::State& state) {
    RunningRace(state, false);
}

BENCHMARK(BM_RaceFrame);
BENCHMARK(BM_RaceFrameWithoutController);

} // namespace
} // namespace Game
