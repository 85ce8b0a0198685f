/*
 * Checks which shader texts parse, what tree they give and which errors they leave. Most tests
 * pass a text to Dump and compare the printed tree, then read Messages, which covers the latest
 * parse only because each parse starts with an empty error list. The name of the current shader is
 * kept outside the tree, so it can be checked even after a failed parse. One test covers the
 * conversion of numbers without running the parser.
 */
#include "Runtime/Shaders/Parser/Tests/ParserTestSupport.h"

#include "Runtime/Shaders/Parser/ParserNumber.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <cmath>
#include <limits>

namespace ShaderLang {
namespace {

using ErrorTexts = std::vector<std::string>;

TEST_F(ShaderParserTest, EmptyShaderParsesToItsName) {
    EXPECT_EQ(Dump("Shader \"Empty\" { }"), "shader \"Empty\"\n");
    EXPECT_EQ(GetCurrentShaderName(), "Empty");
    EXPECT_TRUE(m_Errors.IsEmpty());
}

// Settings of a scope reach the passes that follow them inside it: "Blend One One" comes after the
// first pass and shows only in the second, while "ZWrite Off" stays in its own pass. An inner tag
// replaces the outer one of the same name, so Queue becomes Geometry. The sub-shader's name passes
// to the first pass, which has none of its own. The sub-shader outside the Category inherits
// nothing from it.
TEST_F(ShaderParserTest, ScopesReachThePassesBelowThemInTextOrder) {
    const char* text = R"(Shader "Scopes" {
        Category {
            Tags { "Queue" = "Transparent" } LOD 150.9 Cull Front
            SubShader {
                Name "base" Tags { Queue = Geometry RenderType = Opaque }
                Pass { ZWrite Off }
                Blend One One
                Pass { Name "Second" }
                UsePass "Other/Shader/PASS"
                GrabPass { "_Grab" Name "grab" Tags { A = B } }
            }
        }
        SubShader { Pass { } }
        Fallback "Diffuse", 1
        CustomEditor "Editor"
        Dependency "BaseMap" = "Other"
    })";
    EXPECT_EQ(Dump(text), "shader \"Scopes\" fallback \"Diffuse\" editor \"Editor\" dependency \"BaseMap\"=\"Other\"\n"
                          "subshader lod 150 tags {Queue=Transparent RenderType=Opaque}\n"
                          "  pass \"BASE\" lod 150 tags {Queue=Transparent RenderType=Opaque}\n"
                          "    state zWrite=0 cull=1\n"
                          "  pass \"SECOND\" lod 150 tags {Queue=Transparent RenderType=Opaque}\n"
                          "    state cull=1 blendDst=1 blendDstAlpha=1\n"
                          "  usepass \"Other/Shader/PASS\"\n"
                          "  grabpass \"GRAB\" texture \"_Grab\" tags {A=B}\n"
                          "subshader lod 0 tags {}\n"
                          "  pass \"\" lod 0 tags {}\n");
}

// LODs, ids, indices and counts are written as numbers and used as integers.
TEST(ShaderParserNumbers, BecomeIntegersWithinTheirRangeAndNaNIsZero) {
    const float infinity = std::numeric_limits<float>::infinity();
    // A float outside the range of int32_t is clamped, as 3e9 becomes 2147483647; a plain cast of
    // such a value, or of NaN, has undefined behaviour in C++.
    const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    const std::pair<float, int32_t> cases[] = {
        {150.9f, 150}, {-2.9f, -2}, {3e9f, most}, {-3e9f, least}, {infinity, most}, {-infinity, least}, {NAN, 0},
    };
    for (const auto& [number, integer] : cases)
        EXPECT_EQ(FloatToIntSaturated(number), integer) << number;
}

TEST_F(ShaderParserTest, FallbackOffSetsOnlyTheFlag) {
    EXPECT_EQ(Dump("Shader \"F\" { Fallback Off }"), "shader \"F\" fallback off\n");
}

// Among the cases are state set after the last pass and state set after a SetTexture. "ZTest Off
// SetTexture [_A]" fails because Off leaves the scanner in its compare state, where SetTexture is
// read as a plain identifier.
TEST_F(ShaderParserTest, TextsOutsideTheGrammarAreSyntaxErrors) {
    const char* bodies[] = {
        "Shader \"S\" { } }",
        "",
        "\xEF\xBB\xBF",
        "Shader \"S\" { Properties { } Properties { } }",
        "Shader \"S\" { SubShader { } }",
        "Shader \"S\" { SubShader { Pass { } Cull Off } }",
        "Shader \"S\" { SubShader { Pass { SetTexture [_A] Cull Off } } }",
        "Shader \"S\" { SubShader { Pass { ZTest Off SetTexture [_A] } } }",
        "Shader \"S\" { SubShader { Pass { Blend One, One } } }",
        "Shader \"S\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D Bind \"vertex\" vertex } } } } }",
    };
    for (const char* body : bodies) {
        EXPECT_EQ(Dump(body), "none") << body;
        // The first 25 characters are exactly "Parse error: syntax error", so whatever follows
        // them is left open.
        EXPECT_EQ(Messages().back().substr(0, 25), "Parse error: syntax error") << body;
    }
}

TEST_F(ShaderParserTest, SyntaxErrorNamesTheLineOfTheOffendingToken) {
    EXPECT_EQ(Dump("Shader \"S\" {\n}\n}"), "none");
    EXPECT_EQ(Messages(), (ErrorTexts{"Parse error: syntax error @3"}));
}

TEST_F(ShaderParserTest, ByteOrderMarkIsSkipped) {
    EXPECT_EQ(Dump("\xEF\xBB\xBFShader \"B\" { }"), "shader \"B\"\n");
}

// The first text ends inside a Fog block, with Cull Front already read. The next parse must show
// no trace of either, so its pass state is empty. The shader name is stored as soon as it is read
// and survives the failure, until a text without a name clears it.
TEST_F(ShaderParserTest, FailedParseLeavesNothingForTheNext) {
    EXPECT_EQ(Dump("Shader \"Broken\" { SubShader { Pass { Cull Front Fog { Mode Linear"), "none");
    EXPECT_EQ(GetCurrentShaderName(), "Broken");
    EXPECT_EQ(PassState(""), "");
    EXPECT_EQ(Dump("Shader { }"), "none");
    EXPECT_EQ(GetCurrentShaderName(), "");
}

TEST_F(ShaderParserTest, WarningsAndActionErrorsKeepTheTree) {
    EXPECT_EQ(Dump("#warning one\n#warning two\nShader \"W\" { }"), "shader \"W\"\n");
    EXPECT_EQ(Messages(), (ErrorTexts{"one (warning) @1", "two (warning) @1"}));
    EXPECT_EQ(Dump("Shader \"W\" { SubShader { Pass { BindChannels { Bind \"vertex\", texcoord0 } } } }"),
              "shader \"W\"\nsubshader lod 0 tags {}\n  pass \"\" lod 0 tags {}\n");
    EXPECT_EQ(Messages(), (ErrorTexts{"Invalid channel binding (0 to 5) @0"}));
}

TEST_F(ShaderParserTest, DeepNestingExhaustsTheParserStack) {
    std::string text = "Shader \"Deep\" { ";
    for (int i = 0; i < 6000; ++i)
        text += "Category { ";
    EXPECT_EQ(Dump(text), "none");
    EXPECT_EQ(Messages(), (ErrorTexts{"Parse error: memory exhausted @1"}));
}

} // namespace
} // namespace ShaderLang
