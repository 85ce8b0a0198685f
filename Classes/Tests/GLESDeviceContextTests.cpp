#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/Platform/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace {

std::unique_ptr<View> g_MainView;

View* InitMainView() {
    g_MainView = std::make_unique<View>(Screen::GetMainScreen().GetBounds(), Layer::Kind::OpenGLES);
    return g_MainView.get();
}

bool IsMainView(const View& view) {
    return &view == g_MainView.get();
}

// The main screen is 64 x 48 points at scale 2, its display's view made as at launch.
class GLESDeviceContextTest : public testing::Test {
protected:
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

    EglContext* MainDisplayContext() const {
        const OrvexDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplay()->GetSurface();
        return surface != nullptr ? static_cast<const OrvexDisplaySurfaceGLES*>(surface)->context : nullptr;
    }

    ScreenManagerIPhone m_Screen;
    RunLoop m_RunLoop;
    ManualRefreshClock m_Clock;
    Application m_Application{m_RunLoop, m_Clock};
    RenderLoopServices m_RenderLoop;
};

TEST_F(GLESDeviceContextTest, InitialisationMakesTheMainDisplaysContextCurrent) {
    EXPECT_TRUE(InitializeGLESDeviceContext(kGLESDeviceKind30));
    ASSERT_NE(MainDisplayContext(), nullptr);
    EXPECT_TRUE(MainDisplayContext()->IsCurrent());
    EXPECT_EQ(m_RenderLoop.GetWindowRect(), (Rectf{0.0f, 0.0f, 128.0f, 96.0f}));
    ReleaseGLESContext();
    EXPECT_FALSE(MainDisplayContext()->IsCurrent());
    AcquireGLESContext();
    EXPECT_TRUE(MainDisplayContext()->IsCurrent());
}

TEST_F(GLESDeviceContextTest, AcquiringBeforeInitialisationStillFindsTheSurfaceContext) {
    DisplayManager::Instance().GetMainDisplay()->InitRendering();
    EglContext::ClearCurrent();
    AcquireGLESContext();
    ASSERT_NE(MainDisplayContext(), nullptr);
    EXPECT_TRUE(MainDisplayContext()->IsCurrent());
}

TEST_F(GLESDeviceContextTest, StateHooksAnswerAsTheDeviceExpects) {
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

TEST_F(GLESDeviceContextTest, ExtensionsAreMatchedAsWholeWords) {
    ASSERT_TRUE(InitializeGLESDeviceContext(kGLESDeviceKind30));
    const char* extensions = GetGLExtensionsString();
    ASSERT_NE(extensions, nullptr);
    const std::string all(extensions);
    const std::string first = all.substr(0, all.find(' '));
    const std::string last = all.substr(all.find_last_of(' ', all.size() - 2) + 1);
    ASSERT_GT(first.size(), 1u);
    EXPECT_TRUE(IsGLExtensionSupported(first.c_str()));
    EXPECT_TRUE(IsGLExtensionSupported(last.substr(0, last.find(' ')).c_str()));
    EXPECT_FALSE(IsGLExtensionSupported(first.substr(0, first.size() - 1).c_str()));
    EXPECT_FALSE(IsGLExtensionSupported(first.substr(1).c_str()));
    EXPECT_FALSE(IsGLExtensionSupported((first + " ").c_str()));
    EXPECT_FALSE(IsGLExtensionSupported(""));
    EXPECT_FALSE(IsGLExtensionSupported(nullptr));
}

} // namespace
} // namespace Orvex
