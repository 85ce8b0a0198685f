/*
 * Puts lights in front of a camera, culls them and checks which are kept, in what order, and with
 * what screen rectangle, fade and shadow range. Cull goes from the camera's planes through the
 * shadow cull data to CullLights and leaves its result in the fixture's m_Lights. The per-object
 * tests hand that result to CullPerObjectLights, which answers with indices into the same records,
 * so a Cull has to come first. The last test needs no lights and checks the scissor arithmetic on
 * a recording device.
 */
#include "Runtime/Camera/LightCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SceneCullingParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class LightCulling : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        m_Camera = &MakeCamera("eye");
        m_Camera->SetFar(10.0f);
    }

    // The camera at the origin looks down +Z with near 0.3 and far 10.
    const ActiveLights& Cull() {
        // The planes must be filled in first, because both the shadow setup and the light culling
        // take these parameters.
        SceneCullingParameters parameters;
        ExtractProjectionPlanes(m_Camera->GetWorldToClipMatrix(), parameters.cullingPlanes);
        parameters.cullingPlaneCount = kPlaneCount;
        SetupShadowCullData(*m_Camera, m_Camera->GetPosition(), {}, &parameters, m_ShadowData);
        CullLights(parameters, m_ShadowData, m_Lights);
        return m_Lights;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ActiveLight& record : m_Lights.lights)
            names.push_back(record.light->GetGameObject()->GetName());
        return names;
    }

    Camera* m_Camera = nullptr;
    ShadowCullData m_ShadowData;
    ActiveLights m_Lights;
};

TEST_F(LightCulling, BrightestDirectionalLightLeadsAsTheMainLight) {
    Light& dim = MakeLight("dim", kLightDirectional);
    dim.SetIntensity(0.5f);
    MakeLight("first", kLightDirectional);
    MakeLight("second", kLightDirectional);
    Light& forced = MakeLight("forced pixel", kLightDirectional);
    forced.SetIntensity(4.0f);
    forced.SetRenderMode(2);
    Light& faint = MakeLight("faint", kLightDirectional);
    faint.SetIntensity(0.005f);
    Cull();
    EXPECT_TRUE(m_Lights.hasMainLight);
    // Of the five lights, faint at 0.005 is dropped. forced pixel is the brightest at 4, but its
    // render mode of 2 keeps it from leading. first and second tie above dim and the earlier one
    // wins; the rest keep the order they were made in.
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "dim", "second", "forced pixel"}));
    EXPECT_EQ(m_Lights.numDirLights, 4u);
    EXPECT_EQ(m_Lights.lights[0].screenRect, (Rectf{0, 0, 1, 1}));
}

TEST_F(LightCulling, BlackDirectionalLightIsNoMainLightButStillLights) {
    MakeLight("black", kLightDirectional).SetColor(ColorRGBAf(0, 0, 0, 1));
    Cull();
    EXPECT_FALSE(m_Lights.hasMainLight);
    EXPECT_EQ(m_Lights.numDirLights, 1u);
}

TEST_F(LightCulling, LightsJustOutsideTheViewFadeInOverOneRadius) {
    struct Case {
        float z;
        uint32_t faded;
        float fade;
    };
    // Radius 1 beyond the far plane at 10.
    const Case cases[] = {{11.5f, 1, 0.5f}, {12.0f, 0, 0.0f}, {12.5f, 0, 0.0f}};
    for (const Case& c : cases) {
        Light& light = MakeLight("edge", kLightPoint, Vector3f(0, 0, c.z));
        light.SetRange(1.0f);
        Cull();
        EXPECT_EQ(m_Lights.numOffscreenPointLights, c.faded) << c.z;
        EXPECT_EQ(m_Lights.numOnscreenPointLights, 0u) << c.z;
        if (c.faded == 1) {
            const ActiveLight& record = m_Lights.lights.back();
            EXPECT_NEAR(record.fade, c.fade, 1e-5f);
            EXPECT_TRUE(record.isOffscreen);
            EXPECT_FALSE(record.visibleOnScreen);
            EXPECT_EQ(record.screenRect, Rectf{});
        }
        // Switched off so that the next case starts with its own light alone; lights.back() relies
        // on that.
        light.SetEnabled(false);
    }
}

