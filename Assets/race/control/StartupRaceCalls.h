// Assets/race/control/StartupRaceCalls.h
#pragma once
// The race's answers to the start-up's sounds and test bed: the pause, the countdown sound's state
// and the set-up manager's next race.
namespace Game {

void InstallStartupRaceCalls();

} // namespace Game
