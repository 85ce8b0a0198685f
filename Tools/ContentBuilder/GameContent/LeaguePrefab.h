// Tools/ContentBuilder/GameContent/LeaguePrefab.h
#pragma once
// The league screen's prefab "League" as its description lays it out, in the title's art, with
// the class ladder's four animations.

namespace Orvex {

class DemoContent;
class GameObject;

// The screen's root, active with its scripts on; null, with a line for each fault, when a script
// is missing or the layout strays from the description.
GameObject* AddLeagueScreenPrefab(DemoContent& prefab);

} // namespace Orvex
