// The lobby's pack banner as a player meets it: the form each pack type shows, the starter pack's
// clock and its end, a refresh that closes the clock without switching the banner, the banner's
// and the gem's buttons and the shop's window each opens, what the shop's purchase and close give
// back, and the starter pack window that opens by itself.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/net/Common/Util.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopUIScreen.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/GameServer/LobbyEventAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Game {
namespace {

using C = UIMain;

// The order fixes the place of each mark in FormsShown, so "1--", "-1-" and "--1" in the
// expectations mean starter, monthly and bought monthly; reordering the paths changes what those
// strings say.
constexpr const char* kForms[] = {"PanelTop/Pack/Starter", "PanelTop/Pack/Monthly", "PanelTop/Pack/MonthlyBought"};
constexpr const char* kClock = "PanelTop/Pack/Starter/TimeIcon";
// Key in the money map whose value the coin label shows: 12345 stored under it is read back as
// "12,345".
constexpr int16_t kCoinProperty = 315;

// 2027-01-01 00:00:00 on the client's clock, which stands still: the clock's seconds are read whole.
int64_t FixedClientClock() {
    return 1798761600;
}

// The clock and isShowStarterPack are static and outlive a test, so the fixture resets both in its
// destructor. That body runs before m_Scene is destroyed.
class UIMainPacksTest : public testing::Test {
protected:
    UIMainPacksTest() { Common::Util::SetClock(&FixedClientClock); }
    ~UIMainPacksTest() override {
        Common::Util::SetClock(nullptr);
        GameManager::isShowStarterPack = false;
    }

    // The lobby shown and its opening sequence run: the set-up's league summary polls, and the
    // polling's answer builds the banner and opens the gate.
    UIMain& Show() {
        m_Scene.Start();
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        UIMain& screen = *m_Scene.Screen();
        // Exactly one polling is expected here, so a lobby that polls twice while opening fails
        // this wait. Tests that watch for further pollings take their own count later and compare
        // with it.
        EXPECT_TRUE(m_Scene.RunUntil([&] { return Pollings() == 1 && screen.enableClick; }))
            << "the opening sequence never ends";
        return screen;
    }
    // The banner rebuilt for a polled pack, run to the clock's first tick.
    void Polled(UIMain& screen, int32_t packType, int32_t expiredTime, int32_t remainDays = 0) {
        // Writes the pack fields straight into the screen, without a request to the peer. They
        // must be set before RefreshPackInfo, which builds the banner from them. The expiry is in
        // seconds left: 3725 is 1 h 2 min 5 s, and 0 ends the pack on the first tick.
        screen.packType = packType;
        screen.packExpiredTime = expiredTime;
        screen.packRemainTime = remainDays;
        screen.RefreshPackInfo();
        m_Scene.RunFrames(2);
    }
    // The forms shown, "1" or "-" each, starter pack first.
    std::string FormsShown() const {
        std::string shown;
        for (const char* form : kForms)
            shown += Shown(form) ? "1" : "-";
        return shown;
    }
    bool Shown(const char* path) const {
        // A path that isn't found reads as not shown, so a mistyped path looks the same as a
        // hidden form. A part under an inactive parent also counts as hidden.
        const OrvexEngine::Transform part = Part(path);
        return part && part.gameObject().activeInHierarchy();
    }
    // Reads the label whether or not it is active, so a clock's last text can be checked after its
    // form is hidden. "(none)" tells a missing part or label from an empty text.
    std::string Text(const char* path) const {
        const OrvexEngine::Transform part = Part(path);
        const UILabel* label = part ? part.gameObject().GetComponent<UILabel>() : nullptr;
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
    }
    std::string ClockShown() const {
        return Text((std::string(kClock) + "/Label_hour").c_str()) + " " +
               Text((std::string(kClock) + "/Label_minute").c_str());
    }
    size_t Pollings() {
        // Kept in one local so that begin and end belong to the same sequence. The count is a
        // running total for the scene, hence the comparisons with an earlier value.
        const auto requests = m_Scene.Peer().Events().GetRequests();
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            return request.kind == Orvex::LobbyEventAnswers::Kind::kEventPolling;
        }));
    }

    LobbyScene m_Scene;

