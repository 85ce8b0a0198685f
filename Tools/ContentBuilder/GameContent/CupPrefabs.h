// Tools/ContentBuilder/GameContent/CupPrefabs.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;

// The cup atlas "UICupAtlas", one flat cell a sprite: the title's grounds the layout draws with,
// then the class shields, rank arrows, the point rewards' items, the car grades, the road and
// weather icons and the currencies.
inline constexpr const char* kCupAtlasSprites[] = {
    "white", "button", "dialog", "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4", "comm_rank_up",
    "comm_rank_down", "challpoint_item0", "challpoint_item1", "challpoint_item2", "challpoint_item3",
    "cup_list_car_c0", "cup_list_car_c1", "cup_list_car_c2", "cup_list_car_c3", "cup_list_car_c4",
    "comm_trac_m_info0", "comm_trac_m_info1", "comm_trac_m_info2", "comm_trac_m_info3", "comm_trac_m_info6",
    "comm_class_cup", "comm_class_coin", "comm_class_coupon", "comm_class_gas", "comm_class_clover", "evo_icon", "tab",
    "cup_list_car_c5"};
inline constexpr UIArtColor kCupAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255},  {226, 230, 238, 255}, {255, 53, 53, 255},   {56, 156, 255, 255},
    {70, 200, 20, 255},   {253, 47, 213, 255},  {255, 142, 21, 255},  {40, 200, 60, 255},   {220, 50, 50, 255},
    {120, 200, 230, 255}, {90, 160, 220, 255},  {60, 120, 200, 255},  {30, 80, 170, 255},   {200, 200, 200, 255},
    {80, 180, 80, 255},   {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255},  {150, 100, 50, 255},
    {70, 110, 190, 255},  {170, 130, 90, 255},  {90, 90, 100, 255},   {60, 60, 60, 255},    {240, 200, 40, 255},
    {230, 190, 60, 255},  {120, 200, 230, 255}, {200, 80, 40, 255},   {60, 190, 90, 255},   {180, 60, 220, 255},
    {226, 230, 238, 255}, {220, 50, 50, 255}};
static_assert(std::size(kCupAtlasSprites) == std::size(kCupAtlasCells), "one cell a sprite");
inline constexpr const char* kCupAtlasName = "UICupAtlas";

// The cup screen "UICup"/"UIChallengeCup" as a prefab, laid out from its description in the cup
// atlas, with the class item and the rank row the lists copy under an inactive holder of its own.
// Null, with a line, when a script is missing or the layout strays from a description.
GameObject* AddCupMainScreenPrefab(DemoContent& prefab);
// The cup history "UICup"/"UIChallengeCupHistory", in the same art, with the same templates.
GameObject* AddCupHistoryScreenPrefab(DemoContent& prefab);

} // namespace Orvex
