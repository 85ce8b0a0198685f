// Tools/ContentBuilder/GameContent/LobbyArt.h
#pragma once
// The lobby's atlas "MainAtlas": the title atlas's sprites first, so that the layout's plain sprites
// keep their names, and the currencies, then the pictures the builder draws for it: the two
// operators, the league track's toy car, whose body is white for each lane's colour to tint, and
// the buttons' icons. The prefab's
// atlas and the texture the screen loads from "UIAtlasTexture" are made from the same cells.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/VectorPicture.h"

#include <iterator>
#include <span>
#include <vector>

namespace Orvex::LobbyArt {

constexpr const char* kOperatorSprite = "main_operator";
constexpr const char* kGuideSprite = "main_operator_guide";
constexpr const char* kCarSprite = "main_car";
constexpr const char* kTrackSprite = "main_track";

// The title's sprites, then those the lobby's code and layout name: the currencies the player's
// bar counts and the attendance rewards show, the grades, the timeline's clan mark, the buttons'
// new badges, the done quest's tick and the league track's plate numbers.
inline constexpr const char* kMainSprites[] = {
    DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog, "comm_popup_notice", "comm_popup_non",
    "comm_class_coin", "comm_class_star", "comm_class_cup", "comm_class_coupon", "comm_class_gas",
    "comm_class_clover", "comm_class_c0", "comm_class_c1", "comm_class_c2", "comm_class_c3", "popup_c0",
    "popup_c1", "popup_c2", "popup_c3", "popup_c4", "popup_c5", "cht_mark_1_clan", "comm_stamp", "mn_new", "check",
    "ranking_01_01", "ranking_02_01", "ranking_03_01", "ranking_04_01", "ranking_05_01", "ranking_06_01"};
// The flat colours of sprites drawn as pictures are never shown; white's is tinted by its widgets.
inline constexpr UIArtColor kMainCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {240, 200, 40, 255}, {150, 150, 160, 255},
    {246, 196, 48, 255},  {246, 196, 48, 255}, {246, 196, 48, 255},  {120, 200, 230, 255}, {210, 60, 40, 255},
    {60, 170, 80, 255},   {150, 150, 160, 255}, {80, 180, 80, 255},  {60, 120, 220, 255},  {150, 70, 200, 255},
    {150, 150, 160, 255}, {80, 180, 80, 255},  {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255},
    {220, 50, 50, 255},   {60, 120, 220, 255}, {220, 40, 30, 255},  {230, 40, 40, 255},   {60, 190, 80, 255},
    {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
    {255, 255, 255, 255}};
static_assert(std::size(kMainSprites) == std::size(kMainCells), "one cell a sprite");

// The pictures after those sprites: the operators, the league's toy car and road and the buttons'
// icons.
std::span<const PictureCell> Pictures();
// The league track's road of six lanes in perspective, drawn to the lanes its cars run in.
void PaintTrack(VectorPicture& picture);
// The buttons' icons, "main_icon_" and the button's name.
std::span<const PictureCell> Icons();
// The atlas's texture, which the prefab's atlas and the start-up bundle's both take.
Texture2D* MakeTexture();

// The atlas's sprites: the title's, then the pictures'.
std::vector<const char*> SpriteNames();

// The atlas under the parent, named as the screen finds it, with the built-in font beside it.
template <typename Content>
bool AddLobbyArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    return DemoData::AddAtlasArt(content, parent, art, "MainAtlas", MakeTexture(), SpriteNames(),
                                 LayOutSpriteCells(kMainSprites, Pictures()));
}

} // namespace Orvex::LobbyArt
