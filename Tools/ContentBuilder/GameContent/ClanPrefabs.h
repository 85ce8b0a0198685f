// Tools/ContentBuilder/GameContent/ClanPrefabs.h
#pragma once
// The clan screens' prefabs of bundle "UIClan" as their descriptions lay them out, on the clan
// atlas (ClanArt.h): the no-clan screen, the clan main screen with its chest and daily
// reward pop-up, the creation screen, the ranking and the search, with their rows.

namespace Orvex {

class DemoContent;
class GameObject;

// Each root active with its scripts on; null, with a line for each fault, when a script is missing
// or the layout strays from a description.
GameObject* AddNonClannerPrefab(DemoContent& prefab);
GameObject* AddClannerPrefab(DemoContent& prefab);
GameObject* AddClanDailyRewardPrefab(DemoContent& prefab);
GameObject* AddClanCreatePrefab(DemoContent& prefab);
GameObject* AddClanRankingPrefab(DemoContent& prefab);
GameObject* AddClanRecommendPrefab(DemoContent& prefab);

} // namespace Orvex
