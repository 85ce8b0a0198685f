// Runtime/IMGUI/GUITextureShaderSource.h
#pragma once
// The shader-language text of the built-in "Internal-GUITexture.shader": the texture times the
// vertex colour, blended over everything. The content builder writes it into the built-in
// resources; it stands beside the element so the element's drawing tests use the text it loads.

namespace Orvex {

inline constexpr const char* kGUITextureShaderSource =
    "Shader \"Hidden/Internal-GUITexture\" {\n"
    "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
