// Tools/ContentBuilder/GameContent/MessagePrefabs.cpp
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanInfoPopupScreen.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/MessageUIScreen.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIToggle.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// The texture the mailbox loads from the start-up bundles in place of the prefab's own.
constexpr const char* kMessageAtlasName = "MessageAtlas";
constexpr ColorLayout kMailText{1, 1, 1, 1};
constexpr float kMessageRowHeight = 110.0f;
// The mailbox stands inside the lobby's panels, 1000 wide: its list's rows fill the clipped band
// from 260 down to -260, the title, tabs and close above it, receive-all below.
constexpr int32_t kMailWidth = 1000;
constexpr int32_t kMailHeight = 720;
constexpr float kMailTopRow = 306.0f;
constexpr int32_t kTabWidth = 220;
constexpr int32_t kReadWidth = 76;
constexpr int32_t kClanInfoDepth = 170;
constexpr ColorLayout kOtherTabGround{0.22f, 0.24f, 0.3f, 1};
// One box is shown at a time.
constexpr int32_t kMailTabGroup = 43;

ScriptBehaviourLayout& ControllerOf(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

void PlaceMailButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width) {
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, width - 20, 24, 13, kTextColor});
    }
}

// A label's box is centred on its x and its text starts at the box's left edge. The shown box's
// tab is orange over the other's dark ground, on which its grey caption reads.
void PlaceMailTab(LobbyLayout& layout, const std::string& path, const char* caption, float x) {
    if (ScriptBehaviour* tab = layout.Widget(path.c_str(), {x, kMailTopRow, float(kTabWidth), 56})) {
        GameObject& object = *tab->GetGameObject();
        layout.DecorationSprite(object, "Sprite_bg", kSpriteButton, {0, 0, kTabWidth, 56, 2, kOtherTabGround});
        ScriptBehaviour* on = layout.DecorationSprite(object, "Sprite_on", kSpriteButton, {0, 0, kTabWidth, 56, 3});
        if (on != nullptr) {
            auto& fields = DemoData::LayoutOf<Game::UIToggle>(*tab);
            fields.group = kMailTabGroup;
            fields.activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*on);
        }
    }
    layout.Caption((path + "/Label").c_str(), caption, 22, {0, 0, kTabWidth - 40, 24, 4, kMailText});
    layout.Sprite((path + "/Icon").c_str(), "comm_badge_new", {kTabWidth / 2 - 16, 20, 20, 20, 5});
}

// The row's clock, hours and minutes, which the list starts with the message's remaining time.
bool PlaceRowClock(LobbyLayout& layout) {
    layout.Place("UI-Time", {310, 0});
    return PlaceClockLabels(layout, layout.Place("UI-Time/Icon"), "UI-Time/Icon", 3);
}

// One row: the kind's icon, the title over the summary, the clock on the right.
GameObject* AddMessageRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("MessageItem");
    ScriptBehaviour* trigger = prefab.AddScript(*root, Game::kLobbyAssemblyName, "", "MessageItemTrigger");
    if (trigger == nullptr)
        return nullptr;
    components.push_back(trigger);
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kMessageItemScreen, ControllerOf(*trigger));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (layout.Place("", {0, 0, float(kMailWidth - 40), 100}))
        layout.DecorationSprite(*root, "Sprite_bg", kSpriteWhite, {0, 0, kMailWidth - 40, 100, 1});
    layout.Sprite("Icon", kSpriteButton, {-430, 0, 70, 70, 2});
    layout.Label("Label-Title", "", 24, {-60, 36, 660, 28, 2, kTextColor});
    layout.Label("Label-Desc", "", 20, {-60, -6, 660, 24, 2, kTextColor});
    const bool clock = PlaceRowClock(layout);
    // The row's own press reads its message; the button only shows where to press.
    GameObject& read = layout.Decoration("Button_read", {430, 0});
    layout.DecorationSprite(read, "Sprite_bg", kSpriteButton, {0, 0, kReadWidth, 44, 2});
    layout.DecorationLabel(read, "Label_caption", "Read", 20, {0, 0, kReadWidth - 20, 24, 3, kTextColor});
    // Kept off: the list switches each copy on once it sits under the grid's panel.
    return clock && builder.Finish() ? root : nullptr;
}

// A prefab's root with its panel, its controller and the title's art; each null when a script is
// missing.
struct PrefabRoot {
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
    ScriptBehaviour* panel = nullptr;
};

