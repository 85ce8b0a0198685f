// Assets/race/localmatch/LocalMatchScripts.h
#pragma once
// The local match's assembly, "Assembly-LocalMatch.dll": discovery, session and car sync of two
// nearby devices, which no screen of the game starts.

namespace Game {

constexpr const char* kLocalMatchAssemblyName = "Assembly-LocalMatch.dll";

// Registers the kit's assembly and this one with the domain, once.
void RegisterLocalMatchScripts();

} // namespace Game
