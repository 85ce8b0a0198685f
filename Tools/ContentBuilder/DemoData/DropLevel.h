// Tools/ContentBuilder/DemoData/DropLevel.h
#pragma once
// A level that shows 3D physics and its script messages: a box with a body falls onto a static
// floor, and the script on the box prints every collision it enters.
#include <string>

namespace Orvex {

constexpr const char* kDropAssemblyName = "Assembly-Drop.dll";
constexpr const char* kDropNamespace = "Pipkar";

// The box's centre at the start, and where it rests: on the floor's top face at y = 0.5.
constexpr float kDropHeight = 3.0f;
constexpr float kDropRestHeight = 1.0f;

// Registers the level's script assembly, holding Pipkar.DropReporter, with the managed domain;
// once, after the engine assembly.
void RegisterDropLevelScripts();

// Writes the level at the path: the reporter's script asset, then the floor (a game object with its
// transform and a 10 x 1 x 10 box collider) and the box (a unit box collider, a body and the
// reporter), all active. The engine's classes and a scripting manager that loaded the drop assembly
// must be up. False, with a line, on failure.
bool WriteDropLevel(const std::string& path);

} // namespace Orvex
