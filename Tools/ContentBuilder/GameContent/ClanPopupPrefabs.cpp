// Tools/ContentBuilder/GameContent/ClanPopupPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanInvitePopupScreen.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

constexpr int32_t kInviteWidth = 560;
constexpr int32_t kInviteHeight = 300;
constexpr int32_t kInviteDepth = 40;
constexpr int32_t kInviteFontSize = 22;

void PlaceInviteButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width) {
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, kInviteDepth + 2});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 12, width - 20, 24, kInviteDepth + 3, kTextColor});
    }
}

} // namespace

GameObject* AddClanInvitePopupPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("ClanInvitePopup");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* controller = prefab.AddScript(*root, Game::kClanAssemblyName, "", "UIClanInvitePopup");
    if (panel == nullptr || controller == nullptr || !DemoData::AddTitleArt(prefab, *root, art))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, controller});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kClanInvitePopupScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(controller->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* body = layout.Place("Panel");
    if (body == nullptr || !layout.PopupGround(*body, kInviteWidth, kInviteHeight, kInviteDepth, kInviteDepth))
        return nullptr;
    layout.DecorationLabel(*body, "Label_title", "Invite a player", 26, {-240, 110, 480, 30, kInviteDepth + 1, kTextColor});
    ScriptBehaviour* input = layout.Widget("Panel/Nickname", {0, 20});
    ScriptBehaviour* label = nullptr;
    if (input != nullptr) {
        label = prefab.AddScript(*input->GetGameObject(),
                                 *reinterpret_cast<ScriptingClass*>(Game::ManagedClassFor<Game::UILabel*>()));
    }
    if (label == nullptr)
        return nullptr;
    components.push_back(label);
    DemoData::DressLabel(*label, art, "", kInviteFontSize, {0, 20, 400, kInviteFontSize, kInviteDepth + 2, kTextColor});
    auto& field = DemoData::LayoutOf<Game::UIInput>(*input);
    field.label = &DemoData::LayoutOf<Game::UILabel>(*label);
    field.characterLimit = 20;
    const bool touch = DemoData::AddTouchBox(prefab, *input->GetGameObject(), 400, 48);
    PlaceInviteButton(layout, Game::UIClanInvitePopupScreen::kInvite, "Invite", 0, -90, 200);
    PlaceInviteButton(layout, "Panel/Close", "X", kInviteWidth / 2.0f - 40, 110, 60);
    if (!touch || !builder.Finish())
        return nullptr;
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    root->SetActive(true);
    return root;
}

} // namespace Orvex
