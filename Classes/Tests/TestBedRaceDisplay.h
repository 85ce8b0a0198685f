// Classes/Tests/TestBedRaceDisplay.h
#pragma once
// What the test bed race's display shows a player, read from its widgets through the screen
// probes: the start lights of the countdown and the lap counter.
#include "Assets/race_ui/hud/GameUIHandler.h"

namespace Game::TestBedRaceDisplay {

// The countdown's start lights show.
bool CountdownShown(GameUIHandler& display);
// The lap the counter shows ("2" of "2/2"); 0 before it shows one.
int LapShown(GameUIHandler& display);
// The counter's text as shown, "lap/laps".
std::string LapText(GameUIHandler& display);

} // namespace Game::TestBedRaceDisplay
