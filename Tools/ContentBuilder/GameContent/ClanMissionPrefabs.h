// Tools/ContentBuilder/GameContent/ClanMissionPrefabs.h
#pragma once
// The clan mission screen's prefab of bundle "UIClanMission" as its description lays it out, in the
// title's art under the screen's own atlas, with its mission and attempt rows.

namespace Orvex {

class DemoContent;
class GameObject;

// The root active with its scripts on; null, with a line for each fault, when a script is missing
// or the layout strays from a description.
GameObject* AddClanMissionPrefab(DemoContent& prefab);

} // namespace Orvex
