// Tools/ContentBuilder/GameContent/MainMenuScene.h
#pragma once
#include <string>

namespace Orvex {

// The main menu: "UI Root/Camera", the parent of every screen, with the loading cover at its idle
// depth and the cover's dark background hidden, and on the root the two menu managers, which open
// the first screen.
bool WriteMainMenuScene(const std::string& path);

} // namespace Orvex
