// Assets/startup/SplashSceneController.h
#pragma once
// The splash scene's screen-space picture: it loads "Initial" a moment after it starts and stays on
// screen across that load until the start-up, once "Initial" is in, destroys it.
#include "Assets/kit/PersistentSingleton.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct SplashSceneController : PersistentSingleton<SplashSceneController> {
    static constexpr float kLoadDelaySeconds = 0.2f;

    static SplashSceneController* instance() { return GetInstance(); }
    void Awake();
    void Start();
    void OnDestroy();
    void OnAwake() {}
    void OnStart();
    Orvex::ManagedCoroutine LoadInitialScene();
    void DestroySplash();
};

} // namespace Game
