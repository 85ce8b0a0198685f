// Assets/race/drivers/DriverScripts.h
#pragma once
// The drivers' and spawning's assembly, "Assembly-RaceDrivers.dll": the spawner.

namespace Game {

constexpr const char* kRaceDriversAssemblyName = "Assembly-RaceDrivers.dll";

// Registers the cars' assembly and this one with the domain, once.
void RegisterRaceDriverScripts();

} // namespace Game
