/*
 * Checks what shadow culling derives from a camera and the quality level: the shadow range, the
 * two frusta and their matrices, the sphere of the stable fit, the range test for bounds and the
 * fade parameters. Outside the fade test, a test changes the level or the camera and then calls
 * Fill; m_Data holds the earlier values until that call. A shadowProjection of 1 selects the
 * stable fit with its sphere, 0 the close fit without one.
 */
#include "Runtime/Camera/ShadowCullData.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Camera/Tests/ShadowTest.h"
#include "Runtime/Core/Math/AABB.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// The camera at the origin looks down +Z with a 60-degree view.
class ShadowCullDataTest : public ShadowTest {
protected:
    void SetUp() override {
        ShadowTest::SetUp();
        m_Camera = &MakeCamera("eye");
        m_Camera->SetFieldOfView(60.0f);
    }

    // Returns m_Data itself, so once Fill has run in one expectation the following ones can read
    // m_Data directly.
    const ShadowCullData& Fill() {
        SetupShadowCullData(*m_Camera, m_Camera->GetPosition(), {}, nullptr, m_Data);
        return m_Data;
    }

    Camera* m_Camera = nullptr;
    ShadowCullData m_Data;
};

TEST_F(ShadowCullDataTest, RangeIsTheNearerOfFarClipAndShadowDistance) {
    Level().shadowDistance = 150.0f;
    m_Camera->SetFar(50.0f);
    // The far clip of 50 is nearer than the shadow distance of 150, so it sets the range and the
    // ratio of range to far clip is 1. With the far clip at 500 the distance wins and the ratio is
    // 150 / 500 = 0.3.
    EXPECT_FLOAT_EQ(Fill().shadowRange, 50.0f);
    EXPECT_FLOAT_EQ(m_Data.shadowRangeRatio, 1.0f);
    m_Camera->SetFar(500.0f);
    EXPECT_FLOAT_EQ(Fill().shadowRange, 150.0f);
    EXPECT_FLOAT_EQ(m_Data.shadowRangeRatio, 0.3f);
    // The shadow frustum ends at the range, the camera's at its far clip.
    EXPECT_FLOAT_EQ(m_Data.shadowFrustumPlanes[kPlaneFar].GetDistanceToPoint(Vector3f(0, 0, 150)), 0.0f);
    EXPECT_FLOAT_EQ(m_Data.cameraFrustumPlanes[kPlaneFar].GetDistanceToPoint(Vector3f(0, 0, 500)), 0.0f);
    // Only the far end follows the range; the near shadow plane lies at 0.3 in front of the
    // camera.
    EXPECT_FLOAT_EQ(m_Data.shadowFrustumPlanes[kPlaneNear].GetDistanceToPoint(Vector3f(0, 0, 0.3f)), 0.0f);
}

TEST_F(ShadowCullDataTest, StableFitPutsTheSphereAheadOfTheCamera) {
    Level().shadowProjection = 1;
    Level().shadowDistance = 100.0f;
    m_Camera->SetFar(1000.0f);
    // The expected offsets fit 0.4 * (1 - angle / 180) with the angle held to 0..180: 60 degrees
    // gives 0.4 * 2/3 = 0.26667, 200 counts as 180 and gives 0, and -10 counts as 0 and gives 0.4.
    EXPECT_NEAR(GetShadowSphereOffset(*m_Camera), 0.26667f, 1e-5f);
    Fill();
    EXPECT_TRUE(m_Data.useSphere);
    // The offset is a fraction of the range: 100 * 0.26667 puts the centre at 26.667, and the
    // radius is the remaining 73.333, so the sphere's front touches the range exactly.
    EXPECT_NEAR(m_Data.sphereCentre.z, 26.667f, 1e-3f);
    EXPECT_NEAR(m_Data.sphereRadius, 73.333f, 1e-3f);
    EXPECT_NEAR(m_Data.sphereRadiusSquared, 73.333f * 73.333f, 0.1f);

    struct Case {
        float fieldOfView;
        float offset;
    };
    for (const Case& c : {Case{200.0f, 0.0f}, Case{-10.0f, 0.4f}}) {
        m_Camera->SetFieldOfView(c.fieldOfView);
        EXPECT_FLOAT_EQ(GetShadowSphereOffset(*m_Camera), c.offset) << c.fieldOfView;
    }
}

TEST_F(ShadowCullDataTest, CloseFitHasNoSphere) {
    Level().shadowProjection = 0;
    Fill();
    EXPECT_FALSE(m_Data.useSphere);
    // Without a sphere the radius is huge instead of zero, so a distance compared with it passes.
    // Its square, 1e30, still fits in a float.
    EXPECT_EQ(m_Data.sphereRadius, 1e15f);
    EXPECT_FLOAT_EQ(m_Data.sphereRadiusSquared, 1e30f);
}

