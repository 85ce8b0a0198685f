/*
 * Reads the display's widgets through screen probes, so callers get what is shown; the lap number
 * is parsed from the counter's text.
 */
#include "Classes/Tests/TestBedRaceDisplay.h"

#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/race_ui/hud/RaceCountdownScreen.h"
#include "Assets/ui/Tests/ScreenProbe.h"

#include <cstdlib>

namespace Game::TestBedRaceDisplay {

bool CountdownShown(GameUIHandler& display) {
    // The null test must come first, as the probe takes the handler by reference.
    return display.script_uiRaceCountdownHandler != nullptr &&
           ScreenProbe(kRaceCountdownScreen, *display.script_uiRaceCountdownHandler)
               .Shown<&UIRaceCountdownHandler::displayRaceCountdownLightsGO>();
}

std::string LapText(GameUIHandler& display) {
    return ScreenProbe(kHudScreen, display).Text<&GameUIHandler::ui_object_LapCounter>();
}

int LapShown(GameUIHandler& display) {
    // atoi stops at the slash and gives 0 for empty text.
    return std::atoi(LapText(display).c_str());
}

} // namespace Game::TestBedRaceDisplay
