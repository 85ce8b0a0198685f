/*
 * Checks how the lights touching one object are shared out between a main light, per-pixel lights,
 * up to four vertex lights and spherical harmonics, and how the result reaches the shader
 * constants. A test makes lights, Activate turns them into records and an index list, and Build
 * runs the sorting and returns the resulting block. The block points into the fixture's records
 * and buffer, so it is good only until the next Activate or Build. Later tests pass blocks on to
 * the constant setup and read the values back from the recording device.
 */
#include "Runtime/Camera/ForwardLights.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/RedBlueLightProbes.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Fixture around one visible object, a box of half size 0.5 centred at (0, 0, 5), which the lights
// are weighed against.
class ForwardLights : public CameraTest {
protected:
    // A point light at the object of importance 2 × intensity (its colour is 2).
    Light& PointOfImportance(const char* name, float intensity) {
        // Placed at the object's centre, the light loses nothing to distance, so its importance is
        // exact: intensity 5 gives 10. Tests name such lights after that number.
        Light& light = MakeLight(name, kLightPoint, m_Node.worldAABB.m_Center);
        light.SetColor(ColorRGBAf(2, 2, 2, 1));
        light.SetIntensity(intensity);
        return light;
    }

    // Every light made so far is active, in making order, and touches the object.
    void Activate(std::initializer_list<Light*> lights, bool hasMainLight = false) {
        // Starting afresh lets a test call this again, but pointers into the old records, such as
        // a block's main light, are then stale.
        m_Lights = ActiveLights();
        for (Light* light : lights) {
            ActiveLight record;
            record.light = light;
            // Mask, type and cookie are copied here, so a later change to the light shows only
            // after another Activate.
            record.cullingMask = light->GetCullingMask();
            record.lightType = light->GetType();
            record.hasCookie = light->GetCookie() != nullptr;
            m_Lights.lights.push_back(record);
        }
        // When set, the first light in the list is the one taken as the camera's main light.
        m_Lights.hasMainLight = hasMainLight;
        m_Indices.resize(m_Lights.lights.size());
        std::iota(m_Indices.begin(), m_Indices.end(), 0);
    }

    const ForwardLightsBlock& Build(int32_t pixelLightCount, bool lightmapped = false,
                                    const LightProbes* probes = nullptr, bool dualLightmaps = false) {
        ForwardLightsRequest request;
        request.lightProbes = probes;
        request.dualLightmaps = dualLightmaps;
        request.lightIndices = m_Indices.data();
        request.lightCount = static_cast<int32_t>(m_Indices.size());
        request.pixelLightCount = pixelLightCount;
        request.lightmapped = lightmapped;
        request.ambient = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
        // The buffer is reused, so each call overwrites the block returned by the one before.
        // Finish checking a block before building the next.
        m_Buffer.clear();
        BuildForwardObjectLights(m_Buffer, m_Lights, m_Node, request);
        return *reinterpret_cast<const ForwardLightsBlock*>(m_Buffer.data());
    }

    std::vector<std::string> Names(const ForwardLightsBlock& block, int32_t first, int32_t count) const {
        std::vector<std::string> names;
        // Per-pixel lights come first in the array and vertex lights follow from additionalCount
        // on. A light that fades between the two is listed in both ranges.
        for (int32_t i = first; i < first + count; ++i)
            names.push_back(block.GetLights()[i]->light->GetGameObject()->GetName());
        return names;
    }

    void SetUp() override {
        CameraTest::SetUp();
        m_Node.renderer = &m_Renderer;
        m_Node.worldAABB = AABB(Vector3f(0, 0, 5), Vector3f(0.5f, 0.5f, 0.5f));
        m_Node.localAABB = AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f));
    }

    TestRenderer m_Renderer{Vector3f(0, 0, 5), 0.5f};
    VisibleNode m_Node;
    ActiveLights m_Lights;
    std::vector<int32_t> m_Indices;
    std::vector<uint8_t> m_Buffer;
    using Names_ = std::vector<std::string>;
};

