// Assets/race_ui/hud/RaceCountdownScreen.h
#pragma once
// The start countdown within the race display's prefab: the lights' frame that its start shows,
// then the digits 3, 2 and 1 and the word, one a second.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"

namespace Game {

namespace RaceCountdownScreen {
using U = UIRaceCountdownHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&U::displayRaceCountdownLightsGO>("Lights"),
    Bind<&U::displayRaceCountdown3GO>("3"),
    Bind<&U::displayRaceCountdown2GO>("2"),
    Bind<&U::displayRaceCountdown1GO>("1"),
    Bind<&U::displayRaceCountdownGo>("Go"),
};
} // namespace RaceCountdownScreen

inline constexpr ScreenDescription kRaceCountdownScreen{"Hud/HUD_UI/Camera/Anchor/Countdown",
                                                        RaceCountdownScreen::kWidgets};

} // namespace Game
