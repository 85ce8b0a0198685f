// Runtime/GfxDevice/Metal/MetalFogPatch.h
#pragma once
#include <string>

namespace Orvex {

// Fog is not part of the offline-compiled program texts: these edit a copy of one so that it reads
// the device's fog constants (vertex buffer 6, fragment buffer 1) and applies fog of the mode.
// False when the text lacks a place an edit needs; the copy is then unusable.
bool PatchVertexFog(std::string& text, int mode);
bool PatchFragmentFog(std::string& text);

} // namespace Orvex
