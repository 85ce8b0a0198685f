// A player who never touches the controls, in each of the game's race modes: the automatic
// throttle takes the car straight off the oval at the start, and the track puts it back on the
// road at its last marker within its roll time, each time it runs off. The mode's own rules end a
// mission, an elimination and a time extension without the player; where only the player's last
// lap would end the race, the pause's end of the race does, pressed on the display.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Game::OffRoadTests {
namespace {

constexpr int32_t kStartFrames = 1000;
constexpr int32_t kRaceFrames = 6000;
// Runs off the road the pause's cases wait for before the player gives up.
constexpr int32_t kRunsBeforeGivingUp = 2;

bool OnTheRoad(const OrvexEngine::Vector3& at) {
    return std::fabs(std::hypot(at.x, at.z) - RaceTrack::kRadius) <= RaceTrack::kRoadHalfWidth;
}

// The local car's trips off the road, sampled after each frame: a reset begins on the frame its
// car logic starts resetting, and ends with the car standing on the road again.
class OffRoadWatch {
public:
    explicit OffRoadWatch(RaceScene& scene) : m_Scene(scene) {}

    void Sample() {
        const OrvexEngine::GameObject local = OrvexEngine::GameObject::Find("Car0");
        const CarBaseLogic* car = local ? local.GetComponent<CarBaseLogic>() : nullptr;
        if (car == nullptr || !m_Scene.Controller().ready)
            return;
        const OrvexEngine::Vector3 at = car->carTrans.position();
        if (car->isResetting && !m_WasResetting) {
            ++respawns;
            longestOff = std::max(longestOff, m_Scene.Time() - m_LeftAt);
            putBackOnTheRoad = putBackOnTheRoad && OnTheRoad(at);
            m_Off = false;
        } else if (!car->isResetting && !m_Off && !OnTheRoad(at)) {
            m_Off = true;
            m_LeftAt = m_Scene.Time();
        }
        m_WasResetting = car->isResetting;
        rollTime = car->maximumRollTime;
    }
    bool RunUntil(const std::function<bool()>& done, int32_t frames) {
        return m_Scene.RunUntil(
            [&] {
                Sample();
                return done();
            },
            frames);
    }

    int32_t respawns = 0;
    float longestOff = 0.0f;
    float rollTime = 0.0f;
    bool putBackOnTheRoad = true;

private:
    RaceScene& m_Scene;
    bool m_WasResetting = false;
    bool m_Off = false;
    float m_LeftAt = 0.0f;
};

enum class Ending { ByTheRules, ByThePause };

struct Case {
    const char* name;
    RaceMode mode;
    int32_t laps;
    std::vector<int32_t> missionParams;
    bool* playing;
    Ending ending;
};

// The game manager's flag of the mode, set for one race.
class Playing {
public:
    explicit Playing(bool* flag) : m_Flag(flag) {
        if (m_Flag != nullptr)
            *m_Flag = true;
    }
    ~Playing() {
        if (m_Flag != nullptr)
            *m_Flag = false;
    }
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

private:
    bool* m_Flag;
};

std::shared_ptr<RaceData> RaceOf(const Case& c) {
    auto race = DrivableRace(RaceTrack::kCars, c.laps);
    race->raceMode = c.mode;
    race->missionParams = c.missionParams;
    return race;
}

TEST(OffRoad, ACarLeftAloneIsPutBackOnTheRoadAndEveryModesRaceEnds) {
    const Case cases[] = {
        // Three computer cars through the line take the mission's three places.
        {"mission", RaceMode::Normal, 1, {3}, &GameManager::isPlayMission, Ending::ByTheRules},
        {"elimination", RaceMode::Elimination, 2, {}, &GameManager::isPlayMission, Ending::ByTheRules},
        {"time extension", RaceMode::TimeExtend, 2, {15000, 5000}, &GameManager::isPlayMission, Ending::ByTheRules},
        {"clan mission", RaceMode::ClanMission, 1, {15000}, nullptr, Ending::ByTheRules},
        {"league", RaceMode::League, 1, {}, &GameManager::isPlayLeague, Ending::ByThePause},
        {"cup", RaceMode::Cup, 1, {}, &GameManager::isPlayChallenge, Ending::ByThePause},
        {"practice", RaceMode::Practice, 1, {}, nullptr, Ending::ByThePause},
        {"clan attack", RaceMode::ClanAttack, 1, {}, nullptr, Ending::ByThePause},
    };
    for (const Case& c : cases) {
        const Playing playing(c.playing);
        RaceScene scene(RaceOf(c));
        ASSERT_TRUE(scene.Built()) << c.name;
        scene.AddGameSettings();
        // Where the end of the race leads.
        scene.Track().AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
        OffRoadWatch watch(scene);
        ASSERT_TRUE(watch.RunUntil([] { return BaseGameLogic::pauseReady; }, kStartFrames)) << c.name;
        BaseGameLogic& controller = scene.Controller();
        if (c.ending == Ending::ByTheRules) {
            EXPECT_TRUE(watch.RunUntil([&] { return controller.raceFinished; }, kRaceFrames)) << c.name;
            EXPECT_EQ(scene.Race().raceRank, 0) << c.name << ": the player never finished";
        } else {
            EXPECT_TRUE(watch.RunUntil([&] { return watch.respawns >= kRunsBeforeGivingUp; }, kRaceFrames)) << c.name;
            EXPECT_FALSE(controller.raceFinished) << c.name;
            const ScreenProbe probe(kHudScreen, scene.Hud());
            ASSERT_TRUE(probe.PressButton<&GameUIHandler::OnPause>()) << c.name;
            EXPECT_TRUE(probe.Shown<&GameUIHandler::goPause>()) << c.name;
            ASSERT_TRUE(probe.PressButton<&GameUIHandler::OnRaceEnd>()) << c.name;
            scene.RunFrames(2);
            EXPECT_EQ(scene.Held().ghostResets, 1) << c.name << ": TransitionRaceToMain";
        }
        std::printf("%s: %d respawns, the longest %.2f s off the road\n", c.name, watch.respawns, watch.longestOff);
        EXPECT_GE(watch.respawns, 1) << c.name;
        EXPECT_TRUE(watch.putBackOnTheRoad) << c.name;
        EXPECT_LE(watch.longestOff, watch.rollTime) << c.name;
    }
}

} // namespace
} // namespace Game::OffRoadTests
