// Tools/ContentBuilder/GameContent/HelpAndNoticePanels.h
#pragma once
// Two more of the main scene's panels under the UI camera: the help window "Panel-HelpPopup"
// (title, page text, page counter, arrows and close), hidden until a screen opens it, and the
// notice banner "Panel-RealTimeNotification" with its list and its hidden item.
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// Their scripts join the components; false, with a line, when a script or field is missing.
bool AddHelpAndNoticePanels(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
