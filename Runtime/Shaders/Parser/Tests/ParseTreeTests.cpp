/*
 * Feeds small shader texts to the parser through the ShaderParserTest fixture and compares the
 * dumped tree with expected text. PassState checks only the render state of a pass, while Dump
 * covers the whole tree and gives "none" for text that does not parse. Some tests pass Dump a
 * renderer number to select sub-programs, and reported problems are read back through m_Errors and
 * Messages. The expected strings follow the format of ParseTreeDump, so a change there has to be
 * matched here.
 */
#include "Runtime/Shaders/Parser/Tests/ParserTestSupport.h"

#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstdio>

namespace ShaderLang {
namespace {

using ErrorTexts = std::vector<std::string>;

// Expected texts list only fields that differ from the defaults, so an empty string means that the
// commands ended where they began, as with "ZTest Greater ZTest On".
TEST_F(ShaderParserTest, RenderStateCommandsSetTheirFields) {
    struct Case {
        const char* body;
        const char* state;
    };
    // Some rows pin down less obvious rules. A Blend with two factors sets the alpha pair too,
    // while the comma form sets it separately. "AlphaTest Off" resets the function but keeps the
    // reference of 0.25. A three-part Color gets 1 as its fourth component. Each channel mask has
    // one bit per bound number: targets 1, 3 and 5 give 2 + 8 + 32 = 0x2a, and sources 0, 1 and 3
    // give 1 + 2 + 8 = 0x0b.
    const Case cases[] = {
        {"", ""},
        {"Blend SrcAlpha OneMinusSrcAlpha", " blendSrc=5 blendDst=10 blendSrcAlpha=5 blendDstAlpha=10"},
        {"Blend SrcAlpha One Blend Off", ""},
        {"Blend One One, Zero One", " blendDst=1 blendSrcAlpha=0 blendDstAlpha=1"},
        {"Blend [_Src] DstColor", " blendSrc=[_Src] blendDst=2 blendSrcAlpha=[_Src] blendDstAlpha=2"},
        {"BlendOp Max", " blendOp=4 blendOpAlpha=4"},
        {"BlendOp Sub, RevSub", " blendOp=1 blendOpAlpha=2"},
        {"ZTest Always", " zTest=8"},
        {"ZTest Off", " zTest=0"},
        {"ZTest Greater ZTest On", ""},
        {"AlphaTest Greater 0.5", " alphaTestFunction=5 alphaTestReference=0.5"},
        {"AlphaTest On [_Cutoff]", " alphaTestFunction=4 alphaTestReference=[_Cutoff]"},
        {"AlphaTest Less 0.25 AlphaTest Off", " alphaTestReference=0.25"},
        {"Cull Off", " cull=0"},
        {"Cull [_Cull]", " cull=[_Cull]"},
        {"ColorMask RGB", " colorMask=14"},
        {"ColorMask 0", " colorMask=0"},
        {"ColorMask Off", " colorMask=0"},
        {"ZWrite Off AlphaToMask On", " zWrite=0 alphaToMask=1"},
        {"Offset 1.5, 2.7", " offsetFactor=1.5 offsetUnits=2.7"},
        {"Color (1, 0.5, 0)", " color=(1,0.5,0,1)"},
        {"Color (1, [_G], 0, 1)", " color=(1,[_G],0,1)"},
        {"Color [_Tint]", " color=[_Tint]"},
        {"Lighting On SeparateSpecular On", " lighting separateSpecular"},
        {"ColorMaterial AmbientAndDiffuse", " colorMaterial=2"},
        {"GpuProgramID 12.7", " gpuProgramId=12"},
        {"Material { Diffuse (1, 1, 1, 1) Shininess [_Shininess] }",
         " shininess=[_Shininess] materialDiffuse=(1,1,1,1)"},
        {"Fog { Mode Off }", " fogMode=0"},
        {"Fog { Mode Global }", ""},
        {"Fog { }", ""},
        {"Fog { Color (1, 0, 0, 1) Density 0.5 Range 2, 3 Mode Exp2 }",
         " fogStart=2 fogEnd=3 fogDensity=0.5 fogColor=(1,0,0,1) fogMode=3"},
        {"Stencil { Ref 2 Comp Equal Pass Replace }", " stencilPass=2 stencilComp=3 stencilRef=2"},
        {"Stencil { ReadMask 3 WriteMask [_W] CompBack Never ZFailFront IncrWrap }",
         " stencilZFailFront=6 stencilCompBack=1 stencilReadMask=3 stencilWriteMask=[_W]"},
        {"BindChannels { Bind \"Vertex\", vertex Bind \"normal\", normal Bind \"TEXCOORD\", texcoord0 }",
         " bind 1<-0 3<-1 5<-3 targets 0x0000002a sources 0x0000000b"},
        {"BindChannels { Bind \"tangent\", attr3 }", " bind 16<-5 targets 0x00010000 sources 0x00000020"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassState(c.body), c.state) << c.body;
}

TEST_F(ShaderParserTest, BlocksCopyBackOnlyTheirOwnFields) {
    // Cull inside the Material block is a syntax error, so a block can only change its own fields;
    // a Material block in the sub-shader scope reaches every later pass.
    EXPECT_EQ(Dump("Shader \"S\" { SubShader { Pass { Material { Cull Off } } } }"), "none");
    // The second pass shows the shared emission but no cull, so a pass changes only its own copy
    // of the inherited state.
    EXPECT_EQ(Dump("Shader \"S\" { SubShader { Material { Emission (1,1,1,1) } Pass { Cull Front } Pass { } } }"),
              "shader \"S\"\nsubshader lod 0 tags {}\n"
              "  pass \"\" lod 0 tags {}\n    state cull=1 materialEmission=(1,1,1,1)\n"
              "  pass \"\" lod 0 tags {}\n    state materialEmission=(1,1,1,1)\n");
}

// Both blocks bind attr0, which is target 13: the second moves it from source 1 to source 2, while
// target 1 keeps its binding. The target mask is 0x2 + 0x2000 = 0x2002. Source bit 1 stays set in
// 0x7 although no listed target reads that source any more.
TEST_F(ShaderParserTest, LaterBindChannelsReplaceOnlyTheTargetsTheyBind) {
    EXPECT_EQ(PassState("BindChannels { Bind \"vertex\", vertex Bind \"normal\", attr0 } "
                        "BindChannels { Bind \"color\", attr0 }"),
              " bind 1<-0 13<-2 targets 0x00002002 sources 0x00000007");
}

TEST_F(ShaderParserTest, PropertiesKeepTypeDefaultAndAttributes) {
    // The first property mixes two attributes that become flag bits with one that is kept as text.
    // Their names match in any letter case, and repeating one changes nothing, hence flags 3 and a
    // single "[Header(Main)]".
    const char* text = R"(Shader "P" { Properties {
        [HideInInspector] [Header(Main)] [PERRENDERERDATA] [hideininspector] _Color ("Main", Color) = (1, 0.5, 0)
        _Vec ("V", Float) = (1, 2, 3)
        _Four ("F", Vector) = (1, 2, 3, 4)
        _F ("Float", Float) = 2.5
        _I ("Int", Int) = 3
        _R ("Range", Range(0.01, 1)) = 0.078125
        _Cube ("Cube", Cube) = "white" { TexGen CubeReflect }
        _Rect ("Rect", RECT) = "black" { Matrix [_M] 3D LightmapMode }
        _Any ("Any", any) = "bump" {}
    } })";
    // The form of the default can decide the type: _Vec is declared Float, but its bracketed value
    // makes it type 1, like _Four. Three components are filled up with 1. A Range stores its
    // default first and then its limits, giving (0.078125,0.01,1,0). On _Rect, "3D" and
    // "LightmapMode" are accepted but leave dim at 2 and texgen at 0.
    EXPECT_EQ(Dump(text), "shader \"P\"\n"
                          "property _Color \"Main\" type 0 flags 3 value (1,0.5,0,1) [Header(Main)]\n"
                          "property _Vec \"V\" type 1 flags 0 value (1,2,3,1)\n"
                          "property _Four \"F\" type 1 flags 0 value (1,2,3,4)\n"
                          "property _F \"Float\" type 2 flags 0 value (2.5,0,0,0)\n"
                          "property _I \"Int\" type 2 flags 0 value (3,0,0,0)\n"
                          "property _R \"Range\" type 3 flags 0 value (0.078125,0.01,1,0)\n"
                          "property _Cube \"Cube\" type 4 flags 0 value (0,0,0,0) texture \"white\" dim 4 texgen 4 matrix \"\"\n"
                          "property _Rect \"Rect\" type 4 flags 0 value (0,0,0,0) texture \"black\" dim 2 texgen 0 matrix \"_M\"\n"
                          "property _Any \"Any\" type 4 flags 0 value (0,0,0,0) texture \"bump\" dim 5 texgen 0 matrix \"\"\n");
}

