// Tools/ContentBuilder/GameContent/ClanPopupPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanInvitePopupScreen.h"
#include "Assets/clan/UIClanMemberManageScreen.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <iterator>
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

// A pop-up's root with its panel and controller, the builder of its description over them.
struct ClanPopupRoot {
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
};

ClanPopupRoot AddClanPopupRoot(DemoContent& prefab, const char* name, const char* controllerClass,
                               DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* controller = prefab.AddScript(*root, Game::kClanAssemblyName, "", controllerClass);
    if (panel == nullptr || controller == nullptr || !DemoData::AddTitleArt(prefab, *root, art))
        return {};
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, controller});
    return {root, controller};
}

ScriptBehaviourLayout& ControllerLayout(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

GameObject* ShowClanPopup(GameObject& root, bool built, const std::vector<ScriptBehaviour*>& components) {
    if (!built)
        return nullptr;
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    root.SetActive(true);
    return &root;
}

} // namespace

GameObject* AddClanMemberManagePrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanPopupRoot popup = AddClanPopupRoot(prefab, "ClanMemberManagePopup", "UIClanMemberManage", art, components);
    if (popup.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *popup.root, Game::kClanMemberManageScreen, ControllerLayout(*popup.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* body = layout.Place("Panel");
    if (body == nullptr || !layout.PopupGround(*body, kInviteWidth, 420, kInviteDepth, kInviteDepth))
        return nullptr;
    layout.Place("Panel/Nickname", {0, 160});
    layout.Label("Panel/Nickname/Label", "", 26, {0, 160, 440, 30, kInviteDepth + 1, kTextColor});
    const char* captions[] = {"Master", "Sub-master", "High class", "Member"};
    bool made = true;
    float y = 90;
    for (size_t index = 0; index < std::size(Game::UIClanMemberManageScreen::kToggles); ++index) {
        const char* path = Game::UIClanMemberManageScreen::kToggles[index];
        ScriptBehaviour* toggle = layout.Widget(path, {0, y});
        if (toggle == nullptr) {
            made = false;
            continue;
        }
        // One exclusive group: a role is one of the four.
        DemoData::LayoutOf<Game::UIToggle>(*toggle).group = 1;
        GameObject& object = *toggle->GetGameObject();
        layout.DecorationSprite(object, "Sprite_bg", kSpriteDialog, {0, 0, 300, 44, kInviteDepth + 1});
        layout.DecorationLabel(object, "Label_caption", captions[index], 20, {0, 10, 280, 24, kInviteDepth + 2, kTextColor});
        made = DemoData::AddTouchBox(prefab, object, 300, 44) && made;
        y -= 52;
    }
    PlaceInviteButton(layout, "Panel/Kick", "Remove", -150, -170, 160);
    PlaceInviteButton(layout, "Panel/Cancel", "Cancel", 30, -170, 160);
    PlaceInviteButton(layout, "Panel/Close", "OK", 200, -170, 120);
    return ShowClanPopup(*popup.root, made && builder.Finish(), components);
}

GameObject* AddClanInvitePopupPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanPopupRoot popup = AddClanPopupRoot(prefab, "ClanInvitePopup", "UIClanInvitePopup", art, components);
    if (popup.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *popup.root, Game::kClanInvitePopupScreen, ControllerLayout(*popup.controller));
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
    return ShowClanPopup(*popup.root, touch && builder.Finish(), components);
}

} // namespace Orvex
