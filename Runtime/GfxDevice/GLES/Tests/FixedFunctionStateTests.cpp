/*
 * Checks how BuildFixedFunctionState condenses a GLES2StateBlock and a fog mode into the compact
 * FixedFunctionState record. The tests change a few fields of a default block, run it through
 * Build and compare the packed flags, light nibbles, texture bits and combiner words. Slots that
 * nothing uses must come out with fixed values. The alpha test result also depends on a
 * process-wide capability, which its test sets for each case.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"

#include "Runtime/GfxDevice/GLES/GLES2StateBlock.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

FixedFunctionState Build(const GLES2StateBlock& state, int32_t fogMode = 0) {
    FixedFunctionState out;
    BuildFixedFunctionState(state, &fogMode, out);
    return out;
}

// The flag 0x04, all lights directional, holds for zero lights too, so lighting alone gives 0x01 +
// 0x04 = 0x05. A spot or point light removes it.
TEST(FixedFunctionState, LightingFlagsAndLightTypes) {
    struct Case {
        const char* what;
        int32_t lightCount;
        int32_t types[4];
        bool specular;
        int32_t colorMaterial;
        uint16_t flags;
        uint32_t lightTypes;
    };
    const Case cases[] = {
        {"no lights", 0, {}, false, 0, 0x05, 0xFFFFFFFFu},
        {"two directional", 2, {1, 1}, false, 0, 0x05, 0xFFFFFF11u},
        {"spot and point", 2, {0, 2}, false, 0, 0x01, 0xFFFFFF20u},
        {"specular", 1, {2}, true, 0, 0x03, 0xFFFFFFF2u},
        {"emission from colour", 0, {}, false, 1, 0x45, 0xFFFFFFFFu},
        {"ambient and diffuse from colour", 0, {}, false, 2, 0x25, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        GLES2StateBlock state;
        state.lightingOn = true;
        state.lightCount = c.lightCount;
        // Copies entries past lightCount as well. They are 0, which is a real light type, so a
        // nibble of 0 where F is expected would show that the count was ignored.
        for (int32_t light = 0; light < 4; ++light)
            state.lightTypes[light] = c.types[light];
        state.specularOn = c.specular;
        state.colorMaterialMode = c.colorMaterial;
        const FixedFunctionState out = Build(state);
        EXPECT_EQ(out.flags, c.flags) << c.what;
        EXPECT_EQ(out.lightTypes, c.lightTypes) << c.what;
        EXPECT_EQ(out.lightCount, c.lightCount) << c.what;
    }
}

TEST(FixedFunctionState, LightingOffKeepsNoLightsWhateverTheBlockHolds) {
    GLES2StateBlock state;
    state.lightCount = 3;
    state.specularOn = true;
    const FixedFunctionState out = Build(state);
    EXPECT_EQ(out.flags, 0);
    EXPECT_EQ(out.lightCount, 0);
    EXPECT_EQ(out.lightTypes, 0xFFFFFFFFu);
    // The padding byte has a fixed value too, so it cannot make two equal states differ.
    EXPECT_EQ(out.padding, 0xFF);
}

TEST(FixedFunctionState, UnsupportedColorMaterialModeIsLoggedAndIgnored) {
    GLES2StateBlock state;
    state.lightingOn = true;
    state.colorMaterialMode = 3;
    ConsoleCapture console;
    // Mode 3 adds neither 0x40 nor 0x20, which leaves the flags of plain lighting.
    EXPECT_EQ(Build(state).flags, 0x05);
    EXPECT_NE(console.GetText().find("Unsupported color material mode"), std::string::npos);
}

TEST(FixedFunctionState, FogAlphaTestPointsAndVertexColour) {
    struct Case {
        const char* what;
        int32_t fogMode;
        int32_t alphaFunc;
        bool qcomAlphaTest;
        int32_t primitiveKind;
        bool hasVertexColor;
        int8_t fog;
        int8_t alphaTest;
        uint16_t flags;
    };
    const Case cases[] = {
        {"fog unknown is none", -1, 0, false, 0, true, 0, 0, 0},
        {"exp2 fog", 3, 0, false, 0, true, 3, 0, 0},
        {"greater alpha test", 0, 5, false, 0, true, 0, 5, 0},
        {"always is no test", 0, 8, false, 0, true, 0, 0, 0},
        {"unknown function is no test", 0, -1, false, 0, true, 0, 0, 0},
        {"GL tests alpha itself", 0, 5, true, 0, true, 0, 0, 0},
        {"points", 0, 0, false, 5, true, 0, 0, 0x08},
        {"no vertex colour", 0, 0, false, 0, false, 0, 0, 0x10},
    };
    for (const Case& c : cases) {
        GLES2StateBlock state;
        state.alphaFunc = c.alphaFunc;
        state.primitiveKind = c.primitiveKind;
        state.hasVertexColor = c.hasVertexColor;
        // With this capability GL does the alpha test, so the record holds 0 and the shader gets
        // no discard.
        GetGLESCaps().hasAlphaTestQCOM = c.qcomAlphaTest;
        const FixedFunctionState out = Build(state, c.fogMode);
        EXPECT_EQ(out.fogMode, c.fog) << c.what;
        EXPECT_EQ(out.alphaTest, c.alphaTest) << c.what;
        EXPECT_EQ(out.flags, c.flags) << c.what;
    }
    // Other tests in the process share this setting, so it must not stay on.
    GetGLESCaps().hasAlphaTestQCOM = false;
}

TEST(FixedFunctionState, TextureUnitsInUseCarryTheirCombinersModesAndMatrixBits) {
    GLES2StateBlock state;
    state.activeTextureUnitCount = 3;
    TextureUnitStateGLES* units = state.textureUnits;
    units[0].dimension = 2;
    units[0].colorCombiner = 0x11;
    units[0].alphaCombiner = 0x22;
    units[0].texGenMode = 0;
    units[1].dimension = 4;
    units[1].texGenMode = 4;
    units[2].dimension = 2;
    units[2].texGenMode = 0;
    units[2].matrixIsIdentity = false;
    units[2].matrixIsProjective = true;
    // A unit past the count is never looked at.
    units[3].dimension = 4;
    units[3].texGenMode = 3;
    const FixedFunctionState out = Build(state);
    EXPECT_EQ(out.texUnitCount, 3);
    // Bit 1 stands for unit 1, the cube unit; unit 3 would have added 0x08.
    EXPECT_EQ(out.cubeBits, 0x02);
    // 0x34 is 0x04 for unit 1, whose matrix fields were left alone, plus 0x10 and 0x20 for the
    // matrix and projection of unit 2.
    EXPECT_EQ(out.texMatrixBits, 0x34u);
    EXPECT_EQ(out.colorCombiners[0], 0x11u);
    EXPECT_EQ(out.alphaCombiners[0], 0x22u);
    EXPECT_EQ(out.texGenModes[1], 4);
    EXPECT_EQ(out.texGenModes[3], 0);
    // Unused combiner slots stay all ones, while unused texgen slots are 0.
    EXPECT_EQ(out.colorCombiners[3], 0xFFFFFFFFu);

    state.activeTextureUnitCount = 12;
    EXPECT_EQ(Build(state).texUnitCount, 8) << "at most eight units";
}

} // namespace
} // namespace Orvex
