#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace {

TEST(BuiltinParamValues, StartZeroButTheLightPositionsX) {
    const BuiltinParamValues values;
    for (int32_t i = 0; i < kBuiltinVectorParamCount; ++i) {
        const bool lightPosition = i >= 8 && i < 16;
        EXPECT_EQ(values.GetVector(i), (ShaderVector4{lightPosition ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f})) << i;
    }
    for (int32_t i = 0; i < kBuiltinMatrixParamCount; ++i)
        for (float element : values.GetMatrix(i).m_Data)
            EXPECT_EQ(element, 0.0f) << "matrix " << i;
    EXPECT_EQ(values.GetInstanceScale(), ShaderVector4{});
}

// Counts the environments it makes and takes back; any non-null address stands for one.
class CountingShaderServices : public GfxShaderServices {
public:
    TexEnv* CreateBuiltinTexEnv(int32_t) override {
        ++m_Made;
        return reinterpret_cast<TexEnv*>(&m_Made);
    }
    void DestroyBuiltinTexEnv(TexEnv*) override { ++m_Destroyed; }

    int32_t m_Made = 0;
    int32_t m_Destroyed = 0;
};

// A test's device may outlive the shader system it was made under.
TEST(BuiltinParamValues, GiveTheirTextureEnvironmentsBackToTheShaderSystemThatMadeThem) {
    CountingShaderServices services;
    InstallModuleInterface<GfxShaderServices>(&services);
    auto values = std::make_unique<BuiltinParamValues>();
    InstallModuleInterface<GfxShaderServices>(nullptr);
    values.reset();
    EXPECT_EQ(services.m_Made, kBuiltinTextureParamCount);
    EXPECT_EQ(services.m_Destroyed, kBuiltinTextureParamCount);
}

TEST(ShaderChannelFromName, MatchesTheSixChannelsInAnyCase) {
    struct Case {
        const char* name;
        ShaderChannel expected;
    };
    const Case cases[] = {
        {"VERTEX", kShaderChannelVertex},       {"normal", kShaderChannelNormal},
        {"Color", kShaderChannelColor},         {"TexCoord", kShaderChannelTexCoord0},
        {"texcoord1", kShaderChannelTexCoord1}, {"Tangent", kShaderChannelTangent},
        {"BINORMAL", kShaderChannelNone},       {"TEXCOORD2", kShaderChannelNone},
        {"VERTEXX", kShaderChannelNone},        {"", kShaderChannelNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShaderChannelFromName(c.name), c.expected) << c.name;
}

TEST(VertexChannelBindings, DirectWhileEveryBindingIsItsChannelsDefault) {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelNormal, 3);
    bindings.Bind(kShaderChannelTexCoord0, 5);
    EXPECT_TRUE(bindings.direct);
    EXPECT_EQ(bindings.targetMask, (1u << 1) | (1u << 3) | (1u << 5));
    EXPECT_EQ(bindings.sourceMask, 0b1011u);

    bindings.Bind(kShaderChannelTexCoord1, 5);
    EXPECT_FALSE(bindings.direct);
    EXPECT_EQ(bindings.targetSources[5], kShaderChannelTexCoord1);

    bindings.Unbind(5);
    EXPECT_TRUE(bindings.direct);
    EXPECT_EQ(bindings.targetSources[5], VertexChannelBindings::kUnbound);
    EXPECT_EQ(bindings.targetMask, (1u << 1) | (1u << 3));
}

TEST(VertexChannelBindings, TargetZeroMarksOnlyTheSource) {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelColor, 0);
    EXPECT_EQ(bindings.targetMask, 0u);
    EXPECT_EQ(bindings.sourceMask, 1u << kShaderChannelColor);
    EXPECT_EQ(bindings.targetSources[0], VertexChannelBindings::kUnbound);
}

TEST(VertexChannelBindings, RefusesSlotsOutsideTheTable) {
    ConsoleCapture console;
    VertexChannelBindings bindings;
    // The byte after the table holds the direct flag, which a write to slot 29 would overwrite.
    bindings.Bind(kShaderChannelVertex, 29);
    bindings.Bind(kShaderChannelVertex, -1);
    EXPECT_TRUE(bindings.direct);
    EXPECT_EQ(bindings.targetMask, 0u);
    EXPECT_EQ(bindings.sourceMask, 0u);
    EXPECT_NE(console.GetText().find("cannot be bound to input slot 29"), std::string::npos);
    EXPECT_NE(console.GetText().find("cannot be bound to input slot -1"), std::string::npos);
}

} // namespace
} // namespace Orvex
