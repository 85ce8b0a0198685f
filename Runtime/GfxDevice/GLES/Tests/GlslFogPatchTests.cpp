/*
 * Runs PatchGlslFog on small shader pairs and compares the rewritten text, so no GL context is
 * needed. The function edits both strings in place and returns whether it could. Its third
 * argument picks the fog formula, 1 to 3. The fourth picks between two varyings, with the colour
 * work done per vertex, and a single float varying that the fragment part mixes with. Comparisons
 * are exact down to spaces and line breaks, so a change of layout in the patcher shows up here
 * too.
 */
#include "Runtime/GfxDevice/GLES/GlslFogPatch.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

constexpr const char* kVertex =
    "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n";
constexpr const char* kFragment = "void main() {\n  gl_FragColor = vec4(1.0);\n}\n";

TEST(GlslFogPatch, TwoVaryingExp2PatchOfASimplePair) {
    EngineString vertex = kVertex;
    EngineString fragment = kFragment;
    ASSERT_TRUE(PatchGlslFog(vertex, fragment, 3, true));
    EXPECT_EQ(std::string(vertex),
              "uniform highp vec4 _orvex_FogParams;\n"
              "uniform lowp vec4 _orvex_FogColor;\n"
              "varying lowp vec4 _orvex_FogColorPreMul;\n"
              "varying lowp vec4 _orvex_FogVar;\n"
              "attribute vec4 _glesVertex;\n"
              "void main() {\n"
              "  gl_Position = _glesVertex;\n"
              "  float _patchFog = _orvex_FogParams.x * gl_Position.z;\n"
              "  _patchFog = _patchFog * _patchFog;\n"
              "  _orvex_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvex_FogVar.a = 1.0;\n"
              "  _orvex_FogColorPreMul = _orvex_FogColor * (vec4(1.0)-_orvex_FogVar);\n"
              "}\n");
    // The original write goes to a local variable, and the real output is assigned once, after the
    // last statement.
    EXPECT_EQ(std::string(fragment),
              "varying lowp vec4 _orvex_FogColorPreMul;\n"
              "varying lowp vec4 _orvex_FogVar;\n"
              "void main() {\n"
              "lowp vec4 _patchFragColor;\n"
              "\n"
              "  _patchFragColor = vec4(1.0);\n"
              "  gl_FragColor = _patchFragColor * _orvex_FogVar + _orvex_FogColorPreMul;\n"
              "\n"
              "}\n");
}

// A factor of 1 keeps the shader's colour and 0 gives pure fog. If the scaled depth is 2, mode 2
// yields exp2(-2) = 0.25, while mode 3 squares it first and yields exp2(-4) = 0.0625.
TEST(GlslFogPatch, OneVaryingCodePerMode) {
    struct Case {
        int32_t mode;
        const char* code;
    };
    const Case cases[] = {
        {1, "  _orvex_FogVar = clamp (_orvex_FogParams.z * gl_Position.z + _orvex_FogParams.w, 0.0, 1.0);\n"},
        {2, "  float _patchFog = _orvex_FogParams.y * gl_Position.z;\n"
            "  _orvex_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
        {3, "  float _patchFog = _orvex_FogParams.x * gl_Position.z;\n"
            "  _patchFog = _patchFog * _patchFog;\n"
            "  _orvex_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
    };
    for (const Case& c : cases) {
        EngineString vertex = kVertex;
        EngineString fragment = kFragment;
        ASSERT_TRUE(PatchGlslFog(vertex, fragment, c.mode, false)) << c.mode;
        EXPECT_EQ(std::string(vertex),
                  std::string("uniform highp vec4 _orvex_FogParams;\nvarying lowp float _orvex_FogVar;\n"
                              "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n") +
                      c.code + "}\n")
            << c.mode;
        // Here the fog colour uniform belongs to the fragment text, and mixing just rgb leaves
        // alpha alone.
        EXPECT_EQ(std::string(fragment),
                  "uniform lowp vec4 _orvex_FogColor;\nvarying lowp float _orvex_FogVar;\n"
                  "void main() {\nlowp vec4 _patchFragColor;\n\n  _patchFragColor = vec4(1.0);\n"
                  "  _patchFragColor.rgb = mix (_orvex_FogColor.rgb, _patchFragColor.rgb, _orvex_FogVar); "
                  "gl_FragColor = _patchFragColor;\n\n}\n")
            << c.mode;
    }
}

TEST(GlslFogPatch, DeclarationsFollowThePreambleWithTheVersionsKeywords) {
    // Version 300 calls for in and out where older text has attribute and varying. The new
    // declarations must stay below the version line, which GLSL wants first.
    const char* versioned = "#version 300 es\n#define LOW 1\nin vec4 v;\nvoid main() { gl_Position = v; }\n";
    const char* output = "out lowp vec4 _glesFragColor;\nvoid main() { _glesFragColor = vec4(1.0); }\n";
    EngineString vertex = versioned;
    EngineString fragment = output;
    ASSERT_TRUE(PatchGlslFog(vertex, fragment, 1, true));
    EXPECT_EQ(vertex.find("#version 300 es\n#define LOW 1\nuniform highp vec4 _orvex_FogParams;\n"
                          "uniform lowp vec4 _orvex_FogColor;\n"),
              0u);
    EXPECT_NE(vertex.find("\nout lowp vec4 _orvex_FogColorPreMul;\nout lowp vec4 _orvex_FogVar;\nin vec4 v;"),
              std::string::npos);
    // The fragment text has no version line, yet it gets "in": the two-varying form follows the
    // vertex text's version for both parts.
    EXPECT_EQ(fragment.find("in lowp vec4 _orvex_FogColorPreMul;\nin lowp vec4 _orvex_FogVar;\nout lowp"),
              0u);
    EXPECT_NE(
        fragment.find("  _glesFragColor = _patchFragColor * _orvex_FogVar + _orvex_FogColorPreMul;\n }"),
        std::string::npos);

    // The one-varying form reads the version of the fragment text, which has none here.
    vertex = versioned;
    fragment = output;
    ASSERT_TRUE(PatchGlslFog(vertex, fragment, 1, false));
    EXPECT_NE(vertex.find(
                  "#define LOW 1\nuniform highp vec4 _orvex_FogParams;\nvarying lowp float _orvex_FogVar;\n"),
              std::string::npos);
}

TEST(GlslFogPatch, FailsWithoutAPlaceForTheCode) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
    };
    // The fog code needs a position write with text after it, a colour output and a main to hold
    // the local variable. Each row takes away one of these.
    const Case cases[] = {
        {"no position", "void main() {}\n", kFragment},
        {"nothing after the position", "void main() { gl_Position = vec4(0.0);", kFragment},
        {"no colour output", kVertex, "void main() {\n  discard;\n}\n"},
        {"no main", kVertex, "gl_FragColor;\n"},
    };
    for (const Case& c : cases) {
        EngineString vertex = c.vertex;
        EngineString fragment = c.fragment;
        EXPECT_FALSE(PatchGlslFog(vertex, fragment, 2, true)) << c.what;
    }
}

} // namespace
} // namespace Orvex