TEST_F(LightCulling, LocalLightsGetBoundsScreenRectAndPlaneCrossings) {
    Light& near = MakeLight("near", kLightPoint, Vector3f(0, 0, 5));
    Cull();
    ASSERT_EQ(m_Lights.numOnscreenPointLights, 1u);
    // Good only until the next Cull, which refills the list; that is why the second half of the
    // test takes a new reference.
    const ActiveLight& record = m_Lights.lights[0];
    EXPECT_TRUE(record.intersectsNear) << "5 - 12.7 is before the near plane";
    EXPECT_TRUE(record.intersectsFar);
    EXPECT_EQ(record.bounds.m_Extent, Vector3f(10, 10, 10));
    EXPECT_EQ(record.screenRect, (Rectf{0, 0, 1, 1})) << "the volume covers the whole view";
    EXPECT_TRUE(record.visibleOnScreen);
    near.SetEnabled(false);

    // A small light straight ahead covers the middle of the screen and crosses neither plane.
    Light& small = MakeLight("small", kLightPoint, Vector3f(0, 0, 5));
    small.SetRange(0.5f);
    Cull();
    ASSERT_EQ(m_Lights.numOnscreenPointLights, 1u);
    const ActiveLight& inside = m_Lights.lights[0];
    EXPECT_FALSE(inside.intersectsNear);
    EXPECT_FALSE(inside.intersectsFar);
    EXPECT_NEAR(inside.screenRect.x + inside.screenRect.width * 0.5f, 0.5f, 1e-5f);
    EXPECT_NEAR(inside.screenRect.y + inside.screenRect.height * 0.5f, 0.5f, 1e-5f);
    EXPECT_GT(inside.screenRect.width, 0.0f);
    EXPECT_LT(inside.screenRect.width, 0.5f);
}

TEST_F(LightCulling, SpotLightWhollyBeyondTheFarPlaneKeepsARecordOffScreen) {
    // Pointing away from the camera from just past the far plane: its sphere still reaches in.
    Light& spot = MakeLight("away", kLightSpot, Vector3f(0, 0, 10.5f));
    spot.SetRange(5.0f);
    Cull();
    // The sphere around z 10.5 with range 5 starts at 5.5, inside the view, so the light is not
    // culled. Its cone opens away from z 10.5 and does not come back before 10, which leaves it no
    // screen rectangle.
    ASSERT_EQ(m_Lights.numOnscreenSpotLights, 1u);
    const ActiveLight& record = m_Lights.lights[0];
    EXPECT_FALSE(record.visibleOnScreen);
    EXPECT_EQ(record.screenRect, Rectf{});
    EXPECT_FALSE(record.isOffscreen) << "still counted with the on-screen spot lights";
}

TEST_F(LightCulling, BakedLightsLeaveRealtimeLighting) {
    // The shadow distance of a new quality level is 15.
    m_Camera->SetFar(100.0f);
    Light& near = MakeLight("mixed near", kLightPoint, Vector3f(0, 0, 5));
    near.SetLightmapping(1, true);
    Light& far = MakeLight("mixed far", kLightPoint, Vector3f(0, 0, 50));
    far.SetLightmapping(1, true);
    Light& baked = MakeLight("baked", kLightPoint, Vector3f(0, 0, 5));
    baked.SetLightmapping(2, true);
    Cull();
    // baked stands where mixed near does, so its lightmapping of 2 is what removes it, while the
    // lights with 1 keep a record.
    EXPECT_EQ(Names(), (std::vector<std::string>{"mixed near", "mixed far"}));
    EXPECT_TRUE(m_Lights.lights[0].insideShadowRange);
    EXPECT_TRUE(m_Lights.lights[0].visibleOnScreen);
    // Out of shadow range only the baked light's shadows would be realtime: it is not drawn.
    EXPECT_FALSE(m_Lights.lights[1].insideShadowRange);
    EXPECT_FALSE(m_Lights.lights[1].visibleOnScreen);
    EXPECT_EQ(m_Lights.lights[1].screenRect, Rectf{});
    EXPECT_EQ(m_Lights.lights[1].lightmapMode, 1);
}

TEST_F(LightCulling, LightsMissingTheStableFitSphereAreOutOfShadowRange) {
    // A new quality level fits stably: the sphere of range 10 sits 2.67 ahead with radius 7.33.
    MakeLight("in the sphere", kLightPoint, Vector3f(0, 0, 5)).SetRange(1.0f);
    MakeLight("in the corner", kLightPoint, Vector3f(9, 0, 9)).SetRange(1.0f);
    Cull();
    // The corner light is 9 to the side and 6.33 past the sphere's centre, about 11 away. Less its
    // range of 1 that is 10, more than the radius of 7.33, so it misses the sphere.
    ASSERT_EQ(Names(), (std::vector<std::string>{"in the sphere", "in the corner"}));
    EXPECT_TRUE(m_Lights.lights[0].insideShadowRange);
    EXPECT_FALSE(m_Lights.lights[1].insideShadowRange) << "nearer than the range, but outside the sphere";
    EXPECT_TRUE(m_Lights.lights[1].visibleOnScreen);
}

TEST_F(LightCulling, GroupsComeInTypeOrderWhateverTheListOrder) {
    MakeLight("point", kLightPoint, Vector3f(0, 0, 5));
    MakeLight("sun", kLightDirectional);
    MakeLight("spot", kLightSpot, Vector3f(0, 0, 1));
    MakeLight("faded", kLightSpot, Vector3f(0, 0, -1.5f)).SetRange(1.0f);
    Cull();
    // Off-screen lights come after the on-screen groups. faded reaches z -0.5, a gap of 0.8 to the
    // near plane at 0.3, so its fade of 0.2 is still above zero and it keeps a record.
    EXPECT_EQ(Names(), (std::vector<std::string>{"sun", "spot", "point", "faded"}));
    EXPECT_EQ(m_Lights.numOffscreenSpotLights, 1u);
}

