// Assets/garage/GarageScreenScripts.h
#pragma once
// The garage's assembly, "Assembly-GarageScreens.dll": the garage screen, its lists and their slots.

namespace Game {

constexpr const char* kGarageScreensAssemblyName = "Assembly-GarageScreens.dll";

// Registers the assemblies the screen's fields name and this one with the domain, once, and
// installs the garage as the gacha's opener.
void RegisterGarageScreenScripts();

} // namespace Game
