// Runtime/Camera/PrePassShaderSources.h
#pragma once
// The texts of the light pre-pass's built-in shaders, for the content builder to store.
#include <string_view>

namespace Orvex {

// "Hidden/Internal-PrePassLighting": each light's diffuse light at the scene point rebuilt from
// the camera depth texture and the ray through the pixel, with the world normal the base pass
// wrote (n * 0.5 + 0.5). Pass 0 multiplies exp2(-light) into an LDR buffer (white is unlit),
// pass 1 adds the light into an HDR buffer (black is unlit).
std::string_view GetPrePassLightingShaderText();

} // namespace Orvex
