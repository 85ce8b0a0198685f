// Runtime/IMGUI/GUIClipShaderSources.h
#pragma once
// The shader-language texts of the GUI's three built-in shaders. Each multiplies its alpha by the
// clip texture's, sampled at coordinates generated from the eye-space position through
// "_GUIClipTextureMatrix", so what lies outside the current clip fades out. The content builder
// writes them into the built-in resources; the GUI's drawing tests load the same texts.

namespace Orvex {

// Style backgrounds and content images: the texture times the vertex colour.
inline constexpr const char* kGUITextureClipShaderSource =
    "Shader \"Hidden/Internal-GUITextureClip\" {\n"
    "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture * primary }\n"
    "            SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }\n"
    "        }\n"
    "    }\n"
    "}\n";

// Text: the vertex colour times "_Color", its coverage from the atlas's alpha.
inline constexpr const char* kGUITextureClipTextShaderSource =
    "Shader \"Hidden/Internal-GUITextureClipText\" {\n"
    "    Properties {\n"
    "        _MainTex (\"Font Texture\", 2D) = \"white\" {}\n"
    "        _Color (\"Text Color\", Color) = (1,1,1,1)\n"
    "    }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { constantColor [_Color] combine primary * constant, texture * primary }\n"
    "            SetTexture [_MainTex] { constantColor [_Color] combine previous, previous * constant }\n"
    "            SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }\n"
    "        }\n"
    "    }\n"
    "}\n";

// The texture drawn opaque, its own alpha ignored: only the clip fades it out.
inline constexpr const char* kGUITextureBlitShaderSource =
    "Shader \"Hidden/Internal-GUITextureBlit\" {\n"
    "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture * primary, primary }\n"
    "            SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
