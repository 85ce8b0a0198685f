// Tools/ContentBuilder/GameContent/GachaScreenPrefab.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;

// The gacha atlas "GachaAtlas", one flat cell a sprite: the title's white, button and dialog grounds
// the layout draws with, then the screen's grade badges, card frames, currencies, badges, boosters,
// wings, road-type icons and the lucky points with their glint.
inline constexpr const char* kGachaAtlasSprites[] = {
    "white", "button", "dialog", "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4", "popup_c5",
    "card_normal", "card_special", "comm_class_cup", "comm_class_coin", "comm_class_coupon", "comm_class_clover",
    "add_gm_promotion", "mn_new", "booster_pipkaR", "booster_tarvik", "grge_sell_count_wing_nm",
    "grge_sell_count_wing_sp", "comm_trac_m_info0", "comm_trac_m_info1", "comm_trac_m_info2", "comm_trac_m_info3",
    "comm_trac_m_info4", "comm_trac_m_info5", "comm_trac_m_info6", "gm_lucky_diamond", "gm_lucky_shine"};
inline constexpr UIArtColor kGachaAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255},  {226, 230, 238, 255}, {150, 150, 160, 255}, {80, 180, 80, 255},
    {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255},  {220, 50, 50, 255},   {200, 200, 210, 255},
    {240, 200, 40, 255},  {230, 190, 60, 255},  {240, 200, 40, 255},  {120, 200, 230, 255}, {60, 190, 90, 255},
    {230, 60, 120, 255},  {230, 40, 40, 255},   {250, 160, 30, 255},  {40, 160, 250, 255},  {190, 190, 200, 255},
    {240, 200, 40, 255},  {90, 90, 100, 255},   {70, 110, 190, 255},  {150, 100, 50, 255},  {110, 80, 60, 255},
    {120, 160, 200, 255}, {170, 130, 90, 255},  {60, 60, 60, 255},    {80, 200, 240, 255},  {255, 255, 255, 255}};
static_assert(std::size(kGachaAtlasSprites) == std::size(kGachaAtlasCells), "one cell a sprite");

// The gacha screen "UIGacha"/"Gacha" as a prefab, laid out from its description in the title's
// art, its atlas named "GachaAtlas", its curtain, shine and high-grade animations with the clip
// events their handlers relay. Null, with a line, when a script is missing or the layout strays
// from the description.
GameObject* AddGachaScreenPrefab(DemoContent& prefab);

} // namespace Orvex
