// Runtime/ScriptBindings/FontBindings.h
#pragma once
// The native bodies of OrvexEngine.Font's glyph queries: characters put into a dynamic font's
// texture and read back with their texture and vertex rectangles, the font's material, names,
// kind and size.

namespace Orvex {

void RegisterFontInternalCalls();
// Makes RegisterFontInternalCalls the registration of the class Font; before the runtime starts.
void InstallFontInternalCalls();

} // namespace Orvex
