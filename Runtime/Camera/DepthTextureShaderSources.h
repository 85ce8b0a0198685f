// Runtime/Camera/DepthTextureShaderSources.h
#pragma once
// The built-in shaders the cameras draw their depth textures with, by replacement on the opaque
// sub-shaders: "Camera-DepthTexture.shader" writes depth only; "Camera-DepthNormalTexture.shader"
// writes the view-space normal, stereographically projected, into red and green and the linear
// depth over the far plane, in two bytes, into blue and alpha. The content builder writes them
// into the built-in resources.

#include <string_view>

namespace Orvex {

inline constexpr const char* kCameraDepthTextureShaderSource =
    "Shader \"Hidden/Camera-DepthTexture\" {\n"
    "    SubShader {\n"
    "        Tags { \"RenderType\"=\"Opaque\" }\n"
    "        Pass {\n"
    "            Fog { Mode Off }\n"
    "            ColorMask 0\n"
    "        }\n"
    "    }\n"
    "}\n";

// "Hidden/Camera-DepthNormalTexture", one sub-program for each OpenGL ES device.
std::string_view GetCameraDepthNormalTextureShaderText();

} // namespace Orvex
