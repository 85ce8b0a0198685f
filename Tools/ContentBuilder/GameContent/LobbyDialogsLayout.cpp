// Tools/ContentBuilder/GameContent/LobbyDialogsLayout.cpp
// The review prompt and the event-code window in the middle of the screen, above the menus, and the
// account's log-out button beside the log-in buttons.
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// The dialogs draw above every panel of the screen's own.
constexpr int32_t kDialogDepth = 40;
constexpr float kButtonWidth = 160.0f;
constexpr float kButtonHeight = 56.0f;
constexpr float kCloseSize = 48.0f;
constexpr float kInputWidth = 130.0f;
constexpr float kInputHeight = 50.0f;

// A button with its sprite and caption.
bool PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, float width,
                 float height) {
    GameObject* button = layout.Place(path, {x, y, width, height});
    if (button == nullptr)
        return false;
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, w, h, kDialogDepth + 1});
    layout.DecorationLabel(*button, "Label_caption", caption, 20, {-w / 2.0f + 8, 10, w - 16, 20, kDialogDepth + 2, kTextColor});
    return true;
}

bool PlaceEvaluationPopup(LobbyLayout& layout) {
    GameObject* popup = layout.Place("EvaluationPopup", {0, 40});
    if (popup == nullptr)
        return false;
    layout.DecorationSprite(*popup, "Sprite_bg", kSpriteDialog, {0, 0, 520, 300, kDialogDepth});
    layout.DecorationLabel(*popup, "Label_title", "Enjoying the races?", 28, {-240, 120, 480, 30, kDialogDepth + 1, kTextColor});
    layout.DecorationLabel(*popup, "Label_desc", "Please rate the game in the store.", 22,
                           {-240, 60, 480, 60, kDialogDepth + 1, kTextColor});
    return PlaceButton(layout, "EvaluationPopup/Button_appleOk", "Rate", -120, -90, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EvaluationPopup/Button_googleOk", "Rate", -120, -90, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EvaluationPopup/Button_cancel", "Later", 120, -90, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EvaluationPopup/Button_close", "X", 230, 120, kCloseSize, kCloseSize);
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
        layout.DecorationLabel(object, "Label", "", 26, {-w / 2.0f + 8, 13, w - 16, 26, kDialogDepth + 2, kTextColor});
    return label != nullptr && DemoContent::SetScriptReference(*input, "label", *label) &&
           DemoData::AddTouchBox(layout.Prefab(), object, kInputWidth, kInputHeight);
}

bool PlaceEventCodePopup(LobbyLayout& layout) {
    ScriptBehaviour* panel = layout.Widget("EventCodePopup", {0, 40});
    if (panel == nullptr)
        return false;
    DemoData::SetPanelShown(*panel);
    layout.DecorationSprite(*panel->GetGameObject(), "Sprite_bg", kSpriteDialog, {0, 0, 640, 320, kDialogDepth});
    bool placed = layout.Label("EventCodePopup/Label_desc", "", 22, {-300, 130, 600, 50, kDialogDepth + 1, kTextColor}) !=
                  nullptr;
    for (int number = 1; number <= 4; ++number)
        placed = PlaceCodeInput(layout, number, -240.0f + 160.0f * static_cast<float>(number - 1)) && placed;
    return PlaceButton(layout, "EventCodePopup/Button_ok", "OK", 0, -100, kButtonWidth, kButtonHeight) &&
           PlaceButton(layout, "EventCodePopup/Button_close", "X", 290, 130, kCloseSize, kCloseSize) && placed;
}

} // namespace

bool PlaceLobbyDialogs(LobbyLayout& layout) {
    const bool review = PlaceEvaluationPopup(layout);
    const bool code = PlaceEventCodePopup(layout);
    return PlaceButton(layout, "PanelTop/Button_logout", "Log out", 360, -130, 96, 40) && review && code;
}

} // namespace Orvex
