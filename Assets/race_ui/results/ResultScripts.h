// Assets/race_ui/results/ResultScripts.h
#pragma once
// The race results' assembly, "Assembly-RaceResults.dll": the result frame's pop-up and the modes'
// result screens.

namespace Game {

constexpr const char* kRaceResultsAssemblyName = "Assembly-RaceResults.dll";

// Registers the kit's, the widget kit's and the start-up's assemblies and this one with the domain, once.
void RegisterRaceResultScripts();

} // namespace Game
