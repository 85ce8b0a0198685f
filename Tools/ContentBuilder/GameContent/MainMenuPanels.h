// Tools/ContentBuilder/GameContent/MainMenuPanels.h
#pragma once
// The main scene's panels every screen of it finds by name under the UI camera: the common pop-up
// "Panel-Popup", its one-button and two-button forms hidden until opened, and the shop "Panel-Shop".
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// Their scripts join the components; false, with a line, when a script or field is missing.
bool AddMainMenuPanels(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
