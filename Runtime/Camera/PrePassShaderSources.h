// Runtime/Camera/PrePassShaderSources.h
#pragma once
// The texts of the light pre-pass's built-in shaders, for the content builder to store.
#include <string_view>

namespace Orvex {

// "Hidden/Internal-PrePassLighting": each light's diffuse light at the scene point rebuilt from
// the camera depth texture and the ray through the pixel, with the world normal the base pass
// wrote (n * 0.5 + 0.5), through the light's cookie (a spot's within its cone) and its shadows.
// Pass 0 multiplies exp2(-light) into an LDR buffer (white is unlit), pass 1 adds the light into
// an HDR buffer (black is unlit).
std::string_view GetPrePassLightingShaderText();

// "Hidden/Internal-CombineDepthNormals": the normals buffer and the camera depth texture packed as
// the depth-normals texture is: the view-space normal, stereographically projected, in red and
// green, the linear depth over the far plane, in two bytes, in blue and alpha. Pixels at the far
// plane keep the target's clear.
std::string_view GetCombineDepthNormalsShaderText();

} // namespace Orvex
