// Runtime/PlayerLoop/PlayerStartup.h
#pragma once

namespace Orvex {

// The engine's start in two phases that the shell drives, the synchronous load of the first
// scene, and the orderly quit. Each start-up phase prints one line and answers false when it fails.

// Before any graphics device exists: the data folder, the persistent manager, the built-in
// resource files, the engine start without graphics and the five managers needed to choose a
// graphics device.
bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder);
// Remaps the built-in resource paths into the data folder, where the content builder writes them.
void RegisterDefaultResources(const char* dataFolder);
// Once the device exists: the rest of engine start-up and every global manager.
bool PlayerInitEngineGraphics();
void PlayerStartFirstScene();

// Tells the scripts, audio, networking and the loading thread that the player quits.
bool PlayerQuit();
// Stops the frames, quits, and releases the engine and the platform's services.
bool PlayerCleanup();

} // namespace Orvex
