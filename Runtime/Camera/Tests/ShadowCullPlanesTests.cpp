/*
 * Checks the planes that bound the casters able to throw a shadow into a frustum, for point and
 * directional lights. Frustum planes that face away from the light are dropped, and an edge
 * between a kept and a dropped plane gives a silhouette plane that contains the light or runs
 * along its direction. Calculate replaces the contents of m_Out on each call, with the kept
 * frustum planes first and the silhouettes after them; the tests index the result on that basis.
 */
#include "Runtime/Camera/Shadows/ShadowCullPlanes.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// The frustum is the clip cube itself: x, y and z each from -1 to 1.
class ShadowCullPlanesTest : public testing::Test {
protected:
    ShadowCullPlanesTest() {
        m_ClipToWorld.SetIdentity();
        // Normals point into the cube: (1, 0, 0) with distance 1 gives x + 1, which is zero at x =
        // -1 and positive inside. The order left, right, bottom, top, near, far has to match the
        // plane indices used below.
        const Vector3f normals[kPlaneCount] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int i = 0; i < kPlaneCount; ++i)
            m_Planes[i] = Plane{normals[i], 1.0f};
    }

    ShadowFrustum Frustum(const Vector3f& camera = Vector3f(0, 0, -3), float farScale = 1.0f) const {
        return ShadowFrustum{m_Planes, &m_ClipToWorld, camera, 1.0f, farScale};
    }

    const ShadowCullPlanes& Calculate(const ShadowCullLight& light, const bool skip[kPlaneCount] = kNoSkip) {
        CalculateShadowCullPlanes(Frustum(), light, m_Out, skip);
        return m_Out;
    }

    // Static because a default argument, as in Calculate, can't name a non-static member.
    static constexpr bool kNoSkip[kPlaneCount] = {};
    Plane m_Planes[kPlaneCount];
    Matrix4x4f m_ClipToWorld;
    ShadowCullPlanes m_Out;
};

TEST_F(ShadowCullPlanesTest, PointLightInsideKeepsTheSixPlanesWithoutSilhouettes) {
    Calculate({kLightPoint, Vector3f(0.2f, 0.1f, 0)});
    ASSERT_EQ(m_Out.count, 6);
    for (int i = 0; i < kPlaneCount; ++i) {
        EXPECT_EQ(m_Out.planes[i].m_Normal, m_Planes[i].m_Normal);
        EXPECT_EQ(m_Out.planes[i].m_Distance, 1.0f);
    }
    // True leaves a plane out of the result, so only the far plane remains.
    const bool sidesAndNear[kPlaneCount] = {true, true, true, true, true, false};
    Calculate({kLightPoint, Vector3f::zero}, sidesAndNear);
    ASSERT_EQ(m_Out.count, 1);
    EXPECT_EQ(m_Out.planes[0].m_Normal, Vector3f(0, 0, -1));
}

TEST_F(ShadowCullPlanesTest, LightJustBehindAPlaneMovesItOntoTheLight) {
    // The light is 0.005 outside the left plane, near enough for the plane to be kept and pushed
    // out until it passes through the light. At 0.02 outside it is dropped instead, so the
    // tolerance lies between the two.
    Calculate({kLightPoint, Vector3f(-1.005f, 0, 0)});
    ASSERT_EQ(m_Out.count, 6);
    EXPECT_NEAR(m_Out.planes[kPlaneLeft].m_Distance, 1.005f, 1e-6f);
    Calculate({kLightPoint, Vector3f(-1.02f, 0, 0)});
    EXPECT_EQ(m_Out.count, 5 + 4) << "left dropped; a silhouette along each of its edges";
}

