// Runtime/GfxDevice/Metal/Tests/MetalProgramTexts.h
#pragma once
// Programs as the offline shader compiler writes them, and the forms the fog patches make of them.
#include <string>

namespace Orvex {

// The vertex program before any patch, and the text that VertexProgramWithFog must match apart
// from its fog additions. An edit to a struct, an argument or a spacing here has to be repeated
// there, since the two share no text.
inline const char* const kMetalVertexProgram =
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct xlatMtlShaderInput {\n"
    "  float4 _glesVertex [[attribute(0)]];\n"
    "};\n"
    "struct xlatMtlShaderOutput {\n"
    "  float4 gl_Position [[position]];\n"
    "  half4 xlv_COLOR;\n"
    "};\n"
    "struct xlatMtlShaderUniform {\n"
    "  float4x4 glstate_matrix_mvp;\n"
    "};\n"
    "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
    "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
    "{\n"
    "  xlatMtlShaderOutput _mtl_o;\n"
    "  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);\n"
    "  _mtl_o.xlv_COLOR = half4(1.0);\n"
    "  return _mtl_o;\n"
    "}\n";

// Gives the patched form of kMetalVertexProgram. It differs in four places: fogVar closes the
// output struct, metalFogStruct stands between the uniform struct and the entry point, the fog
// argument at buffer 6 comes before the uniforms at buffer 0, and fogCode precedes the return.
// fogCode must not be null, as it is appended to a std::string. It also brings its own line
// breaks: with an empty string the ending is again "  return _mtl_o;", as in the unpatched text.
inline std::string VertexProgramWithFog(const char* fogCode) {
    return std::string("#include <metal_stdlib>\n"
                       "using namespace metal;\n"
                       "struct xlatMtlShaderInput {\n"
                       "  float4 _glesVertex [[attribute(0)]];\n"
                       "};\n"
                       "struct xlatMtlShaderOutput {\n"
                       "  float4 gl_Position [[position]];\n"
                       "  half4 xlv_COLOR;\n"
                       "  half fogVar;\n"
                       "};\n"
                       "struct xlatMtlShaderUniform {\n"
                       "  float4x4 glstate_matrix_mvp;\n"
                       "};\n"
                       "struct metalFogStruct { float4 fogParams; };\n"
                       "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
                       "constant metalFogStruct& _mtl_fog [[buffer(6)]], "
                       "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
                       "{\n"
                       "  xlatMtlShaderOutput _mtl_o;\n"
                       "  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);\n"
                       "  _mtl_o.xlv_COLOR = half4(1.0);\n"
                       // The code goes right before the return, after that line's indentation.
                       "  ") +
           fogCode +
           "return _mtl_o;\n"
           "}\n";
}

// The fragment counterpart, whose xlv_COLOR input has the name and type that the vertex program
// puts out. Its uniforms take buffer 0, which leaves index 1 for the fog constants of the patched
// form.
inline const char* const kMetalFragmentProgram =
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct xlatMtlShaderInput {\n"
    "  half4 xlv_COLOR;\n"
    "};\n"
    "struct xlatMtlShaderOutput {\n"
    "  half4 _glesFragData_0 [[color(0)]];\n"
    "};\n"
    "struct xlatMtlShaderUniform {\n"
    "  half4 _Color;\n"
    "};\n"
    "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
    "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
    "{\n"
    "  xlatMtlShaderOutput _mtl_o;\n"
    "  _mtl_o._glesFragData_0 = (_mtl_i.xlv_COLOR * _mtl_u._Color);\n"
    "  return _mtl_o;\n"
    "}\n";

// Gives the patched form of kMetalFragmentProgram, with fogVar last in the input struct under the
// same name and type as in the patched vertex output. The mix works on rgb only, so alpha stays as
// the program wrote it; a fogVar of 1 keeps the colour and 0 gives pure fog colour. The mix line
// starts with four spaces, two of them the old indentation of the return, which is why the return
// itself now starts at the margin.
inline std::string FragmentProgramWithFog() {
    return "#include <metal_stdlib>\n"
           "using namespace metal;\n"
           "struct xlatMtlShaderInput {\n"
           "  half4 xlv_COLOR;\n"
           "  half fogVar;\n"
           "};\n"
           "struct xlatMtlShaderOutput {\n"
           "  half4 _glesFragData_0 [[color(0)]];\n"
           "};\n"
           "struct xlatMtlShaderUniform {\n"
           "  half4 _Color;\n"
           "};\n"
           "struct metalFogStruct { half4 fogColor; };\n"
           "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], "
           "constant metalFogStruct& _mtl_fog [[buffer(1)]], "
           "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])\n"
           "{\n"
           "  xlatMtlShaderOutput _mtl_o;\n"
           "  _mtl_o._glesFragData_0 = (_mtl_i.xlv_COLOR * _mtl_u._Color);\n"
           "    _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, _mtl_i.fogVar);\n"
           "return _mtl_o;\n"
           "}\n";
}

} // namespace Orvex
