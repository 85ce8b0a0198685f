// Runtime/UI/UIShaderSources.h
#pragma once
// The shader-language texts of the UI's default shaders, "UI/Default" (texture times vertex colour)
// and "UI/Default Font" (the vertex colour with the glyph atlas's alpha). Both blend over what is
// drawn, compare depth as "orvex_GUIZTestMode" says and take the masks' stencil state from their
// properties. The content builder writes them into the built-in resources; the canvas's drawing
// tests load the same texts.

namespace Orvex::UI {

// The pass state both sub-shaders share.
#define ORVEX_UI_PASS_STATE                                                                                   \
    "            Stencil { Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] ReadMask [_StencilReadMask] " \
    "WriteMask [_StencilWriteMask] }\n"                                                                       \
    "            Lighting Off Cull Off ZTest [orvex_GUIZTestMode] ZWrite Off Fog { Mode Off }\n"              \
    "            Blend SrcAlpha OneMinusSrcAlpha\n"                                                           \
    "            ColorMask [_ColorMask]\n"

#define ORVEX_UI_PROGRAM(fragment)                                                                            \
    "#ifdef VERTEX\n"                                                                                         \
    "attribute vec4 _glesVertex;\n"                                                                           \
    "attribute vec4 _glesColor;\n"                                                                            \
    "attribute vec4 _glesMultiTexCoord0;\n"                                                                   \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                \
    "varying lowp vec4 v_color;\n"                                                                            \
    "varying mediump vec2 v_uv;\n"                                                                            \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_color = _glesColor; "                    \
    "v_uv = _glesMultiTexCoord0.xy; }\n"                                                                      \
    "#endif\n"                                                                                                \
    "#ifdef FRAGMENT\n"                                                                                       \
    "precision mediump float;\n"                                                                              \
    "uniform sampler2D _MainTex;\n"                                                                           \
    "varying lowp vec4 v_color;\n"                                                                            \
    "varying mediump vec2 v_uv;\n"                                                                            \
    "void main() { vec4 t = texture2D(_MainTex, v_uv); gl_FragColor = " fragment "; }\n"                      \
    "#endif\n"

// The programs come first: a camera draws a canvas's batch with its texture in the renderer's
// property block, which reaches programs only. Devices without them take the fixed-function form.
#define ORVEX_UI_SHADER(name, fragment, combine)                                                              \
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
    "        Pass {\n" ORVEX_UI_PASS_STATE                                                                     \
    "            Program \"vp\" { SubProgram { \"!!GLES\n" ORVEX_UI_PROGRAM(fragment) "\" } "                     \
    "SubProgram { \"!!GLES3\n" ORVEX_UI_PROGRAM(fragment) "\" } }\n"                                           \
    "        }\n"                                                                                             \
    "    }\n"                                                                                                 \
    "    SubShader {\n"                                                                                       \
    "        Tags { \"Queue\" = \"Transparent\" }\n"                                                          \
    "        Pass {\n" ORVEX_UI_PASS_STATE                                                                     \
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"  \
    "            SetTexture [_MainTex] { " combine " }\n"                                                     \
    "        }\n"                                                                                             \
    "    }\n"                                                                                                 \
    "}\n"

inline constexpr const char* kUIDefaultShaderSource =
    ORVEX_UI_SHADER("UI/Default", "t * v_color", "combine texture * primary");
inline constexpr const char* kUIDefaultFontShaderSource =
    ORVEX_UI_SHADER("UI/Default Font", "vec4(v_color.rgb, t.a * v_color.a)", "combine primary, texture alpha * primary");

#undef ORVEX_UI_SHADER
#undef ORVEX_UI_PROGRAM
#undef ORVEX_UI_PASS_STATE

} // namespace Orvex::UI
