// Tools/ContentBuilder/GameContent/MissionArt.h
#pragma once
// The mission screens' atlas "MissionAtlas": the title atlas's cells first, so that the layout's
// plain sprites keep their names, then one cell for each sprite the map and the stage screen draw
// by name. The prefab's atlas and the texture the screen loads from "UIAtlasTexture" are made
// from the same cells.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

namespace Orvex::MissionArt {

constexpr const char* kMissionSprites[] = {
    DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog, "comm_popup_notice", "comm_popup_non",
    "ms_map_lock", "ms_map_unlock", "ms_map_clear", "ms_map_clear_dot", "add_ms_map_clear_s",
    "ms_rank_0", "ms_rank_1", "ms_rank_2", "ms_rank_3", "ms_rank_4",
    "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4", "popup_c5", "ms_map_ring"};
// The stage buttons' icons are discs a finger can find: locked grey, open pale gold (its blue
// number stands out on it), cleared green, the best clear gold; the ring around the current stage
// is their size. The dots white; the ranks from purple (S) to brown (D); the car grades in steps of
// grey.
constexpr int32_t kStageIconSide = 96;
constexpr UIArtShapedCell kMissionAtlasCells[] = {
    {{255, 255, 255, 255}, kUIArtCell, UIArtShape::kFlat}, {{240, 150, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{226, 230, 238, 255}, kUIArtCell, UIArtShape::kFlat}, {{240, 200, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{150, 150, 160, 255}, kUIArtCell, UIArtShape::kFlat},
    {{110, 110, 110, 255}, kStageIconSide, UIArtShape::kDisc}, {{250, 225, 120, 255}, kStageIconSide, UIArtShape::kDisc},
    {{40, 180, 70, 255}, kStageIconSide, UIArtShape::kDisc},   {{250, 250, 250, 255}, kUIArtCell, UIArtShape::kFlat},
    {{250, 200, 20, 255}, kStageIconSide, UIArtShape::kDisc},
    {{170, 60, 200, 255}, kUIArtCell, UIArtShape::kFlat},  {{220, 60, 60, 255}, kUIArtCell, UIArtShape::kFlat},
    {{240, 140, 30, 255}, kUIArtCell, UIArtShape::kFlat},  {{60, 160, 200, 255}, kUIArtCell, UIArtShape::kFlat},
    {{130, 90, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{200, 200, 200, 255}, kUIArtCell, UIArtShape::kFlat}, {{170, 170, 170, 255}, kUIArtCell, UIArtShape::kFlat},
    {{140, 140, 140, 255}, kUIArtCell, UIArtShape::kFlat}, {{110, 110, 110, 255}, kUIArtCell, UIArtShape::kFlat},
    {{80, 80, 80, 255}, kUIArtCell, UIArtShape::kFlat},    {{50, 50, 50, 255}, kUIArtCell, UIArtShape::kFlat},
    {{255, 255, 255, 255}, kStageIconSide, UIArtShape::kRing}};
static_assert(std::size(kMissionSprites) == std::size(kMissionAtlasCells));

constexpr const char* kMissionAtlasName = "MissionAtlas";

// The atlas on a game object "MissionAtlas" under the parent, with the built-in font beside it.
template <typename Content>
bool AddMissionArt(Content& content, GameObject& parent, DemoData::TitleArt& art) {
    if (!DemoData::AddShapedCellArt(content, parent, art, kMissionAtlasName, kMissionSprites, kMissionAtlasCells))
        return false;
    art.atlas->GetGameObject()->SetName(kMissionAtlasName);
    return true;
}

} // namespace Orvex::MissionArt
