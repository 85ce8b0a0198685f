// The camera texture over the shell's capture on test-pattern cameras, on the display program's
// OpenGL ES device: unique camera names, the
// camera a name opens, frames that size the texture, a copy in memory once per frame, and no copy
// without a capture.
#include "Classes/ShellCameraCapture.h"
#include "Classes/Tests/MainDisplayTest.h"
#include "Platform/Media/CaptureDevice.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Video/WebCamTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Global because the log hook is a plain function and can carry no state of its own. It keeps its
// contents between tests, so a test clears it before installing the hook.
std::vector<std::string> g_CameraErrors;

void CollectCameraErrors(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_CameraErrors.emplace_back(message);
}

class WebCamTextureTest : public MainDisplayTest {
protected:
    void SetUp() override {
        MainDisplayTest::SetUp();
        // Three cameras share one name on purpose, to force the renaming that the first test
        // checks. Each offers two sizes, so a request has something to choose between.
        for (int i = 0; i < 3; ++i)
            CaptureDevice::AddTestPatternDevice("Cam", CaptureDevice::Position::Back, {{2.0, 30.0}},
                                                {{352, 288}, {640, 480}});
        InstallModuleInterface<CameraCaptureServices>(&m_Capture);
    }
    void TearDown() override {
        // The services are unregistered and the frame callback dropped before the cameras
        // disappear, and the display goes last.
        InstallModuleInterface<CameraCaptureServices>(nullptr);
        m_Capture.SetFrameCallback(nullptr);
        CaptureDevice::RemoveTestPatternDevices();
        MainDisplayTest::TearDown();
    }
    static std::vector<std::string> CameraNames() {
        std::vector<std::string> names;
        for (const WebCamDevice& device : WebCamTexture::GetDevices())
            if (device.m_Name.rfind("Cam", 0) == 0)
                names.push_back(device.m_Name);
        return names;
    }

    ShellCameraCapture m_Capture;
};

TEST_F(WebCamTextureTest, CamerasOfOneNameAreToldApartAndANameOpensItsCamera) {
    // The third name extends the second one: it is "Cam 1 2", not "Cam 2".
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"Cam", "Cam 1", "Cam 1 2"}));
    const std::vector<WebCamDevice> devices = WebCamTexture::GetDevices();
    const int32_t second = WebCamTexture::FindDevice("Cam 1");
    // Must stop the test on failure, since -1 cast to size_t would index far outside the list.
    ASSERT_GE(second, 0);
    EXPECT_EQ(devices[size_t(second)].m_Name, "Cam 1");
    EXPECT_EQ(WebCamTexture::FindDevice(""), 0) << "an empty name opens the first camera";
    g_CameraErrors.clear();
    // The hook is in place only around the lookup that fails, so the comparison below sees that
    // one message and no other errors.
    SetLogEntryHook(CollectCameraErrors);
    EXPECT_EQ(WebCamTexture::FindDevice("Nope"), -1);
    SetLogEntryHook(nullptr);
    EXPECT_EQ(g_CameraErrors, std::vector<std::string>{"Cannot find webcam device Nope."});
}

TEST_F(WebCamTextureTest, FramesSizeTheTextureAndAreCopiedOnlyWhenAskedOncePerFrame) {
    WebCamTexture texture(kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(texture.GetImageBuffer(), nullptr) << "no capture, no copy";
    texture.SetRequest(640, 480, 30.0f, "Cam 1");
    texture.Play();
    ASSERT_TRUE(texture.IsCaptureStarted());
    // Each pass calls Update, as the width becomes 640 only once a frame of the requested size has
    // been taken over. The wait fails after the limit instead of blocking.
    ASSERT_TRUE(RunUntil(
        [&] {
            texture.Update();
            return texture.GetDataWidth() == 640;
        },
        10.0));
    EXPECT_EQ(texture.GetDataHeight(), 480);
    EXPECT_EQ(texture.GetTextureWidth(), 640);
    EXPECT_EQ(texture.GetBufferHeight(), 480);
    EXPECT_TRUE(texture.IsUpdatedThisFrame());
    texture.Pause();
    uint32_t* copy = texture.GetImageBuffer();
    ASSERT_NE(copy, nullptr);
    // The marker shows whether the second call copies again: a fresh copy of the frame would
    // overwrite the first pixel, while a reused buffer still holds it.
    copy[0] = 0x12345678;
    EXPECT_EQ(texture.GetImageBuffer()[0], 0x12345678u) << "one copy a frame";
    texture.Stop();
    EXPECT_FALSE(texture.IsCaptureStarted());
    // Stopping brings back the state before Play, without a buffer; the pointer taken earlier is
    // not used past this point.
    EXPECT_EQ(texture.GetImageBuffer(), nullptr);
}

} // namespace
} // namespace Orvex
