// Tools/ContentBuilder/GameContent/CarInfoPopupPanel.h
#pragma once
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// The car information pop-up "Panel-CarInfoPopup" below the scene's UI camera, laid out from its
// description in the garage's art, its content hidden; its scripts go into `components`. False,
// with a line, when a script is missing or the layout strays from the description.
bool AddCarInfoPopupPanel(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
