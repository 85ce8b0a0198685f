/*
 * Checks the camera component from its defaults and stored bytes through its matrices, pixel
 * rectangle and point conversions to its place in the render manager. Most tests make a camera
 * through the fixture, change it by its setters and compare the result with numbers worked out by
 * hand. Many of those numbers rest on the fixture's 200 by 100 window, which gives an aspect of 2,
 * and on the defaults near 0.3, far 1000 and field of view 60. The storage tests share helpers
 * that write an object to bytes and print a type tree as text.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CameraDisplays.h"
#include "Runtime/Camera/CameraShaderServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Little-endian words as the binary writer stores them.
struct StoredBytes {
    // Values are appended as they lie in memory, so the words come out little-endian on a
    // little-endian host. Nothing is padded here; a test writes the padding bytes itself.
    std::vector<uint8_t> bytes;
    void Word(uint32_t value) { Raw(&value, 4); }
    void Float(float value) { Raw(&value, 4); }
    void Bytes(std::initializer_list<uint8_t> values) { bytes.insert(bytes.end(), values); }
    void Raw(const void* data, size_t length) {
        const auto* at = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), at, at + length);
    }
};

// Copies the result into a std::vector, so that two written forms can be compared and printed by
// the test macros.
std::vector<uint8_t> Written(Object& object) {
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToVector(object, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// One line per node below the root: depth, name, type, flags and version where not 1.
void Describe(const TypeTree& node, int depth, std::string& out) {
    // Parents come before their children, in stored order, so the text reads like the stored form.
    // The root itself is not printed.
    for (const TypeTree& child : node.m_Children) {
        char line[160];
        // The temporary version string lives until the end of this whole call, so its c_str() is
        // still valid while snprintf reads it. A line longer than the buffer would be cut off, not
        // overrun.
        std::snprintf(line, sizeof line, "%d %s %s 0x%x%s\n", depth, child.m_Name.c_str(),
                      child.m_Type.c_str(), child.m_MetaFlag,
                      child.m_Version != 1 ? (" v" + std::to_string(child.m_Version)).c_str() : "");
        out += line;
        Describe(child, depth + 1, out);
    }
}

class CameraComponent : public CameraTest {};

// Pins the values a new camera starts with. Other tests build on them without setting them again,
// so a changed default shows here first.
TEST_F(CameraComponent, ResetGivesTheDocumentedDefaults) {
    Camera& camera = MakeCamera("main");
    EXPECT_EQ(camera.GetClearFlags(), 1u);
    const ColorRGBAf background = camera.GetBackgroundColor();
    EXPECT_FLOAT_EQ(background.r, 49.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.g, 77.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.b, 121.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.a, 5.0f / 255.0f);
    EXPECT_EQ(camera.GetNormalizedViewportRect(), (Rectf{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 5.0f);
    EXPECT_EQ(camera.GetRenderingPathSetting(), -1);
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_EQ(camera.GetCullingMask(), 0xFFFFFFFFu);
    // Added to an active object, the aspect already follows the 200 by 100 window.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
}

// A perspective near plane is raised to 0.01, while an orthographic one may stay at 0. The far
// plane is then kept at least 0.01 beyond the near one, and the rendering path is held between -1
// and 2.
TEST_F(CameraComponent, ConsistencyRepairsClipPlanesAndRenderingPath) {
    struct Case {
        bool orthographic;
        float nearPlane, farPlane;
        int32_t path;
        float expectedNear, expectedFar;
        int32_t expectedPath;
    };
    // In the first row near 0.001 becomes 0.01, and far 0.005 becomes 0.01 + 0.01 = 0.02. In the
    // third, far 1 lies before near 2 and becomes 2.01, and path -5 becomes -1. The last row is
    // already consistent and must come through unchanged.
    const Case cases[] = {
        {false, 0.001f, 0.005f, 1, 0.01f, 0.02f, 1},
        {true, 0.0f, 0.005f, 7, 0.0f, 0.01f, 2},
        {false, 2.0f, 1.0f, -5, 2.0f, 2.01f, -1},
        {false, 0.3f, 1000.0f, 0, 0.3f, 1000.0f, 0},
    };
    Camera& camera = MakeCamera("repaired");
    // One camera serves all rows, so each row sets all four inputs and nothing carries over from
    // the row before.
    for (const Case& c : cases) {
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        camera.SetRenderingPath(c.path);
        camera.CheckConsistency();
        EXPECT_FLOAT_EQ(camera.GetNear(), c.expectedNear) << c.nearPlane;
        EXPECT_FLOAT_EQ(camera.GetFar(), c.expectedFar) << c.farPlane;
        EXPECT_EQ(camera.GetRenderingPathSetting(), c.expectedPath) << c.path;
    }
}

// Most fields get a value that differs from the default, so a field that is skipped or swapped
// shows up in the bytes. A change of field order or padding breaks data already stored, which this
// test would reveal.
TEST_F(CameraComponent, StoredFormMatchesTheFieldsInOrder) {
    Camera& camera = MakeCamera("stored");
    camera.SetClearFlags(2);
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    camera.SetNormalizedViewportRect(Rectf{0.1f, 0.2f, 0.5f, 0.6f});
    camera.SetNear(0.5f);
    camera.SetFar(200.0f);
    camera.SetFieldOfView(45.0f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.0f);
    camera.SetDepth(-1.0f);
    camera.SetCullingMask(0x00FF00FFu);
    camera.SetRenderingPath(1);
    camera.SetHDR(true);

    StoredBytes expected;
    // An object reference takes two words. For the game object the instance ID stands in the first
    // and zero in the second; the unset target texture further down is two zero words.
    expected.Word(static_cast<uint32_t>(camera.GetGameObject()->GetInstanceID()));
    expected.Word(0);
    expected.Bytes({1, 0, 0, 0}); // enabled, aligned
    expected.Word(2);
    // Eleven floats in a row: the four colour channels, the viewport's x, y, width and height,
    // then near, far and field of view.
    for (float value : {0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.2f, 0.5f, 0.6f, 0.5f, 200.0f, 45.0f})
        expected.Float(value);
    expected.Bytes({1, 0, 0, 0}); // orthographic, aligned
    expected.Float(3.0f);
    expected.Float(-1.0f);
    expected.Word(0x00FF00FFu);
    expected.Word(1);
    expected.Word(0); // no target texture
    expected.Word(0);
    expected.Word(0);             // display
    // The two bools share one word, as HDR is not padded on its own: two bytes of 1 and then two
    // of padding. Occlusion culling is 1 although the test never sets it.
    expected.Bytes({1, 1, 0, 0}); // HDR, occlusion culling, aligned
    // The stereo convergence and separation, also left at their defaults, close the stored form.
    expected.Float(10.0f);
    expected.Float(0.022f);
    const std::vector<uint8_t> written = Written(camera);
    EXPECT_EQ(written, expected.bytes);

    // Reads the bytes into a second camera and writes that one out again. Equal bytes mean that
    // reading loses no field, and this includes the game object reference at the start.
    Camera& copy = MakeCamera("copy");
    DynamicArray<uint8_t> bytes;
    for (uint8_t byte : written)
        bytes.push_back(byte);
    // Stops the test on failure, since the comparisons below mean nothing for a camera that was
    // not read.
    ASSERT_TRUE(ReadObjectFromVector(copy, bytes, 0));
    EXPECT_EQ(Written(copy), written);
    EXPECT_EQ(copy.GetNormalizedViewportRect(), (Rectf{0.1f, 0.2f, 0.5f, 0.6f}));
    EXPECT_TRUE(copy.GetOrthographic());
}

// The type tree is the description of the stored fields, so names, types, flags and versions must
// stay as they are for stored data to be matched.
TEST_F(CameraComponent, TypeTreeDescribesTheStoredFields) {
    Camera& camera = MakeCamera("described");
    TypeTree tree;
    GenerateTypeTree(camera, tree, 0);
    // The root's version is checked by itself because Describe prints only the nodes below it.
    EXPECT_EQ(tree.m_Version, 2);
    std::string described;
    Describe(tree, 0, described);
    // After the behaviour's fields; the colour's own node flag comes with the colour type, and
    // nested fields inherit their parent's flags.
    const std::string expected = "0 m_ClearFlags unsigned int 0x800\n"
                                 "0 m_BackGroundColor ColorRGBA 0x200800\n"
                                 "1 r float 0x200801\n"
                                 "1 g float 0x200801\n"
                                 "1 b float 0x200801\n"
                                 "1 a float 0x200801\n"
                                 "0 m_NormalizedViewPortRect Rectf 0x0 v2\n"
                                 "1 x float 0x0\n"
                                 "1 y float 0x0\n"
                                 "1 width float 0x0\n"
                                 "1 height float 0x0\n"
                                 "0 near clip plane float 0x0\n"
                                 "0 far clip plane float 0x0\n"
                                 "0 field of view float 0x800\n"
                                 "0 orthographic bool 0x4000\n"
                                 "0 orthographic size float 0x0\n"
                                 "0 m_Depth float 0x0\n"
                                 "0 m_CullingMask BitField 0x0 v2\n"
                                 "1 m_Bits unsigned int 0x400001\n"
                                 "0 m_RenderingPath int 0x0\n"
                                 "0 m_TargetTexture PPtr<RenderTexture> 0x0\n"
                                 "1 m_FileID int 0x1\n"
                                 "1 m_PathID int 0x1\n"
                                 "0 m_TargetDisplay unsigned int 0x0\n"
                                 "0 m_HDR bool 0x0\n"
                                 "0 m_OcclusionCulling bool 0x4000\n"
                                 "0 m_StereoConvergence float 0x0\n"
                                 "0 m_StereoSeparation float 0x0\n";
    // The text starts with fields from the base classes, so it is cut at the camera's first own
    // field. The assertion after it matters: substr would throw if the field were not found.
    const size_t own = described.find("0 m_ClearFlags");
    ASSERT_NE(own, std::string::npos);
    EXPECT_EQ(described.substr(own), expected);
    // Data stored under the old field name must still find its way to the orthographic flag.
    EXPECT_TRUE(IsRenamedField("Camera", "is ortho graphic", "orthographic"));
}

// ---------------------------------------------------------------------------------------------
// Matrices

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f) {
    // Comparing axis by axis lets a failure name the axis. The default tolerance takes up matrix
    // rounding; round trips through an inverse pass a wider one.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraComponent, ViewMatrixFollowsTheTransformAndLooksDownMinusZ) {
    Camera& camera = MakeCamera("viewer", Vector3f(1, 2, 3));
    // Camera space looks down −Z: a point one unit in front of the camera is at z = −1.
    ExpectNear(camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1, 2, 4)), Vector3f(0, 0, -1));
    // A quarter turn about y points the camera down +X; moving it marks the cached matrices.
    TransformOf(camera).SetRotation(Quaternionf(0, 0.70710677f, 0, 0.70710677f));
    // Both changes go through the transform and not the camera, so the next line passes only if
    // the camera notices them. The point five units along +X then lies straight ahead, at z = -5.
    TransformOf(camera).SetPosition(Vector3f(0, 0, 0));
    ExpectNear(camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(5, 0, 0)), Vector3f(0, 0, -5));
    // With the camera at the origin the view step leaves the origin where it is, so the combined
    // matrix must act on it just as the projection alone does. A combined matrix kept from before
    // the move would fail here.
    ExpectNear(camera.GetWorldToClipMatrix().MultiplyPoint3(Vector3f(0, 0, 0)),
               camera.GetProjectionMatrix().MultiplyPoint3(Vector3f(0, 0, 0)));
}

// First the defaults with the window's aspect of 2, then an orthographic view whose terms are easy
// to work out by hand.
TEST_F(CameraComponent, ProjectionFollowsTheSettings) {
    Camera& camera = MakeCamera("projector");
    Matrix4x4f perspective;
    perspective.SetPerspective(60.0f, 2.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(camera.GetProjectionMatrix(), perspective, 1e-6f));

    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    camera.SetNear(1.0f);
    camera.SetFar(11.0f);
    // Half the height is 4 and half the width 4 · 2 = 8, giving 1/4 and 1/8. Over the depth range
    // 1 to 11 the scale is -2 / 10 = -0.2 and the offset -(11 + 1) / 10 = -1.2. The bottom row
    // stays 0 and 1, so there is no perspective divide.
    const Matrix4x4f& ortho = camera.GetProjectionMatrix();
    EXPECT_FLOAT_EQ(ortho.Get(0, 0), 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(ortho.Get(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(ortho.Get(2, 2), -0.2f);
    EXPECT_FLOAT_EQ(ortho.Get(2, 3), -1.2f);
    EXPECT_FLOAT_EQ(ortho.Get(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(ortho.Get(3, 2), 0.0f);
}

// A matrix set by script replaces the one built from the fields, and the near and far planes are
// then answered from the matrix. The sky needs a projection with another near plane, and the base
// decides whether that comes from the script's frustum or from the fields.
TEST_F(CameraComponent, ScriptProjectionKeepsItsNearAndFarAndBaseForTheSky) {
    Camera& camera = MakeCamera("scripted");
    Matrix4x4f script;
    script.SetPerspective(90.0f, 1.0f, 2.0f, 50.0f);
    camera.SetProjectionMatrix(script);
    // The answers are the script's 2 and 50, not the fields' 0.3 and 1000. The far plane gets the
    // wider tolerance, because it rests on a small difference between matrix terms and rounding
    // weighs more there.
    EXPECT_NEAR(camera.GetProjectionNear(), 2.0f, 1e-4f);
    EXPECT_NEAR(camera.GetProjectionFar(), 50.0f, 1e-2f);
    EXPECT_FALSE(camera.IsImplicitBaseProjection());
    // The sky's projection for near 0.6 is the script frustum scaled from the camera's near 0.3.
    Matrix4x4f sky;
    camera.GetImplicitProjectionMatrix(0.6f, sky);
    Matrix4x4f expected;
    // At 90 degrees and aspect 1 the half extents equal the near distance: 0.3 at near 0.3,
    // doubled to 0.6 at near 0.6. The far plane is the camera's own 1000, not the script's 50.
    expected.SetFrustum(-0.6f, 0.6f, 0.6f, -0.6f, 0.6f, 1000.0f);
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(sky, expected, 1e-5f));

    // An oblique matrix leaves the base alone: the sky is built from field of view and aspect.
    camera.ResetProjectionMatrix();
    // The reset above matters: an oblique matrix does not touch the base, so without it the base
    // of the first script would still be in force and the next check would fail.
    Matrix4x4f oblique = script;
    // One term off the diagonal in the depth row is enough to make the matrix count as oblique.
    oblique.Get(2, 0) = 0.5f;
    camera.SetProjectionMatrix(oblique);
    EXPECT_TRUE(camera.IsImplicitBaseProjection());
    camera.GetImplicitProjectionMatrix(0.6f, sky);
    expected.SetPerspective(60.0f, 2.0f, 0.6f, 1000.0f);
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(sky, expected, 1e-6f));
    // Non-diagonal projections answer the fields.
    EXPECT_FLOAT_EQ(camera.GetProjectionNear(), 0.3f);
}

// ---------------------------------------------------------------------------------------------
// Pixel rectangle and validity

TEST_F(CameraComponent, PixelRectangleFollowsViewportTargetAndWindow) {
    // The viewport runs from 0.5 to 1.25 of the width, which is 100 to 250 pixels in a 200 pixel
    // window. Clipping leaves 100 by 100, and so an aspect of 1.
    Camera& camera = MakeCamera("rect");
    camera.SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.75f, 1.0f});
    // Clipped to the window's right edge.
    EXPECT_EQ(camera.GetScreenViewportRect(), (Rectf{100.0f, 0.0f, 100.0f, 100.0f}));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);

    // Half of 400 is 200, and the window's offset of 10 and 20 is added in this form of the
    // rectangle: x = 210, y = 20. The visible part is 200 by 100, so the aspect is 2.
    GetRenderManager().SetWindowRect(Rectf{10.0f, 20.0f, 400.0f, 100.0f});
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f) << "the window change reaches the camera";
    EXPECT_EQ(camera.GetScreenViewportRect(false), (Rectf{210.0f, 20.0f, 200.0f, 100.0f}));

    // With a target texture the rectangle is measured in the texture's pixels, 0.5 · 64 = 32, and
    // the window's size and offset no longer count.
    RenderTexture& target = MakeRenderTexture(64, 32);
    camera.SetTargetTexture(&target);
    EXPECT_EQ(camera.GetScreenViewportRect(false), (Rectf{32.0f, 0.0f, 32.0f, 32.0f}));

    // An empty height cannot be divided by, so the aspect falls back to 1 and the camera is
    // refused for rendering.
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);
    EXPECT_FALSE(camera.IsValidToRender());
}

TEST_F(CameraComponent, ValidToRenderNeedsAVisibleViewportAndSaneProjection) {
    struct Case {
        Rectf viewport;
        bool orthographic;
        float nearPlane, farPlane, fov, size;
        bool valid;
    };
    const Rectf full{0.0f, 0.0f, 1.0f, 1.0f};
    // After the default row come viewports that lie just right of the screen, just left of it, and
    // one too thin to see. Then near equal to far, a perspective near plane of 0 and a field of
    // view of 0. The last two rows are orthographic: near 0 and field of view 0 are fine there,
    // but a size close to zero is not.
    const Case cases[] = {
        {full, false, 0.3f, 1000.0f, 60.0f, 5.0f, true},
        {Rectf{1.0f, 0.0f, 1.0f, 1.0f}, false, 0.3f, 1000.0f, 60.0f, 5.0f, false},
        {Rectf{-1.0f, 0.0f, 1.0f, 1.0f}, false, 0.3f, 1000.0f, 60.0f, 5.0f, false},
        {Rectf{0.0f, 0.0f, 1.0f, 1e-6f}, false, 0.3f, 1000.0f, 60.0f, 5.0f, false},
        {full, false, 5.0f, 5.0f, 60.0f, 5.0f, false},
        {full, false, 0.0f, 10.0f, 60.0f, 5.0f, false},
        {full, false, 0.3f, 10.0f, 0.0f, 5.0f, false},
        {full, true, 0.0f, 10.0f, 0.0f, 5.0f, true},
        {full, true, 0.0f, 10.0f, 60.0f, 1e-7f, false},
    };
    Camera& camera = MakeCamera("valid");
    // The camera is shared between the rows, so each row sets every value that the check depends
    // on.
    for (const Case& c : cases) {
        camera.SetNormalizedViewportRect(c.viewport);
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        camera.SetFieldOfView(c.fov);
        camera.SetOrthographicSize(c.size);
        EXPECT_EQ(camera.IsValidToRender(), c.valid) << c.viewport.x << " " << c.viewport.height << " "
                                                     << c.nearPlane << " " << c.fov << " " << c.size;
    }
}

// ---------------------------------------------------------------------------------------------
// Point conversions

TEST_F(CameraComponent, WorldAndScreenPointsConvertBothWays) {
    // The same expectations hold for both projections. The camera stands at z = -10 looking down
    // +Z, so the world origin is 10 units ahead in either case.
    for (const bool orthographic : {false, true}) {
        Camera& camera = MakeCamera("convert", Vector3f(0, 0, -10));
        camera.SetOrthographic(orthographic);
        bool ok = false;
        // Straight ahead is the middle of the 200 by 100 screen, 10 in front.
        ExpectNear(camera.WorldToScreenPoint(Vector3f(0, 0, 0), &ok), Vector3f(100, 50, 10));
        EXPECT_TRUE(ok);
        ExpectNear(camera.WorldToViewportPoint(Vector3f(0, 0, 0)), Vector3f(0.5f, 0.5f, 10));
        // A point off both axes and at another depth, so that swapped or mirrored axes cannot
        // cancel out. Going there and back must return it, within the wider tolerance that the
        // inverse needs.
        const Vector3f world(1.5f, -2.0f, 7.0f);
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f);
        // 50 of 200 and 25 of 100 both give 0.25, and the depth passes through unchanged.
        ExpectNear(camera.ScreenToViewportPoint(Vector3f(50, 25, 3)), Vector3f(0.25f, 0.25f, 3));

        // The ray begins on the near plane and not at the camera, hence -10 + 0.3 = -9.7.
        const Ray ray = camera.ScreenPointToRay(100, 50);
        ExpectNear(ray.m_Direction, Vector3f(0, 0, 1));
        ExpectNear(ray.m_Origin, Vector3f(0, 0, -10 + 0.3f), 1e-3f);
        // Depth is positive ahead of the camera here, unlike the view matrix, where points ahead
        // have negative z.
        ExpectNear(camera.ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 4)), Vector3f(0, 0, 4));
    }
    // A point in the plane of a perspective camera has no screen position.
    Camera& camera = MakeCamera("plane", Vector3f(0, 0, -10));
    // Starts as true, so that the false expected below must have been written by the call. The
    // point shares the camera's z of -10, which leaves nothing to divide by in the perspective
    // step.
    bool ok = true;
    EXPECT_EQ(camera.WorldToScreenPoint(Vector3f(3, 1, -10), &ok), Vector3f::zero);
    EXPECT_FALSE(ok);
}

TEST_F(CameraComponent, FarPlaneWidthSpansTheViewAtTheFarPlane) {
    Camera& camera = MakeCamera("wide");
    // The angle spans the height of the view; the aspect of 2 then gives the width.
    camera.SetFieldOfView(90.0f);
    camera.SetFar(100.0f);
    // Height at the far plane 2·100·tan(45°) = 200, twice as wide.
    EXPECT_NEAR(camera.GetFarPlaneWorldWidth(), 400.0f, 0.1f);
}

// ---------------------------------------------------------------------------------------------
// Render manager membership

std::vector<std::string> Names(const RenderManager::CameraList& cameras) {
    // Turns a camera list into names in list order, so that a failed comparison prints something
    // readable.
    std::vector<std::string> names;
    for (const Camera* camera : cameras)
        names.push_back(camera->GetGameObject()->GetName());
    return names;
}

// Cameras are sorted by rising depth, and at equal depth the one placed earlier stays in front.
// Each camera is in just one of the two lists, depending on whether it has a target texture.
TEST_F(CameraComponent, ManagerKeepsCamerasInDepthOrderPerTarget) {
    Camera& a = MakeCamera("a");
    Camera& b = MakeCamera("b");
    Camera& c = MakeCamera("c");
    c.SetDepth(-1.0f);
    b.SetDepth(0.0f);
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names(GetRenderManager().GetOnscreenCameras()), (Names_{"c", "a", "b"}));

    RenderTexture& target = MakeRenderTexture(32, 32);
    a.SetTargetTexture(&target);
    EXPECT_EQ(Names(GetRenderManager().GetOnscreenCameras()), (Names_{"c", "b"}));
    EXPECT_EQ(Names(GetRenderManager().GetOffscreenCameras()), (Names_{"a"}));
    // The same texture again changes nothing, not even the camera's place.
    b.SetTargetTexture(&target);
    // At equal depth a comes before b, because its depth was set first. Taking a out and putting
    // it back would move it behind b, so the order below shows that setting the same texture again
    // did neither.
    a.SetDepth(5.0f);
    b.SetDepth(5.0f);
    a.SetTargetTexture(&target);
    EXPECT_EQ(Names(GetRenderManager().GetOffscreenCameras()), (Names_{"a", "b"}));

    b.SetEnabled(false);
    EXPECT_EQ(Names(GetRenderManager().GetOffscreenCameras()), (Names_{"a"}));
}

// The untagged camera is made first, which shows that the tag decides and not mere order of
// creation. When no tagged camera is enabled the answer is null, even though the untagged one
// still is.
TEST_F(CameraComponent, TheMainCameraIsTheFirstEnabledTaggedOneAndAnotherOnceItIsDisabled) {
    MakeCamera("untagged");
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    first.GetGameObject()->SetTag(kMainCameraTag);
    second.GetGameObject()->SetTag(kMainCameraTag);
    EXPECT_EQ(FindMainCamera(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(FindMainCamera(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(FindMainCamera(), nullptr);
}

TEST_F(CameraComponent, CameraOnAMissingDisplaySwitchesItselfOff) {
    Camera& camera = MakeCamera("second screen");
    // Off while the display is changed, so that the check for a missing display happens when the
    // camera is enabled again.
    camera.SetEnabled(false);
    camera.SetTargetDisplay(1);
    camera.SetEnabled(true);
    EXPECT_FALSE(camera.GetEnabled());
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty());

    // Display numbers start at 0, so number 1 exists only once two displays are reported. The same
    // camera can then be enabled and stays on.
    struct TwoDisplays : CameraDisplays {
        int32_t GetDisplayCount() override { return 2; }
    } displays;
    InstallModuleInterface<CameraDisplays>(&displays);
    camera.SetEnabled(true);
    EXPECT_TRUE(camera.GetEnabled());
    InstallModuleInterface<CameraDisplays>(nullptr);
}

TEST_F(CameraComponent, PassesReadTheCurrentCameraAndTheSceneFog) {
    CameraShaderServices& services = GetCameraShaderServices();
    // Holds at the start of a test because TearDown clears the current camera of the one before.
    EXPECT_FALSE(services.HasCurrentCamera());
    Camera& camera = MakeCamera("current");
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 1.0f});
    GetRenderManager().SetCurrentCamera(&camera);
    float width = 0.0f;
    float height = 0.0f;
    // Half of the 200 pixel width and the full height, so the size is the camera's viewport and
    // not the window.
    services.GetScreenViewportSize(width, height);
    EXPECT_EQ(width, 100.0f);
    EXPECT_EQ(height, 100.0f);
    EXPECT_EQ(services.GetSceneFogMode(), 0) << "fog is off";
    // Setting the fog only stores it, and the services report the mode last applied. TearDown
    // resets and applies again, so this mode does not reach later tests.
    GetRenderSettings().SetFog(true, 2);
    EXPECT_EQ(services.GetSceneFogMode(), 0) << "until the fog is applied";
    GetRenderSettings().ApplyFog();
    EXPECT_EQ(services.GetSceneFogMode(), 2);
}

} // namespace
} // namespace Orvex
