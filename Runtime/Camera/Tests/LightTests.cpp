/*
 * Checks the Light component from its setters to what it hands to rendering: attenuation, cookies,
 * light texture and matrix, vertex light record, shader keyword, halo and stored fields. Lights
 * come from the camera fixture already enabled, and tests change them through setters and read the
 * results back from the light or from the managers it registers with. Several tests also change
 * global state, namely the graphics device, the keyword set and the built-in textures, and put it
 * back at their end so that later tests are not affected.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// NaN fails every ordered comparison, so what a clamp makes of it depends on how the clamp is
// written; the setters are held to the lower bound.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const char* const kSquareCookieMessage = "Spotlight cookies must be square (width and height must be equal)";

class LightComponent : public CameraTest {
protected:
    Transform& TransformOfLight(const Light& light) {
        return *light.GetGameObject()->GetTransformComponent();
    }
};

TEST(LightAttenuationCurve, FallsOffAndFadesToZeroAtTheRange) {
    struct Case {
        float x, expected;
    };
    // Before the fade the curve is 1 / (1 + 25x): x = 0.5 gives 1 / 13.5 and x = 0.6 gives 1 / 16.
    // A fade that is half done at 0.82 and ends at 1 starts at 0.64, so 0.6 is still unfaded.
    const Case cases[] = {
        {0.0f, 1.0f},
        {0.5f, 1.0f / 13.5f},
        {0.6f, 1.0f / 16.0f},
        // Halfway through the fade: half of 1 / (1 + 25·0.82).
        {0.82f, 0.5f / 21.5f},
        {1.0f, 0.0f},
        {1.5f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LightAttenuationCurve(c.x), c.expected, 1e-5f) << c.x;
    // Repeats one point as a plain decimal with a tighter tolerance, independent of the fractions
    // above.
    EXPECT_NEAR(LightAttenuationCurve(0.5f), 0.074074f, 1e-6f);
}

TEST_F(LightComponent, NewLightIsAWhitePointLight) {
    Light& light = MakeLight("lamp", kLightPoint);
    EXPECT_EQ(light.GetType(), kLightPoint);
    EXPECT_FLOAT_EQ(light.GetRange(), 10.0f);
    EXPECT_FLOAT_EQ(light.GetSpotAngle(), 30.0f);
    // The trigonometry uses half the spot angle: the cotangent of 15 degrees is 3.7320508, and 1 /
    // cos 15° is 1.0352762.
    EXPECT_FLOAT_EQ(light.GetCotanHalfSpotAngle(), 3.7320507f);
    EXPECT_FLOAT_EQ(light.GetInvCosHalfSpotAngle(), 1.0352762f);
    EXPECT_FLOAT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(light.GetCookieSize(), 10.0f);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmapping(), 1);
    EXPECT_EQ(light.GetShadows().m_Type, 0);
    // Handle 0 stands for no halo entry.
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_EQ(light.GetColor().r, 1.0f);
    EXPECT_EQ(light.GetKeywordIndex(), 3) << "POINT";
    // A new light is already in the manager's list, without a call to SetEnabled.
    EXPECT_TRUE(light.GetListNode().IsLinked());
}

TEST_F(LightComponent, SettersClampAndNotANumberTakesTheLowerBound) {
    // Pairs each setter with its getter as member pointers, so one loop covers three properties.
    struct Case {
        void (Light::*set)(float);
        float (Light::*get)() const;
        float value, expected;
    };
    // The order of the rows matters because they all act on one light: the last intensity row and
    // the last spot angle row set the state that the checks after the loop read.
    const Case cases[] = {
        {&Light::SetIntensity, &Light::GetIntensity, 9.0f, 8.0f},
        {&Light::SetIntensity, &Light::GetIntensity, -1.0f, 0.0f},
        {&Light::SetIntensity, &Light::GetIntensity, kNaN, 0.0f},
        {&Light::SetRange, &Light::GetRange, -5.0f, 0.0f},
        {&Light::SetRange, &Light::GetRange, kNaN, 0.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 0.5f, 1.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 200.0f, 179.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, kNaN, 1.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 90.0f, 90.0f},
    };
    Light& light = MakeLight("clamped", kLightSpot);
    for (const Case& c : cases) {
        (light.*c.set)(c.value);
        EXPECT_EQ((light.*c.get)(), c.expected) << c.value;
    }
    // The spot trigonometry follows the 90 degrees set last.
    EXPECT_NEAR(light.GetCotanHalfSpotAngle(), 1.0f, 1e-6f);
    EXPECT_NEAR(light.GetInvCosHalfSpotAngle(), std::sqrt(2.0f), 1e-6f);
    EXPECT_EQ(light.GetFinalColor().g, 0.0f) << "the NaN intensity set last gives a dark light";
}

TEST_F(LightComponent, CookiesOfTheWrongShapeAreDropped) {
    struct Case {
        int32_t type;
        bool cube;
        int width, height;
        bool kept, reported;
    };
    // A point light keeps only a cube texture, the other two types only a 2D one. The square shape
    // is demanded of spot lights alone, so 128 by 64 is kept for a directional light, and only
    // that rule is reported; a wrong texture kind is dropped silently.
    const Case cases[] = {
        {kLightPoint, false, 64, 64, false, false},       {kLightPoint, true, 64, 64, true, false},
        {kLightSpot, true, 64, 64, false, false},         {kLightDirectional, true, 64, 64, false, false},
        {kLightSpot, false, 128, 64, false, true},        {kLightSpot, false, 64, 64, true, false},
        {kLightDirectional, false, 128, 64, true, false},
    };
    for (const Case& c : cases) {
        Light& light = MakeLight("cookie", c.type);
        Texture& cookie = MakeTexture(c.cube, c.width, c.height);
        // A new capture per case, made after the light and the texture, so the text read below
        // comes from this SetCookie call and not from an earlier case.
        ConsoleCapture console;
        light.SetCookie(&cookie);
        EXPECT_EQ(light.GetCookie() != nullptr, c.kept) << c.type << " " << c.cube << " " << c.width;
        EXPECT_EQ(console.GetText().find(kSquareCookieMessage) != std::string::npos, c.reported) << c.type;
    }
}

TEST_F(LightComponent, LightTextureAndKeywordFollowTypeAndCookie) {
    Texture& attenuation = MakeTexture(false, 1024, 1);
    Texture& spotCookie = MakeTexture(false, 16, 16);
    // This global takes a plain pointer to a texture made by this test, which is why it is reset
    // to null at the end. The spot cookie is given to the render settings by instance ID instead.
    GetBuiltinTextures().attenuation = &attenuation;
    GetRenderSettings().SetSpotCookie(PPtr<Texture>(spotCookie.GetInstanceID()));
    struct Case {
        int32_t type;
        Texture* cookie;
        Texture* expectedTexture;
        int32_t keyword, mode;
    };
    Texture& cube = MakeTexture(true, 8, 8);
    Texture& square = MakeTexture(false, 8, 8);
    // Without a cookie a point light falls back to the attenuation texture, a spot light to the
    // cookie of the render settings, and a directional light to nothing. A cookie changes the
    // keyword of point lights from 3 to 4 and of directional lights from 1 to 2, while spot lights
    // stay at 0.
    const Case cases[] = {
        {kLightPoint, nullptr, &attenuation, 3, 1},  {kLightPoint, &cube, &cube, 4, 1},
        {kLightDirectional, nullptr, nullptr, 1, 3}, {kLightDirectional, &square, &square, 2, 2},
        {kLightSpot, nullptr, &spotCookie, 0, 0},    {kLightSpot, &square, &square, 0, 0},
    };
    for (const Case& c : cases) {
        Light& light = MakeLight("textured", c.type);
        light.SetCookie(c.cookie);
        EXPECT_EQ(light.GetLightTexture(), c.expectedTexture) << c.type;
        EXPECT_EQ(light.GetKeywordIndex(), c.keyword) << c.type;
        EXPECT_EQ(light.GetLightTextureMode(), c.mode) << c.type;
    }
    GetBuiltinTextures().attenuation = nullptr;
}

TEST_F(LightComponent, LightTextureMatrixMapsTheVolumeToTextureSpace) {
    Light& point = MakeLight("point", kLightPoint, Vector3f(1, 2, 3));
    point.SetRange(4.0f);
    Matrix4x4f out;
    point.GetLightTextureMatrix(point.GetWorldToLocalMatrix(), out);
    // The point lies 4 units along z from the light at (1, 2, 3), exactly the range, so its scaled
    // z is 4 / 4 = 1.
    const Vector3f atRange = out.MultiplyPoint3(Vector3f(1, 2, 7));
    EXPECT_NEAR(atRange.z, 1.0f, 1e-6f);

    Light& sun = MakeLight("sun", kLightDirectional);
    Matrix4x4f untouched;
    // Filled with a recognisable scale first, so that any write to the matrix would show.
    untouched.SetScale(Vector3f(7, 7, 7));
    sun.GetLightTextureMatrix(sun.GetWorldToLocalMatrix(), untouched);
    EXPECT_FLOAT_EQ(untouched.Get(0, 0), 7.0f) << "no cookie, no matrix";

    // A spot light of 90 degrees: a point at the range on the cone's edge projects to the edge.
    Light& spot = MakeLight("spot", kLightSpot);
    spot.SetSpotAngle(90.0f);
    spot.SetRange(10.0f);
    spot.GetLightTextureMatrix(spot.GetWorldToLocalMatrix(), out);
    // With a half angle of 45 degrees the cone is as wide as it is deep, so x = z = 10 lies on its
    // edge at the range.
    const Vector3f edge(10.0f, 0.0f, 10.0f);
    // MultiplyPoint3 does not divide by w, so w is worked out from the last row and the division
    // is done by hand.
    const float w = out.Get(3, 0) * edge.x + out.Get(3, 1) * edge.y + out.Get(3, 2) * edge.z + out.Get(3, 3);
    EXPECT_NEAR(out.MultiplyPoint3(edge).x / w, 0.5f, 1e-5f);
}

TEST_F(LightComponent, VertexLightRecordDescribesEachType) {
    // Keeps the last record for inspection, then passes the call on to the base device so that its
    // call log stays complete for the check at the end.
    struct CapturingDevice : RecordingGfxDevice {
        GfxVertexLight last;
        void SetLight(int32_t index, const VertexLightDesc& light) override {
            last = light;
            RecordingGfxDevice::SetLight(index, light);
        }
    };
    auto device = std::make_unique<CapturingDevice>();
    SetGfxDevice(device.get());

    // A quarter turn about x takes the light's +Z axis to −Y.
    const Quaternionf down(0.70710677f, 0, 0, 0.70710677f);
    Light& spot = MakeLight("spot", kLightSpot, Vector3f(1, 2, 3));
    TransformOfLight(spot).SetRotation(down);
    spot.SetColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
    spot.SetIntensity(2.0f);
    GfxVertexLight record;
    // Position w is 1 for a light with a place. The attenuation 0.25 equals 25 / 10², with the
    // default range of 10, and red is 0.5 · 2 = 1 because the colour is multiplied by the
    // intensity.
    spot.GetVertexLight(record);
    EXPECT_EQ(std::vector<float>(record.position, record.position + 4), (std::vector<float>{1, 2, 3, 1}));
    EXPECT_NEAR(record.spotDirection[1], -1.0f, 1e-6f);
    EXPECT_EQ(record.spotDirection[3], 0.0f);
    EXPECT_FLOAT_EQ(record.quadAtten, 0.25f);
    EXPECT_FLOAT_EQ(record.spotAngle, 30.0f);
    EXPECT_FLOAT_EQ(record.color[0], 1.0f);

    Light& sun = MakeLight("sun", kLightDirectional);
    TransformOfLight(sun).SetRotation(down);
    // Reuses the spot light's record, so each field checked below must be overwritten. For a
    // directional light, position holds the light's axis with w = 0, and the spot angle of -1
    // marks a light without a cone.
    sun.GetVertexLight(record);
    EXPECT_NEAR(record.position[1], -1.0f, 1e-6f);
    EXPECT_EQ(record.position[3], 0.0f);
    EXPECT_EQ(record.spotDirection[0], 1.0f);
    EXPECT_EQ(record.quadAtten, 0.0f);
    EXPECT_EQ(record.spotAngle, -1.0f);

    // Only the colour is rescaled per use; alpha stays as built.
    spot.SetupVertexLight(3, 0.5f);
    EXPECT_FLOAT_EQ(device->last.color[0], 0.5f);
    EXPECT_FLOAT_EQ(device->last.color[3], 2.0f);
    EXPECT_EQ(device->GetCalls().back(), "SetLight(3 0)");
    // The fixture's device has to be current again before the local one is destroyed at the end of
    // this scope.
    SetGfxDevice(m_Device.get());
}

TEST_F(LightComponent, KeywordReplacesOnlyTheLightKinds) {
    // Bit 2 is a light kind, the directional light with cookie, and must give way to the point
    // light's bit 3. Bit 9 is not a light kind and must stay.
    SetGlobalKeywordSet(ShaderKeywords::Bit(2) | ShaderKeywords::Bit(9));
    Light& light = MakeLight("keyword", kLightPoint);
    light.SetLightKeyword();
    EXPECT_EQ(GetGlobalKeywordSet(), ShaderKeywords::Bit(3) | ShaderKeywords::Bit(9));
    SetGlobalKeywordSet(0);
}

TEST_F(LightComponent, HaloEntryFollowsTheHaloSwitchAndTheLightsState) {
    // A reference to the manager's own list, so its size follows each change made to the light
    // below.
    const std::vector<HaloEntry>& halos = GetHaloManager().GetEntries();
    Light& light = MakeLight("glow", kLightPoint);
    light.SetDrawHalo(true);
    // An ASSERT, because the next lines index the first entry. 0.5 · 255 = 127.5 is rounded up to
    // 128.
    ASSERT_EQ(halos.size(), 1u);
    // Colour 1 × (alpha 1 × strength 0.5 × intensity 1) is 128 of 255; size 0.5 × range 10.
    EXPECT_EQ(light.GetHaloHandle(), halos[0].handle);
    EXPECT_EQ(halos[0].color.r, 128);
    EXPECT_EQ(halos[0].size, 5.0f);
    light.SetEnabled(false);
    EXPECT_TRUE(halos.empty());
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_FALSE(light.GetListNode().IsLinked());
    // The halo switch was left on, so enabling the light is enough to bring the entry back.
    light.SetEnabled(true);
    EXPECT_EQ(halos.size(), 1u);
    light.SetDrawHalo(false);
    EXPECT_TRUE(halos.empty());
}

TEST_F(LightComponent, ManagerKeepsEnabledLightsInEnablingOrder) {
    Light& a = MakeLight("a", kLightPoint);
    Light& b = MakeLight("b", kLightSpot);
    Light& c = MakeLight("c", kLightPoint);
    // Disabling unlinks the light and enabling adds it at the end, so a moves behind b and c.
    a.SetEnabled(false);
    a.SetEnabled(true);
    std::vector<std::string> names;
    GetLightManager().ForEach([&names](Light& light) { names.push_back(light.GetGameObject()->GetName()); });
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
    std::vector<Light*> points;
    // Mask 1 << 3 has bit 0 clear, which drops c from the collection for 0; b drops out as a spot
    // light, leaving a.
    c.SetCullingMask(1u << 3);
    GetLightManager().CollectLightsOfType(kLightPoint, 0, points);
    EXPECT_EQ(points, (std::vector<Light*>{&a}));
    (void)b;
}

TEST_F(LightComponent, TypeTreeDescribesTheStoredFields) {
    Light& light = MakeLight("stored", kLightPoint);
    TypeTree tree;
    GenerateTypeTree(light, tree, 0);
    EXPECT_EQ(tree.m_Version, 3);
    // The fields are joined in stored order, so one comparison covers names, types and order,
    // including the trailing space.
    std::string fields;
    for (const TypeTree& child : tree.m_Children)
        fields += std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str() + " ";
    EXPECT_EQ(fields,
              "m_GameObject:PPtr<GameObject> m_Enabled:UInt8 m_Type:int m_Color:ColorRGBA m_Intensity:float "
              "m_Range:float m_SpotAngle:float m_CookieSize:float m_Shadows:ShadowSettings "
              "m_Cookie:PPtr<Texture> m_DrawHalo:bool m_ActuallyLightmapped:bool m_Flare:PPtr<Flare> "
              "m_RenderMode:int m_CullingMask:BitField m_Lightmapping:int ");
    // Child 8, counted from 0, is m_Shadows; a stored field added before it would shift this
    // number.
    const TypeTree& shadows = *std::next(tree.m_Children.begin(), 8);
    std::string shadowFields;
    for (const TypeTree& child : shadows.m_Children)
        shadowFields += std::string(child.m_Name.c_str()) + " ";
    EXPECT_EQ(shadowFields, "m_Type m_Resolution m_Strength m_Bias m_Softness m_SoftnessFade ");
}

} // namespace
} // namespace Orvex
