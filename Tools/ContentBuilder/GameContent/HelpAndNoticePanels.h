// Tools/ContentBuilder/GameContent/HelpAndNoticePanels.h
#pragma once
// The help window "Panel-HelpPopup" of the main scene under the UI camera (title, page text, page
// counter, arrows and close), hidden until a screen opens it, and the lobby's notice banner
// "Panel-RealTimeNotification" with its list and its hidden item, which goes with the lobby when
// another screen takes its place.
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// Their scripts join the components; false, with a line, when a script or field is missing.
bool AddHelpPopup(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);
bool AddNoticeBanner(DemoContent& content, GameObject& lobby, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
