// Runtime/GfxDevice/GLES/GlslFogPatch.h
#pragma once
// Fog added to a GLSL vertex and fragment text pair by editing the text, for the fog-mode variants
// of programs written without fog: the vertex text computes the fog factor from the clip-space
// depth, the fragment text blends its output colour with the fog colour.
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>

namespace Orvex {

// Mode 1 linear, 2 exponential, 3 exponential squared. The two-varying form passes the factor and
// the premultiplied fog colour; the other passes the factor alone. False when the texts lack a
// place for the code (no gl_Position statement, no colour output, no main body); the texts are
// then unusable.
bool PatchGlslFog(EngineString& vertexText, EngineString& fragmentText, int32_t fogMode, bool twoVaryings);

} // namespace Orvex
