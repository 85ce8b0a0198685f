#include "Tools/ContentBuilder/GameContent/PlayerInfoPrefab.h"

#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <initializer_list>

namespace Orvex {

GameObject* AddPlayerInfoPrefab(DemoContent& prefab) {
    GameObject* root = prefab.AddGameObject("Panel-PlayerInfo");
    GameObject* nickName = prefab.AddGameObject("NickName", root);
    GameObject* warning = prefab.AddGameObject("Warning", root);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kStartupAssemblyName, "", "InitialPlayerInfo");
    ScriptBehaviour* input = prefab.AddScript(*nickName, Game::kUIAssemblyName, "", "UIInput");
    ScriptBehaviour* label = prefab.AddScript(*nickName, Game::kUIAssemblyName, "", "UILabel");
    ScriptBehaviour* hint = prefab.AddScript(*warning, Game::kUIAssemblyName, "", "UILabel");
    if (panel == nullptr || input == nullptr || label == nullptr || hint == nullptr ||
        !DemoContent::SetScriptReference(*panel, "inputNickName", *input) ||
        !DemoContent::SetScriptReference(*panel, "labelNickName", *label) ||
        !DemoContent::SetScriptReference(*panel, "labelNickNameWarning", *hint) ||
        !DemoContent::SetScriptReference(*input, "label", *label))
        return nullptr;
    for (GameObject* gameObject : {root, nickName, warning})
        gameObject->SetActive(true);
    for (ScriptBehaviour* component : {panel, input, label, hint})
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
