// Game/DiffuseShader.h
#pragma once
#include <string_view>

namespace Orvex {

// "Diffuse", the shader the engine's default material asks for by name: matte in its _Color, lit per
// vertex by the device's lights on the vertex-lit path and by the main directional light over the
// ambient light on the forward path.
inline constexpr const char* kDiffuseShaderName = "Diffuse";
// Its text, as a shader asset stores it.
std::string_view GetDiffuseShaderText();

} // namespace Orvex
