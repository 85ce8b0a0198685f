// Game/DemoScripts.h
#pragma once
// The demo game's compiled scripts, the assembly "Assembly-Game.dll": a spinner that counts its
// updates, a countdown coroutine that has its game object destroyed when it ends, a turner that
// finds the flag by its scene path and turns it each frame, and a session that counts the runs in
// the preferences, waits its seconds and quits the game, a reporter that prints every collision
// it enters, a reporter that prints the texts of the animation events it receives, a GUI label
// over a button that changes it, a dropper that makes a cube primitive and lets it fall, and a square
// that fills its canvas renderer in the colour of its canvas's render mode. They are declared with
// the game-scripting kit and reach the engine only through the typed engine API, as a compiled
// script does.

namespace Orvex {

constexpr const char* kGameAssemblyName = "Assembly-Game.dll";
constexpr const char* kGameNamespace = "Pipkar";
constexpr const char* kDropReporterName = "DropReporter";
constexpr const char* kDrop2DReporterName = "Drop2DReporter";
constexpr const char* kClipEventReporterName = "ClipEventReporter";
constexpr const char* kPrimitiveDropperName = "PrimitiveDropper";
constexpr const char* kCanvasModeSquareName = "CanvasModeSquare";
// The 2D drop's box, which the reporter is on, and its camera.
constexpr const char* kDrop2DBoxName = "Box2D";
constexpr const char* kDrop2DCameraName = "Drop2DCamera";
// Where the GUI demo draws, in GUI pixels from the top left: its text is a row of full blocks.
constexpr float kGUIDemoX = 40.0f;
constexpr float kGUIDemoLabelY = 1100.0f;
constexpr float kGUIDemoButtonY = 1180.0f;
constexpr const char* kGUIDemoText = "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588";

// Registers the game's script assembly with the managed domain; once, after the engine assembly.
void RegisterGameScripts();

} // namespace Orvex
