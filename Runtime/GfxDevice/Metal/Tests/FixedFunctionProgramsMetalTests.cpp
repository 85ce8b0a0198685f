/*
 * Checks the Metal shader source generated for fixed-function states, the parameter tables that go
 * with it, and the sharing of built programs. States start from an empty one, to which units,
 * lights, fog or an alpha test are added. The generator tests compare text or run a syntax check
 * without the device fixture; the sharing test uses it and compares the program objects it gets
 * back.
 */
#include "Runtime/GfxDevice/Metal/FixedFunctionProgramsMetal.h"

#include "Platform/Metal/MetalLibrary.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/FixedFunctionShaderGeneratorMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalSyntaxCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

using State = FixedFunctionState;

// Combiner words: scale 1 in the top byte, operand A, the operation, operand B.
constexpr uint32_t kTextureReplace = 0x01010000;
// Operand 1 is the texture, operand 0 the previous colour and operation 1 their product, as the
// expected line (texture).rgba * (prev).rgba further down shows.
constexpr uint32_t kTextureModulate = 0x01010100;
constexpr uint32_t kConstantModulate = 0x01020100;
constexpr uint32_t kLerpByPrimaryAlpha = 0x01018300;
// The top byte 2 is the scale that the expected text carries as float(2.0); operation 6 is the dot
// product.
constexpr uint32_t kDot3Scaled = 0x02010600;
constexpr uint32_t kTextureAlphaReplace = 0x01050000;

State EmptyState() {
    State state;
    // Clearing raw bytes also clears padding, which assigning members could leave as it was. The
    // all-ones combiner words set next stay in the units that SetUnit does not fill.
    std::memset(&state, 0, sizeof(state));
    for (int unit = 0; unit < State::kMaxUnits; ++unit)
        state.colorCombiners[unit] = state.alphaCombiners[unit] = 0xFFFFFFFFu;
    state.lightTypes = 0xFFFFFFFFu;
    return state;
}

void SetUnit(State& state, int unit, uint32_t color, uint32_t alpha, int texGen = 0) {
    state.colorCombiners[unit] = color;
    state.alphaCombiners[unit] = alpha;
    state.texGenModes[unit] = texGen;
    // The count never shrinks, so units may be set again or out of order: in the eight-stage
    // state, rewriting units 1 to 4 leaves the count at 8.
    state.texUnitCount = static_cast<uint8_t>(std::max<int>(state.texUnitCount, unit + 1));
}

struct NamedState {
    const char* what;
    State state;
};

std::vector<NamedState> StateTable() {
    std::vector<NamedState> table;
    table.push_back({"nothing", EmptyState()});
    State textured = EmptyState();
    SetUnit(textured, 0, kTextureModulate, kTextureModulate);
    textured.fogMode = 1;
    textured.alphaTest = 5;
    table.push_back({"one modulated texture, linear fog, alpha greater", textured});
    State lit = EmptyState();
    lit.flags = State::kLightingOn | State::kSpecularOn | State::kColorMaterialAmbientDiffuse | State::kNormalsBound;
    lit.lightCount = 2;
    lit.lightTypes = 0xFFFFFF20u;
    SetUnit(lit, 0, kTextureModulate, kTextureAlphaReplace, 1);
    table.push_back({"two lights, specular, sphere map", lit});
    State cube = EmptyState();
    SetUnit(cube, 0, kTextureReplace, kTextureReplace, 4);
    cube.cubeBits = 1;
    cube.fogMode = 3;
    cube.alphaTest = 1;
    cube.flags = State::kNoVertexColor;
    table.push_back({"reflected cube, exp2 fog, never passes", cube});
    State eight = EmptyState();
    // The eight units first get the constant combiner; the calls after the loop replace it in
    // units 1 to 4, which leaves it in 0, 5, 6 and 7 and puts a blend, a dot product and a texgen
    // mode into the same program.
    for (int unit = 0; unit < 8; ++unit)
        SetUnit(eight, unit, kConstantModulate, kConstantModulate);
    SetUnit(eight, 1, kLerpByPrimaryAlpha, kLerpByPrimaryAlpha);
    SetUnit(eight, 2, kDot3Scaled, kTextureModulate);
    SetUnit(eight, 3, kTextureModulate, kTextureModulate, 2);
    SetUnit(eight, 4, kTextureModulate, kTextureAlphaReplace);
    eight.texMatrixBits = 3u << 8;
    eight.fogMode = 2;
    eight.alphaTest = 7;
    table.push_back({"eight stages with constant colours", eight});
    State unlitColor = EmptyState();
    unlitColor.flags = State::kLightingOn;
    table.push_back({"lit without lights or colour material", unlitColor});
    return table;
}