TEST_F(ShadowCullPlanesTest, LightJustInsideAPlaneGivesNoSilhouetteOnItsEdges) {
    // Above the top plane: top is dropped and its edges with right, near and far give silhouettes.
    Calculate({kLightPoint, Vector3f(0, 2, 0)});
    EXPECT_EQ(m_Out.count, 5 + 4);
    // The light is 0.005 inside the left plane and counts as lying on it. A silhouette through the
    // top-left edge would nearly repeat the left plane, so only three of the top's four edges give
    // one.
    Calculate({kLightPoint, Vector3f(-0.995f, 2, 0)});
    EXPECT_EQ(m_Out.count, 5 + 3) << "the top-left edge is left out";
}

TEST_F(ShadowCullPlanesTest, SilhouettePlanesPassThroughTheLightAndFaceTheFrustum) {
    const Vector3f light(0.3f, 2, 0.1f);
    Calculate({kLightPoint, light});
    ASSERT_EQ(m_Out.count, 9);
    // Five planes are kept once the top is dropped, so silhouettes start at index 5.
    for (int i = 5; i < m_Out.count; ++i) {
        const Plane& plane = m_Out.planes[i];
        EXPECT_NEAR(plane.GetDistanceToPoint(light), 0.0f, 1e-5f) << i;
        // The origin is inside the cube, so a positive distance means that the normal points
        // inwards.
        EXPECT_GT(plane.GetDistanceToPoint(Vector3f::zero), 0.0f) << i;
        EXPECT_NEAR(Magnitude(plane.m_Normal), 1.0f, 1e-5f) << i;
    }
}

TEST_F(ShadowCullPlanesTest, DirectionalLightAlongTheViewKeepsFarPlaneAndItsEdges) {
    // The light travels along +Z, so nothing beyond the far plane can cast into the cube, while
    // the near plane must not exclude casters behind it. The side planes run parallel to the light
    // and are dropped too, then come back as silhouettes of the far plane's four edges.
    Calculate({kLightDirectional, Vector3f(0, 0, 1)});
    ASSERT_EQ(m_Out.count, 1 + 4);
    EXPECT_EQ(m_Out.planes[0].m_Normal, Vector3f(0, 0, -1));
    // The far edges' planes run along the light: the side planes again.
    for (int i = 1; i < m_Out.count; ++i) {
        EXPECT_NEAR(m_Out.planes[i].m_Normal.z, 0.0f, 1e-6f);
        EXPECT_NEAR(m_Out.planes[i].m_Distance, 1.0f, 1e-6f);
    }
    Plane plane;
    // The left-bottom edge is parallel to z like the light, and two parallel directions don't
    // define a plane.
    EXPECT_FALSE(CalculateSilhouettePlane(Frustum(), kPlaneLeft, kPlaneBottom, kPlaneFar,
                                          {kLightDirectional, Vector3f(0, 0, 1)}, plane))
        << "the light runs along the edge";
}

TEST_F(ShadowCullPlanesTest, LocalLightOnAnEdgesLineGivesNoPlane) {
    // Far corners pulled halfway towards a camera off the diagonal: the right-top edge runs from
    // (1, 1, -1) towards (0.5, 1.5, -1), and the light lies on its line, outside right only.
    const ShadowFrustum frustum = Frustum(Vector3f(0, 2, -3), 0.5f);
    // From (1, 1, -1) the edge's direction is (-0.5, 0.5, 0); two steps backwards lead to (2, 0,
    // -1), the light's position.
    const ShadowCullLight light{kLightPoint, Vector3f(2, 0, -1)};
    Plane plane;
    EXPECT_FALSE(CalculateSilhouettePlane(frustum, kPlaneRight, kPlaneTop, kPlaneFar, light, plane));
    CalculateShadowCullPlanes(frustum, light, m_Out, kNoSkip);
    ASSERT_GT(m_Out.count, 0);
    // A light in line with an edge gives a normal of length zero, and normalizing that would put
    // NaN into the list, so the edge has to be skipped.
    for (int i = 0; i < m_Out.count; ++i)
        EXPECT_TRUE(std::isfinite(m_Out.planes[i].m_Normal.x) && std::isfinite(m_Out.planes[i].m_Distance)) << i;
}

} // namespace
} // namespace Orvex
