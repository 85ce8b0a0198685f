// The drivers on the track: the wall sensor and the avoidance trigger's handler on the car prefab,
// the player's driver and its steering slider on the display, and the
// computer drivers' lines, the fast line "BestLine_00" on round the oval in the driving direction
// and the slow line "SlowLine_00" on the other way round for reverse races, with the lines'
// manager, made after the points so that it finds them awake.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race/drivers/Spawner.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <cstdio>

namespace Game {
namespace {

std::string PointName(const char* prefix, int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", prefix, index);
    return name;
}

// The spawner's car prefab.
Orvex::GameObject* CarPrefabOf(Orvex::GameObject* spawner) {
    auto* script = spawner != nullptr ? static_cast<Orvex::ScriptBehaviour*>(
                                            spawner->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID))
                                      : nullptr;
    const auto* spawning = script != nullptr ? reinterpret_cast<Spawner*>(script->GetInstance()) : nullptr;
    // By its id, with no engine call: the content builder writes the track without them.
    return spawning != nullptr && spawning->carPrefab.ToManagedObject() != nullptr
               ? Orvex::PPtr<Orvex::GameObject>::Resolve(spawning->carPrefab.GetInstanceID())
               : nullptr;
}

} // namespace

bool RaceTrack::AddDriverObjects(Orvex::GameObject& hud) {
    // Every car watches for walls and for cars ahead; only a computer-driven one acts on them.
    Orvex::GameObject* car = CarPrefabOf(Find("Spawner"));
    const bool controls = car != nullptr && AddScript(*car, kRaceDriversAssemblyName, "WallChecker") &&
                          AddScript(*PrefabChild(*car, "AvoidanceTrigger"), kRaceDriversAssemblyName,
                                    "CarAICollisionHandler") &&
                          AddScript(hud, kRaceDriversAssemblyName, "CarControllerUserInput") &&
                          AddScript(*PrefabChild(hud, kSteeringSlider), kRaceDriversAssemblyName, "HudSlider");
    const float step = 360.0f / static_cast<float>(kLinePoints);
    for (int32_t point = 0; point < kLinePoints; ++point) {
        const float angle = step * static_cast<float>(point);
        Make(PointName("BestLine_", point), PointOnLap(angle), {});
        Make(PointName("SlowLine_", point), PointOnLap(-angle, kSlowLineOffset), {});
    }
    return controls &&
           AddScript(*Make("AIManager", Orvex::Vector3f(0, 0, 0), {}), kRaceDriversAssemblyName, "AIManager");
}

} // namespace Game
