// Tools/ContentBuilder/GameContent/LobbyDialogsLayout.cpp
// The review prompt and the event-code window in the middle of the screen, above the menus, and the
// account's log-out button beside the log-in buttons.
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// The dialogs draw above every panel of the screen's own, each a UI panel over the lobby's.
constexpr int32_t kDialogDepth = 40;
constexpr int32_t kDialogPanelDepth = 20;
constexpr float kButtonWidth = 160.0f;
constexpr float kButtonHeight = 56.0f;
constexpr float kCloseSize = 48.0f;
constexpr float kInputWidth = 130.0f;
constexpr float kInputHeight = 50.0f;

// The account's log-out button stands in the top bar's row of log-in buttons, under the dialogs.
constexpr int32_t kBarButtonDepth = 3;

// A button with its sprite and caption, centred in it.
bool PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, float width,
                 float height, int32_t depth = kDialogDepth + 1) {
    GameObject* button = layout.Place(path, {x, y, width, height});
    if (button == nullptr)
        return false;
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, w, h, depth});
    layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, w - 16, 20, depth + 1, kTextColor});
    return true;
}

bool PlaceEvaluationPopup(LobbyLayout& layout) {
    GameObject* popup = layout.Place("EvaluationPopup", {0, 40});
    if (popup == nullptr)
        return false;
    if (!layout.PopupGround(*popup, 520, 300, kDialogDepth, kDialogPanelDepth))
        return false;
    layout.DecorationLabel(*popup, "Label_title", "Enjoying the races?", 28, {0, 110, 400, 30, kDialogDepth + 1, kTextColor});
    layout.DecorationLabel(*popup, "Label_desc", "Please rate the game in the store.", 22,
                           {0, 50, 480, 60, kDialogDepth + 1, kTextColor});
    return PlaceButton(layout, "EvaluationPopup/Button_appleOk", "Rate", -120, -90, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EvaluationPopup/Button_googleOk", "Rate", -120, -90, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EvaluationPopup/Button_cancel", "Later", 120, -90, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EvaluationPopup/Button_close", "X", 224, 114, kCloseSize, kCloseSize);
}

// A code group's field: its frame, the label its value shows in, and the box that takes the press
// that opens the keyboard.
bool PlaceCodeInput(LobbyLayout& layout, int number, float x) {
    const std::string path = "EventCodePopup/Input_" + std::to_string(number);
    ScriptBehaviour* input = layout.Widget(path.c_str(), {x, 10});
    if (input == nullptr)
        return false;
    GameObject& object = *input->GetGameObject();
    const int32_t w = static_cast<int32_t>(kInputWidth);
    const int32_t h = static_cast<int32_t>(kInputHeight);
    layout.DecorationSprite(object, "Sprite_frame", kSpriteWhite, {0, 0, w, h, kDialogDepth + 1});
    ScriptBehaviour* label =
        layout.DecorationLabel(object, "Label", "", 26, {0, 13, w - 16, 26, kDialogDepth + 2, kTextColor});
    return label != nullptr && DemoContent::SetScriptReference(*input, "label", *label) &&
           DemoData::AddTouchBox(layout.Prefab(), object, kInputWidth, kInputHeight);
}

bool PlaceEventCodePopup(LobbyLayout& layout) {
    ScriptBehaviour* panel = layout.Widget("EventCodePopup", {0, 40});
    if (panel == nullptr)
        return false;
    if (!layout.PopupGround(*panel->GetGameObject(), 680, 320, kDialogDepth, kDialogPanelDepth))
        return false;
    bool placed = layout.Label("EventCodePopup/Label_desc", "", 22, {-20, 110, 560, 50, kDialogDepth + 1, kTextColor}) !=
                  nullptr;
    for (int number = 1; number <= 4; ++number)
        placed = PlaceCodeInput(layout, number, -240.0f + 160.0f * static_cast<float>(number - 1)) && placed;
    return PlaceButton(layout, "EventCodePopup/Button_ok", "OK", 0, -100, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EventCodePopup/Button_close", "X", 306, 126, kCloseSize, kCloseSize) && placed;
}

} // namespace

bool PlaceLobbyDialogs(LobbyLayout& layout) {
    const bool review = PlaceEvaluationPopup(layout);
    const bool code = PlaceEventCodePopup(layout);
    return PlaceButton(layout, "PanelTop/Button_logout", "Log out", 250, -80, 104, 44, kBarButtonDepth) && review && code;
}

} // namespace Orvex