TEST_F(ForwardLights, PixelLightCountSplitsLightsWithAFadeAcrossTheBoundary) {
    Light& a = PointOfImportance("10", 5.0f);
    Light& b = PointOfImportance("6", 3.0f);
    Light& c = PointOfImportance("2", 1.0f);
    // Given out of order, so the expected order can come only from sorting.
    Activate({&c, &a, &b});
    const ForwardLightsBlock& block = Build(2);
    EXPECT_EQ(block.additionalCount, 2);
    EXPECT_EQ(Names(block, 0, 2), (Names_{"10", "6"}));
    // (6 − 2) / (10 − 2 + 0.001): the second light is half pixel, half vertex light 0.
    EXPECT_NEAR(block.pixelFade, 0.49994f, 1e-5f);
    // Three lights fill four places, because the one named 6 counts both as the last pixel light
    // and as the first vertex light.
    ASSERT_EQ(block.vertexCount, 2);
    EXPECT_EQ(Names(block, 2, 2), (Names_{"6", "2"}));
    EXPECT_EQ(block.mainLight, nullptr);

    // With one pixel light the candidate is first in order and has no light before it: no fade.
    const ForwardLightsBlock& single = Build(1);
    EXPECT_EQ(single.additionalCount, 1);
    EXPECT_EQ(single.pixelFade, 1.0f);
}

TEST_F(ForwardLights, RenderModesForceOrForbidPixelLighting) {
    Light& forced = PointOfImportance("forced", 0.5f);
    // Mode 1 makes the light per pixel even with a pixel light count of 0 and an importance of
    // only 1. Mode 2 keeps the other off the pixel list despite its importance of 16.
    forced.SetRenderMode(1);
    Light& never = PointOfImportance("never", 8.0f);
    never.SetRenderMode(2);
    Activate({&never, &forced});
    const ForwardLightsBlock& block = Build(0);
    EXPECT_EQ(Names(block, 0, block.additionalCount), (Names_{"forced"}));
    EXPECT_EQ(Names(block, block.additionalCount, block.vertexCount), (Names_{"never"}));
}

TEST_F(ForwardLights, BrightestUncookedDirectionalLightIsTheMainLight) {
    Light& sun = MakeLight("sun", kLightDirectional);
    Light& shadowed = MakeLight("shadowed", kLightDirectional);
    shadowed.SetIntensity(0.1f);
    shadowed.SetShadows(1);
    Activate({&sun, &shadowed});
    // Casting shadows counts 16 times: 0.1 × 16 outranks 1, and the other goes to SH.
    const ForwardLightsBlock& block = Build(0);
    EXPECT_EQ(block.mainLight, &m_Lights.lights[1]);
    // Directional lights that lose the main place are neither pixel nor vertex lights here. The
    // sun shines along +Z and so comes from −Z, which makes its z coefficient negative.
    EXPECT_EQ(block.additionalCount + block.vertexCount, 0);
    EXPECT_LT(block.sh[6], 0.0f) << "the sun, shining along +Z, went into the z coefficient";

    // The camera's main light is taken first when it reaches the object's layer.
    Activate({&sun, &shadowed}, true);
    EXPECT_EQ(Build(0).mainLight, &m_Lights.lights[0]);
    // The mask now reaches layer 4 only, and the object is not on it yet. The main light is
    // therefore passed over and the ranking picks the shadowed light, until the object moves to
    // layer 4.
    sun.SetCullingMask(1u << 4);
    Activate({&sun, &shadowed}, true);
    EXPECT_EQ(Build(0).mainLight, &m_Lights.lights[1]);
    m_Node.layer = 4;
    EXPECT_EQ(Build(0).mainLight, &m_Lights.lights[0]);
}