private:
    // Looks the part up from the current screen on each call, because ShowAgain replaces the
    // screen and a kept transform would belong to the old one. Without a screen the result is an
    // empty transform.
    OrvexEngine::Transform Part(const char* path) const {
        const UIMain* screen = m_Scene.Screen();
        return screen != nullptr ? OrvexEngine::ScriptBehaviour(const_cast<UIMain*>(screen)).transform().Find(path)
                                 : OrvexEngine::Transform();
    }
};

TEST_F(UIMainPacksTest, EachPackTypeShowsItsOneFormAndOnlyTheStarterPackCountsDown) {
    struct Case {
        int32_t packType;
        const char* forms;
        bool clock;
    };
    // Types 0 and 4 lie on either side of the known ones and show no form. Type 2 follows type 1
    // on purpose of the check: the clock that type 1 started has to be gone again.
    const Case cases[] = {{0, "---", false}, {1, "1--", true}, {2, "-1-", false}, {3, "--1", false}, {4, "---", false}};
    UIMain& screen = Show();
    for (const Case& c : cases) {
        // The same time left goes to each type, so the clock's presence can depend on the type
        // alone.
        Polled(screen, c.packType, 3725, 12);
        EXPECT_EQ(FormsShown(), c.forms) << "pack type " << c.packType;
        EXPECT_EQ(Shown(kClock), c.clock) << "pack type " << c.packType;
        EXPECT_EQ(screen.mRemainSandClock != nullptr, c.clock) << "pack type " << c.packType;
    }
    Polled(screen, 1, 3725);
    // 3725 s is 3600 + 120 + 5; the 5 s left over do not appear.
    EXPECT_EQ(ClockShown(), "1h 2m");
    Polled(screen, 3, 0, 12);
    EXPECT_EQ(Text("PanelTop/Pack/MonthlyBought/Label-Day"), "12");
}

TEST_F(UIMainPacksTest, AStarterPackClosingNowSwitchesToTheMonthlyOfferOnTheFirstTick) {
    UIMain& screen = Show();
    // No time is left, so the clock ends within the two frames Polled runs, and the screen itself
    // moves packType from 1 to 2.
    Polled(screen, 1, 0);
    EXPECT_EQ(FormsShown(), "-1-");
    EXPECT_EQ(screen.packType, 2);
    EXPECT_EQ(screen.mRemainSandClock, nullptr);
    EXPECT_EQ(ClockShown(), "0h 0m");
}

TEST_F(UIMainPacksTest, ARefreshClosesTheRunningClockWithoutSwitchingToTheMonthlyOffer) {
    UIMain& screen = Show();
    Polled(screen, 1, 3725);
    // Taken before the refresh, since the screen drops its own pointer when it closes the clock
    // and the subscription is checked after that.
    RemainTimeClockManager* clock = screen.mRemainSandClock;
    ASSERT_NE(clock, nullptr);
    Polled(screen, 3, 0, 5);
    EXPECT_EQ(FormsShown(), "--1");
    // Had the close been handled as the pack running out, the type would be 2 and the forms "-1-",
    // as in the test before.
    EXPECT_EQ(screen.packType, 3);
    EXPECT_FALSE(Shown(kClock));
    EXPECT_EQ(clock->closeTimeEvent, nullptr) << "the closed clock keeps no subscription of the screen";
    Polled(screen, 1, 3725);
    // From here on, screen refers to the lobby that was replaced, so the check reads the clock
    // instead.
    m_Scene.ShowAgain();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; }));
    EXPECT_EQ(clock->closeTimeEvent, nullptr) << "a screen gone leaves the clock no subscription";
}

