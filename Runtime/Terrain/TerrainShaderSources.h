// Runtime/Terrain/TerrainShaderSources.h
#pragma once
// The shader-language texts of the terrain's splat passes and of its base-map shader: each layer's
// texture times the ground's tint as a combiner constant, unlit, later passes added over the first. The first pass names the
// other two as its dependencies, so a terrain whose material template uses it finds them by name
// without the graphics settings' shader table. The content builder writes them with the terrain level.

namespace Orvex {

inline constexpr const char* kTerrainFirstPassShaderSource =
    "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\" {\n"
    "    Properties { _Splat0 (\"Layer 0\", 2D) = \"white\" {} _MainTex (\"BaseMap\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\"=\"Geometry-100\" }\n"
    "        Pass {\n"
    "            SetTexture [_Splat0] { constantColor (0.45,0.62,0.3,1) combine texture * constant }\n"
    "        }\n"
    "    }\n"
    "    Dependency \"AddPassShader\" = \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\"\n"
    "    Dependency \"BaseMapShader\" = \"Diffuse\"\n"
    "}\n";

inline constexpr const char* kTerrainAddPassShaderSource =
    "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\" {\n"
    "    Properties { _Splat0 (\"Layer 0\", 2D) = \"black\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\"=\"Geometry-99\" }\n"
    "        Pass {\n"
    "            Blend One One ZWrite Off\n"
    "            SetTexture [_Splat0] { constantColor (0.45,0.62,0.3,1) combine texture * constant }\n"
    "        }\n"
    "    }\n"
    "}\n";

inline constexpr const char* kTerrainBaseMapShaderSource =
    "Shader \"Diffuse\" {\n"
    "    Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            SetTexture [_MainTex] { constantColor (0.45,0.62,0.3,1) combine texture * constant }\n"
    "        }\n"
    "    }\n"
    "}\n";

} // namespace Orvex
