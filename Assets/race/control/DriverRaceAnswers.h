// Assets/race/control/DriverRaceAnswers.h
#pragma once
// The race controller's side of the drivers' door: pause, camera heading and final laps.

namespace Game {

void InstallDriverRaceAnswers();

} // namespace Game