TEST_F(ShaderParserTest, TextureWithoutOptionsLeavesTheStageKeywordsInForce) {
    // Without the braces the scanner stays in the texture-stage state, where "Color" is a plain word.
    EXPECT_EQ(Dump("Shader \"P\" { Properties { _T (\"T\", 2D) = \"white\" _C (\"C\", Color) = (1,1,1,1) } }"), "none");
    // The same text with empty braces parses, which shows that the braces alone make the
    // difference. The tree itself is not checked here.
    EXPECT_NE(Dump("Shader \"P\" { Properties { _T (\"T\", 2D) = \"white\" {} _C (\"C\", Color) = (1,1,1,1) } }"), "none");
}

// Covers the packing side of the combiner words. Several of them, such as 0x02010103 and
// 0x0101A600, are also decoded in the DecodedCombiner test, so a change of layout has to be made
// in both places.
TEST_F(ShaderParserTest, CombineExpressionsBuildCombinerWords) {
    struct Case {
        const char* combine;
        uint32_t color;
        uint32_t alpha;
    };
    // Without a comma the alpha word equals the colour word; after a comma alpha has its own
    // expression. "double" and "quad" change only the top byte, from 01 to 02 or 04: "texture *
    // primary" is 0x01010103 and its doubled form 0x02010103.
    const Case cases[] = {
        {"texture * primary", 0x01010103, 0x01010103},
        {"texture * primary double", 0x02010103, 0x02010103},
        {"texture * primary double, texture", 0x02010103, 0x01050004},
        {"previous * texture, texture", 0x01000101, 0x01050004},
        {"one - texture", 0x01090000, 0x01090000},
        {"texture + previous quad", 0x04010200, 0x04010200},
        {"texture + - previous", 0x01010300, 0x01010300},
        {"texture - primary alpha", 0x01010407, 0x01010407},
        {"texture dot3 primary", 0x01010603, 0x01010603},
        {"texture dot3rgba primary", 0x01010703, 0x01010703},
        {"previous lerp (texture) constant", 0x01008102, 0x01008102},
        {"texture * constant alpha + previous", 0x0101A600, 0x0101A600},
        {"texture * constant + - previous", 0x0101C200, 0x0101C200},
        {"texture * one - constant - previous", 0x0101EA00, 0x0101EA00},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("Shader \"S\" { SubShader { Pass { SetTexture [_MainTex] { combine ") + c.combine + " } } } }";
        char expected[160];
        std::snprintf(expected, sizeof(expected), "    stage _MainTex color 0x%08x alpha 0x%08x\n", c.color, c.alpha);
        EXPECT_EQ(Dump(text), std::string("shader \"S\"\nsubshader lod 0 tags {}\n  pass \"\" lod 0 tags {}\n") + expected)
            << c.combine;
    }
}

