// What covers the game's view on a launched headless application: advertisement banners and
// interstitials, full-screen movies, and web pages under a virtual X server of the test's own.
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/ShellOperations.h"
#include "Classes/Tests/PresentingDevice.h"
#include "Classes/UI/CancelMovieView.h"
#include "Classes/UI/CloseButton.h"
#include "Classes/UI/ModalPresentation.h"
#include "Classes/UI/MoviePlayerContext.h"
#include "Classes/UI/OrvexADBanner.h"
#include "Classes/UI/OrvexInterstitialAd.h"
#include "Classes/UI/OrvexVideoViewController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/WebViewController.h"
#include "Classes/UI/WebViewPlugin.h"
#include "Platform/AdKit/AdSource.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Platform/AppFramework/Window.h"
#include "Platform/Media/Tests/TestMovie.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"
#include "Runtime/Testing/DisplayRequirement.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace Orvex {
namespace {

// Gives the fixture a way to put its own window into the inherited m_Window. Only the address is
// stored, so the window must outlive the controller's use of it.
class OverlayAppController : public OrvexAppController {
public:
    void UseWindow(Window& window) { m_Window = &window; }
};

// Runs during static initialization, before any case starts. The name must match the one SetUp
// passes to Launch, and the bool exists only to make the registration happen.
[[maybe_unused]] const bool s_Registered = ApplicationDelegateRegistry::Register(
    "OverlayAppController", [] { return std::unique_ptr<ApplicationDelegate>(new OverlayAppController()); });

// The cast is unchecked: it holds only once Launch has created the delegate registered above and
// made it the controller's instance.
OverlayAppController& Controller() {
    return *static_cast<OverlayAppController*>(OrvexAppController::GetInstance());
}

// The spine's view hooks sent to the view handling, as the program's shell does.
class OverlayShell : public ShellOperations {
public:
    explicit OverlayShell(Window& window) : m_Window(window) {}

    void InitializeDisplays() override {
        // The window goes in before the view is initialized, so that the view handling works with
        // the fixture's window from its first step.
        Controller().UseWindow(m_Window);
        Controller().InitOrvexView();
    }
    void CreateViewHierarchy() override { Controller().CreateViewHierarchy(); }
    void UpdateOrientationFromRootController() override {
        // The root view controller is dereferenced without a check, so it must exist by the time
        // this hook is called.
        Controller().UpdateOrientationFromController(*Controller().GetRootViewController());
    }
    void InstallRootView() override { Controller().InstallRootView(); }
    void CheckOrientationRequest() override { Controller().CheckOrientationRequest(); }
    // The qualification is needed: a plain StopCurrentMovie() would find this member first and
    // call itself without end.
    void StopCurrentMovie() override { Orvex::StopCurrentMovie(); }

    Window& m_Window;
};

// Launches a fresh application for each case over a fake bundle, a fake set of manager objects and
// a presenting device. The constructor prepares the global state that the launch in SetUp reads,
// and the destructor undoes it while the members still stand.
class OverlayTest : public testing::Test {
protected:
    OverlayTest() {
        SetApplicationHomeOverride(m_Home.Path());
        CreateDirectoryIfMissing(m_Bundle.Path("Data"));
        // The file on disk is empty: it only has to exist. The objects to be loaded from it come
        // from the environment's fake "mainData" below.
        WriteTestFile(m_Bundle.Path("Data/mainData"), "");
        SetDataFolderOverride(m_Bundle.Path("Data"));
        // These two slots take real settings classes in place of the test classes. The same choice
        // is repeated in the loop below, so the context and the file agree on each slot's class.
        GetManagerContext().m_ManagerClassIDs[kPlayerSettingsSlot] = PlayerSettings::kClassID;
        GetManagerContext().m_ManagerClassIDs[kQualitySettingsSlot] = QualitySettings::kClassID;
        std::vector<FakeFileObject>& file = m_Environment.m_Persistent.m_Files["mainData"];
        for (int32_t slot = 0; slot <= kPhysics2DSettingsSlot; ++slot) {
            int32_t classID = kTestManagerClassIDs[slot];
            if (slot == kPlayerSettingsSlot)
                classID = PlayerSettings::kClassID;
            else if (slot == kQualitySettingsSlot)
                classID = QualitySettings::kClassID;
            // A slot with class -1 adds no object, but identifiers still follow the slot and not
            // the position in the file: slot 3 gets 1006 even if an earlier slot was left out.
            if (classID != -1)
                file.push_back(FakeFileObject{1000 + 2 * slot, classID, classID});
        }
        SetGfxDevice(&m_Device);
        // The shell is handed over by address, so the destructor withdraws it before m_Shell goes
        // away.
        SetShellOperations(&m_Shell);
        // Each launch chooses the rendering API anew, whichever case launched before.
        RenderingApiSelection::Reset();
    }

