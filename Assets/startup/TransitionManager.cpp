// Assets/startup/TransitionManager.cpp
#include "Assets/startup/TransitionManager.h"

namespace Game {
namespace {

struct SceneNames {
    std::string previous;
    std::string current = "Splash";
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

} // namespace Game
