// Tools/ContentBuilder/GameContent/LeagueArt.h
#pragma once
// The league's atlas "UILeagueAtlas": the title atlas's sprites first, so that the layouts' plain
// sprites keep their places, then the places of a group's six players that the standings, the
// tracks' tiles, the rewards and the history show (0 for a player with no time), the rank and
// class changes, the tracks' tabs and title bars, each plain and chosen, and the road signs. The prefabs' atlas
// and the texture the screens load from "UIAtlasTexture" are made from the same cells.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <iterator>

namespace Orvex::LeagueArt {

inline constexpr const char* kAtlasName = "UILeagueAtlas";
inline constexpr const char* kSprites[] = {
    DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog, "comm_popup_notice", "comm_popup_non",
    "lgue_letset_0",        "lgue_letset_1",         "lgue_letset_2",         "lgue_letset_3",     "lgue_letset_4",
    "lgue_letset_5",        "lgue_letset_6",         "comm_rank_up",          "comm_rank_down",    "lque_main_list_up",
    "lque_main_list_down",  "lque_main_list_equal",  "lgue_main_tab",         "lgue_main_tab_on",  "lgue_main_title",
    "lgue_main_title_on",   "comm_trac_m_info0",     "comm_trac_m_info1",     "comm_trac_m_info2", "comm_trac_m_info3",
    "comm_trac_m_info6"};
// The places' flat colours are never shown: each is drawn.
inline constexpr UIArtColor kCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {240, 200, 40, 255}, {150, 150, 160, 255},
    {170, 170, 180, 255}, {246, 196, 48, 255}, {246, 196, 48, 255},  {246, 196, 48, 255}, {246, 196, 48, 255},
    {246, 196, 48, 255},  {246, 196, 48, 255},  {60, 190, 90, 255},   {220, 50, 50, 255},  {60, 190, 90, 255},
    {220, 50, 50, 255},   {150, 150, 160, 255}, {226, 230, 238, 255}, {240, 150, 40, 255}, {90, 110, 150, 255},
    {246, 196, 48, 255},  {90, 90, 100, 255},   {70, 110, 190, 255},  {150, 100, 50, 255}, {110, 80, 60, 255},
    {60, 60, 60, 255}};
static_assert(std::size(kSprites) == std::size(kCells), "one cell a sprite");

template <typename Content>
bool AddLeagueArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    return DemoData::AddCellArt(content, parent, art, kAtlasName, kSprites, kCells);
}

} // namespace Orvex::LeagueArt
