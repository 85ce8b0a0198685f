// Tools/ContentBuilder/GameContent/MissionArt.h
#pragma once
// The mission screens' atlas "MissionAtlas": the title atlas's cells first, so that the layout's
// plain sprites keep their names, then one cell for each sprite the map, the stage screen and the
// practice screen draw by name. The prefab's atlas and the texture the screen loads from
// "UIAtlasTexture" are made from the same cells; the practice screen's "PracticeAtlas" is made
// from them too.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

namespace Orvex::MissionArt {

constexpr const char* kMissionSprites[] = {
    DemoData::kSpriteWhite, DemoData::kSpriteButton, DemoData::kSpriteDialog, "comm_popup_notice", "comm_popup_non",
    "ms_map_lock", "ms_map_unlock", "ms_map_clear", "ms_map_clear_dot", "add_ms_map_clear_s",
    "ms_rank_0", "ms_rank_1", "ms_rank_2", "ms_rank_3", "ms_rank_4",
    "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4", "popup_c5", "ms_map_ring",
    "comm_trac_m_info0", "comm_trac_m_info1", "comm_trac_m_info2", "comm_trac_m_info3", "comm_trac_m_info6",
    "sm_d_base_1", "sm_d_base_2", "sm_d_base_3", "sm_d_base_4", "sm_d_base_5", "sm_d_base_6",
    "comm_class_battery", "ms_new_track"};
// The stage buttons' icons are discs a finger can find: locked grey, open pale gold (its blue
// number stands out on it), cleared green, the best clear gold; the ring around the current stage
// is their size. The dots white; the ranks from purple (S) to brown (D), frames that a stage's
// badge stretches around its disc, open at the top left corner where a cleared stage's number
// stands; the car grades in steps of
// grey; the track icons brown off-road, blue on-road in rain, tan off-road dry, slate on-road dry
// and dark grey for no second condition, as the cup's; the special missions' six difficulty badges
// from green to red; the battery the top bar shows full and the new track's flag.
constexpr int32_t kStageIconSide = 96;
constexpr UIArtShapedCell kMissionAtlasCells[] = {
    {{255, 255, 255, 255}, kUIArtCell, UIArtShape::kFlat}, {{240, 150, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{226, 230, 238, 255}, kUIArtCell, UIArtShape::kFlat}, {{240, 200, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{150, 150, 160, 255}, kUIArtCell, UIArtShape::kFlat},
    {{110, 110, 110, 255}, kStageIconSide, UIArtShape::kDisc}, {{250, 225, 120, 255}, kStageIconSide, UIArtShape::kDisc},
    {{40, 180, 70, 255}, kStageIconSide, UIArtShape::kDisc},   {{250, 250, 250, 255}, kUIArtCell, UIArtShape::kFlat},
    {{250, 200, 20, 255}, kStageIconSide, UIArtShape::kDisc},
    {{170, 60, 200, 255}, kStageIconSide, UIArtShape::kCornerOpenFrame},
    {{220, 60, 60, 255}, kStageIconSide, UIArtShape::kCornerOpenFrame},
    {{240, 140, 30, 255}, kStageIconSide, UIArtShape::kCornerOpenFrame},
    {{60, 160, 200, 255}, kStageIconSide, UIArtShape::kCornerOpenFrame},
    {{130, 90, 40, 255}, kStageIconSide, UIArtShape::kCornerOpenFrame},
    {{200, 200, 200, 255}, kUIArtCell, UIArtShape::kFlat}, {{170, 170, 170, 255}, kUIArtCell, UIArtShape::kFlat},
    {{140, 140, 140, 255}, kUIArtCell, UIArtShape::kFlat}, {{110, 110, 110, 255}, kUIArtCell, UIArtShape::kFlat},
    {{80, 80, 80, 255}, kUIArtCell, UIArtShape::kFlat},    {{50, 50, 50, 255}, kUIArtCell, UIArtShape::kFlat},
    {{255, 255, 255, 255}, kStageIconSide, UIArtShape::kRing},
    {{150, 100, 50, 255}, kUIArtCell, UIArtShape::kFlat},  {{70, 110, 190, 255}, kUIArtCell, UIArtShape::kFlat},
    {{170, 130, 90, 255}, kUIArtCell, UIArtShape::kFlat},  {{90, 90, 100, 255}, kUIArtCell, UIArtShape::kFlat},
    {{60, 60, 60, 255}, kUIArtCell, UIArtShape::kFlat},
    {{60, 180, 80, 255}, kUIArtCell, UIArtShape::kFlat},   {{140, 190, 60, 255}, kUIArtCell, UIArtShape::kFlat},
    {{230, 200, 40, 255}, kUIArtCell, UIArtShape::kFlat},  {{240, 140, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{225, 80, 50, 255}, kUIArtCell, UIArtShape::kFlat},   {{180, 30, 60, 255}, kUIArtCell, UIArtShape::kFlat},
    {{60, 190, 90, 255}, kUIArtCell, UIArtShape::kFlat},   {{220, 50, 50, 255}, kUIArtCell, UIArtShape::kFlat}};
static_assert(std::size(kMissionSprites) == std::size(kMissionAtlasCells));

constexpr const char* kMissionAtlasName = "MissionAtlas";
constexpr const char* kPracticeAtlasName = "PracticeAtlas";

// The atlas on a game object of its name under the parent, with the built-in font beside it.
template <typename Content>
bool AddMissionArt(Content& content, GameObject& parent, DemoData::TitleArt& art, const char* name = kMissionAtlasName) {
    if (!DemoData::AddShapedCellArt(content, parent, art, name, kMissionSprites, kMissionAtlasCells))
        return false;
    art.atlas->GetGameObject()->SetName(name);
    return true;
}

} // namespace Orvex::MissionArt
