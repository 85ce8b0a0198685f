// Assets/startup/TransitionManager.h
#pragma once
// The persistent scene switcher: it records the previous and the current scene with every scene
// change, loads the fixed scenes by name and a track's scene from the track's bundle, which it
// keeps until the first frame after that scene has loaded, and covers the wait with the loading
// screen. The names live with the process, so a scene change the start-up makes before the
// manager wakes is recorded too.
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Api/AssetBundle.h"
#include "OrvexEngine/Api/Resources.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <string>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

enum class LoadingScreenType : int32_t;

struct TransitionManager : PersistentSingleton<TransitionManager> {
    // The track scene's load in flight, from its start until the loading bar completes; static
    // data, which the collector scans.
    static inline OrvexEngine::AsyncOperation m_async;
    static inline float m_asyncProgress = 0.0f;

    OrvexEngine::AssetBundle trackScene;
    bool levelLoaded;

    static TransitionManager* GetInstance() { return PersistentSingleton::GetInstance(); }

    static const std::string& GetPreviousSceneName();
    static const std::string& GetCurrentSceneName();
    // The current name becomes the previous one.
    static void RecordSceneChange(const std::string& sceneName);

    // 0 while no track load is in flight, else its progress.
    static float loadLevelAsyncProgress();
    // 0 also forgets the load in flight.
    static void loadLevelAsyncProgress(float value);

    // The first instance starts from "Splash" before "Initial"; a later one destroys its game object.
    void Awake();
    void OnDestroy();
    void OnLevelWasLoaded(int32_t level);
    // The frame after a track scene has loaded, its bundle is released; its objects stay.
    void Update();

    void TransitionMainToRace(LoadingScreenType type);
    void TransitionInitialToRace();
    // Forgets the race's ghost, then goes back to "MainMenu" behind the loading screen.
    void TransitionRaceToMain();
    void TransitionInitialToMain();
    void TransitionMainToInitial();
    void TransitionRaceToInitial();
    void OnInitialToMainLoadingScreenComplete();
    void OnRaceToMainLoadingScreenComplete();
    void OnMainToInitialLoadingScreenComplete();
    void OnRaceToInitialLoadingScreenComplete();
    // The prepared race's track is no longer new; its scene is loaded from its bundle.
    void OnMainToRaceLoadingScreenComplete();
    void OnInitialToRaceLoadingScreenComplete();

    // Records the change, then loads the level.
    static void LoadLevel(const std::string& levelName);
    // Records the change, then loads the level from the bundle of that name.
    void LoadLevel(const std::string& levelName, const std::string& bundleName);
    // Fetches the bundle through the track loader unless it is held; without it nothing loads and
    // the loading screen stays.
    Orvex::ManagedCoroutine LoadLevelFromAssetBundle(Orvex::ManagedString* levelName,
                                                     Orvex::ManagedString* bundleName);
    // What the track loader handed back, or null.
    void KeepTrackScene(OrvexEngine::AssetBundle bundle) { trackScene = bundle; }
    // The race scene's set-up is done.
    void HideLoadingScreen();
    void HideLoadingScreen(float delay);
    Orvex::ManagedCoroutine HideLoadingScreenWaitFor(float delay);
};

} // namespace Game
