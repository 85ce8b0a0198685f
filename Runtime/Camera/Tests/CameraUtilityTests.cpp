/*
 * Checks rectangle clipping and flipping, the extraction of clip planes from a projection, and the
 * scopes that put device matrices back. The cases run on a recording device, so results are read
 * back from its matrices and shader values without drawing. Flipping also depends on the window
 * rectangle and an installed service, both global, so that test sets them first and clears them at
 * its end.
 */
#include "Runtime/Camera/CameraUtility.h"

#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Camera/DeviceViewProjectionScope.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(IntersectRect, KeepsTheOverlapAndNeverGoesNegative) {
    struct Case {
        Rectf a, b, expected;
    };
    // The second case clips −5..15 by 2..6 against 0..10 to 0..10 by 2..6. In the third the
    // rectangles are apart: the larger left edge, 5, becomes the origin and the size stops at 0
    // instead of 2 − 5 = −3.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{-5, 2, 20, 4}, {0, 0, 10, 10}, {0, 2, 10, 4}},
        {{0, 0, 2, 2}, {5, 5, 1, 1}, {5, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        Rectf a = c.a;
        IntersectRect(a, c.b);
        EXPECT_EQ(a, c.expected) << c.a.x << " " << c.a.y;
    }
}

TEST(FlipRectToRenderTargetSpace, FlipsOnlyScreenRectsOfFlippedDevices) {
    // The height of 480 gives the flipped rows: y 0, height 50 becomes 480 − (0 + 50) = 430. At y
    // 470 the result would be −40, so the rectangle is cut to start at 0 with the 10 rows left.
    GetRenderManager().SetWindowRect(Rectf{0, 0, 640, 480});
    InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
    struct Case {
        int32_t renderer;
        bool invert;
        RectInt rect, expected;
    };
    const Case cases[] = {
        {8, true, {0, 0, 100, 50}, {0, 430, 100, 50}},
        {8, true, {0, 470, 100, 50}, {0, 0, 100, 10}},
        {8, false, {0, 0, 100, 50}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        RecordingGfxDevice device(c.renderer);
        device.SetInvertProjection(c.invert);
        RectInt rect = c.rect;
        FlipRectToRenderTargetSpace(device, rect);
        EXPECT_EQ(rect, c.expected) << c.rect.y << " " << c.invert;
    }
    // The registry and the window rectangle outlive the test, so both are emptied for the tests
    // that follow.
    InstallModuleInterface<RenderLoopServices>(nullptr);
    GetRenderManager().SetWindowRect(Rectf{});
}

TEST(ExtractProjectionPlanes, GivesUnitPlanesFacingIntoTheVolume) {
    Matrix4x4f ortho;
    ortho.SetOrtho(-2, 2, -1, 1, 1, 9);
    Plane planes[kPlaneCount];
    ExtractProjectionPlanes(ortho, planes);
    // A point inside has positive distances, and each distance is in world units.
    const Vector3f inside(1, 0.5f, -3);
    // Order is left, right, bottom, top, near, far. For the point, 1 − (−2) = 3 and 2 − 1 = 1
    // across, 0.5 + 1 and 1 − 0.5 in height, and 3 − 1 = 2 and 9 − 3 = 6 in depth.
    const float expected[kPlaneCount] = {3.0f, 1.0f, 1.5f, 0.5f, 2.0f, 6.0f};
    for (int i = 0; i < kPlaneCount; ++i) {
        EXPECT_NEAR(Magnitude(planes[i].m_Normal), 1.0f, 1e-6f) << i;
        EXPECT_NEAR(planes[i].GetDistanceToPoint(inside), expected[i], 1e-5f) << i;
    }
}

TEST(DeviceMatrixScopes, RestoreTheMatricesAndTheirClipPlanes) {
    RecordingGfxDevice device;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, 0, 10);
    Matrix4x4f world;
    world.SetScale(Vector3f(2, 2, 2));
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(world);
    {
        DeviceMatricesScope scope(device);
        LoadPixelMatrix(device, Rectf{0, 0, 64, 32}, true);
        // The view serves here only as a value that differs from the world matrix, so the check
        // after the scope can tell a restore from no change.
        device.SetWorldMatrix(view);
    }
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.GetViewMatrix(), view, 1e-6f));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.GetProjectionMatrix(), projection, 1e-6f));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.GetWorldMatrix(), world, 1e-6f));
    // The near plane of the restored view: camera at z 5 looking down −z, near 0.
    const ShaderVector4 nearPlane =
        device.GetBuiltinParamValues().GetVector(GetBuiltinVectorIndex("orvex_CameraWorldClipPlanes4"));
    // The plane reads −z + 5 = 0: zero at the camera and growing down −z. It would differ if only
    // the matrices came back and not the planes derived from them.
    EXPECT_NEAR(nearPlane.z, -1.0f, 1e-6f);
    EXPECT_NEAR(nearPlane.w, 5.0f, 1e-5f);

    {
        DeviceViewProjectionScope scope(device);
        device.SetViewMatrix(world);
        device.SetProjectionMatrix(world);
    }
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.GetViewMatrix(), view, 1e-6f));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(device.GetProjectionMatrix(), projection, 1e-6f));
}

} // namespace
} // namespace Orvex
