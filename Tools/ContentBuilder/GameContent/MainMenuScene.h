// Tools/ContentBuilder/GameContent/MainMenuScene.h
#pragma once
#include <string>

namespace Orvex {

class DemoContent;

// The main menu: "UI Root/Camera", the parent of every screen, with the loading cover at its idle
// depth and the cover's dark background hidden, the common pop-up and the shop, and on the root the
// two menu managers, which open the first screen; then the request-error pop-up. Its objects made
// active and their scripts on; false, with a line, when a script or field is missing.
bool AddMainMenuScene(DemoContent& content);
bool WriteMainMenuScene(const std::string& path);

} // namespace Orvex
