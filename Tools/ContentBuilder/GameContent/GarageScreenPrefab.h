// Tools/ContentBuilder/GameContent/GarageScreenPrefab.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;
class LobbyLayout;

// The garage atlas "DualGarageV2Atlas", one flat cell a sprite: the title's white, button and
// dialog grounds the layout draws with, then the garage's own marks, grade badges by grade, card
// frames and track-type icons, the grey mark of a limit-break step not yet done, and the race items'
// pictures the item shop shows, the make-car button's icon in its three states and a booster slot's
// selection ring.
inline constexpr const char* kGarageAtlasSprites[] = {
    "white", "button", "dialog", "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4", "popup_c5",
    "card_normal", "card_special", "mini_normal", "grge_sell_ok", "grge_sell_deco", "grge_sell_count_wing_nm",
    "grge_sell_count_wing_sp", "grge_sell_count_blue", "grge_sell_count_orange", "comm_trac_m_info0",
    "comm_trac_m_info1", "comm_trac_m_info2", "comm_trac_m_info3", "comm_trac_m_info4", "comm_trac_m_info5",
    "comm_trac_m_info6", "grge_sell_count_non", "mini_special", "challpoint_item0", "challpoint_item1",
    "challpoint_item2", "challpoint_item3", "gage_syn_btn_make", "gage_syn_btn_make_on", "gage_syn_btn_make_dim",
    "lque_select"};
inline constexpr UIArtColor kGarageAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255},  {226, 230, 238, 255}, {150, 150, 160, 255}, {80, 180, 80, 255},
    {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255},  {220, 50, 50, 255},   {200, 200, 210, 255},
    {240, 200, 40, 255},  {170, 170, 180, 255}, {60, 190, 90, 255},   {230, 220, 200, 255}, {190, 190, 200, 255},
    {240, 200, 40, 255},  {60, 120, 220, 255},  {240, 130, 30, 255},  {90, 90, 100, 255},   {70, 110, 190, 255},
    {150, 100, 50, 255},  {110, 80, 60, 255},   {120, 160, 200, 255}, {170, 130, 90, 255},  {60, 60, 60, 255},
    {130, 130, 140, 255}, {240, 200, 40, 255}, {240, 200, 40, 255}, {250, 160, 30, 255},  {220, 50, 50, 255},
    {60, 120, 220, 255},  {240, 150, 40, 255},  {255, 190, 90, 255},  {150, 150, 160, 255}, {246, 196, 48, 255}};
static_assert(std::size(kGarageAtlasSprites) == std::size(kGarageAtlasCells), "one cell a sprite");

// The view drawn by a panel of its own at that depth among the views' panels, which the prefab
// raises over its own once it is made; false without it.
bool RaiseGarageView(LobbyLayout& layout, GameObject* view, int32_t depth);

// The garage screen "UIDualGarage"/"DualGarage" as a prefab, laid out from its description in the
// title's art, its atlas named "DualGarageV2Atlas". Null, with a line, when a script is missing or
// the layout strays from the description.
GameObject* AddGarageScreenPrefab(DemoContent& prefab);

} // namespace Orvex
