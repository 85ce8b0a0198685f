// Runtime/Camera/FlareShaderSource.h
#pragma once

namespace Orvex {

// The lens flares' shader: each quad's atlas cell tinted by its vertex colour and added over the
// picture, in front of everything.
inline constexpr const char* kFlareShaderSource =
    "Shader \"Hidden/Internal-Flare\" {\n"
    "    SubShader {\n"
    "        Tags { \"RenderType\"=\"Overlay\" }\n"
    "        Pass {\n"
    "            ZWrite Off ZTest Always Cull Off Fog { Mode Off }\n"
    "            Blend One One\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_FlareTexture] { combine texture * primary, texture * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
