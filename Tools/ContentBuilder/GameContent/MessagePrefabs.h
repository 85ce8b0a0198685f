// Tools/ContentBuilder/GameContent/MessagePrefabs.h
#pragma once
// The mailbox's prefab "Message" with its list row, and the clan info pop-up an invitation opens,
// as their descriptions lay them out, in the title's art.

namespace Orvex {

class DemoContent;
class GameObject;

// Each root active with its scripts on; null, with a line for each fault, when a script is missing
// or the layout strays from a description.
GameObject* AddMessageScreenPrefab(DemoContent& prefab);
GameObject* AddClanInfoPopupPrefab(DemoContent& prefab);

} // namespace Orvex