TEST_F(ForwardLights, LightsBeyondFourVertexLightsGoToSphericalHarmonics) {
    std::vector<Light*> lights;
    for (int i = 0; i < 6; ++i)
        lights.push_back(&PointOfImportance(("v" + std::to_string(i)).c_str(), 6.0f - i));
    // Importances run 12, 10, 8, 6, 4, 2, so the first four become vertex lights and v4 and v5 are
    // left over.
    Activate({lights[0], lights[1], lights[2], lights[3], lights[4], lights[5]});
    const ForwardLightsBlock& block = Build(0);
    EXPECT_EQ(block.vertexCount, 4);
    EXPECT_EQ(Names(block, 0, 4), (Names_{"v0", "v1", "v2", "v3"}));
    // The right side is the ambient red alone, so anything above it came from the two leftover
    // lights.
    EXPECT_GT(block.sh[0], 0.25f * 3.5449077f) << "two lights added to SH";

    // A lightmapped object drops what is not per pixel.
    const ForwardLightsBlock& lightmapped = Build(1, true);
    EXPECT_EQ(lightmapped.additionalCount, 1);
    EXPECT_EQ(lightmapped.vertexCount, 0);
    // Exactly the ambient term: the five lights that are not per pixel added nothing.
    EXPECT_FLOAT_EQ(lightmapped.sh[0], 0.25f * 3.5449077f);
}

TEST_F(ForwardLights, NearerLightsAreMoreImportantAndFadedLightsAreLeftOut) {
    Light& far = MakeLight("far", kLightSpot, Vector3f(0, 0, 15));
    Light& near = MakeLight("near", kLightSpot, Vector3f(0, 0, 7));
    Activate({&far, &near});
    std::vector<LightImportance> sorted;
    // The index in each result refers to the records, not to the sorted position, so 1 means the
    // near light. By the formula below, the far light, ten units away, would get 1 / (1 + 100 × 25
    // / 100), about 0.04.
    SortLightsByImportance(sorted, m_Indices.data(), 2, m_Lights, m_Node.worldAABB.m_Center);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].index, 1);
    // 1 / (1 + 4 × 25 / 100) for the near light two units away.
    EXPECT_NEAR(sorted[0].importance, 0.5f, 1e-6f);

    // The flag outweighs importance: the nearer light is dropped although four pixel lights are
    // allowed.
    m_Lights.lights[1].isOffscreen = true;
    const ForwardLightsBlock& block = Build(4);
    EXPECT_EQ(Names(block, 0, block.additionalCount), (Names_{"far"}));
}

TEST_F(ForwardLights, BaseLightConstantsCarryVertexLightsAndSH) {
    Light& a = PointOfImportance("10", 5.0f);
    Light& b = PointOfImportance("6", 3.0f);
    Light& c = PointOfImportance("2", 1.0f);
    Activate({&a, &b, &c});
    // Keywords are global. Clearing them first proves that the setup call turned on the vertex
    // light keyword, and clearing them again at the end keeps it from other tests.
    SetGlobalKeywordSet(0);
    const ForwardLightsBlock& block = Build(0);
    ASSERT_EQ(block.vertexCount, 3);
    SetupForwardBaseLights(block);
    const BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    const auto vector = [&values](const char* name) { return values.GetVector(GetBuiltinVectorIndex(name)); };
    EXPECT_EQ(vector("orvex_4LightPosX0"), (ShaderVector4{0, 0, 0, 0}));
    // Each vector holds one coordinate of four lights. With three lights the fourth slot is filled
    // in: position 0, attenuation 1 and, below, colour 0, so it adds no light.
    EXPECT_EQ(vector("orvex_4LightPosZ0"), (ShaderVector4{5, 5, 5, 0}));
    EXPECT_EQ(vector("orvex_4LightAtten0"), (ShaderVector4{0.25f, 0.25f, 0.25f, 1.0f}));
    // Colour 2 × twice the intensity 5.
    EXPECT_FLOAT_EQ(vector("orvex_LightColor0").x, 20.0f);
    EXPECT_EQ(vector("orvex_LightColor3"), ShaderVector4{});
    EXPECT_EQ(vector("_LightColor0"), ShaderVector4{}) << "no main light";
    EXPECT_NE(GetGlobalKeywordSet() & ShaderKeywords::Bit(ShaderKeywords::Create("VERTEXLIGHT_ON")), 0u);
    // Ambient only evaluates to the ambient colour whatever the normal.
    const ShaderVector4 red = vector("orvex_SHAr");
    // The ambient red of 0.25 was scaled up when stored in the block, and the constants bring it
    // back to its plain value.
    EXPECT_NEAR(red.w, 0.25f, 1e-6f);
    SetGlobalKeywordSet(0);
}

