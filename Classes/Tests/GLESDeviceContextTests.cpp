/*
 * Checks the GLES device-context hooks, the derived light pre-pass flag, and drawing from pooled
 * buffers across two successive devices. The first fixture builds a main display by hand: it
 * installs process-wide hooks and pointers, creates the view, and leaves each test to bring up a
 * context, so its set-up and tear-down orders matter. The tests then call the hooks directly or
 * through the hook record and compare the answers with the display's surface, the system or the
 * device record. The later fixtures rest on the shared GLES test environment and choose their API
 * inside the test body.
 */
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Orvex {
namespace {

// Owns the view handed to the display connection. It lives at namespace scope because the view
// source takes plain functions, which can't carry fixture state.
std::unique_ptr<View> g_MainView;

// Replaces any earlier view and returns a borrowed pointer, valid until the next call or until
// TearDown resets the owner.
View* InitMainView() {
    g_MainView = std::make_unique<View>(Screen::GetMainScreen().GetBounds(), Layer::Kind::OpenGLES);
    return g_MainView.get();
}

// Compares by address, so an equal-looking view doesn't count, and nothing matches while no main
// view exists.
bool IsMainView(const View& view) {
    return &view == g_MainView.get();
}

// The main screen is 64 x 48 points at scale 2, its display's view made as at launch.
class GLESDeviceContextTest : public testing::Test {
protected:
    // InitMainView reads the main screen's bounds, so the screen is configured, and the view
    // source installed, before CreateView runs. The pointers registered here refer to fixture
    // members and must be withdrawn before the fixture dies.
    void SetUp() override {
        SetScreenManager(&m_Screen);
        RenderingApiSelection::SelectRenderingAPI();
        Screen::GetMainScreen().Configure(Size{64.0f, 48.0f}, 2.0f);
        DisplayConnection::ViewSource source;
        source.initOrvexView = &InitMainView;
        source.isOrvexView = &IsMainView;
        DisplayConnection::SetViewSource(source);
        InstallModuleInterface<RenderLoopServices>(&m_RenderLoop);
        ResetGLESDeviceContext();
        DisplayManager::Instance().GetMainDisplay()->CreateView(true, false);
    }

    // The display manager goes before the view it was given, and the view source is emptied before
    // the view is freed, so neither is left with a dangling view. Clearing the render loop and
    // screen manager pointers matters equally, since both objects end with this fixture.
    void TearDown() override {
        ResetGLESDeviceContext();
        DisplayManager::Destroy();
        DisplayConnection::SetViewSource({});
        g_MainView.reset();
        InstallModuleInterface<RenderLoopServices>(nullptr);
        EglContext::ClearCurrent();
        RenderingApiSelection::Reset();
        SetScreenManager(nullptr);
    }

    // Null until the main display has a surface. The downcast is unchecked and relies on SetUp
    // having selected a GLES rendering API.
    EglContext* MainDisplayContext() const {
        const OrvexDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplay()->GetSurface();
        return surface != nullptr ? static_cast<const OrvexDisplaySurfaceGLES*>(surface)->context : nullptr;
    }

    ScreenManagerIPhone m_Screen;
    RunLoop m_RunLoop;
    ManualRefreshClock m_Clock;
    // Built from the run loop and the clock, which must stay declared above it because members are
    // constructed in declaration order.
    Application m_Application{m_RunLoop, m_Clock};
    RenderLoopServices m_RenderLoop;
};

TEST_F(GLESDeviceContextTest, InitialisationMakesTheMainDisplaysContextCurrent) {
    EXPECT_TRUE(InitializeGLESDeviceContext(kGLESDeviceKind30));
    ASSERT_NE(MainDisplayContext(), nullptr);
    EXPECT_TRUE(MainDisplayContext()->IsCurrent());
    // The window rectangle is in pixels: 64 x 48 points at scale 2 give 128 x 96.
    EXPECT_EQ(m_RenderLoop.GetWindowRect(), (Rectf{0.0f, 0.0f, 128.0f, 96.0f}));
    ReleaseGLESContext();
    EXPECT_FALSE(MainDisplayContext()->IsCurrent());
    AcquireGLESContext();
    EXPECT_TRUE(MainDisplayContext()->IsCurrent());
}

TEST_F(GLESDeviceContextTest, AcquiringBeforeInitialisationStillFindsTheSurfaceContext) {
    DisplayManager::Instance().GetMainDisplay()->InitRendering();
    // Drops whatever InitRendering may have made current, so the check below can pass only through
    // the acquire call.
    EglContext::ClearCurrent();
    AcquireGLESContext();
    ASSERT_NE(MainDisplayContext(), nullptr);
    EXPECT_TRUE(MainDisplayContext()->IsCurrent());
}

TEST_F(GLESDeviceContextTest, StateHooksAnswerAsTheDeviceExpects) {
    // Starts true so that the later check proves the hook wrote false.
    bool flag = true;
    EXPECT_TRUE(GLESDeviceIsValidState());
    EXPECT_TRUE(GLESDeviceHandleInvalidState(&flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(GLESDeviceDestroyed(kGLESDeviceKind30), kGLESDeviceKind30);
    const GLESDeviceContextHooks hooks = GetGLESDeviceContextHooks();
    EXPECT_EQ(hooks.initializeContext, &InitializeGLESDeviceContext);
    EXPECT_EQ(hooks.acquireContext, &AcquireGLESContext);
    EXPECT_EQ(hooks.releaseContext, &ReleaseGLESContext);
    EXPECT_EQ(hooks.deviceDestroyed, &GLESDeviceDestroyed);
}

// Megabytes of physical memory as the kernel reports them, read apart from the platform layer.
long MemTotalMBFromProc() {
    // Reads a key and its number; a MemTotal of 2048000 kB gives 2000 after integer division. With
    // no match, or no readable file, the result is -1.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long kilobytes = 0;
    while (meminfo >> key >> kilobytes)
        if (key == "MemTotal:")
            return kilobytes / 1024;
    return -1;
}

TEST_F(GLESDeviceContextTest, MachineHooksAnswerFromThePlatformAndTheDeviceRecord) {
    const GLESDeviceContextHooks hooks = GetGLESDeviceContextHooks();
    ASSERT_NE(hooks.getPhysicalMemoryMB, nullptr);
    ASSERT_NE(hooks.getDeviceGeneration, nullptr);
    ASSERT_NE(hooks.isSystemVersionInRange, nullptr);
    // The tolerance of 1 absorbs a difference in rounding to whole megabytes.
    EXPECT_NEAR(hooks.getPhysicalMemoryMB(), MemTotalMBFromProc(), 1);

    // This record is shared by the process, so the test resets it at the end. The assertions that
    // could leave early all stand before the first change.
    DeviceRecord& device = DeviceRecord::GetCurrent();
    device.SetModel("iPad1,1");
    EXPECT_EQ(hooks.getDeviceGeneration(), 7);

    // The capability set-up asks for [4.3, 5.0).
    struct Case {
        const char* version;
        bool inRange;
    };
    // Version parts compare as numbers: 4.10 lies above 4.3, though as text or as a decimal it
    // would sort below. The lower bound is included and the upper one is not.
    const Case cases[] = {{"4.2.9", false}, {"4.3", true}, {"4.10", true}, {"5.0", false}, {"8.2", false}};
    for (const Case& c : cases) {
        device.SetSystemVersion(c.version);
        EXPECT_EQ(hooks.isSystemVersionInRange("4.3", "5.0"), c.inRange) << c.version;
    }
    device.Reset();
}

TEST_F(GLESDeviceContextTest, CachesFolderIsTheApplicationsAndOutlivesTheCall) {
    const char* folder = GetGLESDeviceContextHooks().cachesFolder;
    ASSERT_NE(folder, nullptr);
    const std::string path(folder);
    EXPECT_TRUE(path.ends_with("/Library/Caches")) << path;
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    // The device keeps the pointer of the record it was given.
    EXPECT_EQ(GetGLESDeviceContextHooks().cachesFolder, folder);
}

TEST_F(GLESDeviceContextTest, ExtensionsAreMatchedAsWholeWords) {
    ASSERT_TRUE(InitializeGLESDeviceContext(kGLESDeviceKind30));
    const char* extensions = GetGLExtensionsString();
    ASSERT_NE(extensions, nullptr);
    const std::string all(extensions);
    const std::string first = all.substr(0, all.find(' '));
    // Starting the search two from the end steps over a trailing space: in "A B C " it finds the
    // space before C, and the next cut leaves "C". Without the trailing space the result is the
    // same.
    const std::string last = all.substr(all.find_last_of(' ', all.size() - 2) + 1);
    ASSERT_GT(first.size(), 1u);
    EXPECT_TRUE(IsGLExtensionSupported(first.c_str()));
    EXPECT_TRUE(IsGLExtensionSupported(last.substr(0, last.find(' ')).c_str()));
    // A shortened name, and usually a name with its trailing space, occurs inside the list as a
    // substring, so a plain text search would wrongly accept it.
    EXPECT_FALSE(IsGLExtensionSupported(first.substr(0, first.size() - 1).c_str()));
    EXPECT_FALSE(IsGLExtensionSupported(first.substr(1).c_str()));
    EXPECT_FALSE(IsGLExtensionSupported((first + " ").c_str()));
    EXPECT_FALSE(IsGLExtensionSupported(""));
    EXPECT_FALSE(IsGLExtensionSupported(nullptr));
}

class GLESDerivedCapabilityTest : public GLESTestEnvironment {
protected:
    // Every other input of the light pre-pass present, so that the device kind and the memory decide.
    static GfxDeviceCaps CapableCaps() {
        // Fills the shared GLES record as well as the returned one, so both are ready after a
        // single call.
        GfxDeviceCaps caps;
        caps.shaderLevel = 30;
        caps.supportsRenderTextureFormat[1] = true;
        GLESCaps& gles = GetGLESCaps();
        gles.hasRenderTextures = gles.hasDepthCubeTextures = gles.hasPackedDepthStencil = true;
        return caps;
    }
};

TEST_F(GLESDerivedCapabilityTest, LightPrePassFollowsTheES2DevicesCapabilitiesAndMemory) {
    SetUpWithAPI(apiOpenGLES2);
    struct Case {
        uint32_t memoryMB;
        bool expected;
    };
    // The limit falls between 449 and 450 MB, yet 0 is expected to grant the flag rather than
    // count as too little.
    for (const Case& c : {Case{449, false}, Case{450, true}, Case{0, true}}) {
        GfxDeviceCaps caps = CapableCaps();
        // Begins with the opposite value, so the update has to write the flag for the check to
        // pass.
        caps.hasLightPrePass = !c.expected;
        UpdateGLESDerivedCapabilityFlag(caps, c.memoryMB);
        EXPECT_EQ(caps.hasLightPrePass, c.expected) << c.memoryMB;
    }
}

TEST_F(GLESDerivedCapabilityTest, OtherDevicesKeepTheirFlag) {
    SetUpWithAPI(apiOpenGLES3);
    GfxDeviceCaps caps = CapableCaps();
    // With these capabilities and 512 MB the ES2 device would get true, so a flag still false
    // shows it was left alone.
    caps.hasLightPrePass = false;
    UpdateGLESDerivedCapabilityFlag(caps, 512);
    EXPECT_FALSE(caps.hasLightPrePass);
}

// A batch of 100 vertices (41,200 bytes) is drawn from the 3.0 device's buffer pool, which the
// process keeps; the device and its context go after two frames, when a free buffer goes out again.
// The next device's context shares nothing with the gone one: its batch must not take a buffer the
// pool kept from it.
class GLESDeviceSuccessionTest : public GLESTestEnvironment {};

TEST_F(GLESDeviceSuccessionTest, APooledBatchDrawsAgainUnderTheNextDevicesContext) {
    constexpr std::array<uint8_t, 4> kBlue{0, 0, 255, 255};
    for (const char* device : {"first device", "next device"}) {
        SCOPED_TRACE(device);
        SetUpWithAPI(apiOpenGLES3);
        SetUpMainBackBuffer(8);
        GfxDeviceGLES& gles = GetDevice();
        Matrix4x4f identity;
        identity.SetIdentity();
        gles.SetViewMatrix(identity);
        gles.SetProjectionMatrix(identity);
        // Three frames go past the two-frame wait, so a buffer can be reused under the same device
        // too.
        for (int frame = 0; frame < 3; ++frame) {
            gles.BeginFrame();
            gles.SetViewport(0, 0, 8, 8);
            gles.SetDepthState(gles.CreateDepthState(DepthState{false, kFuncDisabled}));
            gles.Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
            gles.SetHasVertexColor(true);
            gles.ImmediateBegin(kPrimitiveTriangles);
            gles.ImmediateColor(0.0f, 0.0f, 1.0f, 1.0f);
            for (int vertex = 0; vertex < 100; ++vertex) {
                // Under identity matrices these are clip-space corners, and the first six vertices
                // cover the whole target. Vertices 6 to 99 repeat corner 0, so they enlarge the
                // batch without adding pixels.
                const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                const float* corner = corners[vertex < 6 ? vertex : 0];
                gles.ImmediateVertex(corner[0], corner[1], 0.0f);
            }
            gles.ImmediateEnd();
            // Each frame is cleared to black first, so blue must come from this frame's batch and
            // can't be left from the one before.
            EXPECT_EQ(ReadPixel(GetMainContext(), m_BackBufferFramebuffer, 6, 1), kBlue) << "frame " << frame;
            gles.EndFrame();
        }
        TearDownMainBackBuffer();
        // Ends the first device before the loop creates the next. The test framework calls
        // TearDown again after the body, so it must tolerate a repeated call.
        TearDown();
    }
}

} // namespace
} // namespace Orvex
