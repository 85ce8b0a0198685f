// Tools/ContentBuilder/GameContent/LeagueArt.h
#pragma once
// The league's atlas "UILeagueAtlas": the title atlas's sprites first, so that the layouts' plain
// sprites keep their places, then the places of a group's six players that the standings, the
// tracks' tiles, the rewards and the history show, 0 for a player with no time. The prefabs' atlas
// and the texture the screens load from "UIAtlasTexture" are made from the same cells.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <iterator>

namespace Orvex::LeagueArt {

inline constexpr const char* kAtlasName = "UILeagueAtlas";
inline constexpr const char* kSprites[] = {
    DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog, "comm_popup_notice", "comm_popup_non",
    "lgue_letset_0",        "lgue_letset_1",         "lgue_letset_2",         "lgue_letset_3",     "lgue_letset_4",
    "lgue_letset_5",        "lgue_letset_6"};
// The places' flat colours are never shown: each is drawn.
inline constexpr UIArtColor kCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {240, 200, 40, 255}, {150, 150, 160, 255},
    {170, 170, 180, 255}, {246, 196, 48, 255}, {246, 196, 48, 255},  {246, 196, 48, 255}, {246, 196, 48, 255},
    {246, 196, 48, 255},  {246, 196, 48, 255}};
static_assert(std::size(kSprites) == std::size(kCells), "one cell a sprite");

template <typename Content>
bool AddLeagueArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    return DemoData::AddCellArt(content, parent, art, kAtlasName, kSprites, kCells);
}

} // namespace Orvex::LeagueArt
