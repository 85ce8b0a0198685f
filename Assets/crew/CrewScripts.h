// Assets/crew/CrewScripts.h
#pragma once
// The crew and friend screens' assembly, "Assembly-Crew.dll": the crew main, change and scout
// screens with the scout reveal, and the friend screen with its invited list.

namespace Game {

constexpr const char* kCrewAssemblyName = "Assembly-Crew.dll";

// Registers the assemblies the screens' fields name and this one with the domain, once.
void RegisterCrewScripts();

} // namespace Game