TEST_F(UIMainPacksTest, BannerButtonsOpenTheirPackWindowAndTheShopsCloseGivesInputBack) {
    using S = ShopUIManager;
    // Pointers to ScreenProbe's members let one loop press a lobby button through one probe and
    // look for the shop's window through another.
    struct Case {
        int32_t packType;
        bool (ScreenProbe::*press)() const;
        bool (ScreenProbe::*shown)() const;
        const char* asked;
        bool buyPack;
    };
    const Case cases[] = {
        {1, &ScreenProbe::PressButton<&C::BuyStarterPack>, &ScreenProbe::Shown<&S::uiStarterPack>, "starter", true},
        {2, &ScreenProbe::PressButton<&C::BuyMonthlyPack>, &ScreenProbe::Shown<&S::uiMonthlyPack>, "monthly", true},
        {3, &ScreenProbe::PressButton<&C::GetMonthlyPack>, &ScreenProbe::Shown<&S::uiMonthlyPackInfo>, "monthly status",
         false},
    };
    m_Scene.Peer().Items().SetPack(1001, 77, u"starter.pack");
    m_Scene.Peer().Items().SetPack(1010, 78, u"monthly.pack");
    UIMain& screen = Show();
    ShopUIManager& shop = *UIMain::shopUIManager;
    for (const Case& c : cases) {
        Polled(screen, c.packType, 3725, 7);
        // The flag outlives the shop's close, so without this reset the true left by the monthly
        // offer would fail the status row, which expects false.
        screen.mIsBuyPack = false;
        // With the gate shut the button still takes the press, but no window may follow; the 20
        // frames give a wrongly opened one time to show.
        screen.enableClick = false;
        ASSERT_TRUE((m_Scene.Probe().*c.press)()) << c.asked;
        m_Scene.RunFrames(20);
        EXPECT_FALSE((ScreenProbe(kShopUIScreen, shop).*c.shown)()) << "the gate is shut for the " << c.asked;
        screen.enableClick = true;
        ASSERT_TRUE((m_Scene.Probe().*c.press)()) << c.asked;
        ASSERT_TRUE(m_Scene.RunUntil([&] { return (ScreenProbe(kShopUIScreen, shop).*c.shown)(); })) << c.asked;
        EXPECT_FALSE(screen.enableClick) << "the lobby waits while the shop shows the " << c.asked;
        EXPECT_EQ(screen.mIsBuyPack, c.buyPack) << c.asked;
        shop.CloseShop();
        EXPECT_TRUE(screen.enableClick) << "the shop's close reopens the gate after the " << c.asked;
    }
}

// The offer's answer and the monthly pack's status each hold the shop to the back key; both having
// run, one back key still closes the shop once.
TEST_F(UIMainPacksTest, TheBackKeyClosesTheShopOnceAfterBothMonthlyPackWindowsOpened) {
    m_Scene.Peer().Items().SetPack(1010, 78, u"monthly.pack");
    UIMain& screen = Show();
    ShopUIManager& shop = *UIMain::shopUIManager;
    Polled(screen, 2, 3725, 7);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::BuyMonthlyPack>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return shop.IsEnabled() && shop.uiMonthlyPack.activeInHierarchy(); }));
    // Called directly while the offer is still open, so that both windows have made their hold on
    // the back key before it is pressed.
    shop.OpenMonthlyPackInfo(7);
    // Shared with the delegate, so the counter lives as long as the subscription does.
    const auto closes = std::make_shared<int32_t>(0);
    shop.add_shopCloseButtnClicked(
        MakeDelegate<ShopCloseButtnClicked>(closes, [](int32_t& count) { ++count; }));
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    ASSERT_NE(keys, nullptr);
    // Raising the event stands for one press of the key. If the shop were subscribed twice, its
    // close would run twice and the count would be 2.
    InvokeIfSet(keys->onBackKeyEvent);
    EXPECT_EQ(*closes, 1);
    EXPECT_FALSE(shop.uiMonthlyPackInfo.activeInHierarchy());
}

TEST_F(UIMainPacksTest, APurchaseAfterTheGemShopRefreshesOnlyThePlayerPanel) {
    m_Scene.Peer().Items().SetPack(1001, 77, u"starter.pack");
    UIMain& screen = Show();
    ShopUIManager& shop = *UIMain::shopUIManager;
    Polled(screen, 1, 3725);
    // The pack window is opened first to set mIsBuyPack; the gem shop then has to clear it, or the
    // purchase below would count as a banner purchase and poll.
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::BuyStarterPack>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return shop.IsEnabled() && shop.uiStarterPack.activeInHierarchy(); }));
    shop.CloseShop();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OpenGemShop>());
    EXPECT_FALSE(screen.enableClick) << "the gem button's effect runs first";
    ASSERT_TRUE(m_Scene.RunUntil([&] { return shop.isOpenShop && shop.IsEnabled(); }));
    EXPECT_FALSE(screen.mIsBuyPack) << "the trophy shop is no pack window";
    ValueMap money;
    money.Set(kCoinProperty, 12345);
    // The store is updated before the result is raised, because the refreshed panel takes its
    // coins from there.
    DataManager::GetStore()->UpdatePlayerMoneyInfo(money);
    const size_t pollings = Pollings();
    InvokeIfSet(UIMain::shopUIManager->shopBuyItemResult);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPlayerCoin>(), "12,345");
    // Gives a polling time to reach the peer, so that an unchanged count means none was sent.
    m_Scene.RunFrames(20);
    EXPECT_EQ(Pollings(), pollings);
}

