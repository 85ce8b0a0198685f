/*
 * Tests the atlas that holds one picture of each tree prototype: its layout and size, the camera
 * and texture it owns, when the pictures are rendered again, and the factors it derives from the
 * view's pitch. The fixture makes the recording device report the render texture support the atlas
 * needs, and overrides aspect ratios in the prototype records so that layouts can be worked out by
 * hand. Prototypes have to be set up before an atlas is built, as the constructor lays out the
 * pictures.
 */
#include "Runtime/Terrain/TreeImposterAtlas.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Terrain/Tests/TreeDatabaseTest.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <vector>

namespace Orvex {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Render textures of colour format 0 with mip maps are made on the recording device.
class TreeImposterAtlasTest : public TreeDatabaseTest {
protected:
    void SetUp() override {
        TreeDatabaseTest::SetUp();
        // Copied whole, so that TearDown can undo both the changes below and those made by single
        // tests.
        m_Caps = GetGfxDeviceCaps();
        GetGfxDeviceCaps().supportsRenderTextureFormat[0] = true;
        GetGfxDeviceCaps().hasRenderTargetMipmaps = true;
        m_Device->HandOutRenderSurfaces();
    }
    void TearDown() override {
        // The manager lets go of the test's camera before the base TearDown. The caps are put back
        // after it, so the teardown still runs with the caps the objects were made under.
        GetRenderManager().SetCurrentCamera(nullptr);
        TreeDatabaseTest::TearDown();
        GetGfxDeviceCaps() = m_Caps;
    }
    TreeDatabase& Trees() { return m_Data->GetTreeDatabase(); }
    // Oak prototypes whose pictures take the aspect ratios given; 0 stands for a prototype of no
    // height, whose ratio is 0 / 0.
    void Prototypes(const std::vector<float>& aspects) {
        for (size_t i = 0; i < aspects.size(); ++i)
            AddPrototype(&Oak(true));
        // The refresh fills the records from the mesh bounds, so the ratios wanted by the test
        // have to be written after it.
        Trees().RefreshPrototypes();
        for (size_t i = 0; i < aspects.size(); ++i) {
            TreeDatabase::Prototype& record = *Trees().GetPrototypeRecords()[i];
            record.treeAspectRatio = aspects[i];
            if (aspects[i] == 0) {
                record.treeHeight = record.treeWidth = 0;
                record.treeAspectRatio = std::numeric_limits<float>::quiet_NaN();
            }
        }
    }
    // The camera the atlas hands the device back to.
    Camera& Viewer() {
        // The test has to create the viewer before it calls Update, which takes the view's
        // rotation from this camera.
        Camera& camera = MakeCamera(Vector3f(0, 10, 0));
        GetRenderManager().SetCurrentCamera(&camera);
        return camera;
    }
    void Turn(Camera& camera, float pitchDegrees, float yawDegrees) {
        // EulerToQuaternion takes radians, hence the factor; pitch turns about x, yaw about y, and
        // there is no roll.
        TransformOf(camera).SetRotation(EulerToQuaternion(Vector3f(pitchDegrees, yawDegrees, 0) * kDegrees));
    }