// Stage _A has no block and still gets a default pair of words. Stage _B holds two combines, and
// only the second survives: "previous * texture" gives 0x01000101 for both colour and alpha.
// Matrix and constant colour are kept whichever side of the combine they stand on.
TEST_F(ShaderParserTest, TextureStagesKeepTextOrderAndTheirLastCombine) {
    const char* text = "Shader \"S\" { SubShader { Pass { SetTexture [_A] SetTexture [_B] { ConstantColor (1,0,0,1) "
                       "combine texture combine previous * texture matrix [_Mat] } } } }";
    EXPECT_EQ(Dump(text), "shader \"S\"\nsubshader lod 0 tags {}\n  pass \"\" lod 0 tags {}\n"
                          "    stage _A color 0x01010000 alpha 0x01050004\n"
                          "    stage _B color 0x01000101 alpha 0x01000101 matrix _Mat constant (1,0,0,1)\n");
}

// Adds no line breaks, so the line numbers in expected messages count only the breaks inside the
// given programs.
std::string ProgramPass(const std::string& programs) {
    return "Shader \"S\" { SubShader { Pass { " + programs + " } } }";
}

// What Dump writes for one nameless pass without state or tags; the program lines of a test follow
// directly.
const char* const kPassHeader = "shader \"S\"\nsubshader lod 0 tags {}\n  pass \"\" lod 0 tags {}\n";

