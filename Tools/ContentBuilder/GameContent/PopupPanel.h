// Tools/ContentBuilder/GameContent/PopupPanel.h
#pragma once
// A pop-up's panel as every pop-up draws it: a shade over the screen behind, so that the pop-up
// never reads as a hole in it, a frame and the panel's ground ("dialog"), sized to what the pop-up
// holds, at depths below its contents.
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <vector>

namespace Orvex::DemoData {

inline constexpr ColorLayout kPopupShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr ColorLayout kPopupFrame{0.22f, 0.3f, 0.45f, 1.0f};
inline constexpr int32_t kPopupFrameWidth = 6;

// The ground at the depth given, the frame and the shade below it; false when a sprite cannot be
// added.
template <typename Content>
bool AddPopupPanel(Content& content, GameObject& popup, const TitleArt& art, int32_t width, int32_t height,
                   int32_t depth, std::vector<ScriptBehaviour*>& components) {
    const struct {
        const char* name;
        const char* sprite;
        WidgetLook look;
    } layers[] = {
        {"Sprite_dim", kSpriteWhite, {0, 0, kScreenCoverWidth, kScreenCoverHeight, depth - 2, kPopupShade}},
        {"Sprite_frame", kSpriteWhite,
         {0, 0, width + 2 * kPopupFrameWidth, height + 2 * kPopupFrameWidth, depth - 1, kPopupFrame}},
        {"Sprite_bg", kSpriteDialog, {0, 0, width, height, depth}},
    };
    for (const auto& layer : layers) {
        ScriptBehaviour* sprite = AddWidget(content, popup, layer.name, "UISprite", nullptr, nullptr, &components);
        if (sprite == nullptr)
            return false;
        DressSprite(*sprite, art, layer.sprite, layer.look);
    }
    return true;
}

} // namespace Orvex::DemoData
