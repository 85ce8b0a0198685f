// Tools/ContentBuilder/GameContent/CrewPrefabs.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <functional>
#include <iterator>

namespace Game {
struct ScreenDescription;
}

namespace Orvex {

class DemoContent;
class GameObject;
class LobbyLayout;
class MenuScreenContent;
class ScriptBehaviour;

// The crew screens' atlas "CrewSystemAtlas", one cell a sprite: the title's grounds the layout
// draws with, then the cards' grounds, the empty slot and the locked slot's padlock, the frame laid
// over a card's portrait, which is clear inside, the grade marks, the gain and loss arrows, the
// scout's currencies and the change buttons' badge of new members.
inline constexpr const char* kCrewAtlasSprites[] = {
    "white", "button", "dialog", "cw_card_base", "cw_card_m_base", "card_box_s", "cw_card_lock", "cw_card_cover_0",
    "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4", "comm_24p_inc", "comm_24p_dec",
    "comm_class_star", "comm_class_coin", "comm_class_coupon", "mn_new"};
// Large enough a cell that the frame's edge, a sixteenth of it, is thin over a portrait.
inline constexpr int32_t kCrewFrameCell = 64;
inline constexpr UIArtShapedCell kCrewAtlasCells[] = {
    {{255, 255, 255, 255}, kUIArtCell, UIArtShape::kFlat}, {{240, 150, 40, 255}, kUIArtCell, UIArtShape::kFlat},
    {{226, 230, 238, 255}, kUIArtCell, UIArtShape::kFlat}, {{70, 90, 130, 255}, kUIArtCell, UIArtShape::kFlat},
    {{70, 90, 130, 255}, kUIArtCell, UIArtShape::kFlat},   {{150, 155, 170, 255}, kUIArtCell, UIArtShape::kFlat},
    {{246, 196, 48, 255}, kUIArtCell, UIArtShape::kFlat},  {{255, 255, 255, 255}, kCrewFrameCell, UIArtShape::kFrame},
    {{150, 150, 160, 255}, kUIArtCell, UIArtShape::kFlat}, {{80, 180, 80, 255}, kUIArtCell, UIArtShape::kFlat},
    {{60, 120, 220, 255}, kUIArtCell, UIArtShape::kFlat},  {{150, 70, 200, 255}, kUIArtCell, UIArtShape::kFlat},
    {{240, 150, 40, 255}, kUIArtCell, UIArtShape::kFlat},  {{0, 197, 0, 255}, kUIArtCell, UIArtShape::kFlat},
    {{255, 0, 0, 255}, kUIArtCell, UIArtShape::kFlat},    {{246, 196, 48, 255}, kUIArtCell, UIArtShape::kFlat},
    {{246, 196, 48, 255}, kUIArtCell, UIArtShape::kFlat},  {{120, 200, 230, 255}, kUIArtCell, UIArtShape::kFlat},
    {{220, 50, 50, 255}, kUIArtCell, UIArtShape::kFlat}};
static_assert(std::size(kCrewAtlasSprites) == std::size(kCrewAtlasCells), "one cell a sprite");

// A crew screen's prefab: the root named after the asset, with its panel and the screen's script
// over the atlas above, laid out by place from the description; finished then gets the built
// screen script. Null when a script is missing or the layout strays from the description.
using CrewScreenPlace = std::function<bool(LobbyLayout&, MenuScreenContent&)>;
GameObject* AddCrewScreenPrefab(DemoContent& prefab, const char* asset, const char* script,
                                const Game::ScreenDescription& description, const CrewScreenPlace& place,
                                const std::function<void(ScriptBehaviour&)>& finished = {});

// The crew main screen "UICrewSystem"/"CrewSystemMain" as a prefab, laid out from its description
// in the atlas above. Null, with a line, when a script is missing or the layout strays from the
// description.
GameObject* AddCrewMainScreenPrefab(DemoContent& prefab);
// The crew change screen "UICrewSystem"/"CrewSystemChange", with its list's card "CrewItem".
GameObject* AddCrewChangeScreenPrefab(DemoContent& prefab);

} // namespace Orvex
