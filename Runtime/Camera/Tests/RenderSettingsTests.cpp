/*
 * Checks that render settings reach the graphics device, survive serialization and fall back to a
 * built-in spot cookie. A test sets fields on an object from the fixture, calls OnLoaded or
 * ApplyAmbient, and then reads the device's builtin vectors or its recorded calls. Manager slots
 * and module interfaces are global state, so whatever a test puts there is taken out again before
 * the object behind it dies.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextureServices.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace Orvex {
namespace {

// Copies the vector into an array so that gtest can compare and print all four components at once.
// The value comes from the current device, so it shows the state at the moment of the call.
std::array<float, 4> Builtin(const char* name) {
    const auto& value = GetGfxDevice().GetBuiltinParamValues().GetVector(GetBuiltinVectorIndex(name));
    return {value.x, value.y, value.z, value.w};
}

class RenderSettingsTest : public CameraTest {
protected:
    // The shader language starts after the base environment, and TearDown also cleans it up after
    // the base, so it is still there while the base destroys its objects.
    void SetUp() override {
        CameraTest::SetUp();
        ShaderLang::InitializeShaderLang();
    }
    // Call this once per test: m_Settings holds a single pointer, and TearDown destroys just the
    // object made last.
    RenderSettings& MakeSettings() {
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        return *m_Settings;
    }
    void TearDown() override {
        // The slot is emptied first, so the manager context never points at destroyed settings.
        // This also covers tests that did not fill the slot.
        SetManagerInContext(kRenderSettingsSlot, nullptr);
        if (m_Settings != nullptr)
            DestroyObjectHighLevel(m_Settings, true);
        CameraTest::TearDown();
        ShaderLang::CleanupShaderLang();
    }

    RenderSettings* m_Settings = nullptr;
};

TEST_F(RenderSettingsTest, LoadingPublishesTheFogOnlyWhileItIsOn) {
    RenderSettings& settings = MakeSettings();
    SetManagerInContext(kRenderSettingsSlot, &settings);
    EXPECT_EQ(&GetRenderSettings(), &settings) << "the scene's settings";
    settings.SetFogColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    settings.SetLinearFog(5.0f, 50.0f);
    settings.SetFogDensity(0.2f);
    settings.OnLoaded(1);
    EXPECT_EQ(Builtin("orvex_FogStart"), (std::array<float, 4>{10000, 10000, 10000, 10000}));
    EXPECT_EQ(Builtin("orvex_FogEnd"), (std::array<float, 4>{20000, 20000, 20000, 20000}));
    EXPECT_EQ(Builtin("orvex_FogDensity"), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(RenderSettings::GetSceneFogMode(), 0);
    EXPECT_EQ(Builtin("orvex_FogColor"), (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f})) << "published regardless";

    settings.SetFog(true, RenderSettings::kFogLinear);
    EXPECT_EQ(RenderSettings::GetSceneFogMode(), 0) << "fog reaches the device only at load";
    // The second load is what publishes the new state. Scalars fill all four components of their
    // vector, so a start of 5 arrives as {5, 5, 5, 5}.
    settings.OnLoaded(1);
    EXPECT_EQ(RenderSettings::GetSceneFogMode(), 1);
    EXPECT_EQ(Builtin("orvex_FogStart"), (std::array<float, 4>{5, 5, 5, 5}));
    EXPECT_EQ(Builtin("orvex_FogEnd"), (std::array<float, 4>{50, 50, 50, 50}));
    EXPECT_EQ(Builtin("orvex_FogDensity")[3], 0.2f);
}

// Out-of-range values are written on purpose: a density of 2.5 must end as 1 and a halo strength
// of -1 as 0. The checks follow CheckConsistency, so they fix the final values and not the step
// that clamps them.
TEST_F(RenderSettingsTest, AFileRoundTripKeepsTheFieldsAndClampsTheDensity) {
    RenderSettings& written = MakeSettings();
    written.SetFog(true, RenderSettings::kFogExp);
    written.SetFogDensity(2.5f);
    written.SetHaloStrength(-1.0f);
    written.SetAmbientLight(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(written, bytes, 0));
    // Built on the stack because a second MakeSettings call would overwrite the pointer TearDown
    // needs for the written object.
    RenderSettings read(kMemManager, kCreateObjectDefault);
    ASSERT_TRUE(ReadObjectFromVector(read, bytes, 0));
    read.CheckConsistency();
    EXPECT_TRUE(read.GetFog());
    EXPECT_EQ(read.GetFogDensity(), 1.0f);
    EXPECT_EQ(read.GetHaloStrength(), 0.0f);
    const ColorRGBAf ambient = read.GetAmbientLight();
    EXPECT_EQ((std::array<float, 4>{ambient.r, ambient.g, ambient.b, ambient.a}),
              (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    // Data stored under the old name m_Ambient must still find its way into m_AmbientLight.
    EXPECT_TRUE(IsRenamedField("RenderSettings", "m_Ambient", "m_AmbientLight"));
}

// Appends name, type and meta flag for the root's direct children. The depth test keeps nested
// members, such as the parts of a colour, out of the text.
void Describe(const TypeTree& node, int depth, std::string& out) {
    for (const TypeTree& child : node.m_Children) {
        if (depth == 0)
            out += std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str() + " " +
                   std::to_string(child.m_MetaFlag) + "\n";
        Describe(child, depth + 1, out);
    }
}

// The expected text fixes names, order, types and flags of the serialized layout, so a change to
// any of them shows up here. The flags are sums: 18432 is 16384 (0x4000) + 2048, and 2099200 is
// 2097152 + 2048.
TEST_F(RenderSettingsTest, TypeTreeListsTheThirteenFieldsFogFirst) {
    TypeTree tree;
    GenerateTypeTree(MakeSettings(), tree, 0);
    std::string described;
    Describe(tree, 0, described);
    // The bool carries the align-after flag (0x4000) and colours their type's own node flag.
    EXPECT_EQ(described, "m_Fog bool 18432\n"
                         "m_FogColor ColorRGBA 2099200\n"
                         "m_FogMode int 2048\n"
                         "m_FogDensity float 2048\n"
                         "m_LinearFogStart float 2048\n"
                         "m_LinearFogEnd float 2048\n"
                         "m_AmbientLight ColorRGBA 2099200\n"
                         "m_SkyboxMaterial PPtr<Material> 2048\n"
                         "m_HaloStrength float 0\n"
                         "m_FlareStrength float 0\n"
                         "m_FlareFadeSpeed float 0\n"
                         "m_HaloTexture PPtr<Texture2D> 0\n"
                         "m_SpotCookie PPtr<Texture2D> 0\n");
}

// Reports a present device with sRGB support, which the ambient test pairs with colour space 1 to
// get linear rendering.
class LinearDevice : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return true; }
    bool HasSRGBReadWrite() const override { return true; }
};

TEST_F(RenderSettingsTest, AmbientReachesTheDeviceHalvedAndLinearWhenRenderingLinear) {
    RenderSettings& settings = MakeSettings();
    settings.SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    PlayerSettings player(kMemManager, kCreateObjectDefault);
    player.m_ActiveColorSpace = 1;
    SetManagerInContext(kPlayerSettingsSlot, &player);
    LinearDevice linear;
    InstallModuleInterface<GfxDeviceQueries>(&linear);
    // Drops the calls recorded during setup, so the count of one below belongs to ApplyAmbient
    // alone.
    m_Device->ClearCalls();
    settings.ApplyAmbient(*m_Device);
    // Both globals point at locals of this test, so they are reset before the first ASSERT, which
    // could return early and leave them dangling.
    InstallModuleInterface<GfxDeviceQueries>(nullptr);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    ASSERT_EQ(m_Device->GetCalls().size(), 1u);
    float r = 0, g = 0, b = 0, a = 0;
    ASSERT_EQ(std::sscanf(m_Device->GetCalls()[0].c_str(), "SetAmbient(%f %f %f %f)", &r, &g, &b, &a), 4);
    // ((0.5 + 0.055) / 1.055)^2.4 / 2
    EXPECT_NEAR(r, 0.10702f, 1e-4f);
    // 0.5 becomes 0.21404 on the linear curve and 0.10702 after halving. Alpha goes from 1 to 0.5;
    // since the curve maps 1 to 1, that result shows the halving alone.
    EXPECT_NEAR(g, 0.10702f, 1e-4f);
    EXPECT_NEAR(b, 0.10702f, 1e-4f);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(RenderSettingsTest, FogFactorIsExponentialSquaredWhateverTheMode) {
    RenderSettings& settings = MakeSettings();
    EXPECT_EQ(settings.CalculateFogFactor(100.0f), 0.0f) << "no fog";
    settings.SetFog(true, RenderSettings::kFogLinear);
    settings.SetFogDensity(0.01f);
    // Density times distance is 0.01 * 100 = 1, so the factor is 1 - e^-(1 * 1) = 0.632121,
    // although the mode set above is linear.
    EXPECT_NEAR(settings.CalculateFogFactor(100.0f), 0.632121f, 1e-5f);
}

// Knows a single texture name and counts the requests, including those it answers with null.
class OneBuiltinTexture : public BuiltinTextureServices {
public:
    Texture* LoadBuiltinTexture2D(const char* name) override {
        ++lookups;
        return std::string(name) == "Soft.psd" ? texture : nullptr;
    }
    Texture* texture = nullptr;
    int lookups = 0;
};

TEST_F(RenderSettingsTest, SpotLightsWithoutTheScenesCookieUseTheBuiltInOne) {
    RenderSettings& settings = MakeSettings();
    Texture& own = MakeTexture(false, 16, 16);
    settings.SetSpotCookie(PPtr<Texture>(own.GetInstanceID()));
    EXPECT_EQ(settings.GetSpotCookie(), &own);
    OneBuiltinTexture builtins;
    builtins.texture = &MakeTexture(false, 32, 32);
    InstallModuleInterface<BuiltinTextureServices>(&builtins);
    // An empty reference makes the getter fall back to the built-in texture. The first call looks
    // it up and the second reuses the result, hence one lookup for two calls.
    settings.SetSpotCookie(PPtr<Texture>());
    EXPECT_EQ(settings.GetSpotCookie(), builtins.texture);
    EXPECT_EQ(settings.GetSpotCookie(), builtins.texture);
    EXPECT_EQ(builtins.lookups, 1) << "looked up once";
    // The registry holds a pointer to a local, so it must be cleared before the test returns.
    InstallModuleInterface<BuiltinTextureServices>(nullptr);
}

} // namespace
} // namespace Orvex
