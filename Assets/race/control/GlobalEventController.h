// Assets/race/control/GlobalEventController.h
#pragma once
// The race's pause: the one switch that stops game time, tells the display and keeps the race
// controller's network-clock bookkeeping, and the flag the race's readers test.
#include "Assets/kit/SceneSingleton.h"

namespace Game {

// The first controller that woke in the scene is its instance.
struct GlobalEventController : SceneSingleton<GlobalEventController> {
    static inline bool isGamePaused = false;

    void Awake() { ClaimInstance(); }
    void OnDestroy() { ReleaseInstance(); }
    // A call with the state already held changes nothing.
    static void PauseGame(bool flag);
};

} // namespace Game
