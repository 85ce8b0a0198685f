// Game/ForwardLitShader.h
#pragma once

namespace Orvex {

class GfxDevice;
class Shader;

// A shader of two forward passes built from its text for the device: the base pass lit by the main
// directional light from in front, the additive pass adding each further light's colour. Null when
// the text does not build or the object cannot be made; the caller owns the shader.
Shader* CreateForwardLitShader(GfxDevice& device);

} // namespace Orvex
