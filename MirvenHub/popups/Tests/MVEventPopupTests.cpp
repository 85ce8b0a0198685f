// MirvenHub/popups/Tests/MVEventPopupTests.cpp
// Event banners: the card's size and place, the hub's links, and the sequence of single and list
// pop-ups with the not-today store, driven by the pop-ups' own reports.
#include "MirvenHub/popups/MVEventPopupListPageManager.h"

#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "Platform/AppFramework/ActivityIndicatorView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ImageView.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Testing/DisplayRequirement.h"

#include <ctime>

namespace Mirven {
namespace {

using Orvex::Rect;
using Orvex::Size;

// Checks card sizes, layout, link handling and the pop-up sequence without a working web page. The
// fixture provides a 375 x 667 key window, and the banner addresses are not expected to load. Most
// sequence tests therefore call didFinishLoadEventPopup themselves and click the close buttons,
// while one lets the pages fail for real. Attached and Revealed turn the window and the manager
// into lists of banner ids to compare.
TEST(EventPopupCard, TakesItsSizeFromTheShorterSideOfTheScreen) {
    struct Case {
        bool isIpad;
        float side;
        Size card;
    };
    const Case cases[] = {
        {false, 375, {321, 496}}, {false, 414, {354, 547}}, {false, 374, {274, 424}},
        {false, 320, {274, 424}}, {false, 600, {354, 547}}, {true, 768, {612, 948}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MVEventPopupViewController::CardSize(c.isIpad, c.side), c.card) << c.side;
}

class EventPopupTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        // The pop-up constructor reads the key window, so it has to be in place before a test
        // builds one.
        m_Window.MakeKeyAndVisible();
    }
    void TearDown() override {
        // Queued failure reports run here, while the window and application still exist.
        m_Loop.RunUntilIdle();
        // The source is set through a static call and would otherwise carry a test's fixed time
        // into the next one.
        MirvenClock::SetSource(nullptr);
        HubClientFixture::TearDown();
    }
    // Makes a single unless told otherwise; the id also ends the address, so each banner has its
    // own.
    static Json Banner(const std::string& id, int priority, bool list = false) {
        return Json{{"banner_id", id}, {"priority", priority}, {"banner_type_name", list ? "list" : "single"},
                    {"banner_url", "https://127.0.0.1:1/" + id}};
    }
    // The banners attached to the window, lowest first.
    std::vector<std::string> Attached(const MVEventPopupListPageManager& manager) const {
        std::vector<std::string> ids;
        // The window's subviews form the outer loop, so the ids come out in stacking order and not
        // in the manager's.
        for (const Orvex::View* view : m_Window.GetSubviews())
            for (MVEventPopupViewController* popup : manager.popups())
                if (&popup->rootView() == view)
                    ids.push_back(popup->bannerId());
        return ids;
    }
    // Follows the manager's order and skips pop-ups it no longer holds, which is how a closed
    // banner drops out.
    static std::vector<std::string> Revealed(const MVEventPopupListPageManager& manager) {
        std::vector<std::string> ids;
        for (MVEventPopupViewController* popup : manager.popups())
            if (popup->isContentShown())
                ids.push_back(popup->bannerId());
        return ids;
    }

    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    // A shorter side of 375 just reaches the 321 x 496 card that the layout tests expect.
    Orvex::Window m_Window{Rect{{0, 0}, {375, 667}}};
    Orvex::HeadlessScope m_Headless;
};

TEST_F(EventPopupTest, ASingleCardIsCentredWithItsCloseButtonOnTheCornerAndTurnsInLandscape) {
    MVEventPopupViewController popup;
    EXPECT_EQ(popup.popupViewMaxSize(), (Size{321, 496}));
    popup.showPopupWithUrl("https://127.0.0.1:1/a", "a", false, true, 1, true);
    EXPECT_EQ(popup.backgroundView().GetFrame(), (Rect{{27, 85}, {321, 496}}));
    // Six points more on each side of the card: 27 - 6 = 21, 85 - 6 = 79, 321 + 12 = 333 and 496 +
    // 12 = 508.
    EXPECT_EQ(popup.frameImageView()->GetFrame(), (Rect{{21, 79}, {333, 508}}));
    // The card's right edge is 27 + 321 = 348, so the 64-point button starts at 348 - 32 = 316,
    // and at 85 - 32 = 53 from the top.
    EXPECT_EQ(popup.closeImage().GetFrame(), (Rect{{316, 53}, {64, 64}}));
    // In the card's own coordinates: 496 - 32 = 464 puts the footer on the bottom edge.
    EXPECT_EQ(popup.footerView().GetFrame(), (Rect{{0, 464}, {321, 32}}));
    EXPECT_FALSE(popup.isContentShown()) << "the content stays hidden while the page loads";
    EXPECT_TRUE(popup.footerView().IsHidden());
    popup.show();
    EXPECT_TRUE(popup.isContentShown());
    EXPECT_FALSE(popup.footerView().IsHidden());
    // Called directly with a landscape value, so no orientation notification is needed; only the
    // size is checked, as the window itself has not turned.
    popup.layoutPopupViewForOrientation(3);
    EXPECT_EQ(popup.backgroundView().GetFrame().size, (Size{496, 321}));
    popup.setDelegate(nullptr);
}

// The fourth argument is the check box flag. Even after show, the footer and its button have to
// stay hidden.
TEST_F(EventPopupTest, WithoutTheFooterFlagTheFooterNeverShows) {
    MVEventPopupViewController popup;
    popup.showPopupWithUrl("https://127.0.0.1:1/a", "a", true, false, 0, false);
    popup.show();
    EXPECT_TRUE(popup.footerView().IsHidden());
    EXPECT_TRUE(popup.footerCheckboxBtn().IsHidden());
    EXPECT_EQ(popup.backgroundView().GetFrame(), (Rect{{0, 0}, {375, 667}})) << "a list fills the phone";
    // Relative to the title bar: 375 - 36 = 339.
    EXPECT_EQ(popup.closeImage().GetFrame(), (Rect{{339, 6}, {32, 32}}));
}

TEST_F(EventPopupTest, HubLinksOpenTheirPagesAndMalformedOnesLoadAsPages) {
    MVAuth& auth = Create();
    // The gate needs neither a shown pop-up nor a web view, so showPopupWithUrl is never called
    // here.
    MVEventPopupViewController popup;
    struct Case {
        const char* url;
        bool loads;
        const char* opened;
    };
    // A null page means the gate opened nothing. "12abc" keeps its leading digits and "xyz" has
    // none, which gives article 0; both still count as handled.
    const Case cases[] = {
        {"sb_url://open?banner_link=https://127.0.0.1/event", false, "showWebUrlPage:https://127.0.0.1/event"},
        {"sb_url://open?nothing", true, nullptr},
        {"sb_board://open?article=12abc", false, "showArticleContentPage:0:12"},
        {"sb_board://open?article=xyz", false, "showArticleContentPage:0:0"},
        {"sb_board://open", true, nullptr},
        {"https://127.0.0.1/other", true, nullptr},
    };
    for (const Case& c : cases) {
        // Clears the page left by the previous case, so openedPage speaks only for the current
        // link.
        auth.didCloseArticlePage();
        EXPECT_EQ(popup.shouldStartLoad(c.url), c.loads) << c.url;
        EXPECT_EQ(auth.openedPage(), c.opened ? std::optional<std::string>(c.opened) : std::nullopt) << c.url;
    }
}

TEST_F(EventPopupTest, SinglesShowTogetherAfterEveryLoadAndTheListAfterTheirClose) {
    auto manager = std::make_shared<MVEventPopupListPageManager>(
        Json::array({Banner("five", 5), Banner("one", 1), Banner("list", 0, true)}), true);
    int completions = 0;
    manager->show([&completions] { ++completions; });
    // Listed from the bottom up: priority 5 lies on top and the list, with priority 0, beneath the
    // singles.
    EXPECT_EQ(Attached(*manager), (std::vector<std::string>{"list", "one", "five"}));
    EXPECT_FALSE(manager->popup("list")->indicator()) << "a list with others shows no spinner";
    // Success is reported by hand, in an order unlike the priorities, to show that only the number
    // of reports counts.
    manager->didFinishLoadEventPopup("one", true);
    manager->didFinishLoadEventPopup("list", true);
    // Two of three pages have reported, which is not enough to reveal even the loaded ones.
    EXPECT_TRUE(Revealed(*manager).empty());
    manager->didFinishLoadEventPopup("five", true);
    // The list has loaded too but waits for the singles.
    EXPECT_EQ(Revealed(*manager), (std::vector<std::string>{"one", "five"}));
    manager->popup("five")->onClickCloseBtn();
    EXPECT_EQ(Revealed(*manager), (std::vector<std::string>{"one"}));
    // The last single's close reveals the list directly; its load was reported long before.
    manager->popup("one")->onClickCloseBtn();
    EXPECT_EQ(Revealed(*manager), (std::vector<std::string>{"list"}));
    EXPECT_EQ(completions, 0);
    manager->popup("list")->onClickCloseBtn();
    EXPECT_EQ(completions, 1);
    // The pages' own failures, which come later without a display, change nothing now.
    m_Loop.RunUntilIdle();
    EXPECT_EQ(completions, 1);
}

TEST_F(EventPopupTest, FailedPagesCountAsClosedSoTheSequenceEnds) {
    auto manager = std::make_shared<MVEventPopupListPageManager>(
        Json::array({Banner("a", 2), Banner("b", 1), Banner("list", 3, true), Banner("second list", 4, true)}), false);
    std::weak_ptr<MVEventPopupListPageManager> watched = manager;
    int completions = 0;
    // The handler owns a share of the manager while the manager owns the handler. That keeps the
    // sequence alive after the test lets go, until the reset inside breaks the cycle.
    manager->show([&completions, manager]() mutable {
        ++completions;
        manager.reset();
    });
    // Two singles and one list make three; the list with priority 3 sorts before the one with 4,
    // which gets no pop-up.
    EXPECT_EQ(manager->popups().size(), 3u) << "one list pop-up: the first after sorting";
    // From here only the handler's share keeps the manager alive.
    manager.reset();
    // No report is made by hand: the failures of the pages alone have to bring the sequence to its
    // end.
    ASSERT_TRUE(TurnUntil([&] { return completions > 0; }));
    m_Loop.RunUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(watched.expired()) << "the completion released the manager";
    // Each failed pop-up has taken its root view off the window, with no close click.
    EXPECT_TRUE(m_Window.GetSubviews().empty());
}

TEST_F(EventPopupTest, NotTodayHidesABannerForTheRestOfTheDay) {
    auto first = std::make_shared<MVEventPopupListPageManager>(Json::array({Banner("only", 1, true)}), true);
    int completions = 0;
    first->show([&completions] { ++completions; });
    EXPECT_TRUE(first->popup("only")->indicator()) << "a lone list pop-up shows the spinner";
    first->didFinishLoadEventPopup("only", true);
    EXPECT_EQ(Revealed(*first), std::vector<std::string>{"only"});
    // Ticked before the close, because the close report carries the box's state at that moment.
    first->popup("only")->onClickCheckbox();
    first->popup("only")->onClickCloseBtn();
    EXPECT_EQ(completions, 1);
    // The store maps the banner's id to the date text of the day it was hidden.
    EXPECT_EQ(MVEventPopupListPageManager::getEventPopupFlagDict(),
              (Json{{"only", MVEventPopupListPageManager::getFormattedTodayDate()}}));

    // A new manager for the same banner finds today's date in the store and drops it.
    auto again = std::make_shared<MVEventPopupListPageManager>(Json::array({Banner("only", 1, true)}), true);
    again->show([&completions] { ++completions; });
    // The counter is shared by both managers: one completion from the close, one from the second
    // show.
    EXPECT_EQ(completions, 2) << "nothing to show: the completion comes from show";
    EXPECT_TRUE(again->popups().empty());
}

TEST_F(EventPopupTest, TheDateTextRunsItsNumbersTogether) {
    // Static, so the lambda can read it without a capture and later assignments move the clock.
    static double now = 0;
    MirvenClock::SetSource([] { return now; });
    const auto at = [](int year, int month, int day) {
        std::tm local{};
        // tm counts years from 1900 and months from 0. Noon keeps the time well inside the day,
        // and -1 lets mktime work out daylight saving itself.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        return static_cast<double>(std::mktime(&local));
    };
    now = at(2026, 1, 13);
    const std::string january = MVEventPopupListPageManager::getFormattedTodayDate();
    now = at(2026, 11, 3);
    // 2026, 1, 13 and 2026, 11, 3 both run together as "2026113", since no number is padded or
    // separated.
    EXPECT_EQ(january, "2026113");
    EXPECT_EQ(MVEventPopupListPageManager::getFormattedTodayDate(), january) << "the stated collision stays";
}

} // namespace
} // namespace Mirven
