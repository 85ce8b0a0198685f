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
// The frame's width and the 4 units it reaches under the ground's rounded edge.
inline constexpr int32_t kPopupFrameRing = kPopupFrameWidth + 4;

// How a pop-up's frame is drawn round its ground: a ring, or a whole rect under the ground for a
// pop-up that grows its frame with what it holds (the common pop-up's forms).
enum class PopupFrame { Ring, Rect };

// The four sides of a frame of that outer size round a ground, each as thick as the ring (the
// frame's width beside the ground and a little under its rounded edge), through add(name, look):
// a whole rect under the ground would cost the ground's pixels again on every frame it is drawn.
template <typename Add>
void ForEachFrameSide(int32_t width, int32_t height, int32_t ring, int32_t depth, ColorLayout color, Add add) {
    const float across = static_cast<float>(width - ring) / 2;
    const float up = static_cast<float>(height - ring) / 2;
    const struct {
        const char* name;
        WidgetLook look;
    } sides[] = {
        {"Sprite_frame_top", {0, up, width, ring, depth, color}},
        {"Sprite_frame_bottom", {0, -up, width, ring, depth, color}},
        {"Sprite_frame_left", {-across, 0, ring, height - 2 * ring, depth, color}},
        {"Sprite_frame_right", {across, 0, ring, height - 2 * ring, depth, color}},
    };
    for (const auto& side : sides)
        add(side.name, side.look);
}

// The ground at the depth given, the frame and the shade below it; false when a sprite cannot be
// added.
template <typename Content>
bool AddPopupPanel(Content& content, GameObject& popup, const TitleArt& art, int32_t width, int32_t height,
                   int32_t depth, std::vector<ScriptBehaviour*>& components, PopupFrame frame = PopupFrame::Ring) {
    const auto add = [&](const char* name, const char* spriteName, const WidgetLook& look) {
        ScriptBehaviour* sprite = AddWidget(content, popup, name, "UISprite", nullptr, nullptr, &components);
        if (sprite != nullptr)
            DressSprite(*sprite, art, spriteName, look);
        return sprite != nullptr;
    };
    const int32_t frameWidth = width + 2 * kPopupFrameWidth;
    const int32_t frameHeight = height + 2 * kPopupFrameWidth;
    bool added = add("Sprite_dim", kSpriteWhite, {0, 0, kScreenCoverWidth, kScreenCoverHeight, depth - 2, kPopupShade});
    if (frame == PopupFrame::Rect)
        added = add("Sprite_frame", kSpriteWhite, {0, 0, frameWidth, frameHeight, depth - 1, kPopupFrame}) && added;
    else
        ForEachFrameSide(frameWidth, frameHeight, kPopupFrameRing, depth - 1, kPopupFrame,
                         [&](const char* name, const WidgetLook& look) { added = add(name, kSpriteWhite, look) && added; });
    return add("Sprite_bg", kSpriteDialog, {0, 0, width, height, depth}) && added;
}

} // namespace Orvex::DemoData