    ~OverlayTest() override {
        // The splash the launch presented shows on this case's window.
        RemoveSplashScreen();
        SetShellOperations(nullptr);
        SetDataFolderOverride("");
        CleanupScreenManager();
        RenderingApiSelection::Reset();
    }

    void SetUp() override {
        // A failed ASSERT here ends the case before its body runs, which lets the bodies and
        // RootView() dereference the root view controller unchecked.
        ASSERT_TRUE(m_BackEnd.Launch("OverlayAppController"));
        m_BackEnd.RunUntilIdle();
        ASSERT_NE(OrvexGetRootViewController(), nullptr);
        ASSERT_FALSE(OrvexIsPaused());
    }

    // Turns of the loop until the condition holds; the test run's limit ends a wait that never ends.
    bool RunUntil(const std::function<bool()>& condition) {
        // The condition is tested before each turn, so one that already holds costs no turn. A
        // condition with side effects is called once per turn and not again after it succeeds.
        while (!condition())
            m_BackEnd.RunOneTurn(5);
        // False is never returned; the value only lets a call stand inside ASSERT_TRUE.
        return true;
    }

    // Both events carry the same touch number and lie a tenth of a second apart. The loop then
    // runs dry, so whatever the tap queued has happened when this returns.
    void Tap(Point location) {
        m_BackEnd.TouchBegin(1, location, 1.0);
        m_BackEnd.TouchEnd(1, location, 1.1);
        m_BackEnd.RunUntilIdle();
    }

    View& RootView() { return *OrvexGetRootViewController()->GetView(); }

