// Assets/race_ui/hud/RaceHudDisplayScripts.h
#pragma once
// The race display's own components (its camera's fit among them) and the request-error handler, "Assembly-RaceHudDisplays.dll".

namespace Game {

constexpr const char* kRaceHudDisplaysAssemblyName = "Assembly-RaceHudDisplays.dll";

// Registers the assembly once, after the widget kit's, the data store's and the link's.
void RegisterRaceHudDisplayScripts();

} // namespace Game
