#include "Tools/ContentBuilder/GameContent/PlayerInfoPrefab.h"

#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/PopupPanel.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <initializer_list>
#include <vector>

namespace Orvex {
namespace {

// Over the title's own panel, which stays under the nickname panel while it asks.
constexpr int32_t kPanelDepth = 40;
constexpr int32_t kPanelWidth = 640;
constexpr int32_t kPanelHeight = 260;
constexpr int32_t kFieldWidth = 360;
constexpr int32_t kFieldHeight = 48;

} // namespace

GameObject* AddPlayerInfoPrefab(DemoContent& prefab) {
    using namespace DemoData;
    GameObject* root = prefab.AddGameObject("Panel-PlayerInfo");
    TitleArt art;
    ScriptBehaviour* uiPanel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    if (uiPanel == nullptr || !AddTitleArt(prefab, *root, art))
        return nullptr;
    GameObject* nickName = prefab.AddGameObject("NickName", root);
    GameObject* warning = prefab.AddGameObject("Warning", root);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kStartupAssemblyName, "", "InitialPlayerInfo");
    ScriptBehaviour* input = prefab.AddScript(*nickName, Game::kUIAssemblyName, "", "UIInput");
    ScriptBehaviour* label = prefab.AddScript(*nickName, Game::kUIAssemblyName, "", "UILabel");
    ScriptBehaviour* hint = prefab.AddScript(*warning, Game::kUIAssemblyName, "", "UILabel");
    std::vector<ScriptBehaviour*> drawn;
    ScriptBehaviour* field = AddWidget(prefab, *nickName, "Sprite_bg", "UISprite", nullptr, nullptr, &drawn);
    if (panel == nullptr || input == nullptr || label == nullptr || hint == nullptr || field == nullptr ||
        !AddPopupPanel(prefab, *root, art, kPanelWidth, kPanelHeight, 0, drawn) || !DemoContent::SetScriptReference(*panel, "inputNickName", *input) ||
        !DemoContent::SetScriptReference(*panel, "labelNickName", *label) ||
        !DemoContent::SetScriptReference(*panel, "labelNickNameWarning", *hint) ||
        !DemoContent::SetScriptReference(*input, "label", *label) ||
        !AddTouchBox(prefab, *nickName, kFieldWidth, kFieldHeight))
        return nullptr;
    SetPanelShown(*uiPanel);
    LayoutOf<Game::UIPanel>(*uiPanel).depth = kPanelDepth;
    DressLabel(*hint, art, "", 24, {0, 70, 580, 30, 1, kTextColor});
    DressSprite(*field, art, kSpriteWhite, {0, 0, kFieldWidth, kFieldHeight, 1});
    DressLabel(*label, art, "", 28, {0, -20, kFieldWidth - 20, 34, 2, kTextColor});
    // The keyboard's done key sends the nickname, as the panel has no button of its own.
    Game::EventDelegate::AddStored(LayoutOf<Game::UIInput>(*input).onSubmit,
                                   OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(panel->GetInstance())),
                                   "SetPlayerNickName");
    for (GameObject* gameObject : {root, nickName, warning})
        gameObject->SetActive(true);
    for (ScriptBehaviour* component : {uiPanel, panel, input, label, hint})
        component->SetEnabled(true);
    for (ScriptBehaviour* component : drawn)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
