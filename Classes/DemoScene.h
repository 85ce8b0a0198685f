// Classes/DemoScene.h
#pragma once
// The program's own game scripts and the small scene they run in, built in code until the data
// folder holds a level: a spinner that counts its updates and a countdown coroutine that destroys
// its game object after a delay.
#include <cstdint>

namespace Orvex {

// Registers the game's script assembly; once, after the engine assembly.
void RegisterGameScripts();
// Makes the scripting manager over the engine and game assemblies and the scene's game objects
// with their script components. False, with a line, when a script class is missing.
bool BuildDemoScene();
// Destroys what is left of the scene, prints what the scripts did, then destroys the scripts and
// the manager.
void ReportAndDestroyDemoScene();

} // namespace Orvex