    // Order matters: members are destroyed from the last to the first, so the back end goes before
    // the shell, window, device and environment it was launched over, and the folders go last.
    TemporaryFolder m_Home;
    TemporaryFolder m_Bundle;
    PlayerTestEnvironment m_Environment;
    PresentingDevice m_Device;
    Window m_Window{Screen::GetMainScreen().GetBounds()};
    // Keeps a reference to m_Window, which must therefore be declared above it.
    OverlayShell m_Shell{m_Window};
    HeadlessBackEnd m_BackEnd;
};

// --- Advertisements ---

TEST_F(OverlayTest, BannersTakeTheirAnchoredOrChosenCentres) {
    View parent(Rect{{0.0f, 0.0f}, {400.0f, 600.0f}});
    const float W = 400.0f;
    const float H = 600.0f;
    struct Case { int type; int32_t layout; Point user; Point centre; };
    // Expected centres lie half the advertisement's size in from the anchored edge. The medium
    // rectangle at bottom right is centred at (400 - 150, 600 - 125) = (250, 475). In the manual
    // rows the plain banner ignores the given x of 100 and stays at 200, while the medium
    // rectangle takes both coordinates.
    const Case cases[] = {
        {BannerView::kBanner, 8, {}, {W / 2, 25.0f}},                           // top, centred
        {BannerView::kBanner, 1, {}, {W / 2, H - 25.0f}},                       // bottom
        {BannerView::kBanner, -1, {100.0f, 200.0f}, {W / 2, 200.0f}},           // manual: only y
        {BannerView::kMediumRectangle, 5, {}, {W - 150.0f, H - 125.0f}},        // bottom right
        {BannerView::kMediumRectangle, 10, {}, {W / 2, H / 2}},                 // centre, centre
        {BannerView::kMediumRectangle, 15, {100.0f, 200.0f}, {100.0f, 200.0f}}, // manual both
        {BannerView::kMediumRectangle, -1, {100.0f, 200.0f}, {100.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        OrvexADBanner banner(parent, c.layout, c.type);
        EXPECT_EQ(banner.GetView().GetSuperview(), &parent);
        // Called for every row, including the anchored ones, whose {} point of (0, 0) must not
        // move them off their anchor.
        banner.PositionForUserLayout(c.user);
        banner.ShowBanner(true);
        EXPECT_EQ(banner.GetView().GetCenter(), c.centre) << c.type << " " << c.layout;
        const float h = banner.GetView().GetBounds().size.height;
        banner.ShowBanner(false);
        // Hiding moves the banner below the parent instead of setting the hidden flag. With a
        // height of 50 the centre goes to 600 + 50 = 650, so the top edge sits at 625, clear of
        // the visible area.
        EXPECT_EQ(banner.GetView().GetCenter().y, H + h) << c.type << " " << c.layout;
        EXPECT_FALSE(banner.GetView().IsHidden());
    }
    // Each banner was destroyed at the end of its turn of the loop and must have taken its view
    // out of the parent.
    EXPECT_TRUE(parent.GetSubviews().empty());
}

TEST_F(OverlayTest, ABannerActionPausesTheEngineAndItsEventsReachTheScripts) {
    OrvexADBanner banner(RootView(), 8);
    banner.ShowBanner(true);
    // Answers the banner's outstanding request; the loaded event is raised within this call, with
    // no turn of the loop between.
    AdSource::GetShared().DeliverAds();
    EXPECT_TRUE(IsPlatformEventPending(kPlatformEventBannerLoaded));
    Tap(banner.GetView().GetCenter());
    ASSERT_TRUE(banner.GetView().IsActionInProgress());
    EXPECT_TRUE(OrvexIsPaused());
    // The engine stays paused for the whole action and resumes within this call.
    banner.GetView().FinishAction();
    EXPECT_FALSE(OrvexIsPaused());
    EXPECT_TRUE(IsPlatformEventPending(kPlatformEventBannerClicked));

    // A failed load takes the banner off the screen.
    testing::internal::CaptureStdout();
    // The first banner is still alive, but its request was already answered. The exact text
    // expected below therefore also shows that only the failing banner reports an error.
    OrvexADBanner failing(RootView(), 8);
    failing.ShowBanner(true);
    AdSource::GetShared().DeliverFailures("no advertisement");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADBannerView error: no advertisement\n");
    EXPECT_FALSE(failing.IsAdVisible());
    EXPECT_GT(failing.GetView().GetCenter().y, RootView().GetBounds().size.height);
}

TEST_F(OverlayTest, AShownBannerHidesWhileTheViewTurns) {
    OrvexADBanner banner(RootView(), 8);
    banner.ShowBanner(true);
    NotificationCenter& center = m_BackEnd.GetApplication().GetNotificationCenter();
    // The turn is only announced: the notifications are posted by hand and the view keeps its
    // size, so the centre expected afterwards is the same horizontal middle as before.
    center.Post(kOrvexViewWillRotate, OrvexGetMainView());
    EXPECT_TRUE(banner.GetView().IsHidden());
    center.Post(kOrvexViewDidRotate, OrvexGetMainView());
    EXPECT_FALSE(banner.GetView().IsHidden());
    EXPECT_EQ(banner.GetView().GetCenter().x, RootView().GetBounds().size.width / 2);

    // A banner put away before the turn must not come back with it. The first notification sets
    // the hidden flag, and the second clears it only for a banner that is meant to be shown.
    banner.ShowBanner(false);
    center.Post(kOrvexViewWillRotate, OrvexGetMainView());
    center.Post(kOrvexViewDidRotate, OrvexGetMainView());
    EXPECT_TRUE(banner.GetView().IsHidden());
}

TEST_F(OverlayTest, AFailedInterstitialIsReplacedEvenWithoutAutoReload) {
    OrvexInterstitialAd ad(*OrvexGetRootViewController(), false);
    const InterstitialAd* first = ad.GetView();
    ASSERT_NE(first, nullptr);
    // Construction alone sends the first request; nothing has been shown or asked for yet.
    EXPECT_EQ(AdSource::GetShared().GetPendingCount(), 1u);
    testing::internal::CaptureStdout();
    AdSource::GetShared().DeliverFailures("no fill");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADInterstitialAd error: no fill\n");
    EXPECT_NE(ad.GetView(), nullptr);
    // The count reveals the replacement: the failure used up the first request, so a count of 1
    // again means a new one was sent, although auto-reload is off.
    EXPECT_EQ(AdSource::GetShared().GetPendingCount(), 1u);
}

TEST_F(OverlayTest, AShownInterstitialPausesTheEngineUntilTheGameViewReturns) {
    OrvexInterstitialAd ad(*OrvexGetRootViewController(), false);
    AdSource::GetShared().DeliverAds();
    EXPECT_TRUE(IsPlatformEventPending(kPlatformEventInterstitialLoaded));
    // The advertisement has to be delivered before it is shown. The state read next belongs to the
    // class and not to one advertisement, hence the static call.
    ad.Show();
    EXPECT_EQ(OrvexInterstitialAd::GetPresentationState(), OrvexInterstitialAd::kMainViewHidden);
    EXPECT_TRUE(OrvexIsPaused());
    // Everything checked below happens inside this call. The advertisement is gone afterwards, so
    // a pointer taken from GetView() earlier must not be kept across it.
    ad.GetView()->Close();
    EXPECT_EQ(OrvexInterstitialAd::GetPresentationState(), OrvexInterstitialAd::kIdle);
    EXPECT_FALSE(OrvexIsPaused());
    EXPECT_EQ(GetPresentedViewController(*OrvexGetRootViewController()), nullptr);
    // Without auto-reload a finished advertisement is not replaced.
    EXPECT_EQ(ad.GetView(), nullptr);
    EXPECT_EQ(AdSource::GetShared().GetPendingCount(), 0u);
}

// --- Full-screen movies ---

std::string MovieUrl(const TemporaryFolder& folder, int frames) {
    // The frame count is part of the name, so one case can write movies of several lengths into
    // the same folder without overwriting any.
    const std::string path = folder.Path("movie-" + std::to_string(frames) + ".ogv");
    // An empty string reports that the movie could not be written.
    return WriteTestMovie(path, 64, 48, 30, frames) ? FileUri(path) : std::string();
}

TEST_F(OverlayTest, ATouchOnTheCancelViewEndsTheMovieAndTheEngineRunsAgain) {
    const std::string url = MovieUrl(m_Home, 300);
    ASSERT_FALSE(url.empty());
    // Holding the shared pointer keeps the context alive after the movie ends, so its cleared
    // auxiliary view can still be examined.
    const std::shared_ptr<MoviePlayerContext> context =
        MoviePlayerContext::InitAndPlay(url, MoviePlayer::Colour{0, 0, 0, 1}, 0, 0, true);
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::GetCurrentPlayingContext(), context.get());
    EXPECT_TRUE(OrvexIsPaused());
    // Starting works in two steps: the playing state and the pause take effect at once, while the
    // movie controller is made only when the loop runs.
    EXPECT_EQ(context->GetMovieController(), nullptr);
    m_BackEnd.RunUntilIdle();
    ASSERT_NE(context->GetMovieController(), nullptr);
    EXPECT_EQ(GetPresentedViewController(*OrvexGetRootViewController()), context->GetMovieController());
    ASSERT_NE(context->GetAuxView(), nullptr);
    EXPECT_EQ(context->GetAuxView()->GetSuperview(), &m_Window);
    EXPECT_TRUE(OrvexIsPaused());

    // The cancel view is a child of the window itself, so a touch at the window's centre lands on
    // it and not on the movie beneath.
    Tap(m_Window.GetBounds().GetCenter());
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::GetCurrentPlayingContext(), nullptr);
    EXPECT_EQ(context->GetAuxView(), nullptr);
    EXPECT_EQ(GetPresentedViewController(*OrvexGetRootViewController()), nullptr);
    EXPECT_FALSE(OrvexIsPaused());
}

TEST_F(OverlayTest, AMovieThatCannotBeMadeLeavesTheEngineRunning) {
    const std::shared_ptr<MoviePlayerContext> context =
        MoviePlayerContext::InitAndPlay("not a movie address", MoviePlayer::Colour{0, 0, 0, 1}, 0, 0, true);
    // The bad address is not noticed yet: the engine is paused as for any movie, and the failure
    // found in the loop has to release it again.
    EXPECT_TRUE(OrvexIsPaused());
    m_BackEnd.RunUntilIdle();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::GetCurrentPlayingContext(), nullptr);
    EXPECT_FALSE(OrvexIsPaused());
}

