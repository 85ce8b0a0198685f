/*
 * Assembles the main menu scene and writes it to a path. AddMainMenuScene builds the object tree
 * first, then lets the camera, panel, help and options builders hang their content under the
 * camera and collect scripts in one list. The cover's panel, the loader and the menu manager join
 * that list last, after which all of it is enabled. WriteMainMenuScene writes only a scene that
 * was built whole.
 */
#include "Tools/ContentBuilder/GameContent/MainMenuScene.h"

#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GameOptionsLayout.h"
#include "Tools/ContentBuilder/GameContent/HelpAndNoticePanels.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MainMenuPanels.h"
#include "Tools/ContentBuilder/GameContent/RequestErrorPopup.h"
#include "Tools/ContentBuilder/GameContent/TitleCamera.h"

#include <initializer_list>
#include <vector>

namespace Orvex {

bool AddMainMenuScene(DemoContent& content) {
    GameObject* root = content.AddGameObject("UI Root");
    GameObject* camera = content.AddGameObject("Camera", root);
    GameObject* cover = content.AddGameObject("Panel-Menu_loading", camera);
    content.AddGameObject("Sprite_bg_dark", cover);
    std::vector<ScriptBehaviour*> components;
    // Where a screen of another shape than the screens' shows past them, it shows their ground, not
    // black bars.
    const ColorRGBAf ground(kScreenGroundColor.r, kScreenGroundColor.g, kScreenGroundColor.b, 1.0f);
    if (!AddTitleCamera(content, *camera, ground) || !AddEventCamera(content, *camera, components) ||
        !AddScreensFit(content, *camera, components) || !AddMainMenuPanels(content, *camera, components) ||
        !AddHelpPopup(content, *camera, components) || !AddGameOptions(content, *camera, components))
        return false;
    ScriptBehaviour* coverPanel = content.AddScript(*cover, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* loader = content.AddScript(*root, Game::kStartupAssemblyName, "", "LoadMenuManager");
    ScriptBehaviour* menus = content.AddScript(*root, Game::kStartupAssemblyName, "", "MainMenuManager");
    // The null tests come first because the calls after them dereference the scripts.
    if (coverPanel == nullptr || loader == nullptr || menus == nullptr ||
        !DemoContent::SetScriptField(*coverPanel, "depth", Game::LoadMenuManager::kCoverDownDepth) ||
        !DemoContent::SetScriptReference(*menus, "goCamera", *camera))
        return false;
    // The cover's dark sprite is left out of this list, so nothing here activates it.
    for (GameObject* gameObject : {root, camera, cover})
        gameObject->SetActive(true);
    components.insert(components.end(), {coverPanel, loader, menus});
    // Enabling waits until the fields are set and the panels built, and also covers the scripts
    // that the builders above appended.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    // This pop-up doesn't receive the component list, so the loop above doesn't reach its scripts.
    return DemoData::AddRequestErrorPopup(content);
}

bool WriteMainMenuScene(const std::string& path) {
    DemoContent content;
    // A failed build and a failed write give the same message, and a failed build never reaches
    // the write.
    if (!AddMainMenuScene(content) || !content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
