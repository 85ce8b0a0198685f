// A race the game drives by itself is the same race in every run: two processes of this program
// each drive a four-car league race on the track to its finish, and what they saw is compared bit
// for bit: the frame the cars were released on, the local car's pose and nitro after every fixed
// step, the finishing order, and every car's race and best-lap times.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/ScriptBindings/RandomBindings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Game {
namespace {

constexpr const char* kTraceVariable = "ORVEX_RACE_TRACE";
constexpr uint32_t kSeed = 20260;
constexpr int32_t kLaps = 2;
constexpr int32_t kFramesToFinish = 20000;

class ReplayEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (std::getenv(kTraceVariable) == nullptr)
            return;
        OpenRaceSceneEnvironment();
        RaceScene::SetFailedFrameHandler([] { ADD_FAILURE() << "a frame of the player loop failed"; });
    }
    void TearDown() override {
        if (std::getenv(kTraceVariable) != nullptr)
            CloseRaceSceneEnvironment();
    }
};

[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new ReplayEnvironment);

// What one run saw, as the bytes of its values in order.
class Trace {
public:
    template <typename T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const char*>(&value);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof value);
    }
    template <typename T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        for (const T& value : values)
            Add(value);
    }
    bool Write(const std::string& path) const {
        std::ofstream file(path, std::ios::binary);
        file.write(m_Bytes.data(), static_cast<std::streamsize>(m_Bytes.size()));
        return static_cast<bool>(file);
    }

private:
    std::vector<char> m_Bytes;
};

// A league race whose cars have what driving needs: bands, grips, steering and nitro.
std::shared_ptr<RaceData> LeagueRace() {
    std::shared_ptr<RaceData> race = TrackRace(RaceTrack::kCars, kLaps);
    for (const std::shared_ptr<RaceCarData>& car : race->raceCarData) {
        car->mass = 1.2f;
        car->drag = 0.25f;
        car->angularDrag = 4.0f;
        car->accelP1 = 9.0f;
        car->accelP2 = 7.0f;
        car->accelP3 = 5.0f;
        car->speedP1 = 6.0f;
        car->speedP2 = 12.0f;
        car->speedP3 = 18.0f;
        car->gripP1 = 0.95f;
        car->gripP2 = 0.85f;
        car->gripP3 = 0.75f;
        car->steer = 320.0f;
        car->brakePower = 0.2f;
        car->nitroVol = 0.6f;
        car->nitroPower = 8.0f;
        car->nitroSpeed = 2.5f;
        car->nitroCharge = 0.002f;
        car->dynamicFriction2 = 0.5f;
        car->staticFriction = 0.9f;
        car->staticFriction2 = 0.9f;
    }
    return race;
}


// One race, as a child process runs it.
TEST(ReproducibleRace, RecordOneRace) {
    const char* path = std::getenv(kTraceVariable);
    if (path == nullptr)
        GTEST_SKIP() << "run by the two-process comparison";
    GameManager::isAutoDrive = true;
    GameManager::isPlayLeague = true;
    Orvex::SeedScriptRandom(kSeed);
    RaceScene scene(LeagueRace());
    ASSERT_TRUE(scene.Built());
    // The player's options, which the local car's steering speed comes from.
    ASSERT_NE(scene.Track().AddSceneObject("GameSettings", kStartupAssemblyName, "GameSettings"), nullptr);
    Trace trace;
    int32_t releaseFrame = -1;
    int32_t frame = 0;
    // The set-up spawns the cars, the local car "Car0" first.
    for (; frame < kFramesToFinish && !OrvexEngine::GameObject::Find("Car0"); ++frame)
        scene.RunFrame();
    trace.Add(frame);
    const OrvexEngine::GameObject local = OrvexEngine::GameObject::Find("Car0");
    ASSERT_TRUE(local);
    const OrvexEngine::Transform car = local.transform();
    const CarBaseLogic* logic = local.GetComponent<CarBaseLogic>();
    ASSERT_NE(logic, nullptr);
    for (; frame < kFramesToFinish && !scene.FinishShown(); ++frame) {
        scene.RunFrame();
        if (releaseFrame < 0 && scene.Controller().ready)
            releaseFrame = frame;
        trace.Add(car.position());
        trace.Add(car.rotation());
        trace.Add(logic->nitroVol);
    }
    ASSERT_TRUE(scene.FinishShown()) << "the race did not finish in " << kFramesToFinish << " frames";
    EXPECT_GE(releaseFrame, 0);
    EXPECT_EQ(scene.FinishedOrder().size(), static_cast<size_t>(RaceTrack::kCars));
    EXPECT_GT(scene.Race().raceTime[0], 0.0f) << "the local car finished";
    trace.Add(releaseFrame);
    trace.Add(frame);
    trace.AddAll(scene.FinishedOrder());
    trace.AddAll(scene.Race().raceTime);
    trace.AddAll(scene.Race().bestLapTime);
    ASSERT_TRUE(trace.Write(path));
    std::printf("released on frame %d, finished on frame %d\n", releaseFrame, frame);
}

// Runs this program's recording in a process of its own, with a home of its own.
bool RecordInChild(const std::filesystem::path& home, const std::filesystem::path& trace) {
    const pid_t child = fork();
    if (child == 0) {
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv(kTraceVariable, trace.c_str(), 1);
        execl("/proc/self/exe", "race", "--gtest_filter=ReproducibleRace.RecordOneRace", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<char> ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ReproducibleRace, TwoProcessesDriveTheSameRaceBitForBit) {
    if (std::getenv(kTraceVariable) != nullptr)
        GTEST_SKIP() << "a recording child";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvex-race-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(RecordInChild(folder / "home1", folder / "first.trace"));
    ASSERT_TRUE(RecordInChild(folder / "home2", folder / "second.trace"));
    const std::vector<char> first = ReadAll(folder / "first.trace");
    const std::vector<char> second = ReadAll(folder / "second.trace");
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "the two runs drove different races";
}

} // namespace
} // namespace Game
