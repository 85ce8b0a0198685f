// MirvenHub/popups/Tests/EventPopupOnScreenTests.cpp
// A banner in a real web view under an X server of the test's own: it loads hidden, shows once
// its page has reported, and a hub link inside it opens the article page while the banner stays.
#include "MirvenHub/popups/MVEventPopupListPageManager.h"

#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Testing/DisplayRequirement.h"
#include "Tools/AssetHost/AssetHost.h"

#include <filesystem>
#include <fstream>

namespace Mirven {
namespace {

// Runs one single banner from load to close against a page served on the local machine. The
// fixture supplies a 414 x 736 window and an application built on the test's loop and clock, and
// TurnUntil waits for what the web view does in its own time. The display and the key window have
// to be ready before the manager shows the banner.
class EventPopupOnScreenTest : public HubClientFixture {
protected:
    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    Orvex::Window m_Window{Orvex::Rect{{0, 0}, {414, 736}}};
    Orvex::HeadlessScope m_Display;
};

TEST_F(EventPopupOnScreenTest, ABannerShowsOnceItsPageLoadedAndItsBoardLinkOpensTheArticle) {
    if (Orvex::ProcessVirtualDisplay() == nullptr)
        ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to show web pages on");
    // Set before show, which creates the web view that needs the display.
    setenv("DISPLAY", Orvex::ProcessVirtualDisplay()->GetName().c_str(), 1);
    // Keeps requests to the local host away from any proxy the environment names.
    setenv("no_proxy", "127.0.0.1", 1);
    // Each pop-up sizes its card from the key window, so this precedes the manager.
    m_Window.MakeKeyAndVisible();
    MVAuth& auth = Create();
    std::filesystem::create_directories(m_Folder.Path("served"));
    std::ofstream(m_Folder.Path("served/banner.html")) << "<html><body>Sale!</body></html>";
    Orvex::AssetHost host(m_Folder.Path("served"));
    auto manager = std::make_shared<MVEventPopupListPageManager>(
        nlohmann::ordered_json::array({nlohmann::ordered_json{{"banner_id", "sale"},
                                                              {"priority", 1},
                                                              {"banner_type_name", "single"},
                                                              {"banner_url", host.GetURL("/banner.html")}}}),
        true);
    int completions = 0;
    manager->show([&completions] { ++completions; });
    MVEventPopupViewController& popup = *manager->popup("sale");
    ASSERT_NE(popup.webView(), nullptr);
    // The window's shorter side is 414, which just reaches the largest phone card.
    EXPECT_EQ(popup.popupViewMaxSize(), (Orvex::Size{354, 547}));
    EXPECT_FALSE(popup.isContentShown());
    ASSERT_TRUE(TurnUntil([&] { return popup.isContentShown(); }));

    const std::string page = popup.webView()->GetUrl();
    // Starts a navigation from inside the page, so the address passes through the link gate as a
    // tap would.
    popup.webView()->EvaluateJavaScript("location.href = 'sb_board://open?article=12';");
    ASSERT_TRUE(TurnUntil([&] { return auth.openedPage() == "showArticleContentPage:0:12"; }));
    EXPECT_EQ(popup.webView()->GetUrl(), page) << "the banner keeps its page";
    popup.onClickCloseBtn();
    // With no list to follow, closing the only single completes the sequence at once, without
    // another loop turn.
    EXPECT_EQ(completions, 1);
    // Lets remaining work finish while the display is still named.
    m_Loop.RunUntilIdle();
    unsetenv("DISPLAY");
}

} // namespace
} // namespace Mirven
