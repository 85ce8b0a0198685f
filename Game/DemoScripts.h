// Game/DemoScripts.h
#pragma once
// The demo game's compiled scripts, the assembly "Assembly-Game.dll": a spinner that counts its
// updates, a countdown coroutine that has its game object destroyed when it ends, a turner that
// finds the flag by its scene path and turns it each frame, and a session that counts the runs in
// the preferences, waits its seconds and quits the game, and a reporter that prints every collision
// it enters. They are declared with the game-scripting kit and reach the engine only through the
// typed engine API, as a compiled script does.

namespace Orvex {

constexpr const char* kGameAssemblyName = "Assembly-Game.dll";
constexpr const char* kGameNamespace = "Pipkar";
constexpr const char* kDropReporterName = "DropReporter";

// Registers the game's script assembly with the managed domain; once, after the engine assembly.
void RegisterGameScripts();

} // namespace Orvex
