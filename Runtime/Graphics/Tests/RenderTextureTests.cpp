/*
 * Drives render textures through creation, activation, grabbing, release and storing on a
 * recording device. The textures come from the fixture's Make, and the results show in the
 * texture's getters, in the recorded device calls found by prefix and in the console messages
 * counted by a ConsoleCapture. The expected call strings therefore depend on the order and
 * spelling in which the device records its arguments. The device caps, the active texture and the
 * memory total are shared by all textures, so a test sets the caps it needs before Create and
 * measures memory as a difference.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orvex {
namespace {

// Used both as the index into supportsRenderTextureFormat and as the value given to
// SetColorFormat, so the two numberings have to agree.
constexpr int32_t kFormatDepth = 1;

TEST_F(RenderTextureTest, CreationShrinksOversizedPowerOfTwoTargetsAndRefusesWhatTheDeviceCannotTake) {
    struct Case {
        int32_t width, height, dimension;
        bool created;
        int32_t createdWidth, createdHeight;
        const char* message;
    };
    // Shrinking keeps the ratio: 8192 is four times the limit of 2048, so both sides are divided
    // by 4 and 8192 x 16 becomes 2048 x 4. 3000 is over the limit too but no power of two, so it
    // is refused instead. The refused rows expect the requested size back, since a failed Create
    // leaves width and height alone.
    const Case cases[] = {
        {4096, 4096, 2, true, 2048, 2048, nullptr},
        {8192, 16, 2, true, 2048, 4, nullptr},
        {3000, 1000, 2, false, 3000, 1000, "RenderTexture.Create failed: requested size is too large."},
        {256, 128, 4, false, 256, 128,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {0, 16, 2, false, 0, 16, "RenderTexture.Create failed: width & height must be larger than 0"},
        {16, 16, 3, false, 16, 16, "RenderTexture.Create failed: volume texture not supported."},
    };
    for (const Case& c : cases) {
        RenderTexture& texture = Make(c.width, c.height);
        texture.SetDimension(c.dimension);
        ConsoleCapture console;
        EXPECT_EQ(texture.Create(), c.created) << c.width << "x" << c.height;
        EXPECT_EQ(texture.IsCreated(), c.created);
        EXPECT_EQ(texture.GetWidth(), c.createdWidth);
        EXPECT_EQ(texture.GetHeight(), c.createdHeight);
        if (c.message != nullptr) {
            EXPECT_EQ(CountOf(console, c.message), 1) << console.GetText();
        }
    }
}

TEST_F(RenderTextureTest, ADepthTargetWithoutDepthBufferGetsSixteenBitsAndACubeOfDepthIsRefused) {
    GetGfxDeviceCaps().supportsRenderTextureFormat[kFormatDepth] = true;
    RenderTexture& depth = Make(64, 64);
    depth.SetColorFormat(kFormatDepth);
    depth.SetDepthFormat(0);
    {
        ConsoleCapture console;
        ASSERT_TRUE(depth.Create());
        EXPECT_EQ(CountOf(console, "Changing to a 16 bit depth buffer."), 1);
    }
    // Create writes the replacement back into the texture: the 0 set above has become 1, the 16
    // bit format named in the message.
    EXPECT_EQ(depth.GetDepthFormat(), 1);
    // Native depth: the colour surface holds nothing, the depth surface is the texture.
    EXPECT_EQ(CallsStartingWith("CreateRenderColorSurface(0 64 64 1 1 2 1 ").size(), 1u);
    EXPECT_EQ(CallsStartingWith("CreateRenderDepthSurface(0 ").size(), 0u);

    // 256 x 256 is square and a power of two, so the size rule for cube maps is met and the
    // refusal comes from joining a cube with the depth format. A cube that keeps the colour format
    // from Make is created in the next test.
    RenderTexture& cube = Make(256, 256);
    cube.SetDimension(RenderTexture::kDimensionCube);
    cube.SetColorFormat(kFormatDepth);
    ConsoleCapture console;
    EXPECT_FALSE(cube.Create());
    EXPECT_EQ(CountOf(console, "RenderTexture.Create failed: cubemap not supported."), 1);
}

TEST_F(RenderTextureTest, SamplesAreOneTwoFourOrEightAndOnlyTwoDimensionalTargetsGetThem) {
    // Switched on so that a missing capability cannot be the reason for the single sample expected
    // of the cube below.
    GetGfxDeviceCaps().hasMultisampling = true;
    RenderTexture& texture = Make(16, 16);
    {
        ConsoleCapture console;
        texture.SetAntiAliasing(3);
        EXPECT_EQ(CountOf(console, "Invalid antiAliasing value (must be 1, 2, 4 or 8)"), 1);
    }
    EXPECT_EQ(texture.GetAntiAliasing(), 1);
    RenderTexture& cube = Make(16, 16);
    cube.SetDimension(RenderTexture::kDimensionCube);
    cube.SetAntiAliasing(8);
    ASSERT_TRUE(cube.Create());
    const std::string made = CallsStartingWith("CreateRenderColorSurface(").back();
    // After the size, the call records 1, 1 and then 4, the cube dimension; the 8 samples asked
    // for do not appear, so they were dropped when the surface was made.
    EXPECT_NE(made.find(" 16 16 1 1 4 "), std::string::npos) << made;
}

TEST_F(RenderTextureTest, SettersAreRefusedOnceTheSurfacesExist) {
    struct Case {
        std::function<void(RenderTexture&)> set;
        std::function<bool(const RenderTexture&)> unchanged;
        const char* message;
    };
    // Every row sets a value that differs from what a 64 x 64 texture out of Make holds. A new row
    // must do the same, because unchanged is asked twice: it has to be true after the refused call
    // and false once the same call is repeated after Release.
    const Case cases[] = {
        {[](RenderTexture& t) { t.SetWidth(32); }, [](const RenderTexture& t) { return t.GetWidth() == 64; },
         "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetHeight(32); }, [](const RenderTexture& t) { return t.GetHeight() == 64; },
         "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetDepthFormat(0); },
         [](const RenderTexture& t) { return t.GetDepthFormat() == 2; },
         "Setting depth of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetColorFormat(4); },
         [](const RenderTexture& t) { return t.GetColorFormat() == 0; },
         "Changing format of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetDimension(4); },
         [](const RenderTexture& t) { return t.GetDimension() == 2; },
         "Setting dimension of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetAntiAliasing(2); },
         [](const RenderTexture& t) { return t.GetAntiAliasing() == 1; },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetMipMap(true); }, [](const RenderTexture& t) { return !t.HasMipMaps(); },
         "Setting mipmap mode of render texture that is loaded not supported!"},
    };
    for (const Case& c : cases) {
        RenderTexture& texture = Make(64, 64);
        ASSERT_TRUE(texture.Create());
        ConsoleCapture console;
        c.set(texture);
        EXPECT_EQ(CountOf(console, c.message), 1) << c.message;
        EXPECT_TRUE(c.unchanged(texture)) << c.message;
        texture.Release();
        c.set(texture);
        EXPECT_FALSE(c.unchanged(texture)) << "allowed again after release: " << c.message;
    }
}

TEST_F(RenderTextureTest, ActivationCreatesClampsTheMipAndSetsTheViewportOnlyWhenSomethingChanged) {
    RenderTexture& texture = Make(256, 256);
    texture.SetMipMap(true);
    m_Device.ClearCalls();
    EXPECT_TRUE(RenderTexture::SetActive(&texture, 9, -1, 0));
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), &texture);
    // A side of 256 has the mip levels 0 to 8 (256, 128, ... 1), so the requested 9 is clamped to
    // 8, and the viewport is the 1 x 1 size of that level.
    EXPECT_EQ(CallsStartingWith("SetRenderTargets(").back(), "SetRenderTargets(1 set 8 -1)");
    EXPECT_EQ(CallsStartingWith("SetViewport(").back(), "SetViewport(0 0 1 1)");
    // Forgets the first activation's calls, whose SetViewport would otherwise still match the
    // prefix.
    m_Device.ClearCalls();
    EXPECT_FALSE(RenderTexture::SetActive(&texture, 0, -1, 0));
    EXPECT_TRUE(CallsStartingWith("SetViewport(").empty());

    ConsoleCapture console;
    texture.Release();
    EXPECT_EQ(CountOf(console, "Releasing render texture that is set to be RenderTexture.active!"), 1);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(RenderTextureTest, GrabbingClipsTheRectangleToTheTexture) {
    RenderTexture& texture = Make(64, 64);
    // The left edge moves from -10 to 0, which leaves 90 of the 100 columns, and both sides are
    // then cut to 64. The texture was never created explicitly, so grabbing has to do it.
    texture.GrabPixels(-10, 0, 100, 100);
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(CallsStartingWith("GrabIntoRenderTexture(").back(), "GrabIntoRenderTexture(set set 0 0 64 64)");
    // The 20 rows below the texture are lost, 30 - 20 = 10, while columns 5 to 34 fit and keep
    // their width of 30.
    texture.GrabPixels(5, -20, 30, 30);
    EXPECT_EQ(CallsStartingWith("GrabIntoRenderTexture(").back(), "GrabIntoRenderTexture(set set 5 0 30 10)");
}

TEST_F(RenderTextureTest, MemoryIsAccountedWhileCreatedAndReleaseAllReleasesEveryTexture) {
    const int64_t before = RenderTexture::GetTotalMemorySize();
    RenderTexture& first = Make(64, 32);
    RenderTexture& second = Make(16, 16);
    second.SetDepthFormat(1);
    ASSERT_TRUE(first.Create() && second.Create());
    // Colour 4 bytes a pixel, depth 4 and 2.
    EXPECT_EQ(RenderTexture::GetTotalMemorySize() - before, 64 * 32 * 8 + 16 * 16 * 6);
    // Makes ReleaseAll meet an active texture, so that the check for a null active texture means
    // something.
    RenderTexture::SetActive(&first);
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(first.IsCreated() || second.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(RenderTexture::GetTotalMemorySize(), before);
}

TEST_F(RenderTextureTest, TheStoredFormHoldsTheParametersThenTheSamplerRecord) {
    RenderTexture& texture = Make(128, 64);
    texture.SetName("rt");
    texture.SetDepthFormat(1);
    texture.SetAntiAliasing(4);
    texture.SetMipMap(true);
    texture.GetSettings() = GLTextureSettings{2, 3, 0.5f, 1};
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectToVector(texture, written, 0));
    // Name (length, bytes, padding), seven int32 parameters, three flags and their padding, sampler.
    const std::vector<uint8_t> expectedStart = {2, 0, 0, 0, 'r', 't', 0, 0, 128, 0, 0, 0, 64, 0, 0, 0,
                                                4, 0, 0, 0, 1, 0, 0, 0, 0, 0,   0, 0, 1, 0, 0, 0,
                                                2, 0, 0, 0, 1, 1, 0, 0};
    // The name takes 8 bytes, the integers 28 and the flags 4, together 40; the sampler's four
    // fields of 4 bytes bring the record to 56.
    ASSERT_EQ(written.size(), expectedStart.size() + 16);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + expectedStart.size()), expectedStart);

    RenderTexture& read = Make(1, 1);
    ASSERT_TRUE(ReadObjectFromVector(read, written, 0));
    EXPECT_STREQ(read.GetName(), "rt");
    EXPECT_EQ(read.GetWidth(), 128);
    EXPECT_EQ(read.GetDepthFormat(), 1);
    EXPECT_EQ(read.GetAntiAliasing(), 4);
    EXPECT_TRUE(read.HasMipMaps());
    EXPECT_EQ(read.GetSettings().m_Aniso, 3);
}

} // namespace
} // namespace Orvex
