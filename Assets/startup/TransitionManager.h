// Assets/startup/TransitionManager.h
#pragma once
// The scene switcher as far as the start-up needs it: the names of the previous and the current
// scene, which each scene change records before it loads. Its loading screen comes later.
#include <string>

namespace Game {

class TransitionManager {
public:
    static const std::string& GetPreviousSceneName();
    static const std::string& GetCurrentSceneName();
    // The current name becomes the previous one.
    static void RecordSceneChange(const std::string& sceneName);
};

} // namespace Game
