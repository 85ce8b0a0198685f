// Tools/ContentBuilder/GameContent/InitialScene.h
#pragma once
#include <string>

namespace Orvex {

// The title scene: the title screen's dialog, widgets and download progress below "/UI/Camera/Panel",
// the start-up's managers on one game object with the player's options on its child, the loading
// screen, the test bed, and the hub's answers and the game-server link's connectors on their own.
// The global managers, written with the splash, name its scripts.
bool WriteInitialScene(const std::string& path);

} // namespace Orvex