// ---------------------------------------------------------------------------------------------
// Per-object lights

ObjectLightQuery ObjectAt(const Vector3f& centre, float halfSize) {
    ObjectLightQuery object;
    // Both boxes and the matrix have to describe the same object: the local box stays at the
    // origin and the translation carries it to the world box.
    object.localBounds = AABB(Vector3f::zero, Vector3f(halfSize, halfSize, halfSize));
    object.worldBounds = AABB(centre, Vector3f(halfSize, halfSize, halfSize));
    object.localToWorld.SetTranslate(centre);
    object.layerMask = 1;
    return object;
}

TEST_F(LightCulling, ObjectsGetTheLightsThatReachThem) {
    MakeLight("sun", kLightDirectional);
    Light& point = MakeLight("point", kLightPoint, Vector3f(0, 0, 5));
    point.SetRange(2.0f);
    // Straight down +Z from z 1, a cone of 30 degrees.
    MakeLight("spot", kLightSpot, Vector3f(0, 0, 1));
    Cull();
    ASSERT_EQ(Names(), (std::vector<std::string>{"sun", "spot", "point"}));
    struct Case {
        const char* name;
        ObjectLightQuery object;
        std::vector<int32_t> expected;
    };
    // A box in the point light's cube but outside its sphere: only a sprite takes the light.
    ObjectLightQuery corner = ObjectAt(Vector3f(1.8f, 1.8f, 6.8f), 0.1f);
    ObjectLightQuery sprite = corner;
    sprite.rendererKind = 4;
    // Expected values are record indices: 0 sun, 1 spot, 2 point. corner is 1.8 from the point
    // light on each axis, inside its cube of 2, but the box's nearest corner is 1.7 * sqrt(3) =
    // 2.94 away, outside the sphere; kind 4 skips that finer test. At z 9 the cone's radius is
    // about 2.1, and the box at 2.5, 2.5 comes no nearer to the axis than 3.4.
    const Case cases[] = {
        {"in both", ObjectAt(Vector3f(0, 0, 5), 0.5f), {0, 1, 2}},
        {"in the cone's box beside the cone", ObjectAt(Vector3f(2.5f, 2.5f, 9), 0.1f), {0}},
        {"in the cone only", ObjectAt(Vector3f(0, 0, 9), 0.5f), {0, 1}},
        {"corner", corner, {0}},
        {"sprite in the corner", sprite, {0, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> indices;
        CullPerObjectLights(m_Lights, c.object, indices);
        EXPECT_EQ(indices, c.expected) << c.name;
    }
}

TEST_F(LightCulling, LayerMasksAndLightmapsKeepLightsOffObjects) {
    Light& point = MakeLight("point", kLightPoint, Vector3f(0, 0, 5));
    point.SetCullingMask(1u << 2);
    Cull();
    ObjectLightQuery object = ObjectAt(Vector3f(0, 0, 5), 0.5f);
    std::vector<int32_t> indices;
    CullPerObjectLights(m_Lights, object, indices);
    EXPECT_TRUE(indices.empty()) << "layer 0 is not in the light's mask";
    object.layerMask = 1u << 2;
    // Written straight into the culled record, which CullPerObjectLights reads; another Cull would
    // replace it.
    m_Lights.lights[0].lightmapMode = 1;
    object.lightmapped = true;
    CullPerObjectLights(m_Lights, object, indices);
    EXPECT_TRUE(indices.empty()) << "baked into the object's lightmap";
    object.dualLightmaps = true;
    CullPerObjectLights(m_Lights, object, indices);
    EXPECT_EQ(indices, std::vector<int32_t>{0});
}

TEST_F(LightCulling, ScissorCoversTheLightsPixels) {
    RecordingGfxDevice device(8);
    SetLightScissorRect(Rectf{0.25f, 0.5f, 0.5f, 0.25f}, Rectf{10, 20, 200, 100}, false, device);
    int32_t scissor[4];
    device.GetScissorRect(scissor);
    // Fractions scale by the viewport's size and then add its origin: x 10 + 0.25 * 200 = 60, y 20
    // + 0.5 * 100 = 70, width 0.5 * 200 = 100, height 0.25 * 100 = 25.
    EXPECT_EQ(std::vector<int32_t>(scissor, scissor + 4), (std::vector<int32_t>{60, 70, 100, 25}));
    EXPECT_TRUE(device.IsScissorEnabled());
    SetOrClearScissorRect(false, Rectf{}, device);
    EXPECT_FALSE(device.IsScissorEnabled());
}

} // namespace
} // namespace Orvex
