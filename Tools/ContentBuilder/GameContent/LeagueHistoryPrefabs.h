// Tools/ContentBuilder/GameContent/LeagueHistoryPrefabs.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;

// The league atlas "UILeagueAtlas" as the history screens draw from it, one flat cell a sprite:
// the title's grounds, the final rank letters, the move marks and the car grades.
inline constexpr const char* kLeagueHistoryAtlasSprites[] = {
    "white", "button", "dialog", "lgue_letset_0", "lgue_letset_1", "lgue_letset_2", "lgue_letset_3",
    "lgue_letset_4", "lgue_letset_5", "lgue_letset_6", "add_league_promotion_2", "league_remain",
    "add_league_demotion_2", "cup_list_car_c0", "cup_list_car_c1", "cup_list_car_c2", "cup_list_car_c3",
    "cup_list_car_c4", "lque_record_highlight"};
inline constexpr UIArtColor kLeagueHistoryAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {120, 120, 120, 255}, {240, 200, 40, 255},
    {190, 190, 200, 255}, {200, 120, 60, 255}, {80, 160, 220, 255},  {80, 180, 120, 255}, {150, 110, 190, 255},
    {60, 190, 90, 255},   {150, 150, 160, 255}, {220, 60, 50, 255},  {150, 150, 160, 255}, {80, 180, 80, 255},
    {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255}, {250, 220, 90, 160}};
static_assert(std::size(kLeagueHistoryAtlasSprites) == std::size(kLeagueHistoryAtlasCells), "one cell a sprite");

// The league history "UILeague"/"LeagueHistory" and its detail "UILeague"/"LeagueHistoryDetail" as
// prefabs, laid out from their descriptions in the league atlas's art. Null, with a line, when a
// script is missing or the layout strays from a description.
GameObject* AddLeagueHistoryScreenPrefab(DemoContent& prefab);
GameObject* AddLeagueHistoryDetailScreenPrefab(DemoContent& prefab);

} // namespace Orvex
