/*
 * Exercises the pool of temporary render textures: a request takes a matching free texture or
 * makes a new one, a release puts it back, and garbage collection ages what lies free. The fixture
 * owns one pool, and its Get fixes the third and fourth arguments at 0, so a test names just the
 * parameters it varies. Sizes taken from the camera need a camera service installed first.
 * Textures that may be destroyed are followed by instance ID rather than by pointer.
 */
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/RenderTextureCameraServices.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <climits>

namespace Orvex {
namespace {

class FixedCamera : public RenderTextureCameraServices {
public:
    bool GetCurrentCameraPixelSize(int32_t& width, int32_t& height) override {
        width = 1024;
        height = 768;
        return true;
    }
};

class TemporaryRenderTexturePoolTest : public RenderTextureTest {
protected:
    // The pool is emptied while everything the base fixture set up still stands. The camera
    // service is cleared because a test installs a pointer to a local camera, which is gone by the
    // time this runs.
    void TearDown() override {
        m_Pool.ReleaseAll();
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        RenderTextureTest::TearDown();
    }
    RenderTexture* Get(int32_t width, int32_t height, int32_t antiAliasing = 1, uint32_t flags = 0,
                       int32_t readWrite = 1) {
        return m_Pool.GetTemporary(width, height, 0, 0, flags, readWrite, antiAliasing);
    }

    TemporaryRenderTexturePool m_Pool;
};

TEST_F(TemporaryRenderTexturePoolTest, EqualRequestsGetNewTexturesUntilOneIsReturned) {
    RenderTexture* first = Get(256, 256);
    RenderTexture* second = Get(256, 256);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2");
    EXPECT_FALSE(first->IsCreated()) << "surfaces wait for the first activation";
    m_Pool.ReleaseTemporary(first);
    EXPECT_EQ(Get(256, 256), first);
    // Three requests were served, but the third took the returned texture, so the count stays at
    // 2.
    EXPECT_EQ(m_Pool.GetCreatedCount(), 2);
}

TEST_F(TemporaryRenderTexturePoolTest, AFreeTextureIsReusedOnlyForEqualParameters) {
    GetGfxDeviceCaps().hasMultisampling = true;
    RenderTexture* texture = Get(64, 64);
    m_Pool.ReleaseTemporary(texture);
    struct Case {
        const char* name;
        int32_t width, antiAliasing;
        uint32_t flags;
    };
    const Case cases[] = {
        {"width", 32, 1, 0},
        {"anti-aliasing", 64, 2, 0},
        {"depth-surface flag", 64, 1, TemporaryRenderTexturePool::kDepthSurface},
    };
    // The first texture stays free during the loop, so a pool that ignored one of the parameters
    // would hand it out here. The other three go back as well, which leaves four free entries from
    // which the last request must pick the equal one.
    for (const Case& c : cases) {
        RenderTexture* other = Get(c.width, 64, c.antiAliasing, c.flags);
        EXPECT_NE(other, texture) << c.name;
        m_Pool.ReleaseTemporary(other);
    }
    EXPECT_EQ(Get(64, 64), texture);
}

TEST_F(TemporaryRenderTexturePoolTest, CameraRelativeSizesComeFromTheCurrentCamera) {
    EXPECT_EQ(Get(-2, -2), nullptr) << "no camera";
    FixedCamera camera;
    InstallModuleInterface<RenderTextureCameraServices>(&camera);
    struct Case {
        int32_t width, height, expectedWidth, expectedHeight;
    };
    // A negative edge divides the camera's edge: -2 gives 1024 / 2 = 512 and 768 / 2 = 384, and -1
    // gives the full 768. One zero edge is enough to take both from the camera, so the 100 is
    // dropped. INT_MIN has no positive counterpart in int32_t, so its row also covers the
    // negation.
    const Case cases[] = {
        {-2, -2, 512, 384},
        {0, 0, 1024, 768},
        {0, 100, 1024, 768},
        // 1024 / 2147483648 is 0, which the texture raises to its least edge.
        {INT_MIN, -1, 1, 768},
    };
    for (const Case& c : cases) {
        RenderTexture* texture = Get(c.width, c.height);
        ASSERT_NE(texture, nullptr) << c.width;
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.width;
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight) << c.width;
    }
    // Zero edges would resolve to 1024 x 768, which is not square and so cannot be a cube face.
    EXPECT_EQ(Get(0, 0, 1, TemporaryRenderTexturePool::kCube), nullptr);
}

TEST_F(TemporaryRenderTexturePoolTest, RefusedRequestsAnswerNull) {
    EXPECT_EQ(Get(64, 64, 3), nullptr);
    EXPECT_EQ(Get(64, 32, 1, TemporaryRenderTexturePool::kCube), nullptr);
    EXPECT_EQ(Get(48, 48, 1, TemporaryRenderTexturePool::kCube), nullptr);
    RenderTexture* cube = Get(64, 64, 1, TemporaryRenderTexturePool::kCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), RenderTexture::kDimensionCube);
    // The three refusals above left the count alone; the cube is the one texture made.
    EXPECT_EQ(m_Pool.GetCreatedCount(), 1);
}