// The same text is parsed for several renderer numbers. Number 8 keeps "gles " and 10 keeps
// "glesdesktop ", while 11 and 16 keep all four. The sub-program without a name is kept in every
// case.
TEST_F(ShaderParserTest, SubProgramsForOtherRenderersAreDropped) {
    const std::string text = ProgramPass("Program \"vp\" { SubProgram \"gles \" { \"A\" } SubProgram \"opengl \" "
                                         "{ \"B\" Vector 0 [_X] } SubProgram \"glesdesktop \" { \"C\" } SubProgram { \"D\" } }");
    EXPECT_EQ(Dump(text, 8), std::string(kPassHeader) + "    program 1\n"
                                 "      sub \"A\" keywords 0x00000000\n      sub \"D\" keywords 0x00000000\n");
    EXPECT_EQ(Dump(text, 10), std::string(kPassHeader) + "    program 1\n"
                                  "      sub \"C\" keywords 0x00000000\n      sub \"D\" keywords 0x00000000\n");
    // Only here does "B" survive, and its vector parameter with it; in the two cases above, both
    // are gone from the tree.
    for (int32_t renderer : {11, 16})
        EXPECT_EQ(Dump(text, renderer), std::string(kPassHeader) + "    program 1\n"
                                            "      sub \"A\" keywords 0x00000000\n"
                                            "      sub \"B\" keywords 0x00000000 vec(_X 0 0 4)\n"
                                            "      sub \"C\" keywords 0x00000000\n      sub \"D\" keywords 0x00000000\n")
            << renderer;
}

// The program types "vp", "fp" and "dp" land in slots 1, 2 and 5, and an empty program still fills
// its slot.
TEST_F(ShaderParserTest, ProgramTypesFillTheirSlotsAndReportMistakes) {
    EXPECT_EQ(Dump(ProgramPass("Program \"vp\" { } Program \"fp\" { } Program \"dp\" { }")),
              std::string(kPassHeader) + "    program 1\n    program 2\n    program 5\n");
    // Has to stand before the next Dump, which reports an error on purpose.
    EXPECT_TRUE(m_Errors.IsEmpty());
    // On a duplicate the later program takes the slot, and the error carries the line of the
    // second one, "@2", because of the line break between them.
    EXPECT_EQ(Dump(ProgramPass("Program \"vp\" { SubProgram { \"first\" } }\nProgram \"vp\" { SubProgram { \"second\" } }")),
              std::string(kPassHeader) + "    program 1\n      sub \"second\" keywords 0x00000000\n");
    EXPECT_EQ(Messages(), (ErrorTexts{"Shader program of type 'vp' already exists @2"}));
    // Type names are case-sensitive: "VP" is reported and leaves the pass without a program. The
    // list expected below holds this message alone, so the duplicate error from before does not
    // carry over.
    EXPECT_EQ(Dump(ProgramPass("Program \"VP\" { }")), kPassHeader);
    EXPECT_EQ(Messages(), (ErrorTexts{"Shader program had errors @1"}));
    // A program outside a pass is dropped when the next pass opens.
    EXPECT_EQ(Dump("Shader \"S\" { SubShader { Program \"vp\" { } Pass { } } }"), kPassHeader);
}

