// Tools/ContentBuilder/EngineDemo/DemoData.h
#pragma once
#include <string>

namespace Orvex {

// Whether the level's session script quits the program after 10 seconds of game time, or the
// level has no session and runs until the program is ended.
enum class DemoSession { QuitsAfterTenSeconds, Endless };

// Writes the demo game's bundle, test data of the engine: its Info.plist and "Data/mainData" with the project's
// global managers and the first level (a spinner, a countdown, a turner and a session, each a game
// object with its script component, the flag "/Track/Flag" the turner turns, a box that drops
// onto a floor and a car that drops onto a ramp, each with the collision reporter on it, three
// cubes drawn by mesh renderers through their camera, and the scenery of sky, fog, occlusion rooms
// and portal, LOD group and projector in the screen's top right corner), the picture "Data/DemoPicture.png" and the
// empty "Data/Managed" folder of the script assemblies. The engine's classes, the managed runtime and the game's scripts must be up.
// False, with a line, on failure.
bool WriteDemoData(const std::string& bundleFolder, DemoSession session = DemoSession::QuitsAfterTenSeconds);

// Writes a compressed container at the path holding the asset bundle "CAB-countdown": a countdown of
// five steps, a game object with its transform and script component, listed as "countdown", and a
// swing like the demo level's whose clip's event says "swung from the bundle", listed as "swing". The
// same needs as WriteDemoData, with the bundle class registered before the engine's classes.
bool WriteDemoAssetBundle(const std::string& path);

} // namespace Orvex