TEST_F(TemporaryRenderTexturePoolTest, AReturnedTextureLivesFifteenFramesAndIsDestroyedAtSixteen) {
    RenderTexture* texture = Get(32, 32);
    // The ID is taken while the texture is alive, since the pointer must not be followed after the
    // pool destroys it.
    const int32_t id = texture->GetInstanceID();
    m_Pool.ReleaseTemporary(texture);
    for (int frame = 1; frame <= 15; ++frame) {
        // A call ages a free texture by one frame. After 15 calls the age has reached the limit of
        // 15 but not passed it; the sixteenth call does.
        m_Pool.GarbageCollect(15);
        ASSERT_NE(ResolvePPtr(id), nullptr) << "age " << frame;
    }
    m_Pool.GarbageCollect(15);
    EXPECT_EQ(ResolvePPtr(id), nullptr);
    EXPECT_STREQ(Get(32, 32)->GetName(), "TempBuffer 2");
}

TEST_F(TemporaryRenderTexturePoolTest, ReleasingATextureThePoolDidNotHandOutIsReported) {
    RenderTexture* texture = Get(32, 32);
    m_Pool.ReleaseTemporary(texture);
    ConsoleCapture console;
    m_Pool.ReleaseTemporary(texture);
    m_Pool.ReleaseTemporary(&Make(8, 8));
    m_Pool.ReleaseTemporary(nullptr);
    // Three calls give two reports: the repeated release and the texture made outside the pool.
    // The null pointer passes silently.
    EXPECT_EQ(CountOf(console, "Attempting to release RenderTexture that were not gotten as a temp buffer"), 2);
    // Only one free entry: one request takes it, the next makes a new texture.
    EXPECT_EQ(Get(32, 32), texture);
    EXPECT_NE(Get(32, 32), texture);
}

TEST_F(TemporaryRenderTexturePoolTest, ReleaseAllDestroysTakenAndFreeTextures) {
    const int32_t taken = Get(16, 16)->GetInstanceID();
    RenderTexture* free = Get(16, 16);
    const int32_t freeID = free->GetInstanceID();
    m_Pool.ReleaseTemporary(free);
    m_Pool.ReleaseAll();
    EXPECT_EQ(ResolvePPtr(taken), nullptr);
    EXPECT_EQ(ResolvePPtr(freeID), nullptr);
    EXPECT_NE(Get(16, 16), nullptr);
}

TEST_F(TemporaryRenderTexturePoolTest, TheProcessPoolCanBeMadeAgainAfterItsDestruction) {
    CreateTemporaryRenderTexturePool();
    DestroyTemporaryRenderTexturePool();
    EXPECT_EQ(GetTemporaryRenderTexturePool(), nullptr);
    CreateTemporaryRenderTexturePool();
    ASSERT_NE(GetTemporaryRenderTexturePool(), nullptr);
    RenderTexture* texture = GetTemporaryRenderTexturePool()->GetTemporary(16, 16, 0, 0, 0, 0, 1);
    EXPECT_NE(texture, nullptr);
    // The texture is still taken, and the fixture's teardown empties just its own pool, so this
    // one is emptied here before it is destroyed.
    GetTemporaryRenderTexturePool()->ReleaseAll();
    DestroyTemporaryRenderTexturePool();
}

TEST_F(TemporaryRenderTexturePoolTest, AScriptsReusedTextureIsMarkedAndHasItsContentsDiscarded) {
    RenderTexture* texture = Get(16, 16, 1, TemporaryRenderTexturePool::kFromScript);
    EXPECT_TRUE(texture->GetCreatedFromScript());
    ASSERT_TRUE(texture->Create());
    // Moves the wrap mode off the value 1 expected after reuse, so the check below shows that
    // reuse resets the sampler settings.
    texture->SetWrapMode(0);
    m_Pool.ReleaseTemporary(texture);
    m_Device.ClearCalls();
    ASSERT_EQ(Get(16, 16, 1, TemporaryRenderTexturePool::kFromScript), texture);
    EXPECT_EQ(CallsStartingWith("DiscardContents(").size(), 2u);
    EXPECT_EQ(texture->GetWrapMode(), 1);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
    m_Pool.ReleaseTemporary(texture);
    // The script flag is no part of the match: a request without it gets the same texture, with
    // the mark rewritten.
    ASSERT_EQ(Get(16, 16), texture);
    EXPECT_FALSE(texture->GetCreatedFromScript());
}

} // namespace
} // namespace Orvex
