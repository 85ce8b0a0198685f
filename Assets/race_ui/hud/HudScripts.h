// Assets/race_ui/hud/HudScripts.h
#pragma once
// The in-race display's assembly, "Assembly-RaceHud.dll": the display and its controls.

namespace Game {

constexpr const char* kRaceHudAssemblyName = "Assembly-RaceHud.dll";

// Registers the kit's assembly and this one with the domain, once.
void RegisterRaceHudScripts();

} // namespace Game
