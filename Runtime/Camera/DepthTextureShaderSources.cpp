/*
 * Wraps one GLES program, whose vertex and fragment stages are told apart by macros, in the shader
 * text for the depth-normals pass.
 */
#include "Runtime/Camera/DepthTextureShaderSources.h"

#include "Runtime/Camera/GLESShaderSubPrograms.h"

#include <string>

namespace Orvex {
namespace {

// A normal of (0, 0, 1) encodes as 0.5 in red and green. Depth d is split into fract(d) and
// fract(255 d); taking the second over 255 from the first makes blue + alpha / 255 give d back.
// The clamp to 0.9999 keeps a depth of 1 from wrapping to 0.
constexpr const char* kDepthNormalsProgram =
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec3 _glesNormal;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "uniform highp mat4 glstate_matrix_modelview0;\n"
    "uniform highp mat4 glstate_matrix_invtrans_modelview0;\n"
    "uniform highp vec4 _ProjectionParams;\n"
    "varying highp vec4 v_nz;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v_nz.xyz = normalize(mat3(glstate_matrix_invtrans_modelview0) * _glesNormal);\n"
    "  v_nz.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "varying highp vec4 v_nz;\n"
    "void main() {\n"
    "  highp vec3 n = normalize(v_nz.xyz);\n"
    "  highp vec2 enc = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;\n"
    "  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(v_nz.w, 0.0, 0.9999));\n"
    "  depth.x -= depth.y / 255.0;\n"
    "  gl_FragColor = vec4(enc, depth);\n"
    "}\n"
    "#endif\n";

} // namespace

std::string_view GetCameraDepthNormalTextureShaderText() {
    // Built on the first call and kept as a static, so the returned view does not dangle.
    static const std::string text = "Shader \"Hidden/Camera-DepthNormalTexture\" {\n    SubShader {\n"
                                    "        Tags { \"RenderType\"=\"Opaque\" }\n        Pass {\n"
                                    "            Fog { Mode Off }\n            Program \"vp\" { " +
                                    GLESKeywordSubPrograms({""}, kDepthNormalsProgram) + "}\n        }\n    }\n}\n";
    return text;
}

} // namespace Orvex
