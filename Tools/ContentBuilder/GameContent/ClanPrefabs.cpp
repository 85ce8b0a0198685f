// Tools/ContentBuilder/GameContent/ClanPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UINonClannerScreen.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kClanDepth = 150;
constexpr int32_t kClanWidth = 1000;
constexpr int32_t kClanHeight = 640;

ScriptBehaviourLayout& ClanControllerOf(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

// A clan prefab's root: its panel over the lobby's, its controller and the clan atlas, which the
// controller holds.
struct ClanRoot {
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
    ScriptBehaviour* panel = nullptr;
};

ClanRoot AddClanRoot(DemoContent& prefab, const char* name, const char* controller, DemoData::TitleArt& art,
                     std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kClanAssemblyName, "", controller);
    if (panel == nullptr || script == nullptr || !DemoData::AddTitleArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*script, "atlasClan", *art.atlas))
        return {};
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kClanDepth;
    components.insert(components.end(), {panel, script});
    return {root, script, panel};
}

void PlaceClanButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width) {
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 12, width - 20, 24, 13, kTextColor});
    }
}

// The screen's ground and its title, under the placed body.
void ClanGround(LobbyLayout& layout, GameObject& body, const char* title) {
    layout.DecorationSprite(body, "Sprite_bg", kSpriteDialog, {0, 0, kClanWidth, kClanHeight, 0});
    layout.DecorationLabel(body, "Label_title", title, 28, {-380, kClanHeight / 2 - 30, 300, 30, 2, kTextColor});
}

} // namespace

GameObject* AddNonClannerPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "NonClanner", "UINonClanner", art, components);
    if (made.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kNonClannerScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* body = layout.Place("Panel"))
        ClanGround(layout, *body, "Clan");
    PlaceClanButton(layout, "Panel/Button_create", "Found a clan", -180, 0, 300);
    PlaceClanButton(layout, "Panel/Button_search", "Find a clan", 180, 0, 300);
    layout.Place("Top");
    PlaceClanButton(layout, "Top/Button_back", "Back", -420, 280, 120);
    return ShowBuilt(*made.root, builder.Finish(), components);
}

} // namespace Orvex
