// Game/DemoScripts.h
#pragma once
// The demo game's compiled scripts, the assembly "Assembly-Game.dll": a spinner that counts its
// updates and a countdown coroutine that has its game object destroyed when it ends.

namespace Orvex {

constexpr const char* kGameAssemblyName = "Assembly-Game.dll";
constexpr const char* kGameNamespace = "Pipkar";

// Registers the game's script assembly with the managed domain; once, after the engine assembly.
void RegisterGameScripts();

} // namespace Orvex
