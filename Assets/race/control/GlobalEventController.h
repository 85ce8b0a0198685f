// Assets/race/control/GlobalEventController.h
#pragma once
// The race's pause: the one switch that stops game time, tells the display and keeps the race
// controller's network-clock bookkeeping, and the flag the race's readers test.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct GlobalEventController : Orvex::ScriptBehaviourLayout {
    // The collector scans static data, so the first controller of the scene stays alive here.
    static inline GlobalEventController* instance = nullptr;
    static inline bool isGamePaused = false;

    void Awake();
    // A call with the state already held changes nothing.
    static void PauseGame(bool flag);
};

} // namespace Game
