#include "Tools/ContentBuilder/GameContent/LobbyScreen.h"

#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/UIMainScreen.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/HelpAndNoticePanels.h"
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <tuple>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::WidgetLook;

constexpr ColorLayout kBarColor{0.22f, 0.3f, 0.45f, 1.0f};
constexpr ColorLayout kLightText{1.0f, 1.0f, 1.0f, 1.0f};
// The panels' pale, unframed: the ground reaches the screen's edges.
constexpr ColorLayout kGroundColor{226 / 255.0f, 230 / 255.0f, 238 / 255.0f, 1.0f};
constexpr int32_t kButtonSize = 96;
constexpr float kBadgeOffset = 36.0f;
constexpr float kLoginWidth = 84.0f;
constexpr int32_t kGroupButtonSize = 80;
// Above the bar's middle, so that the group's lowest button stands just over the bar.
constexpr float kMoreGroupY = 189.0f;
constexpr float kLoginHeight = 44.0f;

// What is new behind a button: a red starburst at its corner.
constexpr const char* kBadgeSprite = "mn_new";
// A button's icon stands in its upper half, clear of the caption and of the face's middle.
constexpr WidgetLook kIconLook{0, 22, 36, 36, 3};

// A menu button: its object, a button sprite, its icon and its caption, drawn by the layout alone.
// A label stands at the middle of its box and writes from the box's left edge.
GameObject* PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y,
                        const char* icon) {
    GameObject* button = layout.Place(path, {x, y, float(kButtonSize), float(kButtonSize)});
    if (button == nullptr)
        return nullptr;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, kButtonSize, kButtonSize, 2});
    layout.DecorationSprite(*button, "Sprite_icon", icon, kIconLook);
    if (*caption != 0)
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, -26, 88, 20, 3, kTextColor});
    return button;
}

// A button of the more group, smaller than the bar's so that the group's steps hold it.
void PlaceGroupButton(LobbyLayout& layout, const char* path, const char* caption, float y, const char* icon) {
    GameObject* button = layout.Place(path, {0, y, float(kGroupButtonSize), float(kGroupButtonSize)});
    if (button == nullptr)
        return;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, kGroupButtonSize, kGroupButtonSize, 2});
    layout.DecorationSprite(*button, "Sprite_icon", icon, {0, 16, 30, 30, 3});
    layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, -22, 76, 20, 3, kTextColor});
}

WidgetLook BadgeLook() {
    return {kBadgeOffset, kBadgeOffset, 24, 24, 4};
}

bool PlacePlayerPanel(LobbyLayout& layout) {
    GameObject* top = layout.Place("PanelTop", {0, 330});
    if (top == nullptr)
        return false;
    layout.DecorationSprite(*top, "Sprite_bar", kSpriteWhite, {0, 0, 1000, 64, 1, kBarColor});
    layout.DecorationLabel(*top, "Label_levelTitle", "Lv.", 18, {-475, 12, 30, 20, 2, kLightText});
    layout.Label("PanelTop/Label_level", "", 24, {-430, 12, 50, 24, 2, kLightText});
    layout.Place("PanelTop/Slider_exp", {-400, 0});
    layout.Label("PanelTop/Label_name", "", 24, {-290, 12, 220, 24, 2, kLightText});
    layout.DecorationSprite(*top, "Sprite_gem", "comm_class_star", {-52, 12, 30, 30, 2});
    layout.Label("PanelTop/Label_gem", "", 24, {20, 12, 110, 24, 2, kLightText});
    layout.DecorationSprite(*top, "Sprite_coin", "comm_class_coin", {148, 12, 30, 30, 2});
    layout.Label("PanelTop/Label_coin", "", 24, {230, 12, 130, 24, 2, kLightText});
    // The achievements' caption is the layout's own: the screen names none for it.
    for (const auto& [button, x, caption, icon] :
         {std::tuple{"PanelTop/Button_message", 360.0f, "", "main_icon_mail"},
          std::tuple{"PanelTop/Button_achieve", 410.0f, "Goals", "main_icon_goals"},
          std::tuple{"PanelTop/Button_option", 460.0f, "", "main_icon_options"}}) {
        GameObject& object = layout.Decoration(button, {x, 0});
        layout.DecorationSprite(object, "Sprite_bg", kSpriteButton, {0, 0, 44, 44, 2});
        layout.DecorationSprite(object, "Sprite_icon", icon, {0, 2, 30, 30, 3});
        if (*caption != '\0')
            layout.DecorationLabel(object, "Label", caption, 14, {0, -24, 40, 14, 3, kLightText});
    }
    layout.Sprite("PanelTop/Button_message/Sprite_badge", kBadgeSprite, {16, 16, 22, 22, 4});
    layout.Label("PanelTop/Button_message/Sprite_badge/Label_count", "", 16, {0, 8, 22, 16, 5, kTextColor});
    layout.Caption("PanelTop/Button_message/Label", "Mail", 14, {0, -24, 40, 14, 3, kLightText});
    layout.Sprite("PanelTop/Button_achieve/Sprite_badge", kBadgeSprite, {16, 16, 22, 22, 4});
    layout.Caption("PanelTop/Button_option/Label", "Options", 12, {0, -24, 48, 14, 3, kLightText});
    // The log-in buttons in a row under the bar's right end, clear of the captions above them.
    for (const auto& [path, caption, x] : {std::tuple{"PanelTop/Button_googleLogin", "Link", 360.0f},
                                           std::tuple{"PanelTop/Button_otherLogin", "Sign in", 460.0f}})
        if (GameObject* button = layout.Place(path, {x, -80, kLoginWidth, kLoginHeight})) {
            layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, int32_t(kLoginWidth), int32_t(kLoginHeight), 2});
            layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 76, 20, 3, kTextColor});
        }
    return true;
}

