// Runtime/UI/UIShaderSources.h
#pragma once
// The shader-language texts of the UI's default shaders, "UI/Default" (texture times vertex colour)
// and "UI/Default Font" (the vertex colour with the glyph atlas's alpha). Both blend over what is
// drawn, compare depth as "orvex_GUIZTestMode" says and take the masks' stencil state from their
// properties. The content builder writes them into the built-in resources; the canvas's drawing
// tests load the same texts.

namespace Orvex::UI {

#define ORVEX_UI_SHADER(name, combine)                                                                        \
    "Shader \"" name "\" {\n"                                                                                 \
    "    Properties {\n"                                                                                      \
    "        _MainTex (\"Texture\", 2D) = \"white\" {}\n"                                                     \
    "        _StencilComp (\"Stencil Comparison\", Float) = 8\n"                                              \
    "        _Stencil (\"Stencil ID\", Float) = 0\n"                                                          \
    "        _StencilOp (\"Stencil Operation\", Float) = 0\n"                                                 \
    "        _StencilWriteMask (\"Stencil Write Mask\", Float) = 255\n"                                       \
    "        _StencilReadMask (\"Stencil Read Mask\", Float) = 255\n"                                         \
    "        _ColorMask (\"Color Mask\", Float) = 15\n"                                                       \
    "    }\n"                                                                                                 \
    "    SubShader {\n"                                                                                       \
    "        Tags { \"Queue\" = \"Transparent\" }\n"                                                          \
    "        Pass {\n"                                                                                        \
    "            Stencil { Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] ReadMask [_StencilReadMask] " \
    "WriteMask [_StencilWriteMask] }\n"                                                                       \
    "            Lighting Off Cull Off ZTest [orvex_GUIZTestMode] ZWrite Off Fog { Mode Off }\n"              \
    "            Blend SrcAlpha OneMinusSrcAlpha\n"                                                           \
    "            ColorMask [_ColorMask]\n"                                                                    \
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"  \
    "            SetTexture [_MainTex] { " combine " }\n"                                                     \
    "        }\n"                                                                                             \
    "    }\n"                                                                                                 \
    "}\n"

inline constexpr const char* kUIDefaultShaderSource = ORVEX_UI_SHADER("UI/Default", "combine texture * primary");
inline constexpr const char* kUIDefaultFontShaderSource =
    ORVEX_UI_SHADER("UI/Default Font", "combine primary, texture alpha * primary");

#undef ORVEX_UI_SHADER

} // namespace Orvex::UI
