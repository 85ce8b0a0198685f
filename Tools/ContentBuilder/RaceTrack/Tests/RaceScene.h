// Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h
#pragma once
// The content builder's race track played headless through the real player loop, every frame one
// 0.02 s fixed step on the time manager's stepped frames, with scripting, physics, the tags and
// the resources the race scene needs, and the race record the test gives through the data area's
// race door. Its driver moves each car round the oval at its own pace once the cars are released.
#include "Assets/data/DataDoors.h"
#include "Assets/kit/GameClock.h"
#include "OrvexEngine/Api/Shader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

namespace Game {

class RaceData;
struct BaseGameLogic;
struct DataManager;
struct GameSettings;
struct GameUIHandler;

// The garage accepts every car card, so a ghost can race.
class AnyCarCard : public IGarageDataManager {
public:
    AnyCarCard() { Orvex::InstallModuleInterface<IGarageDataManager>(this); }
    ~AnyCarCard() override { Orvex::InstallModuleInterface<IGarageDataManager>(nullptr); }
    bool IsValidCarCard(int32_t) override { return true; }
};

// The race of the test, as the race manager would hold it.
class HeldRace : public IRaceManager {
public:
    std::shared_ptr<RaceData> race;
    // Each leaving of the race resets the ghost car first.
    int32_t ghostResets = 0;
    std::shared_ptr<RaceData> raceData() override { return race; }
    void ResetGhostCar() override { ++ghostResets; }
};

// The kit's texts: every key its own text but for the seconds-left warning, the opponent's rank and
// the normal mission's subject, which show their numbers; they go with their component.
class RaceTexts {
public:
    RaceTexts();
    ~RaceTexts();
    RaceTexts(const RaceTexts&) = delete;
    RaceTexts& operator=(const RaceTexts&) = delete;
};
// A league race of the track's cars: car 0 the player, the grid in car order, each car with its
// record, laps as given.
std::shared_ptr<RaceData> TrackRace(int32_t cars, int32_t laps);
// The same race with cars that drive: speed bands, grips, nitro and terrain factors.
std::shared_ptr<RaceData> DrivableRace(int32_t cars, int32_t laps = 2);

class RaceScene {
public:
    static constexpr double kFixedStep = 0.02;

    explicit RaceScene(std::shared_ptr<RaceData> race, int32_t cars = RaceTrack::kCars);
    // The engine up without the track, whose race comes from the race door the test's objects open
    // (the race set-up manager's) once BuildTrack is called.
    struct RaceFromDoor {};
    explicit RaceScene(RaceFromDoor, int32_t cars = RaceTrack::kCars);
    ~RaceScene();
    RaceScene(const RaceScene&) = delete;
    RaceScene& operator=(const RaceScene&) = delete;

    bool Built() const { return m_Built; }
    // Builds and wakes the track on the race the door holds; false without one.
    bool BuildTrack();
    // Degrees of the lap each car drives a frame once released.
    void SetPaces(std::vector<float> degreesPerFrame) { m_Paces = std::move(degreesPerFrame); }
    void RunFrame();
    void RunFrames(int32_t count) {
        for (int32_t frame = 0; frame < count; ++frame)
            RunFrame();
    }
    bool RunUntil(const std::function<bool()>& done, int32_t frames);

    BaseGameLogic& Controller() const;
    // The race's display, once the set-up has made it.
    GameUIHandler& Hud() const;
    // What the display shows a player, read from its widgets, false before it is made: the start
    // lights, which the countdown's start shows, and the finish's flag, shown from the finish until
    // the display's teardown 2 s later.
    bool CountdownShown() const;
    bool FinishShown() const;
    // The lap counter's text ("1/2"), the place's ("2") and the count of players' ("/4").
    std::string LapsShown() const;
    std::string PlaceShown() const;
    std::string PlayersShown() const;
    // The race order the display's finish was given, by car number (each car's 0-based place),
    // which the mission's rank panel lists; empty before the finish.
    std::vector<int32_t> FinishedOrder() const;
    RaceData& Race() const { return *m_Held.race; }
    const HeldRace& Held() const { return m_Held; }
    RaceTrack& Track() { return *m_Track; }
    // The spawned car of the race's record, none before the spawn.
    Orvex::GameObject* Car(int32_t carNo) const;
    float Time() const;
    // The data store's component, for a race that reads the player's data; call before the first
    // frame.
    DataManager& AddDataManager();
    // The game's settings, which the cars' set-up reads, started already and holding the track's
    // shared emitters, impact handler and sprays; call before the first frame.
    GameSettings& AddGameSettings();

    // Called for each frame of the player loop that fails.
    static void SetFailedFrameHandler(void (*handler)()) { s_FailedFrame = handler; }

private:
    void OpenEngine();
    void Drive();

    SteppedClock m_Clock;
    HeldRace m_Held;
    // Made once the engine is open, whose scripts its texts' component needs.
    std::optional<RaceTexts> m_Texts;
    Orvex::ScriptAssemblyManager m_Scripting;
    Orvex::ResourceManager m_Resources;
    std::unique_ptr<Orvex::PhysicsManager> m_Physics;
    Orvex::FrameManagers m_Frame;
    std::unique_ptr<RaceTrack> m_Track;
    bool m_Built = false;
    std::vector<float> m_Paces;
    std::vector<float> m_Angles;
    std::vector<Orvex::GameObject*> m_Cars;
    static inline void (*s_FailedFrame)() = nullptr;
};

// A league race of the drivable cars with the ghost of that car number at place 1.
std::shared_ptr<RaceData> GhostLeagueRace(int32_t cars, int32_t ghostCarNo);
// Starts the league race with both car shaders the given one, up to the point its display may
// pause it; false when it never gets there.
bool StartWithCarShaders(RaceScene& scene, OrvexEngine::Shader shader);

// Once per program: the engine as the player starts it, the script components' class services
// included so that a copied prefab keeps its scripts, then the race's assemblies.
void OpenRaceSceneEnvironment();
void CloseRaceSceneEnvironment();
// For a benchmark program, whose cases share one environment: opens it on the first call, and a
// failed frame aborts the run.
void OpenRaceSceneEnvironmentOnce();

} // namespace Game
