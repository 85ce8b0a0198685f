// Runtime/Camera/HaloShaderSource.h
#pragma once
// The shader-language text of the built-in "Internal-Halo.shader": the render settings' halo
// falloff texture's alpha (the generated falloff is an alpha texture, whose colour samples black)
// times the vertex colour, added over the scene without writing depth. The content builder writes
// it into the built-in resources.

namespace Orvex {

inline constexpr const char* kHaloShaderSource =
    "Shader \"Hidden/Internal-Halo\" {\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n"
    "            Blend One One\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_HaloFalloff] { combine texture alpha * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
