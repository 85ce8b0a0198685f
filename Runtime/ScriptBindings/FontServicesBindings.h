// Runtime/ScriptBindings/FontServicesBindings.h
#pragma once
// What fonts, text and the immediate-mode GUI ask of the engine above them: the built-in default
// font from the resource table, the script callback of a rebuilt atlas, the player loop's GUI passes
// and text-mesh collection, and the OnGUI calls of script components.

namespace Orvex {

// The library whose install entry fills the immediate-mode GUI's doors.
inline constexpr const char* kFontServicesLibrary = "OrvexScriptBindings";

// Installs the font and GUI services; at start-up, before the runtime.
void InstallFontServices();

} // namespace Orvex
