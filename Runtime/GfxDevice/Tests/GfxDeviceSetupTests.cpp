#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class ShellHooks : public GfxDeviceSetupHooks {
public:
    int32_t GetGraphicsApi() override { return m_Api; }
    int32_t GetProcessorCount() override { return 4; }
    uint32_t GetPhysicalMemoryMB() override { return 512; }
    void UpdateDerivedCapabilityFlag(GfxDeviceCaps& caps, uint32_t memory) override {
        m_DerivedFrom.push_back(&caps == &GetGfxDeviceCaps() ? memory : 0);
    }

    std::vector<PluginRenderEventCallback> GetPluginRenderEventCallbacks() override {
        return {[](int32_t id) { Events().push_back(id); }, [](int32_t id) { Events().push_back(-id); }};
    }
    static std::vector<int32_t>& Events() {
        static std::vector<int32_t> events;
        return events;
    }

    int32_t m_Api = 3;
    std::vector<uint32_t> m_DerivedFrom;
};

class GfxDeviceSetupFixture : public testing::Test {
protected:
    void SetUp() override {
        RecordingGfxDevice::EnterInFactoryTable();
        InstallModuleInterface<GfxDeviceSetupHooks>(&m_Hooks);
    }
    void TearDown() override {
        ShutdownGfxDevice();
        InstallModuleInterface<GfxDeviceSetupHooks>(nullptr);
        RecordingGfxDevice::RemoveFromFactoryTable();
        SetGfxThreadingMode(kGfxThreadingNone);
    }

    ShellHooks m_Hooks;
};

TEST_F(GfxDeviceSetupFixture, ShellApiPicksTheRendererDirectly) {
    ConsoleCapture console;
    struct Case {
        int32_t api;
        int32_t renderer;
    };
    for (const Case c : {Case{2, 8}, Case{3, 11}, Case{4, 16}}) {
        m_Hooks.m_Api = c.api;
        ASSERT_TRUE(InitializeGfxDevice()) << c.api;
        EXPECT_TRUE(IsGfxDevicePresent());
        EXPECT_EQ(GetGfxDevice().GetRenderer(), c.renderer);
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingNone);
    }
    EXPECT_EQ(console.GetText().find("creating device client"), std::string::npos);
    EXPECT_EQ(m_Hooks.m_DerivedFrom, (std::vector<uint32_t>{512, 512, 512}));
}

TEST_F(GfxDeviceSetupFixture, UnknownApiGivesNoDevice) {
    m_Hooks.m_Api = 5;
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(IsGfxDevicePresent());
    EXPECT_EQ(CreateRealGfxDevice(10, false), nullptr);
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererNone, false), nullptr);
}

TEST_F(GfxDeviceSetupFixture, ClientPathWithoutAClientAnswersNullInModeNone) {
    ConsoleCapture console;
    EXPECT_EQ(CreateGfxDevice(kGfxRendererGLES20, kGfxCreateRenderThread, 0, nullptr), nullptr);
    EXPECT_NE(console.GetText().find("GfxDevice: creating device client; threaded=1\n"), std::string::npos);
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingNone);
}

TEST_F(GfxDeviceSetupFixture, RealDeviceIsTheMainOneUntilSet) {
    DestroyRealGfxDevice();
    m_Hooks.m_Api = 2;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice());
    auto* real = new RecordingGfxDevice(kGfxRendererGLES30);
    SetRealGfxDevice(real);
    EXPECT_EQ(&GetRealGfxDevice(), real);
    EXPECT_EQ(&GetGfxDeviceCopy(), real);
    EXPECT_EQ(GetGfxThreadingOwner(), Thread::GetCurrentThreadID());
    DestroyRealGfxDevice();
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice());
}

TEST_F(GfxDeviceSetupFixture, PluginRenderEventsRunBetweenStateResetsOfTheDevice) {
    ShellHooks::Events().clear();
    GetGfxDevice().IssueRenderPluginEvent(5);
    EXPECT_TRUE(ShellHooks::Events().empty());
    ASSERT_TRUE(InitializeGfxDevice());
    auto& device = static_cast<RecordingGfxDevice&>(GetGfxDevice());
    device.ClearCalls();
    device.IssueRenderPluginEvent(5);
    EXPECT_EQ(ShellHooks::Events(), (std::vector<int32_t>{5, -5}));
    EXPECT_EQ(device.GetCalls(), std::vector<std::string>(4, "InvalidateState"));
}

class ReloadOrder : public GfxDeviceUpcalls {
public:
    void ReloadAllRenderTextures() override { m_Order += "render textures;"; }
    void ReloadAllShaders() override { m_Order += "shaders;"; }
    void ReloadAllTextures() override { m_Order += "textures;"; }
    std::string m_Order;
};

TEST(GfxDeviceReload, RunsRenderTexturesThenShadersThenTextures) {
    ReloadOrder order;
    InstallModuleInterface<GfxDeviceUpcalls>(&order);
    ReloadGraphicsResources(kGfxReloadAll);
    ReloadGraphicsResources(kGfxReloadShaders);
    InstallModuleInterface<GfxDeviceUpcalls>(nullptr);
    EXPECT_EQ(order.m_Order, "render textures;shaders;textures;shaders;");
}

} // namespace
} // namespace Orvex
