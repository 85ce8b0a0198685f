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

// The title's sprites, then the currencies the player's bar counts.
inline constexpr const char* kMainSprites[] = {DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog,
                                               "comm_popup_notice", "comm_popup_non", "comm_class_coin",
                                               "comm_class_star"};
inline constexpr UIArtColor kMainCells[] = {{255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255},
                                            {240, 200, 40, 255},  {150, 150, 160, 255}, {246, 196, 48, 255},
                                            {246, 196, 48, 255}};
static_assert(std::size(kMainSprites) == std::size(kMainCells), "one cell a sprite");

// The pictures after those sprites: the operators, the league's toy car and the buttons' icons.
std::span<const PictureCell> Pictures();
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
