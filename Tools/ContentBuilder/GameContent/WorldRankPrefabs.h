// Tools/ContentBuilder/GameContent/WorldRankPrefabs.h
#pragma once
// The ranking screens of the bundle "UIWorldRank" ("LeagueWorldRank", "MissionWorldRank",
// "LeagueSeasonRank"), laid out from their descriptions with the ranking row inside each, drawn in
// the atlas "UILeagueWorldRank"; and the main scene's profile pop-up "Panel-UserInfoPopup".
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <span>
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// The ranking atlas's cells, which the served atlas texture repeats.
std::span<const UIArtColor> WorldRankAtlasCells();
std::span<const char* const> WorldRankAtlasSprites();

// Null, with a line, when a script or a described path is missing.
GameObject* AddLeagueWorldRankScreenPrefab(DemoContent& prefab);
GameObject* AddMissionWorldRankScreenPrefab(DemoContent& prefab);
GameObject* AddLeagueSeasonRankScreenPrefab(DemoContent& prefab);

// Under the main scene's camera; false when it cannot be made.
bool AddUserInfoPopupPanel(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
