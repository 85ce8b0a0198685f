// Assets/startup/TransitionManager.h
#pragma once
// The persistent scene switcher: it records the previous and the current scene with every scene
// change, loads the fixed scenes by name and a track's scene from its bundle, and covers the wait
// with the loading screen. The names live with the process, so a scene change the start-up makes
// before the manager wakes is recorded too.
#include "Assets/kit/PersistentSingleton.h"

#include <string>

namespace Game {

struct TransitionManager : PersistentSingleton<TransitionManager> {
    static TransitionManager* GetInstance() { return PersistentSingleton::GetInstance(); }

    static const std::string& GetPreviousSceneName();
    static const std::string& GetCurrentSceneName();
    // The current name becomes the previous one.
    static void RecordSceneChange(const std::string& sceneName);

    // The first instance starts from "Splash" before "Initial"; a later one destroys its game object.
    void Awake();
    void OnDestroy();

    // Forgets the race's ghost, then goes back to "MainMenu" behind the loading screen.
    void TransitionRaceToMain();
    void TransitionRaceToInitial();
    // The race scene's set-up is done.
    void HideLoadingScreen();

    // Records the change, then loads the level.
    static void LoadLevel(const std::string& levelName);
};

} // namespace Game
