// Tools/ContentBuilder/GameContent/ClanRacePrefabs.h
#pragma once
// The clan match and practice screens' prefabs of bundle "UIClan" as their descriptions lay them
// out, on the clan atlas, with their entries' templates.

namespace Orvex {

class DemoContent;
class GameObject;

// Each root active with its scripts on; null, with a line for each fault, when a script is missing
// or the layout strays from a description.
GameObject* AddClanRacePrefab(DemoContent& prefab);
GameObject* AddClanPracticeRacePrefab(DemoContent& prefab);

} // namespace Orvex
