// Runtime/Camera/BlitCopyShaderSource.h
#pragma once

namespace Orvex {

// The full-screen copy's shader: the texture as it is, over whatever the target held, with depth
// neither tested nor written so that a filter's copy keeps the scene's depth for the next one.
inline constexpr const char* kBlitCopyShaderSource =
    "Shader \"Hidden/BlitCopy\" {\n"
    "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
