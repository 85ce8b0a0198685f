/*
 * Adds fog to shader text by inserting code at fixed marker strings. The vertex edit computes a
 * fog factor and passes it on in a new struct member; the fragment edit reads that member and
 * blends the colour with it. Each edit is a chain that stops at the first missing marker, leaving
 * earlier insertions in place.
 */
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"

namespace Orvex {
namespace {

// Only the first occurrence of the marker is used; when there is none the text stays unchanged.
bool InsertBefore(std::string& text, const char* marker, const char* insertion) {
    const size_t at = text.find(marker);
    if (at == std::string::npos)
        return false;
    text.insert(at, insertion);
    return true;
}

// The member goes before the "};" that closes the struct.
bool AddStructMember(std::string& text, const char* structStart, const char* member) {
    const size_t start = text.find(structStart);
    const size_t end = start == std::string::npos ? start : text.find("};", start);
    if (end == std::string::npos)
        return false;
    text.insert(end, member);
    return true;
}

// The code reads the output position, so it has to run after the shader has set it, just before
// the return. In mode 3 a scaled depth of 2 is squared to 4, giving a factor of 2^-4 = 0.0625; in
// mode 2 it gives 2^-2 = 0.25.
const char* VertexFogCode(int mode) {
    switch (mode) {
    case 1:
        return "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n";
    case 2:
        return "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
               "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
    case 3:
        return "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
               "  _patchFog = _patchFog * _patchFog;\n"
               "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
    default:
        return "";
    }
}

// The fog argument is inserted in front of this one with its own comma, so a shader without the
// uniforms argument cannot be patched.
constexpr const char* kUniformsArgument = "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]";

} // namespace

bool PatchVertexFog(std::string& text, int mode) {
    return InsertBefore(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n") &&
           InsertBefore(text, kUniformsArgument, "constant metalFogStruct& _mtl_fog [[buffer(6)]], ") &&
           AddStructMember(text, "struct xlatMtlShaderOutput {", "  half fogVar;\n") &&
           text.find("float4 gl_Position [[position]]") != std::string::npos &&
           InsertBefore(text, "return _mtl_o;", VertexFogCode(mode));
}

// A factor of 1 keeps the shader's colour and 0 gives pure fog colour; alpha is not touched.
bool PatchFragmentFog(std::string& text) {
    return InsertBefore(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n") &&
           InsertBefore(text, kUniformsArgument, "constant metalFogStruct& _mtl_fog [[buffer(1)]], ") &&
           AddStructMember(text, "struct xlatMtlShaderInput {", "  half fogVar;\n") &&
           text.find("half4 _glesFragData_0 [[color(0)]]") != std::string::npos &&
           InsertBefore(text, "return _mtl_o;",
                        "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                        "_mtl_i.fogVar);\n");
}

} // namespace Orvex