TEST(FixedFunctionShaderGeneratorMetal, EveryGeneratedProgramPassesTheSyntaxCheck) {
    for (const NamedState& entry : StateTable()) {
        std::string diagnostics;
        EXPECT_TRUE(PassesMetalSyntaxCheck(BuildFixedFunctionSource(entry.state), diagnostics))
            << entry.what << "\n"
            << diagnostics;
    }
}

TEST(FixedFunctionShaderGeneratorMetal, AStateWithoutUnitsLightingOrFogPassesTheColourThrough) {
    std::string vertex;
    GenerateFixedFunctionVertexProgram(vertex, EmptyState());
    const std::string expectedStart = "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n"
                                      "\tfloat4 color [[attribute(1)]];\n};\n"
                                      "struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n"
                                      "\tfloat4\tv_color;\n\tfloat\tpoint_sz [[point_size]];\n};\n\n";
    // Start and end are compared apart, which leaves the text between them, such as the uniform
    // struct, free to change; the fragment program is compared whole.
    EXPECT_EQ(vertex.substr(0, expectedStart.size()), expectedStart);
    const std::string expectedEnd = "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], "
                                    "constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n{\n"
                                    "\tffpMtlVProgOutput mtl_o;\n\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
                                    "\tmtl_o.point_sz = 1.0f;\n\tfloat4 vertexColor = mtl_i.color;\n"
                                    "    mtl_o.v_color = vertexColor;\n\treturn mtl_o;\n};\n";
    // Without this guard a shorter text would make the unsigned subtraction below wrap round, and
    // substr would throw for a start past the end.
    ASSERT_GE(vertex.size(), expectedEnd.size());
    EXPECT_EQ(vertex.substr(vertex.size() - expectedEnd.size()), expectedEnd);

    std::string fragment;
    GenerateFixedFunctionFragmentProgram(fragment, EmptyState());
    // Even with no unit in use the uniform struct declares the eight environment colours, with
    // alphaTestReference between 3 and 4. That order has to agree with the parameter locations
    // checked further down.
    EXPECT_EQ(fragment, "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n};\n"
                        "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n"
                        "struct ffpMtlFShaderUniform\n{\n"
                        "\tfloat4\ttextureEnvColor0;\n\tfloat4\ttextureEnvColor1;\n\tfloat4\ttextureEnvColor2;\n"
                        "\tfloat4\ttextureEnvColor3;\n\tfloat4\talphaTestReference;\n\tfloat4\ttextureEnvColor4;\n"
                        "\tfloat4\ttextureEnvColor5;\n\tfloat4\ttextureEnvColor6;\n\tfloat4\ttextureEnvColor7;\n};\n"
                        "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n"
                        "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
                        "    float4 color = mtl_i.v_color;\n\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n");
}

TEST(FixedFunctionShaderGeneratorMetal, CombinersAndAlphaTestsWriteTheirLines) {
    struct Case {
        const char* what;
        uint32_t color, alpha;
        int8_t alphaTest;
        const char* expected;
        bool present;
    };
    // A row gives unit 0 its two combiner words and the state its alpha test, with text that must
    // be present, or absent when the last field is false. Greater-equal is written as its
    // opposite: the pixel is discarded when its alpha is less than the reference. The dot product
    // carries its own factor 4.0 and then the scale 2.0 from the combiner word.
    const Case cases[] = {
        {"equal combiners: one rgba line", kTextureModulate, kTextureModulate, 0,
         "        color = (texture).rgba * (prev).rgba;\n", true},
        {"separate alpha", kTextureModulate, kTextureAlphaReplace, 0, "        color.a = (texture).a;\n", true},
        {"scaled dot3", kDot3Scaled, kDot3Scaled, 0,
         "        color = float4(float3(4.0 * dot((texture).rgb - float3(0.5), (prev).rgb - float3(0.5))), "
         "(texture).a) * float(2.0);\n",
         true},
        {"never passes", kTextureReplace, kTextureReplace, 1, "        discard_fragment();\n", true},
        {"greater-equal", kTextureReplace, kTextureReplace, 7, "    if(color.a < mtl_u.alphaTestReference.a)\n", true},
        {"always passes", kTextureReplace, kTextureReplace, 8, "discard_fragment", false},
    };
    for (const Case& c : cases) {
        State state = EmptyState();
        SetUnit(state, 0, c.color, c.alpha);
        state.alphaTest = c.alphaTest;
        std::string fragment;
        GenerateFixedFunctionFragmentProgram(fragment, state);
        EXPECT_EQ(fragment.find(c.expected) != std::string::npos, c.present) << c.what << "\n" << fragment;
    }
}

