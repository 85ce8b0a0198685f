/*
 * Checks what CreateGfxDevice gives when the client path leads to the threaded client: the type of
 * the device, its threading mode, queue size and worker thread, and the global state left after a
 * refused or failed creation. The fixture enters recording devices in the factory table, installs
 * the creation hook and captures console text before a test, then resets these process-wide
 * settings after it. Test bodies own their devices through local pointers, so a device is gone
 * before the reset runs.
 */
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Orvex {
namespace {

// The hook as the shell fills it: device creation's client path goes to the threaded client.
class ClientHooks : public GfxDeviceSetupHooks {
public:
    std::unique_ptr<GfxDevice> CreateGfxDeviceClient(int32_t renderer, uint32_t flags, uint32_t size,
                                                     void* options) override {
        return CreateThreadedGfxDeviceClient(renderer, flags, size, options);
    }
};

// Lives as long as the process because the console hook is a plain function without a test object
// to write to. SetUp empties it, so a message of an earlier test cannot satisfy a later search.
std::string& Console() {
    static std::string text;
    return text;
}

int CaptureConsole(ConsoleOutputKind, const char* format, va_list arguments) {
    char line[512];
    // Cuts a message to 511 characters and the terminator, so an expected text must lie within
    // that length.
    std::vsnprintf(line, sizeof(line), format, arguments);
    Console() += line;
    return 0;
}

class ClientCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingGfxDevice::EnterInFactoryTable();
        InstallModuleInterface<GfxDeviceSetupHooks>(&m_Hooks);
        Console().clear();
        SetLogConsoleHook(&CaptureConsole);
    }
    void TearDown() override {
        SetLogConsoleHook(nullptr);
        InstallModuleInterface<GfxDeviceSetupHooks>(nullptr);
        RecordingGfxDevice::RemoveFromFactoryTable();
        SetGfxThreadingMode(kGfxThreadingNone);
        SetGfxDevice(nullptr);
    }
    // The registry is given the address of this member, so TearDown has to uninstall it before the
    // fixture is destroyed.
    ClientHooks m_Hooks;
};

TEST_F(ClientCreationTest, ThreadedClientRunsItsWorkerOnANamedThreadOverTheDefaultRing) {
    std::unique_ptr<GfxDevice> device = CreateGfxDevice(kGfxRendererGLES20, kGfxCreateRenderThread, 0, nullptr);
    auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
    ASSERT_NE(client, nullptr);
    EXPECT_NE(Console().find("GfxDevice: creating device client; threaded=1\n"), std::string::npos);
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingClientThreaded);
    // Creation was asked for with size 0, which must give the default ring of 8 * 1024 * 1024 =
    // 8388608 bytes.
    EXPECT_EQ(client->GetLiveQueue().GetBufferSize(), 8388608u);
    ASSERT_NE(client->GetWorker()->GetThread(), nullptr);
    EXPECT_STREQ(client->GetWorker()->GetThread()->GetName(), "OrvexGfxDeviceWorker");
    EXPECT_EQ(client->GetRenderer(), kGfxRendererGLES20);
    EXPECT_TRUE(client->UsesOpenGLTextureCoords());
    EXPECT_EQ(client->GetRenderer(), client->GetRealDevice()->GetRenderer());
    // Set-up ran on the calling thread between the two hand-overs; the render thread has it back.
    EXPECT_NE(GetGfxThreadingOwner(), Thread::GetCurrentThreadID());
}

TEST_F(ClientCreationTest, ClientWithoutRenderThreadCallsTheDeviceItself) {
    std::unique_ptr<GfxDevice> device = CreateGfxDevice(kGfxRendererMetal, 0, 0, nullptr);
    auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
    ASSERT_NE(client, nullptr);
    EXPECT_NE(Console().find("GfxDevice: creating device client; threaded=0\n"), std::string::npos);
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingClientNonThreaded);
    EXPECT_FALSE(client->IsThreaded());
    EXPECT_EQ(client->GetWorker()->GetThread(), nullptr);
    EXPECT_FALSE(client->UsesOpenGLTextureCoords());
}

TEST_F(ClientCreationTest, ClientWithoutWorkerIsRefused) {
    // Both values contain bit 3; 9 adds bit 0 to it. Neither may give a device or leave a
    // threading mode set.
    for (uint32_t flags : {8u, 9u}) {
        EXPECT_EQ(CreateGfxDevice(kGfxRendererGLES20, flags, 0, nullptr), nullptr) << flags;
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingNone) << flags;
    }
}

// For renderer 11 the client is the main device before its worker starts; when the worker makes
// no device the main device is cleared before the client goes.
TEST_F(ClientCreationTest, FailedWorkerLeavesNoMainDeviceBehind) {
    // With a null factory for this renderer the worker has nothing to make its device with, which
    // forces the failure.
    SetRealGfxDeviceFactory(kGfxRendererGLES30, nullptr);
    EXPECT_EQ(CreateGfxDevice(kGfxRendererGLES30, kGfxCreateRenderThread, 0, nullptr), nullptr);
    EXPECT_FALSE(IsGfxDevicePresent());
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingNone);

    // Puts the recording factories back, so that the same call now succeeds and shows that the
    // failure left nothing in its way.
    RecordingGfxDevice::EnterInFactoryTable();
    std::unique_ptr<GfxDevice> device = CreateGfxDevice(kGfxRendererGLES30, kGfxCreateRenderThread, 0, nullptr);
    EXPECT_EQ(&GetGfxDevice(), device.get());
}

} // namespace
} // namespace Orvex
