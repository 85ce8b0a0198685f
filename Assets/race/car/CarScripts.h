// Assets/race/car/CarScripts.h
#pragma once
// The race cars' assembly, "Assembly-RaceCar.dll": the car logic.

namespace Game {

constexpr const char* kRaceCarAssemblyName = "Assembly-RaceCar.dll";

// Registers the kit's assembly and this one with the domain, once.
void RegisterRaceCarScripts();

} // namespace Game
