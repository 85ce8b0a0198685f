// Assets/league_cup/LeagueCupScripts.h
#pragma once
// The league and cup screens' assembly, "Assembly-LeagueCup.dll": the league, amateur league and
// league history screens, and the cup screens with their class and rank lists.

namespace Game {

constexpr const char* kLeagueCupAssemblyName = "Assembly-LeagueCup.dll";

// Registers the assemblies the screens' fields name and this one with the domain, once.
void RegisterLeagueCupScripts();

} // namespace Game