    GfxDeviceCaps m_Caps;
};

TEST_F(TreeImposterAtlasTest, PicturesLieSideBySideWithATexelGapInATextureOfTheNearerPowerOfTwo) {
    // A picture is 256 units high. The ratio 0.5 takes 128 units across, and the ratio 2 takes
    // 256, no more than a square. With one unit added for each picture the row is 128 + 256 + 2 =
    // 386 units, which is nearer to 512 than to 256.
    Prototypes({0.5f, 2.0f});
    TreeImposterAtlas atlas(Trees());
    ASSERT_TRUE(atlas.IsEnabled());
    ASSERT_NE(atlas.GetTexture(), nullptr);
    EXPECT_EQ(atlas.GetTexture()->GetWidth(), 512);
    EXPECT_EQ(atlas.GetTexture()->GetHeight(), 256);
    ASSERT_EQ(atlas.GetAreas().size(), 2u);
    const Rectf& first = atlas.GetAreas()[0];
    const Rectf& second = atlas.GetAreas()[1];
    EXPECT_FLOAT_EQ(first.x, 1.0f / 512);
    // Each area is drawn in by one texel of 1/512 on either side, so it loses 2/512 of its width.
    // The second starts from 128/386, where the share of the first ends.
    EXPECT_FLOAT_EQ(first.width, 128.0f / 386 - 2.0f / 512);
    EXPECT_FLOAT_EQ(second.x, 128.0f / 386 + 1.0f / 512);
    EXPECT_FLOAT_EQ(second.width, 256.0f / 386 - 2.0f / 512);
    EXPECT_EQ(first.y, 0);
    EXPECT_EQ(second.height, 1);

    Camera* camera = atlas.GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->GetEnabled()) << "the camera loop never renders it";
    EXPECT_EQ(camera->GetTargetTexture(), atlas.GetTexture());
    EXPECT_EQ(camera->GetGameObject()->GetName(), std::string("Imposter Camera"));
    EXPECT_EQ(camera->GetGameObject()->GetHideFlags(), 13u);
    EXPECT_EQ(atlas.GetTexture()->GetName(), std::string("Tree Imposter Texture"));
}

// The texture and the camera's objects are each listed once and leave no entry behind.
TEST_F(TreeImposterAtlasTest, DestroyingTheAtlasLeavesNoObjectOfItsOwnListed) {
    // Made before the counts are taken, so the prefab is part of the baseline and only the atlas's
    // own objects show up as a difference.
    Prototypes({1});
    const auto count = [](int32_t classID) {
        DynamicArray<int32_t> ids(kMemTempAlloc);
        Object::FindAllObjectIDsOfType(classID, &ids, false);
        return ids.size();
    };
    const size_t textures = count(RenderTexture::kClassID), objects = count(GameObject::kClassID);
    {
        // The inner scope ends the atlas's life before the last two counts. A count of one more
        // inside it also shows that no object is listed twice.
        TreeImposterAtlas atlas(Trees());
        ASSERT_TRUE(atlas.IsEnabled());
        EXPECT_EQ(count(RenderTexture::kClassID), textures + 1);
        EXPECT_EQ(count(GameObject::kClassID), objects + 1);
    }
    EXPECT_EQ(count(RenderTexture::kClassID), textures);
    EXPECT_EQ(count(GameObject::kClassID), objects);
}

TEST_F(TreeImposterAtlasTest, TheWidthIsTheNearerPowerOfTwoUpTo2048) {
    // Halfway between 256 and 512 lies 384: 300 goes down to 256, while 384 itself goes up to 512.
    // 5000 is held at the limit of 2048.
    const struct {
        float units;
        int32_t width;
    } cases[] = {{300, 256}, {386, 512}, {400, 512}, {384, 512}, {5000, 2048}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TreeImposterAtlas::ComputeTextureWidth(c.units), c.width) << c.units;
}

// A prototype of no height would share out a NaN: it counts as square.
TEST_F(TreeImposterAtlasTest, NoPrototypesOrNoRenderTexturesLeaveItDisabledAndNoHeightCountsAsSquare) {
    {
        TreeImposterAtlas none(Trees());
        EXPECT_FALSE(none.IsEnabled());
        EXPECT_EQ(none.GetTexture(), nullptr);
        EXPECT_EQ(none.GetCamera(), nullptr);
    }
    // The missing height gives a ratio of NaN, which is replaced by 1. The row is then 256 + 1 =
    // 257 units, and the nearer power of two is 256.
    Prototypes({0});
    {
        TreeImposterAtlas flat(Trees());
        ASSERT_TRUE(flat.IsEnabled());
        EXPECT_EQ(flat.GetTexture()->GetWidth(), 256);
        EXPECT_FLOAT_EQ(flat.GetAreas()[0].width, 256.0f / 257 - 2.0f / 256);
    }
    // The layout is worked out without render textures too, so one area exists although there is
    // no texture.
    GetGfxDeviceCaps().hasRenderTextures = false;
    TreeImposterAtlas disabled(Trees());
    EXPECT_FALSE(disabled.IsEnabled());
    EXPECT_EQ(disabled.GetTexture(), nullptr);
    EXPECT_EQ(disabled.GetAreas().size(), 1u);
}

