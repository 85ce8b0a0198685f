// Tools/ContentBuilder/GameContent/ClanPrefabs.h
#pragma once
// The clan screens' prefabs of bundle "UIClan" as their descriptions lay them out, in the title's
// art under the clan atlas: the no-clan screen, the clan main screen with its chest and daily
// reward pop-up, the creation screen, the ranking and the search, with their rows.
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

// The clan atlas "UIClanAtlas": the title's grounds and notice marks, then
// the clan's own: the battle button's icon, the coupons, the evolution mark, the battle's tab
// markers and its won and lost plates with their icons.
inline constexpr const char* kClanAtlasSprites[] = {
    "white", "button", "dialog", "comm_popup_notice", "comm_popup_non", "add_btn_icon_battle", "cn_tamp_0",
    "cn_tamp_1", "evo_icon", "cn_battle_blue", "cn_battle_red", "add_clan_btn_won", "add_clan_icon_won",
    "add_clan_btn_lost", "add_clan_icon_lost"};
inline constexpr UIArtColor kClanAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {240, 200, 40, 255}, {150, 150, 160, 255},
    {220, 50, 50, 255},   {60, 120, 220, 255}, {240, 130, 30, 255},  {80, 180, 80, 255},  {60, 120, 220, 255},
    {220, 50, 50, 255},   {246, 196, 48, 255}, {246, 196, 48, 255},  {120, 125, 140, 255}, {120, 125, 140, 255}};
static_assert(std::size(kClanAtlasSprites) == std::size(kClanAtlasCells), "one cell a sprite");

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
