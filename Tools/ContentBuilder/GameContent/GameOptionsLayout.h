// Tools/ContentBuilder/GameContent/GameOptionsLayout.h
#pragma once
// The main scene's options screen "GameOptions" under the UI camera, hidden until the lobby shows
// it, laid out as its description says in the title's art.
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// Its scripts join the components; false, with a line for each fault, when a script is missing or
// the layout strays from the description.
bool AddGameOptions(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