// The art is the title's unless a screen's atlas is given.
PrefabRoot AddPrefabRoot(DemoContent& prefab, const char* name, const char* assembly, const char* controller,
                         DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components,
                         const char* atlasName = nullptr) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, assembly, "", controller);
    const bool drawn = atlasName != nullptr
                           ? DemoData::AddCellArt(prefab, *root, art, atlasName, kMessageAtlasSprites, kMessageAtlasCells)
                           : DemoData::AddTitleArt(prefab, *root, art);
    if (panel == nullptr || script == nullptr || !drawn)
        return {};
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, script});
    return {root, script, panel};
}

} // namespace

GameObject* AddMessageScreenPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const PrefabRoot made = AddPrefabRoot(prefab, "Message", Game::kLobbyAssemblyName, "MessageUIManager", art, components,
                                          kMessageAtlasName);
    if (made.root == nullptr || !DemoContent::SetScriptReference(*made.controller, "atlasMessage", *art.atlas))
        return nullptr;
    GameObject* row = AddMessageRowPrefab(prefab, art, components);
    if (row == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kMessageUIScreen, ControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* main = layout.Place("Panel-Message")) {
        layout.DecorationSprite(*main, "Sprite_bg", kSpriteDialog, {0, 0, kMailWidth, kMailHeight, 0});
        layout.DecorationLabel(*main, "Label_title", "Mailbox", 28, {-390, kMailTopRow + 14, 200, 30, 2, kTextColor});
    }
    layout.Label("Panel-Message/Label_count", "0", 24, {320, kMailTopRow + 12, 120, 26, 2, kTextColor});
    PlaceMailTab(layout, "Panel-Message/Tab_normal", "Mail", -160);
    PlaceMailTab(layout, "Panel-Message/Tab_exchange", "Exchange", 80);
    PlaceMailButton(layout, "Panel-Message/Button_receiveAll", "Receive all", 370, -310, 200);
    PlaceMailButton(layout, "Panel-Message/Button_close", "X", 450, kMailTopRow, 60);
    const bool listed = PlaceScrollList(layout, prefab, content, "Panel-Message/ScrollView", *row, kMessageRowHeight, components);
    return ShowBuilt(*made.root, listed && builder.Finish(), components);
}

GameObject* AddClanInfoPopupPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const PrefabRoot made = AddPrefabRoot(prefab, "ClanInfoPopup", Game::kClanAssemblyName, "UIClanInfoPopup", art, components);
    if (made.root == nullptr)
        return nullptr;
    // Over the screen that opens it, the mailbox's rows or a clan list, whose panels draw above a
    // screen's own; below the common pop-up, which tells why a join is refused.
    DemoData::LayoutOf<Game::UIPanel>(*made.panel).depth = kClanInfoDepth;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kClanInfoPopupScreen, ControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The card's lines, a caption on the left and the value on the right, from the top.
    layout.Place("Panel");
    layout.DecorationSprite(*made.root, "Sprite_bg", kSpriteDialog, {0, 0, 640, 520, 20});
    layout.Label("Panel/ClanName", "", 28, {-280, 220, 560, 32, 21, kTextColor});
    layout.Label("Panel/ClanWelcome/Label", "", 20, {-280, 170, 560, 48, 21, kTextColor});
    const struct {
        const char* line;
        const char* value;
        const char* caption;
    } lines[] = {{"Panel/Point", "Panel/Point/Value", "Points"},
                 {"Panel/Ranking", "Panel/Ranking/Value", "Rank"},
                 {"Panel/Public", "Panel/Public/Value", "Joining"},
                 {"Panel/Aggressive", "Panel/Aggressive/Value", "Clan battle"},
                 {"Panel/Record", "Panel/Record/MatchCount", "Record"},
                 {"Panel/MemberCount", "Panel/MemberCount/Sprite/Value", "Members"},
                 {"Panel/LimitRank", "Panel/LimitRank/Value/Label", "Lowest level"}};
    float y = 110;
    for (const auto& line : lines) {
        if (GameObject* row = layout.Place(line.line, {0, y}))
            layout.DecorationLabel(*row, "Label_name", line.caption, 20, {-280, 0, 240, 24, 21, kTextColor});
        layout.Label(line.value, "", 20, {0, 0, 280, 24, 21, kTextColor});
        y -= 40;
    }
    PlaceMailButton(layout, "Panel/Join", "", 0, -210, 220);
    layout.Caption("Panel/Join/Label", "", 20, {0, 0, 200, 24, 22, kTextColor});
    PlaceMailButton(layout, "Panel/Close", "X", 290, 230, 60);
    return ShowBuilt(*made.root, builder.Finish(), components);
}

} // namespace Orvex
