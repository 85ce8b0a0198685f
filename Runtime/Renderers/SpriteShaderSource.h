// Runtime/Renderers/SpriteShaderSource.h
#pragma once
// The shader-language text of the built-in "Sprites-Default.shader": the sprite's texture times its
// tint, blended over the scene without writing depth. The content builder writes it into the
// built-in resources.

namespace Orvex {

inline constexpr const char* kSpriteShaderSource =
    "Shader \"Sprites/Default\" {\n"
    "    Properties { _MainTex (\"Sprite Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\"=\"Transparent\" }\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