TEST_F(TreeImposterAtlasTest, OpenGLES2And3GetNoMipMaps) {
    for (const int32_t renderer : {int32_t(kGfxRendererGLES20), int32_t(kGfxRendererGLES30), 16}) {
        // The caps from SetUp report mip map support for all three, so the renderer number is what
        // makes the difference.
        RecordingGfxDevice device(renderer);
        SetGfxDevice(&device);
        RenderTexture* texture = CreateImposterTexture(64, 32);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->HasMipMaps(), renderer == 16) << renderer;
        EXPECT_EQ(texture->GetDepthFormat(), 1);
        EXPECT_EQ(texture->GetHideFlags(), 4u);
        // The texture goes while the device it was made on is still current; then the fixture's
        // device returns before the local one ends its life.
        DestroySingleObject(texture);
        SetGfxDevice(m_Device.get());
    }
}

TEST_F(TreeImposterAtlasTest, PicturesAreRenderedAgainOnlyOnceTheViewTurnedATenthOfADegree) {
    Prototypes({0.5f});
    TreeImposterAtlas atlas(Trees());
    Camera& viewer = Viewer();
    Turn(viewer, 10, 20);
    // The result doesn't tell whether pictures were made: it is false here, yet the texture is
    // created and the camera matrix is set.
    EXPECT_FALSE(atlas.Update(viewer));
    ASSERT_TRUE(atlas.GetTexture()->IsCreated());
    const Matrix4x4f first = atlas.GetCameraToWorld();
    EXPECT_FALSE(first.IsIdentity(1e-5f));

    const struct {
        float pitch, yaw;
        // The first two turns are 0.05 degrees away from the view of 10 and 20 and keep the
        // pictures; the last two each turn one angle by 0.2 degrees.
        bool renders;
    } turns[] = {{10.05f, 20, false}, {10, 20.05f, false}, {10.2f, 20, true}, {10.2f, 20.2f, true}};
    for (const auto& turn : turns) {
        Turn(viewer, turn.pitch, turn.yaw);
        // Cleared before each update, so recorded calls can only come from this turn.
        m_Device->ClearCalls();
        const Matrix4x4f before = atlas.GetCameraToWorld();
        atlas.Update(viewer);
        // A turn of 0.2 degrees is about 0.0035 radians, far above the tolerance of 1e-7, so a
        // changed matrix is a sure sign of a new rendering.
        EXPECT_EQ(!Matrix4x4f::CompareApproximately(before, atlas.GetCameraToWorld(), 1e-7f), turn.renders)
            << turn.pitch << " " << turn.yaw;
        EXPECT_EQ(!m_Device->GetCalls().empty(), turn.renders) << turn.pitch << " " << turn.yaw;
    }
}

TEST_F(TreeImposterAtlasTest, BillboardFactorsFollowThePitchOfTheLastPictures) {
    Prototypes({1});
    TreeImposterAtlas atlas(Trees());
    Camera& viewer = Viewer();
    // The offsets fit a smooth step from 40 to 90 degrees with a floor of 0.1: 85 degrees is t =
    // 0.9, and 0.81 * (3 - 1.8) = 0.972. The sign of the pitch makes no difference.
    const struct { float pitch, offset; } cases[] = {{30, 0.1f}, {65, 0.5f}, {-65, 0.5f}, {85, 0.972f}};
    for (const auto& c : cases) {
        // Each pitch differs from the one before by far more than a tenth of a degree, so each
        // update makes new pictures and the factors change with them.
        Turn(viewer, c.pitch, 0);
        atlas.Update(viewer);
        float angle = 0, offset = 0;
        atlas.GetBillboardFactors(angle, offset);
        EXPECT_NEAR(offset, c.offset, 1e-3f) << c.pitch;
        EXPECT_NEAR(angle, 1 - std::cos(c.pitch * kDegrees), 1e-4f) << c.pitch;
    }
}

} // namespace
} // namespace Orvex
