// Platform/WebView/Tests/WebViewOnScreenTests.cpp
// A page on the desktop as a person sees it, read off the screen of an X server of the test's own:
// shown once its view is told it is not hidden, over the view's place in the application's window
// wherever that window stands on the screen, and gone when hidden.
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Testing/DisplayRequirement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// Last: the X11 headers bring macros.
#include "Platform/AppFramework/Tests/ScreenPixels.h"

namespace Orvex {
namespace WebViewOnScreenTests {

constexpr unsigned long kPageColour = 0xFF0000;
constexpr unsigned long kWindowColour = 0x0000FF;
// The application's desktop window, away from the screen's corner as a desktop would place it.
constexpr int kWindowX = 120;
constexpr int kWindowY = 90;

class WebViewOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (ProcessVirtualDisplay() == nullptr)
            ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to show web pages on");
        setenv("DISPLAY", ProcessVirtualDisplay()->GetName().c_str(), 1);
        // A private display has no desktop bus; without an address the toolkit would start one.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        m_Screen = std::make_unique<ScreenPixels>();
        m_Display = m_Screen->GetDisplay();
        ASSERT_NE(m_Display, nullptr);
        m_Native = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), kWindowX, kWindowY, 320, 240, 0, 0,
                                       kWindowColour);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(m_Display, m_Native, CWOverrideRedirect, &attributes);
        XMapWindow(m_Display, m_Native);
        XSync(m_Display, False);
        // As the desktop back end sets the screen up: a point a pixel, on the application's window.
        Screen::GetMainScreen().Configure({320, 240}, 1.0f);
        Screen::GetMainScreen().SetNativeWindow(m_Native);
    }
    void TearDown() override {
        m_View.reset();
        m_Window.reset();
        Screen::GetMainScreen().SetNativeWindow(0);
        if (m_Display != nullptr)
            XDestroyWindow(m_Display, m_Native);
        m_Screen.reset();
        unsetenv("DISPLAY");
    }

    unsigned long ScreenPixel(int x, int y) { return m_Screen->At(x, y); }
    // Turns the desktop's events until the screen's pixel reads as expected.
    bool ScreenShows(int x, int y, unsigned long colour) {
        while (ScreenPixel(x, y) != colour)
            WebView::PumpEvents();
        return true;
    }
    void ShowRedPage(const Rect& frame) {
        m_Window = std::make_unique<Window>(Rect{{0, 0}, {320, 240}});
        m_Panel = std::make_unique<View>(Rect{{20, 10}, {200, 150}});
        m_Window->AddSubview(*m_Panel);
        m_View = WebView::Create(frame);
        ASSERT_NE(m_View, nullptr);
        m_View->LoadHtmlString("<html><body style='margin:0;background:#ff0000'></body></html>");
        m_Panel->AddSubview(*m_View);
    }

    std::unique_ptr<ScreenPixels> m_Screen;
    Display* m_Display = nullptr;
    ::Window m_Native = 0;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<View> m_Panel;
    std::unique_ptr<WebView> m_View;
};

TEST_F(WebViewOnScreen, APageShowsOverItsViewsPlaceInTheApplicationsWindowOnlyOnceShown) {
    ShowRedPage(Rect{{5, 5}, {80, 40}});
    // Framed in the panel at (5, 5): (25, 15) in the window, whose desktop window stands at (120, 90).
    const int middleX = kWindowX + 25 + 40;
    const int middleY = kWindowY + 15 + 20;
    m_View->ApplyFrame(m_View->GetFrame());
    for (int turn = 0; turn < 50; ++turn)
        WebView::PumpEvents();
    EXPECT_EQ(ScreenPixel(middleX, middleY), kWindowColour) << "not shown before it is told to";

    m_View->ApplyHidden(false);
    ASSERT_TRUE(ScreenShows(middleX, middleY, kPageColour));
    EXPECT_EQ(ScreenPixel(kWindowX + 25 + 2, kWindowY + 15 + 2), kPageColour) << "the page's corner at its place";
    EXPECT_EQ(ScreenPixel(kWindowX + 25 - 2, kWindowY + 15 - 2), kWindowColour) << "nothing of it outside its place";

    m_View->ApplyHidden(true);
    EXPECT_TRUE(ScreenShows(middleX, middleY, kWindowColour));
}

// Notes that the page asked to load an address.
class AskedLoads : public WebViewDelegate {
public:
    bool WebViewShouldStartLoad(WebView&, const std::string& url) override {
        const bool marker = url.rfind("marker:", 0) == 0;
        asked |= marker;
        return !marker;
    }
    bool asked = false;
};

// An application that went while its pump was scheduled on its run loop leaves the next
// application's views turned by its own loop: the page's timer asks for a load with no one
// pumping the desktop but the loop.
TEST_F(WebViewOnScreen, APageTurnsOnTheApplicationsLoopAfterAnEarlierApplicationWent) {
    {
        RunLoop loop;
        ManualRefreshClock clock;
        Application application(loop, clock);
        std::unique_ptr<WebView> early = WebView::Create(Rect{{0, 0}, {80, 40}});
        ASSERT_NE(early, nullptr);
    }
    RunLoop loop;
    ManualRefreshClock clock;
    Application application(loop, clock);
    ShowRedPage(Rect{{5, 5}, {80, 40}});
    AskedLoads loads;
    m_View->SetDelegate(&loads);
    m_View->LoadHtmlString("<html><body><script>setTimeout(function () {"
                           " var f = document.createElement('iframe'); f.src = 'marker://timer';"
                           " document.body.appendChild(f); }, 0);</script></body></html>");
    while (!loads.asked)
        loop.RunOneTurn(10);
    m_View->SetDelegate(nullptr);
    m_View.reset();
}

} // namespace WebViewOnScreenTests
} // namespace Orvex
