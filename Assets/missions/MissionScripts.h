// Assets/missions/MissionScripts.h
#pragma once
// The mission screens' assembly, "Assembly-Missions.dll": the mission map, its reward-car marker,
// the stage, special-mission and practice screens and the effect handlers they play.

namespace Game {

constexpr const char* kMissionsAssemblyName = "Assembly-Missions.dll";

// Registers the assemblies the screens' fields name and this one with the domain, once.
void RegisterMissionScripts();

} // namespace Game
