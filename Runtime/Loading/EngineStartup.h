// Runtime/Loading/EngineStartup.h
#pragma once

namespace Orvex {

// The engine's start in two phases, before and after graphics exist, and its shutdown with the
// destruction of every object. Each start-up step belongs to the area named in it; the order is
// fixed here.

// Runs after the persistent manager exists and before the global managers load; answers true.
bool InitializeEngineNoGraphics();
// Prints the engine version and builds the built-in resources; a second call does nothing.
// Answers true.
bool InitializeEngineGraphics();
// After the loading thread is gone: every object destroyed and every engine service released.
void CleanupEngine();
// Destroys the scene, then deletes every remaining object, the managers last.
void CleanupAllObjects();

} // namespace Orvex
