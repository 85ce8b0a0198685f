// Tools/ContentBuilder/GameContent/LobbyScreen.h
#pragma once
// The lobby main screen's prefab "Main" as its description lays it out, in the title's art: the
// background, the player panel, the middle and the menu bar, then each topic's own paths.

namespace Orvex {

class DemoContent;
class GameObject;

// The prefab's root, active with its scripts on; null, with a line for each fault, when a script
// is missing or the layout strays from the description.
GameObject* AddLobbyScreenPrefab(DemoContent& prefab);

} // namespace Orvex
