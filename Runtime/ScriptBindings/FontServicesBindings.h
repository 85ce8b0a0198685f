// Runtime/ScriptBindings/FontServicesBindings.h
#pragma once
// What fonts and text ask of the engine above them: the built-in default font from the resource
// table, the script callback of a rebuilt atlas, and the player loop's text-mesh collection.

namespace Orvex {

// Installs the font services and the GUI services' text share; at start-up, before the runtime.
void InstallFontServices();

} // namespace Orvex