TEST_F(ShaderParserTest, SubProgramLinesFillParameters) {
    // Repeated lines follow different rules. The last text and the last Keywords block win, so
    // "first" and "ONE" vanish. Parameters written after a ConstBuffer go into the latest one,
    // here "B". A SetTexture without a number gets 0 as the first and 3 as the fourth, matching
    // the count of textures before it.
    const std::string text = ProgramPass(R"(Program "vp" { SubProgram {
        Bind "vertex" texcoord0 Bind "bogus" normal
        "first" "text"
        Float 5.7 [_X] Vector 3 [_Color] Vector 3 [_Two] 2 ScalarBool 1 [_B] VectorHalf 2 [_H] 3
        Matrix 0 [_M] MatrixHalf 4 [_N] 3
        ConstBuffer "A" 64 ConstBuffer "B" 16 Vector 0 [_InB] Matrix 1 [_MInB]
        BindCB "A" 0 SetBuffer 2 [_Buf]
        Keywords { "ONE" } Keywords { "SPOT" "POINT" }
        SetTexture [_T0] 2D SetTexture 7 [_T7] Cube SetTexture 3 [_T3] 3D 1 SetTexture [_Next] Any
    } })");
    // Keyword bits are handed out at run time, so the expected mask is computed from the same
    // registry instead of being written as a constant.
    const uint64_t keywords = Orvex::ShaderKeywords::Bit(Orvex::ShaderKeywords::Create("SPOT")) |
                              Orvex::ShaderKeywords::Bit(Orvex::ShaderKeywords::Create("POINT"));
    char mask[32];
    std::snprintf(mask, sizeof(mask), "0x%08llx", static_cast<unsigned long long>(keywords));
    // Float 5.7 becomes index 5 with one component, while a Vector without a count gets 4. For
    // textures the second number repeats the first unless an extra one follows, as in "tex(_T3 3 1
    // 3)". The single binding of source 0 to target 5 gives masks 0x20 and 0x01.
    EXPECT_EQ(Dump(text), std::string(kPassHeader) + "    program 1\n      sub \"text\" keywords " + mask +
                              " vec(_X 0 5 1) vec(_Color 0 3 4) vec(_Two 0 3 2) vec(_B 2 1 1) vec(_H 3 2 3)"
                              " mat(_M 0 0 4) mat(_N 3 4 3)"
                              " tex(_T0 0 0 2) tex(_T7 7 7 4) tex(_T3 3 1 3) tex(_Next 3 3 5)"
                              " buffer(_Buf 2) cb(A 64) cb(B 16 vec(_InB 0 0 4) mat(_MInB 0 1 4)) bindcb(A 0)"
                              " bind 5<-0 targets 0x00000020 sources 0x00000001\n");
    // The unknown channel name "bogus" is skipped without a message, and no other line may report
    // one.
    EXPECT_TRUE(m_Errors.IsEmpty());
}

// 99999999999 does not fit into 32 bits, and in C++ a plain cast of such a float to int is
// undefined, so the parser has to clamp. The limits 2147483647 and -2147483648 are expected for
// state fields, LOD and parameter numbers alike.
TEST_F(ShaderParserTest, OutOfRangeNumbersSaturateWhenTheyBecomeIntegers) {
    EXPECT_EQ(PassState("GpuProgramID 99999999999"), " gpuProgramId=2147483647");
    EXPECT_EQ(PassState("GpuProgramID -99999999999"), " gpuProgramId=-2147483648");
    // The pass line shows the same LOD, as a pass takes over the value of its sub-shader.
    EXPECT_EQ(Dump("Shader \"S\" { SubShader { LOD 99999999999 Pass { } } }"),
              "shader \"S\"\nsubshader lod 2147483647 tags {}\n  pass \"\" lod 2147483647 tags {}\n");
    EXPECT_EQ(Dump(ProgramPass("Program \"vp\" { SubProgram { Vector 99999999999 [_X] -99999999999 } }")),
              std::string(kPassHeader) + "    program 1\n      sub \"\" keywords 0x00000000 vec(_X 0 2147483647 -2147483648)\n");
}

TEST_F(ShaderParserTest, FirstTagValueWinsAcrossTagsBlocks) {
    // Queue keeps "Geometry" from the first block, while the second can still add LightMode. The
    // pass starts with the sub-shader's tags, so its own LightMode = Vertex comes too late and
    // "Always" stays.
    EXPECT_EQ(Dump("Shader \"S\" { SubShader { Tags { \"Queue\" = \"Geometry\" } Tags { \"Queue\" = \"Overlay\" "
                   "\"LightMode\" = \"Always\" } Pass { Tags { LightMode = Vertex } } } }"),
              "shader \"S\"\nsubshader lod 0 tags {LightMode=Always Queue=Geometry}\n"
              "  pass \"\" lod 0 tags {LightMode=Always Queue=Geometry}\n");
}

} // namespace
} // namespace ShaderLang
