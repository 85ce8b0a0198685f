// Tools/ContentBuilder/GameContent/GameData.h
#pragma once
#include <string>

namespace Orvex {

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

} // namespace Orvex
