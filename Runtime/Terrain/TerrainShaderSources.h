// Runtime/Terrain/TerrainShaderSources.h
#pragma once
// The shader-language texts of the terrain's splat passes and of its base-map shader: each layer's
// texture times the ground's tint as a combiner constant, unlit, later passes added over the first. The first
// pass names the other two as its dependencies, so a terrain whose material template uses it finds them by
// name without the graphics settings' shader table. Then the detail and tree shaders the renderers find by
// name. The content builder writes them with the terrain level.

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

// The body shared by the three detail shaders, after their name: grass and detail meshes textured from
// the detail atlas, tinted by their vertex colours, cut out where the atlas is clear. Without a vertex
// program the billboard mode's quads are not spread: the level's grass uses the waving mode.
inline constexpr const char* kDetailShaderBody =
    " {\n"
    "    Properties { _MainTex (\"Base (RGB) Alpha (A)\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\"=\"Geometry+200\" }\n"
    "        Pass {\n"
    "            Cull Off\n"
    "            AlphaTest Greater 0.375\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

inline constexpr const char* kDetailShaderNames[] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
    "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass",
};

// Far trees: each quad's four corners stand at the tree's foot; the vertex program spreads them
// along the imposter camera's right and up axes by the corner's offsets, and the picture is cut
// out where the atlas is clear. Once for each OpenGL ES device.
#define ORVEX_BILLBOARD_TREE_PROGRAM                                                                         \
    "#ifdef VERTEX\n"                                                                                        \
    "attribute vec4 _glesVertex;\n"                                                                          \
    "attribute vec4 _glesMultiTexCoord0;\n"                                                                  \
    "attribute vec4 _glesMultiTexCoord1;\n"                                                                  \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                               \
    "uniform highp vec4 _TreeBillboardCameraRight;\n"                                                        \
    "uniform highp vec4 _TreeBillboardCameraUp;\n"                                                           \
    "varying mediump vec2 v_uv;\n"                                                                           \
    "void main() {\n"                                                                                        \
    "  vec3 corner = _glesVertex.xyz + _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x +\n"            \
    "                _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;\n"                                  \
    "  gl_Position = glstate_matrix_mvp * vec4(corner, 1.0);\n"                                              \
    "  v_uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);\n"                       \
    "}\n"                                                                                                    \
    "#endif\n"                                                                                               \
    "#ifdef FRAGMENT\n"                                                                                      \
    "precision mediump float;\n"                                                                             \
    "uniform sampler2D _MainTex;\n"                                                                          \
    "varying mediump vec2 v_uv;\n"                                                                           \
    "void main() {\n"                                                                                        \
    "  vec4 color = texture2D(_MainTex, v_uv);\n"                                                            \
    "  if (color.a < 0.1) discard;\n"                                                                        \
    "  gl_FragColor = color;\n"                                                                              \
    "}\n"                                                                                                    \
    "#endif\n"

inline constexpr const char* kBillboardTreeShaderSource =
    "Shader \"Hidden/TerrainEngine/BillboardTree\" {\n"
    "    Properties { _MainTex (\"Base (RGB) Alpha (A)\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\"=\"Transparent-100\" }\n"
    "        Pass {\n"
    "            Cull Off\n"
    "            Program \"vp\" { SubProgram { \"!!GLES\n" ORVEX_BILLBOARD_TREE_PROGRAM
    "\" } SubProgram { \"!!GLES3\n" ORVEX_BILLBOARD_TREE_PROGRAM "\" } }\n"
    "        }\n"
    "    }\n"
    "}\n";

#undef ORVEX_BILLBOARD_TREE_PROGRAM

// A tree model's leaves, after their name and before their dependencies and closing brace; the
// leaves' shader names the form their imposter pictures are rendered with as "BillboardShader".
inline constexpr const char* kTreeLeavesShaderName = "Nature/Soft Occlusion Leaves";
inline constexpr const char* kTreeLeavesRenderTexShaderName =
    "Hidden/TerrainEngine/Soft Occlusion Leaves rendertex";
inline constexpr const char* kTreeLeavesShaderBody =
    " {\n"
    "    Properties { _Color (\"Main Color\", Color) = (1,1,1,1) _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            Cull Off\n"
    "            SetTexture [_MainTex] { constantColor [_Color] combine texture * constant }\n"
    "        }\n"
    "    }\n";

} // namespace Orvex
