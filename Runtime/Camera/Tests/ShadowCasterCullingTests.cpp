/*
 * Checks which renderers are taken as shadow casters for a light, which of their material slots
 * become parts, and how the bounds of visible casters grow. The tests place renderers around the
 * camera, run CullCasters for one light, and read the casters, parts and bounds it leaves in the
 * fixture. The last test calls the per-renderer filter directly with a hand-made node and context,
 * changing one condition at a time.
 */
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Tests/ShadowSceneTest.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace Orvex {
namespace {

// Turning a directional light by this angle about X tips its direction from +Z to straight down.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

class ShadowCasterCulling : public ShadowSceneTest {
protected:
    // Lists the renderers in caster order, so a comparison checks identity, order and absence of
    // duplicates together.
    std::vector<const BaseRenderer*> Casters() const {
        std::vector<const BaseRenderer*> renderers;
        for (const ShadowCaster& caster : m_Casters)
            renderers.push_back(caster.node->renderer);
        return renderers;
    }
};

TEST_F(ShadowCasterCulling, SunFromAboveTakesCastersOverTheViewButNotBehindOrAside) {
    TestRenderer& ahead = AddRenderer(Vector3f(0, 0, 10));
    TestRenderer& overhead = AddRenderer(Vector3f(0, 30, 10));
    AddRenderer(Vector3f(0, 0, -30));
    AddRenderer(Vector3f(60, 0, 10));
    AddRenderer(Vector3f(0, 0, 12)).SetCastShadows(false);
    const Light& sun = MakeTurnedLight("sun", kLightDirectional, Vector3f::zero, Vector3f(kQuarterTurn, 0, 0));
    // The overhead renderer is outside the view, but its shadow falls straight down into it, so it
    // must be kept. The others are behind the camera, far to the side, or have casting switched
    // off.
    CullCasters(sun);
    EXPECT_EQ(Casters(), (std::vector<const BaseRenderer*>{&ahead, &overhead}));
    // Only the caster the camera sees grows the bounds.
    EXPECT_EQ(m_VisibleCasterBounds.m_Min, Vector3f(-0.5f, -0.5f, 10));
    EXPECT_EQ(m_VisibleCasterBounds.m_Max, Vector3f(0.5f, 0.5f, 10));
    ASSERT_EQ(m_Parts.size(), 2u);
    EXPECT_EQ(m_Parts[0].material, m_CasterMaterial);
    // Parts form a half-open range: the second caster owns part 1 alone, from firstPart 1 up to
    // but not including endPart 2.
    EXPECT_EQ(m_Casters[1].firstPart, 1u);
    EXPECT_EQ(m_Casters[1].endPart, 2u);
    EXPECT_EQ(m_Casters[1].cascadeMask, 1);
}

TEST_F(ShadowCasterCulling, OnlySlotsWithACasterPassArePartsAndNoneMeansNoCaster) {
    Material& plain = MakeLightModeMaterial({"FORWARDBASE"});
    TestRenderer& mixed = AddRenderer(Vector3f(0, 0, 10), 0.5f, &plain);
    mixed.AddMaterial(PPtr<Material>(m_CasterMaterial->GetInstanceID()));
    // A null reference fills slot 2 and must be passed over without producing a part.
    mixed.AddMaterial(PPtr<Material>(0));
    AddRenderer(Vector3f(3, 0, 20), 0.5f, &plain);
    CullCasters(MakeTurnedLight("sun", kLightDirectional, Vector3f::zero, Vector3f(kQuarterTurn, 0, 0)));
    EXPECT_EQ(Casters(), (std::vector<const BaseRenderer*>{&mixed}));
    ASSERT_EQ(m_Parts.size(), 1u);
    // The index is that of the material slot, not a running count of parts: slot 0 has no caster
    // pass, so the one part carries index 1.
    EXPECT_EQ(m_Parts[0].subMeshIndex, 1);
    // The renderer left out sits at x = 3 and would have pushed the maximum to 3.5.
    EXPECT_EQ(m_VisibleCasterBounds.m_Max.x, 0.5f) << "the renderer without a caster pass adds nothing";
}

TEST_F(ShadowCasterCulling, LocalLightsTakeCastersWithinTheirReachAndLeaveTheBounds) {
    TestRenderer& near = AddRenderer(Vector3f(0, 0, 10));
    TestRenderer& far = AddRenderer(Vector3f(0, 0, 30));
    Light& point = MakeLight("point", kLightPoint, Vector3f(0, 2, 12));
    // The near renderer is about 2.8 units from the light and inside the range of 5; the far one
    // is about 18 units away.
    point.SetRange(5.0f);
    CullCasters(point);
    EXPECT_EQ(Casters(), (std::vector<const BaseRenderer*>{&near}));
    EXPECT_TRUE(m_VisibleCasterBounds.IsEmpty());

    // A spot light at the camera looking down +Z with a 30-degree cone.
    TestRenderer& inCone = AddRenderer(Vector3f(0, 0, 20));
    Light& spot = MakeLight("spot", kLightSpot, Vector3f::zero);
    spot.SetRange(40.0f);
    spot.SetSpotAngle(30.0f);
    // At depth 20 the cone's half angle of 15 degrees gives a radius of about 5.4, and this box
    // starts at x = 11.5.
    AddRenderer(Vector3f(12, 0, 20));
    CullCasters(spot);
    // The near renderer is listed once although the point light took it too, so a new cull starts
    // from empty lists.
    EXPECT_EQ(Casters(), (std::vector<const BaseRenderer*>{&near, &far, &inCone})) << "not the one aside";
    EXPECT_TRUE(m_VisibleCasterBounds.IsEmpty());
}

TEST_F(ShadowCasterCulling, CasterTestsCheckCastingLightmapsLayersAndDistances) {
    TestRenderer& renderer = AddRenderer(Vector3f(0, 0, 10));
    renderer.SetLayer(3);
    renderer.GetUpdatedTransformInfo();
    // Run for its side effect of filling m_Results.shadowCullData, which the filter reads through
    // the context.
    CullCasters(MakeLight("sun", kLightDirectional));
    const ShadowCullData& data = *m_Results.shadowCullData;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = 3;
    const AABB bounds(Vector3f(0, 0, 10), Vector3f(0.5f, 0.5f, 0));
    ShadowCasterTestContext context{&data, false, ~0u};
    EXPECT_TRUE(PassesShadowCasterTests(context, node, bounds));

    renderer.SetLightmapIndex(2);
    EXPECT_TRUE(PassesShadowCasterTests(context, node, bounds)) << "lightmapped renderers cast by default";
    context.excludeLightmapped = true;
    EXPECT_FALSE(PassesShadowCasterTests(context, node, bounds));
    // Each condition is put back before the next is tried, so a rejection has a single cause.
    context.excludeLightmapped = false;

    context.layerMask = ~(1u << 3);
    EXPECT_FALSE(PassesShadowCasterTests(context, node, bounds));
    context.layerMask = ~0u;
    // Layers index a 32-bit mask, and shifting by 32 is undefined in C++, so such a layer must be
    // refused before the mask is consulted.
    node.layer = 32;
    EXPECT_FALSE(PassesShadowCasterTests(context, node, bounds)) << "no layer past 31";
    node.layer = 3;

    // Works on a copy, so the culling results of the fixture stay as they were.
    ShadowCullData distances = data;
    context.data = &distances;
    distances.layerCullDistances[3] = 9.0f;
    EXPECT_FALSE(PassesShadowCasterTests(context, node, bounds)) << "wholly beyond the layer's distance";
    distances.layerCullDistances[3] = 10.0f;
    EXPECT_TRUE(PassesShadowCasterTests(context, node, bounds));
    // The box is flat and centred on the view axis, so its nearest point is at (0, 0, 10) and both
    // ways of measuring give 10. A limit of 10 still passes, while 9.99 does not.
    distances.layerCullSpherical = true;
    EXPECT_TRUE(PassesShadowCasterTests(context, node, bounds)) << "exactly at the distance";
    distances.layerCullDistances[3] = 9.99f;
    EXPECT_FALSE(PassesShadowCasterTests(context, node, bounds));
}

} // namespace
} // namespace Orvex