TEST(FixedFunctionShaderGeneratorMetal, ConstantColoursOfEveryUnitHaveTheirMembersInTheSameRowsAsTheParameters) {
    const GpuProgramParameters& fragment = FixedFunctionProgramsMetal::GetFragmentParameters();
    ASSERT_EQ(fragment.GetConstantBuffers().size(), 1u);
    EXPECT_EQ(fragment.GetConstantBuffers()[0].size, 1424);
    EXPECT_EQ(fragment.GetConstantBuffers()[0].parameters.size(), 9u);
    struct Row {
        const char* name;
        int32_t location;
    };
    // A member is one four-float row of 16 bytes: colours 0 to 3 start at 0 to 48, the alpha
    // reference at 64, and colours 4 to 7 from 80 to 80 + 3 * 16 = 128. Moving a member in the
    // generated struct without its parameter would make the shader read another value.
    const Row rows[] = {{"_glesTextureEnvColor3", 48}, {"_glesAlphaTestReference", 64},
                        {"_glesTextureEnvColor4", 80}, {"_glesTextureEnvColor7", 128}};
    for (const Row& row : rows) {
        int32_t nameID = 0;
        FastPropertyName::Init(nameID, row.name);
        const GpuProgramParameters::ValueParameter* parameter = fragment.FindParam(nameID);
        ASSERT_NE(parameter, nullptr) << row.name;
        EXPECT_EQ(parameter->location, row.location) << row.name;
    }
    EXPECT_EQ(FixedFunctionProgramsMetal::GetVertexParameters().GetConstantBuffers()[0].size, 1424);
}

using FixedFunctionProgramsMetalTest = MetalDeviceFixture;

TEST_F(FixedFunctionProgramsMetalTest, CachesShareAProgramOfOneKindAcrossStatesThatDifferElsewhere) {
    State base = EmptyState();
    SetUnit(base, 0, kTextureModulate, kTextureModulate);
    // Each variant changes one field that matters to one stage: the alpha test gives a new
    // fragment program and keeps the vertex program, lighting the reverse.
    State otherAlphaTest = base;
    otherAlphaTest.alphaTest = 3;
    State otherLights = base;
    otherLights.flags = State::kLightingOn;
    const auto first = FixedFunctionProgramsMetal::GetFixedFunctionPrograms(base);
    // The pointers are used just below, so a failed build has to end the test here.
    ASSERT_NE(first.first, nullptr);
    ASSERT_NE(first.second, nullptr);
    EXPECT_EQ(first.first->GetFunctionForFog(0)->GetName(), "ffpMtlVProgMain");
    EXPECT_EQ(first.second->GetFunctionForFog(0)->GetName(), "ffpMtlFShaderMain");
    const auto alphaTested = FixedFunctionProgramsMetal::GetFixedFunctionPrograms(otherAlphaTest);
    EXPECT_EQ(alphaTested.first, first.first);
    EXPECT_NE(alphaTested.second, first.second);
    const auto lit = FixedFunctionProgramsMetal::GetFixedFunctionPrograms(otherLights);
    EXPECT_NE(lit.first, first.first);
    EXPECT_EQ(lit.second, first.second);
    // Asking again after other states were requested must give the same pair, which shows that the
    // earlier programs stay cached.
    EXPECT_EQ(FixedFunctionProgramsMetal::GetFixedFunctionPrograms(base), first);
}

} // namespace
} // namespace Orvex
