// A race the game drives by itself is the same race in every run: two processes of this program
// each drive a four-car league race on the track to its finish, and what they saw is compared bit
// for bit: the frame the cars were released on, the local car's pose and nitro after every fixed
// step, the finishing order, and every car's race and best-lap times.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudCalls.h"
#include "Assets/startup/GameManager.h"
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
constexpr int32_t kLaps = 1;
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

bool Finished() {
    return BaseGameLogic::gameUIHandler != nullptr && BaseGameLogic::gameUIHandler->Calls().raceFinished;
}

// One race, as a child process runs it.
TEST(ReproducibleRace, RecordOneRace) {
    const char* path = std::getenv(kTraceVariable);
    if (path == nullptr)
        GTEST_SKIP() << "run by the two-process comparison";
    GameManager::isAutoDrive = true;
    GameManager::isPlayLeague = true;
    Orvex::SeedScriptRandom(kSeed);
    RaceScene scene(TrackRace(RaceTrack::kCars, kLaps));
    ASSERT_TRUE(scene.Built());
    Trace trace;
    int32_t releaseFrame = -1;
    const OrvexEngine::Transform car = OrvexEngine::GameObject::Find("Car0").transform();
    const CarBaseLogic* logic = OrvexEngine::GameObject::Find("Car0").GetComponent<CarBaseLogic>();
    int32_t frame = 0;
    for (; frame < kFramesToFinish && !Finished(); ++frame) {
        scene.RunFrame();
        if (releaseFrame < 0 && scene.Controller().ready)
            releaseFrame = frame;
        trace.Add(car.position());
        trace.Add(car.rotation());
        trace.Add(logic->nitroVol);
    }
    ASSERT_TRUE(Finished()) << "the race did not finish in " << kFramesToFinish << " frames";
    trace.Add(releaseFrame);
    trace.Add(frame);
    trace.AddAll(scene.Hud().finishedOrder);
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
