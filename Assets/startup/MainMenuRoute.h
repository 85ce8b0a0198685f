// Assets/startup/MainMenuRoute.h
#pragma once
// Which screen the main scene opens with: the tutorial's, the one a screen asked for before the
// race or the scene change, the screen of the race mode just played, or the lobby. Reads the game
// manager's flags and clears those the choice uses up.
#include <cstdint>

namespace Game {

struct MainMenuScreen {
    // The tutorial is skipped first; no screen is loaded before its answer.
    bool skipTutorial = false;
    const char* bundle = nullptr;
    const char* screen = nullptr;
};

// The tutorial state of the data store, and the league progress, read only after a league race.
MainMenuScreen ChooseFirstScreen(int32_t tutorial, int32_t (*leagueProgress)());

} // namespace Game
