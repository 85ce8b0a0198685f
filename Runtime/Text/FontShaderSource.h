// Runtime/Text/FontShaderSource.h
#pragma once
// The shader-language text of the built-in "Font.shader": the vertex colour with the atlas's
// coverage as its alpha, blended, depth-tested but never written. The content builder writes it
// into the built-in resources beside the built-in font; text drawing tests load the same text.

namespace Orvex {

inline constexpr const char* kFontShaderSource =
    "Shader \"GUI/Text Shader\" {\n"
    "    Properties { _MainTex (\"Font Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Transparent\" }\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine primary, texture * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
