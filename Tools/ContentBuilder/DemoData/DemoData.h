// Tools/ContentBuilder/DemoData/DemoData.h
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

// Writes the game's bundle: its Info.plist and its data folder, "Data/mainData" with the global
// managers and the first scene, "Splash" (a camera and the splash controller, which loads the
// next), the title scene "Initial" in "Data/level0" (the title screen's camera, dialog and download
// progress, the asset-bundle manager, the web downloader and the game manager, the hub's answers
// and the game-server connectors, each a script of its assembly), "MainMenu" in "Data/level1" (a
// camera), the built-in resources and the empty "Data/Managed" folder. The same needs as WriteDemoData, with the server link's and the
// start-up's scripts registered too. The race track's resources ("Hud/HUD_UI", "Sounds/StartSound",
// the cars' "Car/<n>/Model" and "Car/<n>/Data", "SkyTexture/*") are among the first level's assets;
// with a served folder its scene is written there as the bundle of track 1, "1.orvex3d". False,
// with a line, on failure.
bool WriteGameData(const std::string& bundleFolder, const std::string& servedFolder = std::string());

// Writes a compressed container at the path holding the asset bundle "CAB-countdown": a countdown of
// five steps, a game object with its transform and script component, listed as "countdown", and a
// swing like the demo level's whose clip's event says "swung from the bundle", listed as "swing". The
// same needs as WriteDemoData, with the bundle class registered before the engine's classes.
bool WriteDemoAssetBundle(const std::string& path);

} // namespace Orvex
