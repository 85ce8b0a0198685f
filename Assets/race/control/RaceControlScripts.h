// Assets/race/control/RaceControlScripts.h
#pragma once
// The race area's assembly, "Assembly-RaceControl.dll": the race set-up manager and the race
// scene's controllers.

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

constexpr const char* kRaceControlAssemblyName = "Assembly-RaceControl.dll";

// Registers this assembly with the domain once, after the start-up's assemblies; its classes are
// defined as it registers.
void RegisterRaceControlScripts();

} // namespace Game