void PlaceMiddle(LobbyLayout& layout) {
    layout.Place("PanelMid");
    layout.Place("PanelMid/CarList", {-150, 60});
    layout.Place("PanelMid/RankIndicatorList", {-150, 60});
    layout.Place("PanelMid/LeagueCloseAni", {-150, 60});
    for (const auto& [path, sprite] : {std::pair{"PanelMid/Operator_gantrel", LobbyArt::kOperatorSprite},
                                       std::pair{"PanelMid/Operator_mirven", LobbyArt::kGuideSprite}})
        if (GameObject* figure = layout.Place(path, {330, 20}))
            layout.DecorationSprite(*figure, "Sprite_figure", sprite, {0, 0, 120, 200, 2});
    // The operator's speech: a white bubble edged in the bar's colour.
    if (GameObject* bubble = layout.Place("PanelMid/ToolTip", {250, 170})) {
        layout.DecorationSprite(*bubble, "Sprite_edge", kSpriteWhite, {0, 0, 306, 86, 2, kBarColor});
        layout.DecorationSprite(*bubble, "Sprite_bubble", kSpriteWhite, {0, 0, 300, 80, 3});
    }
    layout.Label("PanelMid/ToolTip/Label_tooltip", "", 18, {0, 0, 280, 60, 4, kTextColor});
}

// A button with its first-visit shine and new-badge, and its locked form with the opening level.
void PlaceLockableButton(LobbyLayout& layout, const std::string& name, const char* caption, float x,
                         const char* icon) {
    const std::string open = "PanelBot/" + name;
    const std::string lockedParent = open + "_lock";
    const std::string locked = lockedParent + "/Button";
    PlaceButton(layout, open.c_str(), caption, x, 0, icon);
    // The locked form's parent, which the player's taps name, stands where the bar is.
    layout.Decoration(lockedParent.c_str(), {0, 0});
    if (GameObject* shine = layout.Place((open + "/shine").c_str()))
        layout.DecorationSprite(*shine, "Sprite_shine", kSpriteWhite, {0, 0, kButtonSize + 8, kButtonSize + 8, 1});
    layout.Sprite((open + "/Sprite_badge").c_str(), kBadgeSprite, BadgeLook());
    PlaceButton(layout, locked.c_str(), caption, x, 0, icon);
    // The opening level in the strip between the icon and the caption.
    layout.Label((locked + "/Label_openLv").c_str(), "", 16, {0, -6, 80, 18, 4, kTextColor});
}

