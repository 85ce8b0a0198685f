// MirvenHub/pages/Tests/HubPagesOnScreenTests.cpp
// The bundled pages in a real web view under an X server of the test's own: the board lists the
// hub's categories, a hub call from the page is answered while the page stays, and the same call
// from a remote page is refused.
#include "MirvenHub/pages/Tests/PageFixture.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Testing/DisplayRequirement.h"
#include "Tools/AssetHost/AssetHost.h"

#include <filesystem>
#include <fstream>

// Last: the X11 headers bring macros.
#include "Platform/AppFramework/Tests/ScreenPixels.h"

namespace Mirven {
namespace {

constexpr unsigned long kBoardGround = 0xFFFFFF;

class HubPagesOnScreenTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        for (const std::string bundle : {"MirvenHubResource.bundle", "MirvenHubPlugin.bundle"}) {
            std::filesystem::create_directories(m_Folder.Path("app/" + bundle));
            std::filesystem::copy(std::string(MIRVEN_HUB_BUNDLES) + "/" + bundle + "/web", m_Folder.Path("app/" + bundle + "/web"),
                                  std::filesystem::copy_options::recursive);
        }
        setenv("no_proxy", "127.0.0.1", 1);
    }
    void TearDown() override {
        unsetenv("DISPLAY");
        PageFixture::TearDown();
    }
    // The page's value of the script, turning the main loop until it reads as expected.
    bool PageReads(const std::string& script, const std::string& expected) {
        return TurnUntil([&] {
            MVArticleViewController* page = MVHubPages::sharedPages().articleController();
            if (page == nullptr || page->webView() == nullptr)
                return false;
            return page->webView()->EvaluateJavaScript(script) == expected;
        });
    }
    // Signed in on the test's X server, both hub endpoints serving the board's categories.
    MVAuth& SignInWithBoard(const Json& categories) {
        setenv("DISPLAY", Orvex::ProcessVirtualDisplay()->GetName().c_str(), 1);
        MVAuth& auth = Create();
        LoginOutcome login;
        SignIn(login);
        m_Hub.SetBoardCategories(categories);
        m_Second.SetBoardCategories(categories);
        return auth;
    }
};

TEST_F(HubPagesOnScreenTest, TheBoardListsCategoriesAndAnswersHubCallsOnlyFromItsOwnPage) {
    if (Orvex::ProcessVirtualDisplay() == nullptr)
        ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to show web pages on");
    MVAuth& auth = SignInWithBoard(Json::array({Json{{"category_id", 1}, {"name", "news"}, {"last_time", -5}},
                                                Json{{"category_id", 2}, {"name", "events"}, {"last_time", 1}}}));
    int closed = 0;
    auth.showArticlePageWithCompletionHandler(0, [&closed](MirvenError::Ptr) { ++closed; });
    ASSERT_TRUE(PageReads("String(document.querySelectorAll('li').length)", "2"));
    EXPECT_TRUE(PageReads("document.querySelector('li.new').textContent", "events"));
    // The board stands on the screen over the key window (at the screen's corner here), its white
    // ground below the list.
    Orvex::ScreenPixels screen;
    ASSERT_NE(screen.GetDisplay(), nullptr);
    EXPECT_TRUE(TurnUntil([&] {
        Orvex::WebView::PumpEvents();
        return screen.At(160, 400) == kBoardGround;
    }));

    Orvex::WebView& view = *MVHubPages::sharedPages().articleController()->webView();
    const std::string page = view.GetUrl();
    view.EvaluateJavaScript("hubApi.invoke('getUdid', undefined, function (a) { window.udid = a.result.udid; });");
    EXPECT_TRUE(PageReads("window.udid", MVDeviceUtils::uniqueId()));
    EXPECT_EQ(view.GetUrl(), page) << "the page stays";

    // A remote page shown in the same view asks to close the page, then loads a marker.
    Orvex::AssetHost remote(m_Folder.Path("remote"));
    std::filesystem::create_directories(m_Folder.Path("remote"));
    std::ofstream(m_Folder.Path("remote/page.html"))
        << "<html><body><script>"
           "function go(src) { var f = document.createElement('iframe'); f.src = src; document.body.appendChild(f); }"
           "go('hub://api/invoke?callback=c&param=%7B%22function%22%3A%22close%22%7D');"
           "setTimeout(function () { go('/marker'); }, 0);"
           "</script></body></html>";
    std::ofstream(m_Folder.Path("remote/marker")) << "seen";
    view.LoadUrl(remote.GetURL("/page.html"));
    ASSERT_TRUE(TurnUntil([&] {
        for (const Orvex::AssetHostRequest& request : remote.GetRequests())
            if (request.target == "/marker")
                return true;
        return false;
    }));
    m_Loop.RunUntilIdle();
    EXPECT_EQ(closed, 0) << "the remote page's call was served";
    ASSERT_NE(MVHubPages::sharedPages().articleController(), nullptr);

    // The same call from the bundled page closes it.
    view.LoadFileUrl(m_Folder.Path("app/MirvenHubPlugin.bundle/web/plugins/index.html"));
    ASSERT_TRUE(PageReads("String(document.querySelectorAll('li').length)", "2"));
    view.EvaluateJavaScript("hubApi.invoke('close');");
    ASSERT_TRUE(TurnUntil([&] { return closed == 1; }));
    EXPECT_TRUE(TurnUntil([&] {
        Orvex::WebView::PumpEvents();
        return screen.At(160, 400) != kBoardGround;
    })) << "the closed board leaves the screen";
}

// The device's back key closes the board as its close button does; closed, the board leaves the
// key to the game.
TEST_F(HubPagesOnScreenTest, TheBackKeyClosesTheBoardThenGoesToTheGame) {
    if (Orvex::ProcessVirtualDisplay() == nullptr)
        ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to show web pages on");
    MVAuth& auth = SignInWithBoard(Json::array({Json{{"category_id", 1}, {"name", "news"}, {"last_time", -5}}}));
    int closed = 0;
    auth.showArticlePageWithCompletionHandler(0, [&closed](MirvenError::Ptr) { ++closed; });
    ASSERT_TRUE(PageReads("String(document.querySelectorAll('li').length)", "1"));
    ASSERT_TRUE(m_App.PressBackKey()) << "the board takes the key";
    ASSERT_TRUE(TurnUntil([&] { return closed == 1; }));
    EXPECT_FALSE(m_App.PressBackKey()) << "the closed board leaves the key to the game";
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace Mirven
