// Tools/ContentBuilder/GameContent/ClanResultPrefabs.h
#pragma once
// The clan battle's result prefabs of bundle "UIClan" as their descriptions lay them out, on the
// clan atlas: the last result screen, the match detail with its member row,
// and the result pop-up the clan main screen adds once a season.

namespace Orvex {

class DemoContent;
class GameObject;

// Each root active with its scripts on; null, with a line for each fault, when a script is missing
// or the layout strays from a description.
GameObject* AddClanLastResultPrefab(DemoContent& prefab);
GameObject* AddClanDetailPrefab(DemoContent& prefab);
GameObject* AddClanResultPopupPrefab(DemoContent& prefab);

} // namespace Orvex