// The new polling's pack closes on the server clock of its own answer.
TEST_F(UIMainPacksTest, ABannerPurchasePollsAndShowsTheAnsweredPack) {
    UIMain& screen = Show();
    Polled(screen, 2, 0);
    // One hour ahead of FixedClientClock. A pack closing 600 s after this moment shows "0h 10m" on
    // the server's clock; measured against the client's it would be 4200 s, or "1h 10m".
    constexpr int32_t kServerNow = 1798765200;
    m_Scene.Peer().Events().SetClock(kServerNow);
    m_Scene.Peer().Events().SetPack({1, 0, 600});
    m_Scene.Peer().Items().SetPack(1010, 78, u"monthly.pack");
    const size_t pollings = Pollings();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::BuyMonthlyPack>());
    ShopUIManager& shop = *UIMain::shopUIManager;
    ASSERT_TRUE(m_Scene.RunUntil([&] { return shop.IsEnabled() && shop.uiMonthlyPack.activeInHierarchy(); }));
    // An offer's purchase ends with the result, then the offer's close.
    InvokeIfSet(UIMain::shopUIManager->shopBuyItemResult);
    shop.CloseShop();
    EXPECT_FALSE(screen.mIsBuyPack);
    ASSERT_TRUE(m_Scene.RunUntil([&] {
        // The count rises when the request reaches the peer, before its answer is applied, so the
        // wait also asks for the open gate and the close time the answer brings.
        return Pollings() == pollings + 1 && screen.enableClick && ShopDataManager::starterPackCloseTime != 0;
    })) << "the banner's purchase polls and its answer arrives";
    m_Scene.RunFrames(2);
    EXPECT_EQ(FormsShown(), "1--");
    EXPECT_EQ(ClockShown(), "0h 10m");
    EXPECT_EQ(ShopDataManager::starterPackCloseTime, kServerNow + 600);
}

TEST_F(UIMainPacksTest, TheStarterPackWindowOpensByItselfOnceOutsideTheTutorial) {
    struct Case {
        int32_t packType;
        int32_t tutorial;
        bool opens;
    };
    // One row meets both conditions; each of the others breaks one, the pack type or the tutorial.
    const Case cases[] = {{1, 0, true}, {2, 0, false}, {1, 3, false}};
    m_Scene.Peer().Items().SetPack(1001, 77, u"starter.pack");
    UIMain& screen = Show();
    ShopUIManager& shop = *UIMain::shopUIManager;
    for (const Case& c : cases) {
        Polled(screen, c.packType, 3725);
        DataManager::GetStore()->tutorial = c.tutorial;
        // Set after the banner is rebuilt, since a rebuild can clear it, as the end of this test
        // shows.
        GameManager::isShowStarterPack = c.packType == 1;
        // Shut by hand so that the check below proves the gate is given back: by the shop's close
        // when the window opens, and by the call itself when it doesn't.
        screen.enableClick = false;
        screen.mIsBuyPack = false;
        screen.ShowStarterPackForce();
        if (c.opens) {
            ASSERT_TRUE(m_Scene.RunUntil([&] { return shop.IsEnabled() && shop.uiStarterPack.activeInHierarchy(); }));
            shop.CloseShop();
        }
        EXPECT_TRUE(screen.enableClick) << "pack type " << c.packType << " tutorial " << c.tutorial;
        EXPECT_EQ(screen.mIsBuyPack, c.opens) << "pack type " << c.packType << " tutorial " << c.tutorial;
        // The flag is spent when the window opens. In the tutorial row it stays true, so the
        // window keeps its turn; in the monthly row it was false from the start.
        EXPECT_EQ(GameManager::isShowStarterPack, c.packType == 1 && !c.opens)
            << "pack type " << c.packType << " tutorial " << c.tutorial;
    }
    DataManager::GetStore()->tutorial = 0;
    GameManager::isShowStarterPack = true;
    Polled(screen, 2, 0);
    EXPECT_FALSE(GameManager::isShowStarterPack) << "a monthly pack on display takes the starter pack's turn";
}

} // namespace
} // namespace Game
