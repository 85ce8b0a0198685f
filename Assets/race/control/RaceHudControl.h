// Assets/race/control/RaceHudControl.h
#pragma once
// The race controller and its pause as the display below it asks for them.

namespace Game {

void InstallRaceHudControl();

} // namespace Game
