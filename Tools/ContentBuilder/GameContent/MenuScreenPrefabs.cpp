#include "Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h"

#include "Assets/ui/UIScripts.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <initializer_list>
#include <string_view>

namespace Orvex {
namespace {

constexpr struct {
    const char* resource;
    const char* name;
} kMenuScreens[] = {{"prefabs/uimain/main", "Main"}, {"prefabs/uimission/mission", "Mission"}};
constexpr std::string_view kLobbyScreen = "Main";

// The lobby's panel drawn: its background and heading, in the title's art, which the prefab holds.
bool AddLobbyWidgets(DemoContent& prefab, GameObject& root) {
    DemoData::TitleArt art;
    if (!DemoData::AddTitleArt(prefab, root, art))
        return false;
    ScriptBehaviour* background = DemoData::AddWidget(prefab, root, "Sprite-Background", "UISprite");
    ScriptBehaviour* heading = DemoData::AddWidget(prefab, root, "Label-Title", "UILabel");
    if (background == nullptr || heading == nullptr)
        return false;
    DemoData::DressSprite(*background, art, DemoData::kSpriteDialog, {0, 0, 440, 720, 0});
    DemoData::DressLabel(*heading, art, "Lobby", 32, {0, 300, 100, 40, 1, DemoData::kTextColor});
    for (ScriptBehaviour* widget : {background, heading})
        widget->SetEnabled(true);
    return true;
}

// Null, with a line, when a script is missing.
GameObject* AddMenuScreenPrefab(DemoContent& prefab, const char* name) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    if (panel == nullptr || (std::string_view(name) == kLobbyScreen && !AddLobbyWidgets(prefab, *root)))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    root->SetActive(true);
    panel->SetEnabled(true);
    return root;
}

} // namespace

bool AddMenuScreenPrefabs(DemoContent& prefabs, ResourceManager& resources) {
    for (const auto& screen : kMenuScreens) {
        GameObject* prefab = AddMenuScreenPrefab(prefabs, screen.name);
        if (prefab == nullptr)
            return false;
        resources.AddResource(screen.resource, PPtr<Object>(prefab->GetInstanceID()));
    }
    GameObject* timeLine = AddLobbyTimeLinePrefab(prefabs);
    if (timeLine == nullptr)
        return false;
    timeLine->SetActive(true);
    resources.AddResource("prefabs/uimain/maintimeline", PPtr<Object>(timeLine->GetInstanceID()));
    return true;
}

} // namespace Orvex
