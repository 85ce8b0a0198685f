/*
 * Gives the display connection a view source of its own, so that a main display can be made ready
 * inside a test. SetUp configures the screen first, because the view takes its bounds when it is
 * made, then installs the source before readying the display. TearDown takes these apart in the
 * opposite order.
 */
#include "Classes/Tests/MainDisplayTest.h"

#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"

#include <chrono>
#include <memory>

namespace Orvex {

namespace {

class MainDisplayView : public View {
public:
    MainDisplayView() : View(Screen::GetMainScreen().GetBounds(), Layer::Kind::OpenGLES) {}
};

// Owns the view; the connection gets a raw pointer, so this is reset only after the display is
// destroyed.
std::unique_ptr<MainDisplayView> g_View;

} // namespace

void MainDisplayTest::SetUp() {
    Screen::GetMainScreen().Configure(Size{64.0f, 48.0f}, 2.0f);
    DisplayConnection::ViewSource source;
    source.initOrvexView = [] {
        g_View = std::make_unique<MainDisplayView>();
        return static_cast<View*>(g_View.get());
    };
    source.isOrvexView = [](const View& view) { return dynamic_cast<const MainDisplayView*>(&view) != nullptr; };
    DisplayConnection::SetViewSource(source);
    EnsureDisplayReady(*DisplayManager::Instance().GetMainDisplay());
}

void MainDisplayTest::TearDown() {
    DisplayManager::Destroy();
    DisplayConnection::SetViewSource({});
    g_View.reset();
    OrvexGetGLESContext()->MakeCurrent();
}

bool MainDisplayTest::RunUntil(const std::function<bool()>& condition, double seconds,
                               const std::function<void()>& step) {
    // The condition is tested before the clock, so one that already holds succeeds without a turn,
    // even with zero seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        m_RunLoop.RunOneTurn(5);
        if (step)
            step();
    }
    return true;
}

} // namespace Orvex
