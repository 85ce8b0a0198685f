// The drivers on the track: the player's driver and its steering slider on the display, and the
// computer drivers' lines, the fast line "BestLine_00" on round the oval in the driving direction
// and the slow line "SlowLine_00" on the other way round for reverse races, with the lines'
// manager, made after the points so that it finds them awake.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race/drivers/DriverScripts.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <cstdio>

namespace Game {
namespace {

std::string PointName(const char* prefix, int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", prefix, index);
    return name;
}

} // namespace

bool RaceTrack::AddDriverObjects(Orvex::GameObject& hud) {
    const bool controls = AddScript(hud, kRaceDriversAssemblyName, "CarControllerUserInput") &&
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
