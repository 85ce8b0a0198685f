/*
 * Hands out complete ShaderLab sources as string literals, so the text lives for the whole run and
 * no caller frees it. Each shader is a single fixed-function pass with lighting and fog off. They
 * differ in what they sample, which faces they draw, when they are queued and whether they write
 * depth.
 */
#include "Tools/ContentBuilder/RaceTrack/SceneShaders.h"

namespace Game::RaceTrackShaders {

const char* PlainShaderText() {
    return "Shader \"Race/Plain\" {\n"
           "    Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
           "    SubShader { Pass { Lighting Off Fog { Mode Off } Color [_Color] } }\n"
           "}\n";
}

// The Background queue draws this first, and with no depth written, later geometry covers it
// however near the box's walls are.
const char* SkyShaderText() {
    return "Shader \"Race/Sky\" {\n"
           "    Properties { _MainTex (\"Sky\", 2D) = \"white\" {} }\n"
           "    SubShader {\n"
           "        Tags { \"Queue\" = \"Background\" }\n"
           "        Pass {\n"
           "            Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n"
           "            BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord }\n"
           "            SetTexture [_MainTex] { combine texture }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

// Culling and depth writing stay at their defaults, so cars hide one another by distance.
const char* CarShaderText() {
    return "Shader \"Race/CarSkin\" {\n"
           "    Properties { _MainTex (\"Skin\", 2D) = \"white\" {} _Color (\"Color\", Color) = (0.5, 0.5, 0.5, 1) }\n"
           "    SubShader {\n"
           "        Pass {\n"
           "            Lighting Off Fog { Mode Off }\n"
           "            BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord }\n"
           "            SetTexture [_MainTex] { combine texture }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

// Alpha is multiplied too: texture 0.5 times particle 0.5 gives 0.25, leaving three quarters of
// the scene's colour. Depth is still tested, so nearer solid geometry hides particles.
const char* ParticleShaderText() {
    return "Shader \"Race/Particle\" {\n"
           "    Properties { _MainTex (\"Particle\", 2D) = \"white\" {} }\n"
           "    SubShader {\n"
           "        Tags { \"Queue\" = \"Transparent\" }\n"
           "        Pass {\n"
           "            Lighting Off Cull Off ZWrite Off Fog { Mode Off }\n"
           "            Blend SrcAlpha OneMinusSrcAlpha\n"
           "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
           "            SetTexture [_MainTex] { combine texture * primary }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

} // namespace Game::RaceTrackShaders