bool PlaceMenuBar(LobbyLayout& layout) {
    GameObject* bottom = layout.Place("PanelBot", {0, -310});
    if (bottom == nullptr)
        return false;
    layout.DecorationSprite(*bottom, "Sprite_bar", kSpriteWhite, {0, 0, 1000, 120, 1, kBarColor});
    PlaceButton(layout, "PanelBot/Mission", "Mission", -440, 0, "main_icon_mission");
    if (GameObject* shine = layout.Place("PanelBot/Mission/shine"))
        layout.DecorationSprite(*shine, "Sprite_shine", kSpriteWhite, {0, 0, kButtonSize + 8, kButtonSize + 8, 1});
    layout.Sprite("PanelBot/Mission/Sprite_badge", kBadgeSprite, BadgeLook());
    PlaceLockableButton(layout, "League", "League", -330, "main_icon_league");
    layout.Sprite("PanelBot/League/Sprite_badge_reward", kBadgeSprite, {-kBadgeOffset, kBadgeOffset, 24, 24, 4});
    PlaceLockableButton(layout, "Cup", "Cup", -220, "main_icon_cup");
    PlaceLockableButton(layout, "Clan", "Clan", -110, "main_icon_clan");
    PlaceButton(layout, "PanelBot/BlueTooth", "Match", 0, 0, "main_icon_match");
    PlaceButton(layout, "PanelBot/Friend", "", 110, 0, "main_icon_friends");
    layout.Sprite("PanelBot/Friend/Sprite_badge", kBadgeSprite, BadgeLook());
    layout.Caption("PanelBot/Friend/Label", "Friends", 18, {0, -26, 80, 20, 3, kTextColor});
    PlaceButton(layout, "PanelBot/Collection", "Cars", 110, 0, "main_icon_cars");
    // Buttons whose objects no description names, only their captions and badges.
    for (const auto& [name, x, icon] : {std::tuple{"PanelBot/Parts", 220.0f, "main_icon_parts"},
                                        std::tuple{"PanelBot/Garage", 330.0f, "main_icon_garage"},
                                        std::tuple{"PanelBot/Board", 440.0f, "main_icon_news"}}) {
        GameObject& button = layout.Decoration(name, {x, 0});
        layout.DecorationSprite(button, "Sprite_bg", kSpriteButton, {0, 0, kButtonSize, kButtonSize, 2});
        layout.DecorationSprite(button, "Sprite_icon", icon, kIconLook);
    }
    layout.Caption("PanelBot/Parts/Label", "Parts", 18, {0, -26, 80, 20, 3, kTextColor});
    layout.Caption("PanelBot/Garage/Label", "Garage", 18, {0, -26, 80, 20, 3, kTextColor});
    layout.DecorationLabel(layout.Decoration("PanelBot/Board", {440, 0}), "Label_caption", "News", 18,
                           {0, -26, 80, 20, 3, kTextColor});
    if (GameObject* board = layout.Place("PanelBot/Board/Sprite_badge", {kBadgeOffset, kBadgeOffset}))
        layout.DecorationSprite(*board, "Sprite_mark", kBadgeSprite, {0, 0, 24, 24, 4});
    // The group opens above the bar's right end, clear of the operator, its lowest button just over
    // the bar. The screen moves the practice button and the ground to where the shown buttons are;
    // the ground's top follows them, its sprite hanging below its object.
    layout.Place("PanelBot/MoreGroup", {450, kMoreGroupY});
    if (GameObject* background = layout.Place("PanelBot/MoreGroup/Bg"))
        layout.DecorationSprite(*background, "Sprite_bg", kSpriteWhite, {0, 78, 92, 178, 1, kBarColor});
    PlaceGroupButton(layout, "PanelBot/MoreGroup/Collection", "Cars", -78.52f, "main_icon_cars");
    PlaceGroupButton(layout, "PanelBot/MoreGroup/Practice", "Practice", 6.4f, "main_icon_practice");
    PlaceGroupButton(layout, "PanelBot/MoreGroup/EventCode", "Code", 91.32f, "main_icon_code");
    return true;
}

bool PlaceTopics(LobbyLayout& layout) {
    bool placed = true;
    for (bool (*topic)(LobbyLayout&) : {&PlaceLobbyMenu, &PlaceLobbyLeague, &PlaceLobbyTutorial, &PlaceLobbyTimeline,
                                        &PlaceLobbyPolling, &PlaceLobbyDaily, &PlaceLobbyPacks, &PlaceLobbyDialogs})
        placed = topic(layout) && placed;
    return placed;
}

} // namespace

GameObject* AddLobbyScreenPrefab(DemoContent& prefab) {
    GameObject* root = prefab.AddGameObject("Main");
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kLobbyAssemblyName, "", "UIMain");
    if (panel == nullptr || screen == nullptr || !LobbyArt::AddLobbyArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*screen, "atlasMain", *art.atlas))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kUIMainScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The screen stretches its ground, the layout's size, to what the UI camera shows.
    if (GameObject* background = layout.Place("PanelBG"))
        layout.DecorationSprite(*background, "Sprite_bg", kSpriteWhite, {0, 0, 1024, 768, 0, kGroundColor});
    const bool placed = PlacePlayerPanel(layout) && PlaceMenuBar(layout);
    PlaceMiddle(layout);
    if (!PlaceTopics(layout) || !placed || !builder.Finish() || !AddNoticeBanner(prefab, *root, components))
        return nullptr;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
