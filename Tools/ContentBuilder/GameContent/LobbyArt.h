// Tools/ContentBuilder/GameContent/LobbyArt.h
#pragma once
// The lobby's atlas "MainAtlas": the title atlas's cells first, so that the layout's plain sprites
// keep their names and places, then the pictures the builder draws for it: the two operators and
// the league track's toy car, whose body is white for each lane's colour to tint. The prefab's
// atlas and the texture the screen loads from "UIAtlasTexture" are made from the same cells.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/VectorPicture.h"

#include <span>

namespace Orvex::LobbyArt {

constexpr const char* kOperatorSprite = "main_operator";
constexpr const char* kGuideSprite = "main_operator_guide";
constexpr const char* kCarSprite = "main_car";

// The pictures after the title's cells.
std::span<const PictureCell> Pictures();

// The atlas under the parent, named as the screen finds it, with the built-in font beside it.
template <typename Content>
bool AddLobbyArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    const std::span<const PictureCell> pictures = Pictures();
    if (!DemoData::AddAtlasArt(content, parent, art, "MainAtlas",
                               MakePictureAtlasTexture("MainAtlas", DemoData::kTitleAtlasCells, pictures),
                               DemoData::kTitleSprites, [](size_t) { return kUIArtCell; }))
        return false;
    DemoData::AddPictureSprites(*art.atlas, static_cast<int32_t>(std::size(DemoData::kTitleSprites)) * kUIArtCell,
                                pictures);
    return true;
}

} // namespace Orvex::LobbyArt
