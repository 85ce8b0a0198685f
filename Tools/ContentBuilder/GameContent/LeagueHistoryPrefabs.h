// Tools/ContentBuilder/GameContent/LeagueHistoryPrefabs.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The league history "UILeague"/"LeagueHistory" and its detail "UILeague"/"LeagueHistoryDetail" as
// prefabs, laid out from their descriptions in the title's art, as the league screen is. Null, with
// a line, when a script is missing or the layout strays from a description.
GameObject* AddLeagueHistoryScreenPrefab(DemoContent& prefab);
GameObject* AddLeagueHistoryDetailScreenPrefab(DemoContent& prefab);

} // namespace Orvex
