// Assets/league_cup/PanelLoad.cpp
#include "Assets/league_cup/PanelLoad.h"

#include "Assets/kit/Waits.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game::LeagueCupPanels {

// Hands the change of panel to the loader: the load runs as a coroutine on the loader's own
// script, so it does not end with the screen that the change removes. Without a loader nothing
// starts and the result is null.
Orvex::ManagedObject* StartPanelLoad(Orvex::ScriptBehaviourLayout& screen, UIAtlas* atlas,
                                     Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        return nullptr;
    return WaitForCoroutine(loader->Script(),
                            loader->LoadUI(bundleName, assetName, OrvexEngine::ScriptBehaviour(&screen).gameObject(),
                                           atlas, nullptr, true, nullptr));
}

} // namespace Game::LeagueCupPanels
