#include "Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h"

#include "Assets/ui/UIScripts.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/AchievementPrefabs.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyScreen.h"
#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

namespace Orvex {
namespace {

// A screen still to come: its panel alone. Null, with a line, when a script is missing.
GameObject* AddPlaceholderPrefab(DemoContent& prefab, const char* name) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    if (panel == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    root->SetActive(true);
    panel->SetEnabled(true);
    return root;
}

} // namespace

bool AddMenuScreenPrefabs(DemoContent& prefabs, ResourceManager& resources) {
    const struct {
        const char* resource;
        GameObject* prefab;
    } screens[] = {{"prefabs/uimain/main", AddLobbyScreenPrefab(prefabs)},
                   {"prefabs/uimain/maintimeline", AddLobbyTimeLinePrefab(prefabs)},
                   {"prefabs/uimission/mission", AddPlaceholderPrefab(prefabs, "Mission")},
                   {"prefabs/uiachievement/achievement", AddAchievementScreenPrefab(prefabs)},
                   {"prefabs/message/message", AddMessageScreenPrefab(prefabs)},
                   {"prefabs/uiclan/claninfopopup", AddClanInfoPopupPrefab(prefabs)},
                   {"prefabs/uidualgarage/dualgarage", AddGarageScreenPrefab(prefabs)}};
    for (const auto& screen : screens) {
        if (screen.prefab == nullptr)
            return false;
        resources.AddResource(screen.resource, PPtr<Object>(screen.prefab->GetInstanceID()));
    }
    return true;
}

} // namespace Orvex