TEST_F(OverlayTest, AMovieEndsAtItsEndOrWhenTheApplicationResigns) {
    // Stopping with no movie playing must do nothing.
    StopCurrentMovie();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());

    const std::string shortMovie = MovieUrl(m_Home, 6);
    ASSERT_FALSE(shortMovie.empty());
    // Made visible first, so that the check after the movie cannot pass merely because the bar was
    // hidden all along.
    m_BackEnd.GetApplication().SetStatusBarHidden(false);
    const std::shared_ptr<MoviePlayerContext> ending =
        MoviePlayerContext::InitAndPlay(shortMovie, MoviePlayer::Colour{0, 0, 0, 1}, 0, 0, false);
    m_BackEnd.RunUntilIdle();
    // With false as the last argument there is no cancel view, so no touch is involved and the
    // movie has to end by itself.
    EXPECT_EQ(ending->GetAuxView(), nullptr);
    ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));
    EXPECT_FALSE(OrvexIsPaused());
    // Back to the property list's status bar, hidden when it says nothing.
    EXPECT_TRUE(m_BackEnd.GetApplication().IsStatusBarHidden());

    const std::shared_ptr<MoviePlayerContext> resigned =
        MoviePlayerContext::InitAndPlay(MovieUrl(m_Home, 300), MoviePlayer::Colour{0, 0, 0, 1}, 0, 0, false);
    m_BackEnd.RunUntilIdle();
    // Confirms that the long movie is still running, so its end below can only come from
    // resigning.
    ASSERT_TRUE(MoviePlayerContext::IsPlaying());
    m_BackEnd.GetApplication().ResignActive();
    m_BackEnd.RunUntilIdle();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(GetPresentedViewController(*OrvexGetRootViewController()), nullptr);
}

