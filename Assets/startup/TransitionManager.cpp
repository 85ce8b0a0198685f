// Assets/startup/TransitionManager.cpp
#include "Assets/startup/TransitionManager.h"

#include "Assets/data/DataDoors.h"
#include "OrvexEngine/Api/Application.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

constexpr const char* kSplash = "Splash";
constexpr const char* kInitial = "Initial";
constexpr const char* kMainMenu = "MainMenu";

struct SceneNames {
    std::string previous;
    std::string current = kSplash;
};

SceneNames& Names() {
    static SceneNames names;
    return names;
}

} // namespace

const std::string& TransitionManager::GetPreviousSceneName() {
    return Names().previous;
}

const std::string& TransitionManager::GetCurrentSceneName() {
    return Names().current;
}

void TransitionManager::RecordSceneChange(const std::string& sceneName) {
    Names().previous = Names().current;
    Names().current = sceneName;
}

void TransitionManager::Awake() {
    if (!ClaimInstance())
        return;
    Names() = {kSplash, kInitial};
}

void TransitionManager::OnDestroy() {
    ReleaseInstance();
}

void TransitionManager::LoadLevel(const std::string& levelName) {
    RecordSceneChange(levelName);
    OrvexEngine::Application::LoadLevel(OrvexEngine::String(levelName));
}

void TransitionManager::TransitionRaceToMain() {
    Orvex::GetModuleInterface<IRaceManager>().ResetGhostCar();
    LoadLevel(kMainMenu);
}

void TransitionManager::TransitionRaceToInitial() {
    LoadLevel(kInitial);
}

void TransitionManager::HideLoadingScreen() {}

} // namespace Game
