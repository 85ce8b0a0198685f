#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kTextColor;

constexpr float kMenuButtonSize = 96.0f;
constexpr DemoData::WidgetLook kMenuCaption{0, -26, 88, 20, 3, kTextColor};

struct MenuButton {
    const char* path;
    // The caption's text key; none for a button the bar draws.
    const char* caption;
    float x, y;
    const char* icon = nullptr;
};

// The buttons the bar draws already, which take their taps here, where they stand.
constexpr MenuButton kDrawnButtons[] = {
    {"PanelBot/Parts", "", 220, 0}, {"PanelBot/Garage", "", 330, 0}, {"PanelBot/Board", "", 440, 0}};
// The menu's own buttons: the more group's toggle in the bar's free middle (the local match's
// button stays hidden there), and beside the track the crew and the clan mission.
constexpr MenuButton kMenuButtons[] = {
    {"PanelBot/More", "MAIN_BTN_MORE", 0, 0, "main_icon_more"},
    {"PanelMid/Crew", "MAIN_BTN_CREW", -440, 200, "main_icon_crew"},
    {"PanelMid/Co-Mission", "MAIN_BTN_CLANRACE", -440, 90, "main_icon_clan"}};
constexpr struct {
    const char* path;
    float x;
} kTopButtons[] = {{"PanelTop/Button_message", 360}, {"PanelTop/Button_achieve", 410}, {"PanelTop/Button_option", 460}};
constexpr float kTopButtonSize = 44.0f;

constexpr const char* kLockedButtons[] = {"PanelBot/League_lock/Button", "PanelBot/Cup_lock/Button",
                                          "PanelBot/Clan_lock/Button"};

bool PlaceMenuButton(LobbyLayout& layout, const MenuButton& button) {
    GameObject* object = layout.Place(button.path, {button.x, button.y, kMenuButtonSize, kMenuButtonSize});
    if (object == nullptr)
        return false;
    layout.DecorationSprite(*object, "Sprite_bg", kSpriteButton, {0, 0, int32_t(kMenuButtonSize), int32_t(kMenuButtonSize), 2});
    layout.DecorationSprite(*object, "Sprite_icon", button.icon, {0, 22, 36, 36, 3});
    if (*button.caption == 0)
        return true;
    return layout.Localize(layout.DecorationLabel(*object, "Label_caption", button.caption, 18, kMenuCaption),
                           button.caption);
}

// A locked form's tap sends LockedButtonClicked to the lobby with the form itself, whose parent
// names the refusal.
bool WireLockedButton(LobbyLayout& layout, const char* path, ScriptBehaviour& screen) {
    GameObject* object = layout.Place(path);
    ScriptBehaviour* sender =
        object != nullptr ? layout.Prefab().AddScript(*object, Game::kUIAssemblyName, "", "UIButtonMessage") : nullptr;
    if (sender == nullptr || !DemoContent::SetScriptReference(*sender, "target", *screen.GetGameObject()))
        return false;
    auto& message = DemoData::LayoutOf<Game::UIButtonMessage>(*sender);
    message.functionName = OrvexEngine::String("LockedButtonClicked");
    message.trigger = int32_t(Game::UIButtonTrigger::OnClick);
    layout.Components().push_back(sender);
    return DemoData::AddTouchBox(layout.Prefab(), *object, kMenuButtonSize, kMenuButtonSize);
}

} // namespace

bool PlaceLobbyMenu(LobbyLayout& layout) {
    bool placed = true;
    for (const MenuButton& button : kDrawnButtons)
        placed = layout.Place(button.path, {button.x, button.y, kMenuButtonSize, kMenuButtonSize}) != nullptr && placed;
    for (const MenuButton& button : kMenuButtons)
        placed = PlaceMenuButton(layout, button) && placed;
    for (const auto& button : kTopButtons)
        placed = layout.Place(button.path, {button.x, 0, kTopButtonSize, kTopButtonSize}) != nullptr && placed;
    ScriptBehaviour* screen = layout.Screen();
    if (screen == nullptr)
        return false;
    for (const char* locked : kLockedButtons)
        placed = WireLockedButton(layout, locked, *screen) && placed;
    return placed;
}

} // namespace Orvex