// --- Web pages ---

TEST(WebViewMargins, InsetTheViewInPointsOverTheScreenAsHeld) {
    struct Case { Rect root; float scale; bool orientationKnown; int32_t l, t, r, b; Rect frame; };
    const Size screen{320.0f, 480.0f};
    // Margins are in pixels and are divided by the scale. In the last row 20 and 40 become 10 and
    // 20 points: the origin is (5 + 10, 7 + 20) = (15, 27) and the size (480 - 20, 320 - 40) =
    // (460, 280). That row's root view is upright, yet the sides are exchanged: the orientation
    // flag decides, not the root's shape.
    const Case cases[] = {
        // Held in landscape: the screen's sides exchanged, at the root view's origin.
        {{{0, 0}, {480, 320}}, 1.0f, true, 0, 0, 0, 0, {{0, 0}, {480, 320}}},
        {{{0, 0}, {320, 480}}, 2.0f, false, 20, 40, 20, 40, {{10, 20}, {300, 440}}},
        {{{5, 7}, {320, 480}}, 2.0f, true, 20, 40, 20, 40, {{15, 27}, {460, 280}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebViewFrameForMargins(c.root, c.scale, screen, c.orientationKnown, c.l, c.t, c.r, c.b), c.frame)
            << c.l << " " << c.t << " at scale " << c.scale;
}

TEST(WebViewErrorPage, EscapesTheErrorsDescription) {
    // The ampersand must not be escaped after the other characters, or the "&lt;" made from "<"
    // would turn into "&amp;lt;".
    EXPECT_EQ(WebViewController::ErrorPageHtml("Could not connect to <host> & 'port' \"80\""),
              "<html><center><font size=+5 color='red'>An error occurred:<br>"
              "Could not connect to &lt;host&gt; &amp; &#39;port&#39; &quot;80&quot;</font></center></html>");
}

// A private X server for the process: the overlay's view lives as long as the process, so its
// display must too. Null without one.
const VirtualDisplay* ProcessDisplay() {
    static VirtualDisplay server;
    // Evaluated once per process: without Xvfb no start is attempted, and a failed start is not
    // retried by later cases.
    static const bool started = IsOnPath("Xvfb") && server.Start();
    return started ? &server : nullptr;
}

TEST_F(OverlayTest, HeadlessTheOverlayMakesNoViewAndEveryPollIsNull) {
    const char* display = std::getenv("DISPLAY");
    // Copied because the text getenv returns may become invalid once the environment is changed
    // below.
    const std::string saved = display != nullptr ? display : "";
    // Made before the plug-in's view, which the process keeps to its exit, so that the server outlives
    // it: a view closed on a server already gone ends the process from the toolkit.
    ProcessDisplay();
    unsetenv("DISPLAY");
    // DISPLAY has to be gone before this call, since the view is made here. The calls that follow
    // must each cope with having no view.
    _WebViewPluginInstall();
    EXPECT_EQ(GetWebViewPluginView(), nullptr);
    _WebViewPluginLoadUrl("http://127.0.0.1:1/", true);
    _WebViewPluginSetVisibility(true);
    _WebViewPluginSetMargins(1, 2, 3, 4);
    EXPECT_EQ(_WebViewPluginPollMessage(), nullptr);
    WebViewController page;
    EXPECT_EQ(page.GetWebView(), nullptr);
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
}

// A page whose mediator hands out two messages, then nothing.
constexpr const char* kMediatorPage = R"(<html><body><script>
var orvexWebMediatorInstance = {
  queue: ["hello", "{\"account\":\"a-secret-token\"}"],
  pollMessage: function() { return this.queue.length ? this.queue.shift() : ""; }
};
</script></body></html>)";

TEST_F(OverlayTest, APageFromTheLoopbackHostPassesItsMessagesWhenPolled) {
    if (ProcessDisplay() == nullptr)
        ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to show web pages on");
    setenv("DISPLAY", ProcessDisplay()->GetName().c_str(), 1);
    // The temporary stream closes at the end of the statement, so the page is completely written
    // before the host can serve it.
    std::ofstream(m_Bundle.Path("page.html")) << kMediatorPage;
    // Keeps a proxy configured in the environment from taking requests meant for the loopback
    // host.
    setenv("no_proxy", "127.0.0.1", 1);
    AssetHost host(m_Bundle.Path(""));
    ASSERT_TRUE(host.IsRunning());

    _WebViewPluginInstall();
    WebView* view = GetWebViewPluginView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSuperview(), &RootView());
    EXPECT_TRUE(view->IsHidden());
    _WebViewPluginMakeTransparentBackground();
    _WebViewPluginSetMargins(20, 40, 20, 40);
    _WebViewPluginSetVisibility(true);
    EXPECT_FALSE(view->IsHidden());
    _WebViewPluginLoadUrl(host.GetURL("/page.html").c_str(), true);

    testing::internal::CaptureStderr();
    char* first = nullptr;
    // Polling removes the message from the page's queue, so the condition stores the result;
    // asking again after the wait would return the second message.
    ASSERT_TRUE(RunUntil([&] { return (first = _WebViewPluginPollMessage()) != nullptr; }));
    EXPECT_STREQ(first, "hello");
    // The polled string is allocated for the caller, who releases it with free.
    std::free(first);
    char* second = _WebViewPluginPollMessage();
    EXPECT_STREQ(second, "{\"account\":\"a-secret-token\"}");
    std::free(second);
    // The mediator answers an empty queue with an empty string, which reaches the caller as null.
    EXPECT_EQ(_WebViewPluginPollMessage(), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    // "hello" has five characters: the log gives a message's length, and the next check makes sure
    // its content stays out.
    EXPECT_NE(log.find("OrvexWebViewPlugin: message of 5 bytes"), std::string::npos) << log;
    EXPECT_EQ(log.find("a-secret-token"), std::string::npos) << log;
    EXPECT_EQ(host.GetRequests().size(), 1u);
    unsetenv("DISPLAY");
}

TEST_F(OverlayTest, APageThatFailsShowsTheErrorAndCloseLetsTheEngineRun) {
    if (ProcessDisplay() == nullptr)
        ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to show web pages on");
    setenv("DISPLAY", ProcessDisplay()->GetName().c_str(), 1);
    setenv("no_proxy", "127.0.0.1", 1);
    // Paused beforehand, so that the check at the end shows that closing the page resumes the
    // engine.
    SetPlayerPausedForModalView(true);
    WebViewController page;
    ASSERT_NE(page.GetWebView(), nullptr);
    // A loopback port nothing listens on any more.
    std::string refused;
    {
        AssetHost gone("");
        refused = gone.GetURL("/refused");
    }
    page.Load(refused);
    EXPECT_EQ(page.GetWebView()->GetWindow(), Window::GetKeyWindow());
    EXPECT_EQ(page.GetCloseButton().GetTitle(), "Close");
    EXPECT_FALSE(m_BackEnd.GetApplication().IsStatusBarHidden());
    std::optional<std::string> text;
    ASSERT_TRUE(RunUntil([&] {
        // The body may not exist yet while the page loads, and the script may yield no value at
        // all, hence the fallback here and the test of the optional before the search.
        text = page.GetWebView()->EvaluateJavaScript("document.body ? document.body.innerText : ''");
        return text && text->find("An error occurred:") != std::string::npos;
    })) << (text ? *text : std::string("(no text)"));

    Tap(page.GetCloseButton().GetCenter());
    // Closing only detaches the two views. The controller still owns them, so its getters remain
    // usable here.
    EXPECT_EQ(page.GetWebView()->GetSuperview(), nullptr);
    EXPECT_EQ(page.GetCloseButton().GetSuperview(), nullptr);
    EXPECT_TRUE(m_BackEnd.GetApplication().IsStatusBarHidden());
    EXPECT_FALSE(OrvexIsPaused());
    unsetenv("DISPLAY");
}

} // namespace
} // namespace Orvex
