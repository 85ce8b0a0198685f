// Video textures on a recording device: sizes with and without non-power-of-two support, the
// guard row and column that repeat the picture's edge, sizes that cannot be held, and the list
// steps the player drives.
#include "Runtime/Video/BaseVideoTexture.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A video texture whose frames are counted.
class CountingVideoTexture : public BaseVideoTexture {
public:
    CountingVideoTexture() : BaseVideoTexture(kMemBaseObject, kCreateObjectDefault) {}
    void Update() override { ++updates; }
    int updates = 0;
};

// Global because the log hook is a plain function pointer and can carry no state of its own.
std::vector<std::string> g_Errors;

// Keeps errors only, so a warning or plain message cannot disturb the exact comparison of the
// reports.
void CollectErrors(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_Errors.emplace_back(message);
}

class BaseVideoTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Class registration is process-wide while SetUp runs before each test, so it may happen
        // only once.
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        // The caps are global and the tests overwrite them; TearDown puts the saved value back for
        // whatever runs next.
        m_SavedCaps = GetGfxDeviceCaps().npotTextures;
    }
    void TearDown() override {
        // The device is a member of the fixture, so the global pointer must be cleared before the
        // fixture is destroyed.
        SetGfxDevice(nullptr);
        GetGfxDeviceCaps().npotTextures = m_SavedCaps;
    }
    size_t CallsStartingWith(const char* prefix) const {
        size_t count = 0;
        // Searching backwards from position 0 can match only at the start of the call, which makes
        // this a prefix test; each match adds 1.
        for (const std::string& call : m_Device.GetCalls())
            count += call.rfind(prefix, 0) == 0;
        return count;
    }

    RecordingGfxDevice m_Device;
    int32_t m_SavedCaps = 1;
};

TEST_F(BaseVideoTextureTest, SizesFollowTheDevicesSupportForOddSides) {
    struct Case {
        int32_t npot, width, height, textureWidth, textureHeight, bufferWidth, bufferHeight;
        float scaleX, scaleY;
    };
    // Without support, 640 x 480 goes into 1024 x 512, the buffer gains one guard column and row
    // (641 x 481), and the scales are 640 / 1024 = 0.625 and 480 / 512 = 0.9375. Sides that
    // already are powers of two get no guard.
    const Case cases[] = {
        {0, 640, 480, 1024, 512, 641, 481, 0.625f, 0.9375f},
        {1, 640, 480, 640, 480, 640, 480, 1.0f, 1.0f},
        {0, 1024, 512, 1024, 512, 1024, 512, 1.0f, 1.0f},
        {0, 3, 3, 4, 4, 4, 4, 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        GetGfxDeviceCaps().npotTextures = c.npot;
        CountingVideoTexture texture;
        texture.InitVideoMemory(c.width, c.height);
        EXPECT_EQ(texture.GetTextureWidth(), c.textureWidth) << c.width;
        EXPECT_EQ(texture.GetTextureHeight(), c.textureHeight) << c.height;
        EXPECT_EQ(texture.GetBufferWidth(), c.bufferWidth) << c.width;
        EXPECT_EQ(texture.GetBufferHeight(), c.bufferHeight) << c.height;
        EXPECT_EQ(texture.GetUVScaleX(), c.scaleX);
        EXPECT_EQ(texture.GetUVScaleY(), c.scaleY);
        ASSERT_NE(texture.GetImageBuffer(), nullptr);
        EXPECT_EQ(texture.GetImageBuffer()[0], 255u) << "opaque black";
    }
}

TEST_F(BaseVideoTextureTest, TheGuardRowAndColumnRepeatThePicturesEdge) {
    GetGfxDeviceCaps().npotTextures = 0;
    CountingVideoTexture texture;
    texture.InitVideoMemory(3, 3);
    // The buffer is 3 + 1 pixels wide, hence the stride of 4. Each picture pixel gets a different
    // value (row 2 is 20, 21, 22), so a guard filled from the wrong place shows up.
    uint32_t* image = texture.GetImageBuffer();
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t column = 0; column < 3; ++column)
            image[row * 4 + column] = 10 * row + column;
    texture.UploadImage();
    // Runs to column 3 to include the corner: the last row has to read 20, 21, 22, 22.
    for (uint32_t column = 0; column < 4; ++column)
        EXPECT_EQ(image[3 * 4 + column], image[2 * 4 + column]) << column;
    for (uint32_t row = 0; row < 4; ++row)
        EXPECT_EQ(image[row * 4 + 3], image[row * 4 + 2]) << row;
    EXPECT_TRUE(texture.IsUpdatedThisFrame());
    EXPECT_EQ(CallsStartingWith("UploadTextureSubData2D("), 1u);
}

TEST_F(BaseVideoTextureTest, SizesThatCannotBeHeldLeaveNoImageAndNoTextureWithOneReport) {
    struct Case {
        int32_t width, height;
        const char* error;
    };
    GetGfxDeviceCaps().npotTextures = 1;
    // A zero width would have divided by zero in the product's check.
    const Case cases[] = {{0, 480, "integer overflow in multiplication"},
                          {40000, 40000, "integer overflow in multiplication"},
                          {16, INT32_MAX, "integer overflow in addition"}};
    for (const Case& c : cases) {
        CountingVideoTexture texture;
        g_Errors.clear();
        SetLogEntryHook(CollectErrors);
        // The device goes on recording across the cases, so the count is compared with the one
        // before this case rather than with zero.
        const size_t uploads = CallsStartingWith("UploadTexture2D(");
        texture.InitVideoMemory(c.width, c.height);
        SetLogEntryHook(nullptr);
        // Comparing the whole list demands exactly one report, not merely that the expected one is
        // among them.
        EXPECT_EQ(g_Errors, std::vector<std::string>{c.error}) << c.width << " x " << c.height;
        EXPECT_EQ(texture.GetImageBuffer(), nullptr);
        EXPECT_EQ(CallsStartingWith("UploadTexture2D("), uploads);
    }
}

TEST_F(BaseVideoTextureTest, TheListUpdatesPlayingTexturesAndPausesAndStopsThemAll) {
    // Neither texture is handed to the static calls below; they reach both through the list the
    // class keeps.
    CountingVideoTexture playing, idle;
    playing.Play();
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(playing.updates, 1);
    EXPECT_EQ(idle.updates, 0);
    BaseVideoTexture::PauseAll();
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(playing.updates, 1) << "a level load paused it";
    // Played again first, so that StopAll has a playing texture to stop.
    playing.Play();
    BaseVideoTexture::StopAll();
    EXPECT_FALSE(playing.IsPlaying());
}

} // namespace
} // namespace Orvex
