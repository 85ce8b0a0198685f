// Tools/ContentBuilder/GameContent/ClanArt.h
#pragma once
// The clan atlas "UIClanAtlas": the title atlas's sprites first, so that the layouts' plain sprites
// keep their places, then the clan's own: the battle button's icon, the coupons, the evolution mark,
// the battle's tab markers, its won and lost plates with their icons, and the grades a daily reward's
// card shows. Every clan prefab is laid out on it, and the texture its screens load from
// "UIAtlasTexture" is made from the same cells, so that the loaded texture holds each sprite where
// the prefabs look for it.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <iterator>

namespace Orvex::ClanArt {

inline constexpr const char* kAtlasName = "UIClanAtlas";
inline constexpr const char* kSprites[] = {
    DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog, "comm_popup_notice", "comm_popup_non",
    "add_btn_icon_battle",  "cn_tamp_0",             "cn_tamp_1",             "evo_icon",          "cn_battle_blue",
    "cn_battle_red",        "add_clan_btn_won",      "add_clan_icon_won",     "add_clan_btn_lost", "add_clan_icon_lost",
    "popup_c0",             "popup_c1",              "popup_c2",              "popup_c3",          "popup_c4",
    "popup_c5"};
// The drawn sprites' flat colours are never shown but the grades', which their frames are drawn in.
inline constexpr UIArtColor kCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255},  {226, 230, 238, 255}, {240, 200, 40, 255}, {150, 150, 160, 255},
    {220, 50, 50, 255},   {60, 120, 220, 255},  {240, 130, 30, 255},  {80, 180, 80, 255},  {60, 120, 220, 255},
    {220, 50, 50, 255},   {246, 196, 48, 255},  {246, 196, 48, 255},  {120, 125, 140, 255}, {120, 125, 140, 255},
    {150, 150, 160, 255}, {80, 180, 80, 255},   {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255},
    {220, 50, 50, 255}};
static_assert(std::size(kSprites) == std::size(kCells), "one cell a sprite");

template <typename Content>
bool AddClanArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    return DemoData::AddCellArt(content, parent, art, kAtlasName, kSprites, kCells);
}

} // namespace Orvex::ClanArt