TEST_F(ForwardLights, ProbeLitRenderersAddTheProbesAndLeaveAnAutoLightmappedSunToThem) {
    LightProbes* probes = RedBlueLightProbes::Make();
    ASSERT_NE(probes, nullptr);
    Own(*probes);
    std::string error;
    // A real mesh renderer is needed because the cases switch its use of light probes.
    auto* renderer = static_cast<MeshRenderer*>(
        MakeObject("renderer", m_Node.worldAABB.m_Center).ProduceAndAttachComponent(MeshRenderer::kClassID, error));
    ASSERT_NE(renderer, nullptr) << error;
    m_Node.renderer = renderer;
    // The camera's main light, lightmapped in the auto mode; culling left it out of the object's
    // own lights, as it does for lightmapped and probe-lit objects.
    Light& sun = MakeLight("sun", kLightDirectional);
    Activate({&sun}, true);
    // Set on the record after Activate, which builds new records and does not fill in this field.
    m_Lights.lights[0].lightmapMode = 1;
    // Activate has just listed the sun, so the list is emptied after it. The sun can now enter
    // only as the camera's main light.
    m_Indices.clear();

    struct Case {
        const char* what;
        bool useProbes;
        bool sceneHasProbes;
        bool dualLightmaps;
        bool lit;
        bool sunIsMain;
    };
    // Probes light the object only when both the renderer and the scene have them. They then
    // replace the sun, unless dual lightmaps are on.
    const Case cases[] = {
        {"renderer without probes", false, true, false, false, true},
        {"scene without probes", true, false, false, false, true},
        {"probes stand in for the sun", true, true, false, true, false},
        {"dual lightmaps keep the sun", true, true, true, true, true},
    };
    constexpr float kConstantBand = 3.5449077f;
    for (const Case& c : cases) {
        renderer->SetUseLightProbes(c.useProbes);
        const ForwardLightsBlock& block = Build(0, false, c.sceneHasProbes ? probes : nullptr, c.dualLightmaps);
        // The node's centre lies halfway along the edge from the first red to the first blue probe.
        const float probe = c.lit ? 0.5f * kConstantBand : 0.0f;
        EXPECT_FLOAT_EQ(block.sh[0], 0.25f * kConstantBand + probe) << c.what;
        EXPECT_FLOAT_EQ(block.sh[1], 0.5f * kConstantBand) << c.what;
        EXPECT_FLOAT_EQ(block.sh[2], 0.75f * kConstantBand + probe) << c.what;
        EXPECT_EQ(block.mainLight, c.sunIsMain ? &m_Lights.lights[0] : nullptr) << c.what;
    }
    // The node goes back to the fixture's own renderer, so it does not keep pointing at an object
    // that is destroyed with the test.
    m_Node.renderer = &m_Renderer;
}

TEST_F(ForwardLights, ShBrightensTheSideFacingTheLight) {
    // A quarter turn about x points the light's +Z down, so it shines from above.
    Light& sun = MakeLight("sun", kLightDirectional);
    sun.GetGameObject()->GetTransformComponent()->SetRotation(Quaternionf(0.70710677f, 0, 0, 0.70710677f));
    // Called after the rotation so that the light takes up its new direction before it is recorded
    // and added.
    sun.OnTransformChanged();
    ForwardLightsBlock block;
    Activate({&sun});
    // Added directly instead of through Build, so neither ambient nor other lights mix into the
    // result.
    AddLightToSH(1.0f, m_Node, m_Lights.lights[0], block);
    SetSHConstants(block.sh);
    const ShaderVector4 red =
        m_Device->GetBuiltinParamValues().GetVector(GetBuiltinVectorIndex("orvex_SHAr"));
    // The light comes from above, so only y may carry a direction: positive for upward normals,
    // with x and z at zero.
    EXPECT_GT(red.y, 0.0f);
    EXPECT_NEAR(red.x, 0.0f, 1e-5f);
    EXPECT_NEAR(red.z, 0.0f, 1e-5f);
}

} // namespace
} // namespace Orvex
