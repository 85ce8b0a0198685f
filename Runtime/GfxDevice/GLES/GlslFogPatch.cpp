/*
 * Adds fog to a GLSL pair by inserting text, without parsing it. Declarations go after the leading
 * preprocessor lines, the factor computation after the statement that first mentions gl_Position,
 * and the blend ahead of the fragment text's last closing brace. The inserted pieces depend on
 * each other through the shared _orvex_ names, so a change to one string must be matched in the
 * others. Both texts are edited in place step by step, so a false answer can leave them half
 * patched; callers should pass copies.
 */
#include "Runtime/GfxDevice/GLES/GlslFogPatch.h"

#include "Runtime/GfxDevice/GLES/GlslTextUtility.h"

#include <string_view>

namespace Orvex {

namespace {

// A text without a version directive reports 0 and one for version 100 reports 100, so both get
// varying; 300 lies above the bound and gets in/out.
constexpr int kFirstDesktopVersionWithInOut = 150;

// The two strings of a pair must declare the same varyings with the same types, or the patched
// program will not link.
struct FogDeclarations {
    const char* vertex;
    const char* fragment;
};

// By form (two varyings or one), then by in/out keywords.
constexpr FogDeclarations kDeclarations[2][2] = {
    {{"uniform highp vec4 _orvex_FogParams;\nvarying lowp float _orvex_FogVar;\n",
      "uniform lowp vec4 _orvex_FogColor;\nvarying lowp float _orvex_FogVar;\n"},
     {"uniform highp vec4 _orvex_FogParams;\nout lowp float _orvex_FogVar;\n",
      "uniform lowp vec4 _orvex_FogColor;\nin lowp float _orvex_FogVar;\n"}},
    {{"uniform highp vec4 _orvex_FogParams;\nuniform lowp vec4 _orvex_FogColor;\n"
      "varying lowp vec4 _orvex_FogColorPreMul;\nvarying lowp vec4 _orvex_FogVar;\n",
      "varying lowp vec4 _orvex_FogColorPreMul;\nvarying lowp vec4 _orvex_FogVar;\n"},
     {"uniform highp vec4 _orvex_FogParams;\nuniform lowp vec4 _orvex_FogColor;\n"
      "out lowp vec4 _orvex_FogColorPreMul;\nout lowp vec4 _orvex_FogVar;\n",
      "in lowp vec4 _orvex_FogColorPreMul;\nin lowp vec4 _orvex_FogVar;\n"}},
};

// The vertex code sets the factor's alpha to 1 before this line, so the premultiplied alpha
// becomes 0 and the blend leaves the fragment's own alpha unchanged.
constexpr const char* kPremultiplied =
    "  _orvex_FogColorPreMul = _orvex_FogColor * (vec4(1.0)-_orvex_FogVar);\n";
constexpr const char* kExpFactor = "  float _patchFog = _orvex_FogParams.y * gl_Position.z;\n";
constexpr const char* kExp2Factor = "  float _patchFog = _orvex_FogParams.x * gl_Position.z;\n"
                                    "  _patchFog = _patchFog * _patchFog;\n";

// Mode 1 computes z * depth + w: with fog from 10 to 110, FogParamsVector gives z = -0.01 and w =
// 1.1, so depth 60 yields 0.5. A factor of 1 means no fog and 0 means full fog.
std::string VertexCode(int32_t fogMode, bool twoVaryings) {
    if (fogMode == 1)
        return twoVaryings
                   ? std::string("  _orvex_FogVar = vec4(clamp (_orvex_FogParams.z * gl_Position.z + "
                                 "_orvex_FogParams.w, 0.0, 1.0)); _orvex_FogVar.a = 1.0;\n") +
                         kPremultiplied
                   : "  _orvex_FogVar = clamp (_orvex_FogParams.z * gl_Position.z + _orvex_FogParams.w, "
                     "0.0, 1.0);\n";
    // Any mode other than 1 and 2 takes the squared form. The parameters already contain the log2
    // e scaling, so exp2 here gives a power of e.
    std::string code = fogMode == 2 ? kExpFactor : kExp2Factor;
    if (twoVaryings)
        return code + "  _orvex_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvex_FogVar.a = 1.0;\n" +
               kPremultiplied;
    return code + "  _orvex_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
}

// The first output name the fragment text writes, tried in this order; empty for none.
std::string_view FindColorOutput(std::string_view fragmentText) {
    for (std::string_view name : {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"})
        if (fragmentText.find(name) != std::string_view::npos)
            return name;
    return {};
}

} // namespace

bool PatchGlslFog(EngineString& vertexText, EngineString& fragmentText, int32_t fogMode, bool twoVaryings) {
    // Both positions are taken before anything is inserted, and each is used for the first
    // insertion into its own text, so they are still valid there.
    const size_t vertexStart = SkipPreprocessorLines(vertexText, 0);
    const size_t fragmentStart = SkipPreprocessorLines(fragmentText, 0);
    const int version = GetGLSLVersion(twoVaryings ? vertexText : fragmentText, 0);
    const FogDeclarations& declarations =
        kDeclarations[twoVaryings ? 1 : 0][version >= kFirstDesktopVersionWithInOut ? 1 : 0];
    vertexText.insert(vertexStart, declarations.vertex);
    fragmentText.insert(fragmentStart, declarations.fragment);

    // The inserted code reads gl_Position.z, so it has to stand after a statement that mentions
    // it, not before.
    size_t position = vertexText.find("gl_Position");
    if (position == EngineString::npos || !SkipToNextStatement(vertexText, position))
        return false;
    vertexText.insert(position, VertexCode(fogMode, twoVaryings));

    const std::string output(FindColorOutput(fragmentText));
    if (output.empty())
        return false;
    const size_t main = fragmentText.find("main");
    const size_t brace = main == EngineString::npos ? EngineString::npos : fragmentText.find('{', main);
    if (brace == EngineString::npos)
        return false;
    // The shader's colour writes are redirected to this local, so the fog is blended once at the
    // end however often the body writes its colour.
    fragmentText.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    // Starting behind the brace keeps declarations or defines of the output ahead of main under
    // their real name, which the final assignment still needs.
    ReplaceAll(fragmentText, output, "_patchFragColor", brace + 1);
    const size_t last = fragmentText.rfind('}');
    // The closing brace of main follows the one just inserted after its opening brace.
    if (last == EngineString::npos || last <= brace)
        return false;
    const std::string blend =
        twoVaryings
            ? "\n  " + output + " = _patchFragColor * _orvex_FogVar + _orvex_FogColorPreMul;\n"
            : "\n  _patchFragColor.rgb = mix (_orvex_FogColor.rgb, _patchFragColor.rgb, _orvex_FogVar); " +
                  output + " = _patchFragColor;\n";
    fragmentText.insert(last - 1, blend);
    return true;
}

} // namespace Orvex
