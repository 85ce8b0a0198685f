// Game/DemoScripts.h
#pragma once
// The demo game's compiled scripts, the assembly "Assembly-Game.dll": a spinner that counts its
// updates, a countdown coroutine that has its game object destroyed when it ends, a turner that
// finds the flag by its scene path and turns it each frame, and a session that counts the runs in
// the preferences, waits its seconds and quits the game. The last two reach the engine only
// through the engine assembly's members, as a script does.

namespace Orvex {

constexpr const char* kGameAssemblyName = "Assembly-Game.dll";
constexpr const char* kGameNamespace = "Pipkar";

// Registers the game's script assembly with the managed domain; once, after the engine assembly.
void RegisterGameScripts();

} // namespace Orvex