TEST_F(ShadowCullDataTest, RangeIsTheFarShadowPlaneUnderCloseFitAndTheSphereUnderStableFit) {
    struct Case {
        int32_t projection;
        Vector3f centre;
        // Half the cube's edge. Under close fit a cube at z = 100.5 with extent 1 starts at 99.5
        // and reaches the range of 100, while one at 102 starts at 101 and doesn't. The cube at x
        // = 500 passes there because only the far plane counts, but lies far outside the sphere of
        // the stable fit.
        float extent;
        bool inside;
    };
    // Range 100; the stable sphere reaches from -46.67 to 100 along the view axis.
    const Case cases[] = {
        {0, {500, 0, 99}, 1, true},      {0, {0, 0, 100.5f}, 1, true}, {0, {0, 0, 102}, 1, false},
        {1, {0, 0, -40}, 1, true},       {1, {0, 0, 101}, 2, true},    {1, {0, 0, 103}, 2, false},
        {1, {0, 80, 30}, 1, false},      {1, {500, 0, 99}, 1, false},
    };
    Level().shadowDistance = 100.0f;
    m_Camera->SetFar(1000.0f);
    for (const Case& c : cases) {
        Level().shadowProjection = c.projection;
        // The projection is read when the data is filled, so each case needs its own Fill.
        Fill();
        const Vector3f extent(c.extent, c.extent, c.extent);
        EXPECT_EQ(IsInShadowRange(m_Data, AABB(c.centre, extent)), c.inside)
            << c.projection << ": " << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
    }
}

TEST_F(ShadowCullDataTest, FadeRunsOverTheLastFifthOfTheRange) {
    Level().shadowProjection = 0;
    Level().shadowDistance = 100.0f;
    m_Camera->SetFar(200.0f);
    Vector4f data, centre;
    // The result tells whether the fade is measured from a sphere: false under close fit, true
    // under stable fit, matching centre.w of 0 and 1.
    EXPECT_FALSE(CalculateShadowFadeParams(*m_Camera, 0.75f, data, centre));
    // The strength of 0.75 is stored as its complement, 1 - 0.75.
    EXPECT_FLOAT_EQ(data.x, 0.25f);
    EXPECT_FLOAT_EQ(data.y, 2.0f);
    // z and w form a line over distance that is 0 at 80 and 1 at 100, hence z = 1 / 20 = 0.05 and
    // w = -4.
    EXPECT_FLOAT_EQ(80.0f * data.z + data.w, 0.0f);
    EXPECT_FLOAT_EQ(100.0f * data.z + data.w, 1.0f);
    EXPECT_EQ(centre.w, 0.0f);

    Level().shadowProjection = 1;
    EXPECT_TRUE(CalculateShadowFadeParams(*m_Camera, 0.75f, data, centre));
    EXPECT_NEAR(centre.z, 26.667f, 1e-3f);
    EXPECT_EQ(centre.w, 1.0f);

    // A range of zero would divide by zero in the slope. The expected result is a slope of 0 with
    // an offset of 1, so the fade is complete at every distance.
    Level().shadowDistance = 0.0f;
    CalculateShadowFadeParams(*m_Camera, 0.75f, data, centre);
    EXPECT_FLOAT_EQ(data.x, 0.25f);
    EXPECT_EQ(data.y, HUGE_VALF);
    EXPECT_EQ(data.z, 0.0f);
    EXPECT_EQ(data.w, 1.0f);
}

TEST_F(ShadowCullDataTest, CustomProjectionGivesThePlainOneForShadows) {
    m_Camera->SetFar(100.0f);
    Matrix4x4f oblique;
    oblique.SetPerspective(60.0f, m_Camera->GetAspect(), 0.3f, 100.0f);
    // A clip plane tilted into the near plane.
    oblique.Get(2, 0) = 0.5f;
    // The camera renders with the tilted matrix, but shadows are expected to use a plain
    // perspective built from its field of view, aspect and clip distances.
    m_Camera->SetProjectionMatrix(oblique);
    Fill();
    Matrix4x4f plain;
    plain.SetPerspective(60.0f, m_Camera->GetAspect(), 0.3f, 100.0f);
    plain.MultiplyBy(m_Camera->GetWorldToCameraMatrix());
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(m_Data.shadowWorldToClip, plain, 1e-5f));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(m_Data.cameraWorldToClip, m_Camera->GetWorldToClipMatrix(), 1e-6f));
    // The tolerance is wider here because the claim is reversed: the matrices have to differ by
    // more than rounding could explain.
    EXPECT_FALSE(Matrix4x4f::CompareApproximately(m_Data.cameraWorldToClip, plain, 1e-3f));

    m_Camera->ResetProjectionMatrix();
    Fill();
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(m_Data.shadowWorldToClip, m_Data.cameraWorldToClip, 1e-6f));
}

} // namespace
} // namespace Orvex
