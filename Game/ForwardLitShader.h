// Game/ForwardLitShader.h
#pragma once
#include <string_view>

namespace Orvex {

class GfxDevice;
class Shader;

// A shader of two forward passes built from its text for the device: the base pass lit by the main
// directional light from in front, the additive pass adding each further light's colour. Null when
// the text does not build or the object cannot be made; the caller owns the shader.
Shader* CreateForwardLitShader(GfxDevice& device);
// A shader of one pass drawing its _MainTex unlit, built the same way.
Shader* CreateTexturedShader(GfxDevice& device);
// The name its text gives it.
inline constexpr const char* kForwardLitShaderName = "Demo/ForwardLit";
// The shader's text, as a shader asset stores it.
std::string_view GetForwardLitShaderText();
// A shader of one pass drawing each vertex's colour unlit, for particles; its name and text.
inline constexpr const char* kParticleShaderName = "Demo/Particle";
std::string_view GetParticleShaderText();

} // namespace Orvex
