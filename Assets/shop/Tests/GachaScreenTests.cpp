// Assets/shop/Tests/GachaScreenTests.cpp
// The gacha screen opened from the lobby against the loopback peer: its opening and return, its
// tabs and prices, a draw's price check, and the tutorial's gate and comments.
#include "Assets/data/DataManager.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/shop/Tests/GachaScene.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/ContentBuilder/GameContent/GachaBackgrounds.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Game {
namespace gacha_screen_tests {

using C = GachaUIManager;
using Gacha = Orvex::ItemAnswers::Gacha;

// These keys are used on both sides of a purchase: as the cost key of a seeded draw and as the key
// of an amount given to GachaScene::Money. A test can afford a draw only when the two match.
constexpr int16_t kGachaPoint = 320;
constexpr int16_t kClover = 730;
constexpr int16_t kTrophy = 314;

// Four draws as the tabs offer them: coupon, premium, Pipkar and Tarvik; with a host, each over
// its served background there.
void SeedFourTabs(GachaScene& scene, int32_t couponPrice = 10, const Orvex::AssetHost* host = nullptr) {
    // Each entry starts with its cost key and price and ends with the cards it can draw. Only the
    // coupon tab is paid in gacha points, and only its price varies by test.
    Gacha tabs[] = {{kGachaPoint, couponPrice, 5, {1011, 2011}},
                    {kTrophy, 30, 0, {2011, 3011}},
                    {kTrophy, 50, 0, {3011, 4011}},
                    {kTrophy, 50, 0, {3021, 4021}}};
    // Tab numbers start at 1 and the array at 0, so tab 4 takes tabs[3].
    for (int32_t tab = 1; tab <= 4; ++tab) {
        Gacha& gacha = tabs[tab - 1];
        if (host != nullptr) {
            const std::string url = host->GetURL("/" + Orvex::GachaBackgrounds::FileName(tab));
            gacha.backgroundUrl.assign(url.begin(), url.end());
        }
        scene.SetGacha(tab, std::move(gacha));
    }
}

// The requests of the kind the peer received.
size_t Sent(GachaScene& scene, Orvex::ItemAnswers::Kind kind) {
    // Counts over a copy of the list, so requests that arrive meanwhile do not disturb the walk.
    const auto requests = scene.Lobby().Peer().Items().GetRequests();
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [kind](const auto& request) { return request.kind == kind; }));
}

size_t Draws(GachaScene& scene) {
    return Sent(scene, Orvex::ItemAnswers::Kind::kGachaRun);
}

// A toggle without a collider counts as taking no touches, the same as one whose collider is
// disabled.
bool TakesTouches(UIToggle* toggle) {
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(toggle).gameObject();
    const OrvexEngine::Collider collider = object.GetComponent<OrvexEngine::Collider>();
    return collider && collider.enabled();
}

TEST(GachaScreen, OpensOnTheCouponTabAndTheBackKeyReturnsToTheLobby) {
    GachaScene scene;
    SeedFourTabs(scene);
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    const ScreenProbe probe = scene.Probe();
    // Tab numbers are 1 to 4, and page N of the screen belongs to tab N; Shared stands beside
    // whichever page is shown.
    EXPECT_EQ(gacha->mGachaIndex, 1);
    EXPECT_TRUE(probe.PartShown("Panel-Main/Shared"));
    EXPECT_TRUE(probe.PartShown("Panel-Main/Page1"));
    for (const char* page : {"Panel-Main/Page2", "Panel-Main/Page3", "Panel-Main/Page4"})
        EXPECT_FALSE(probe.PartShown(page)) << page;
    EXPECT_EQ(probe.PartSpriteName("Panel-Main/Page1/Button/Icon"), "comm_class_coupon");
    EXPECT_EQ(probe.PartText("Panel-Main/Page1/Button/Icon/Label-Price"), "10");
    EXPECT_FALSE(probe.PartShown("Panel-Main/Button-Catalogue")) << "the coupon tab has no catalogue";

    // Presses the tab's button through the probe, so the test also covers the link from the button
    // to its handler.
    ASSERT_TRUE(probe.PressButton<&C::ShowPipkarGacha>());
    EXPECT_EQ(gacha->mGachaIndex, 3);
    EXPECT_TRUE(scene.Probe().PartShown("Panel-Main/Page3"));
    EXPECT_FALSE(scene.Probe().PartShown("Panel-Main/Page1"));
    EXPECT_TRUE(scene.Probe().PartShown("Panel-Main/Button-Catalogue"));

    scene.BackKey();
    // Both halves matter: the gacha screen must be gone and the lobby's must be back, which takes
    // frames after the key.
    EXPECT_TRUE(scene.RunUntil([&] {
        return scene.Screen() == nullptr && scene.Lobby().Screen() != nullptr;
    })) << "the back key on the main state goes back to the lobby";
}

// The pictures the screen fills stand at a size of their own in the built screen: a page's
// background over its middle, the drawn car and the sequence's car icons; of no size, they draw
// nothing whatever texture they are given.
TEST(GachaScreen, ThePicturesItFillsHaveTheirPlacesSize) {
    GachaScene scene;
    SeedFourTabs(scene);
    ASSERT_NE(scene.OpenFromLobby(), nullptr);
    const ScreenProbe probe = scene.Probe();
    struct Case {
        std::string path;
        int32_t width, height;
    };
    std::vector<Case> cases;
    // Four backgrounds, one car and ten icons make fifteen cases. The path goes into each message,
    // as the loop would not tell which one failed.
    for (int32_t page = 1; page <= 4; ++page)
        cases.push_back({"Panel-Main/Page" + std::to_string(page) + "/BG-Texture", 900, 240});
    cases.push_back({"Panel-Effect/Texture-Car", 360, 240});
    for (int32_t slot = 1; slot <= 10; ++slot)
        cases.push_back({"Panel-Effect/Effect11/Slot" + std::to_string(slot) + "/Texture-CarIcon", 150, 100});
    for (const Case& c : cases) {
        const OrvexEngine::GameObject part = probe.PartAt(c.path.c_str());
        // A missing part and a part without a UITexture both end as null here, so the ASSERT
        // reports the path before anything is dereferenced.
        UITexture* picture = part ? part.GetComponent<UITexture>() : nullptr;
        ASSERT_NE(picture, nullptr) << c.path;
        EXPECT_EQ(picture->width, c.width) << c.path;
        EXPECT_EQ(picture->height, c.height) << c.path;
    }
}

// The drawn card's five statistic bars each fill over a dark track of their width; a bare slider
// draws no bar whatever value the reveal gives it.
TEST(GachaScreen, TheRevealsStatisticBarsFillOverTheirTracks) {
    GachaScene scene;
    SeedFourTabs(scene);
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    // Checked before the loop, which indexes the bars 0 to 4.
    ASSERT_EQ(GachaWidgets::Count(gacha->sliderCarInfo), 5);
    for (int32_t at = 0; at < 5; ++at) {
        UISlider* bar = GachaWidgets::At(gacha->sliderCarInfo, at);
        ASSERT_NE(bar, nullptr) << at;
        ASSERT_NE(bar->foregroundWidget, nullptr) << at;
        // Bar and track must have the same width, or a full bar would end short of its track or
        // run past it.
        EXPECT_EQ(bar->foregroundWidget->width, 200) << at;
        const OrvexEngine::GameObject track =
            UITools::FindChild(OrvexEngine::ScriptBehaviour(bar).gameObject(), "Background");
        ASSERT_TRUE(track) << at;
        EXPECT_EQ(track.GetComponent<UIWidget>()->width, 200) << at;
    }
}

TEST(GachaScreen, TabsNameThemselvesAndTheBackButtonReturnsToTheLobby) {
    GachaScene scene;
    SeedFourTabs(scene);
    ASSERT_NE(scene.OpenFromLobby(), nullptr);
    const ScreenProbe probe = scene.Probe();
    const std::pair<const char*, const char*> tabs[] = {{"Panel-Main/Tabs/Toggle-Tab1/Label", "Coupon"},
                                                        {"Panel-Main/Tabs/Toggle-Tab2/Label", "Premium"},
                                                        {"Panel-Main/Tabs/Toggle-Tab3/Label", "Pipkar"},
                                                        {"Panel-Main/Tabs/Toggle-Tab4/Label", "Tarvik"}};
    // EXPECT and not ASSERT, so one wrong caption does not hide the others.
    for (const auto& [path, caption] : tabs)
        EXPECT_EQ(probe.PartText(path), caption) << path;
    // The button on the screen must lead to the same end as the device's back key: no gacha
    // screen, and the lobby's in place.
    ASSERT_TRUE(probe.PressButton<&C::BackEvent>());
    EXPECT_TRUE(scene.RunUntil([&] {
        return scene.Screen() == nullptr && scene.Lobby().Screen() != nullptr;
    })) << "the back button on the main view goes back to the lobby";
}

TEST(GachaScreen, TabsAndDrawButtonsDrawTheirCaptionsInTheirMiddle) {
    // Declared before the scene, so the glyphs are in place before any label is made and are
    // removed only after the scene has gone.
    UITests::InstalledGridGlyphs glyphs;
    GachaScene scene;
    SeedFourTabs(scene);
    ASSERT_NE(scene.OpenFromLobby(), nullptr);
    const ScreenProbe probe = scene.Probe();
    // Entries marked kBothWays hold nothing but their caption. The two on Page1 share their button
    // with a price, so they take the helper's default instead.
    UITests::ExpectInTheMiddle([&](const char* path) { return probe.PartAt(path); },
                               {{"Panel-Main/Tabs/Toggle-Tab1", "Label", UITests::kBothWays},
                                {"Panel-Main/Tabs/Toggle-Tab2", "Label", UITests::kBothWays},
                                {"Panel-Main/Tabs/Toggle-Tab3", "Label", UITests::kBothWays},
                                {"Panel-Main/Tabs/Toggle-Tab4", "Label", UITests::kBothWays},
                                // Over their prices.
                                {"Panel-Main/Page1/Button", "Label-Title"},
                                {"Panel-Main/Page1/Button-Sequence", "Label"},
                                {"Panel-CoinShop/Button-Info", "Label", UITests::kBothWays},
                                {"Panel-CoinShop/Button-Buy", "Label", UITests::kBothWays}});
}

TEST(GachaScreen, TheBackKeyOverTheOpenShopDoesNothing) {
    GachaScene scene;
    SeedFourTabs(scene);
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    // The scene's constructor cleared this static, so a value here was set by the screen that has
    // just opened.
    ASSERT_NE(C::shopUIManager, nullptr);
    // Only the flag is set and no shop is really opened: the flag alone must be enough to hold the
    // key back.
    C::shopUIManager->isOpenShop = true;
    scene.BackKey();
    EXPECT_EQ(gacha->mGachaState, C::STATE_GACHA_MAIN) << "the key is the open shop's";
    // Once the shop has closed the same key leaves for the lobby; had the first left, the screen's
    // state would be gone already and this key ignored.
    C::shopUIManager->isOpenShop = false;
    scene.BackKey();
    // The state changes within the key's own call, before any frame runs; the return to the lobby
    // is waited for separately below.
    EXPECT_EQ(gacha->mGachaState, C::STATE_NONE);
    EXPECT_TRUE(scene.RunUntil([&] { return scene.Screen() == nullptr && scene.Lobby().Screen() != nullptr; }));
}

TEST(GachaScreen, AFullLuckyMeterOnThePipkarTabEnablesItsButtonAndShinesItsIconsInTurn) {
    GachaScene scene;
    SeedFourTabs(scene);
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    // Changes the client's record and not the peer's, after the screen has loaded its tables. It
    // must come before the tab is pressed, because showing the tab is what reads the points. The
    // key 3 is the Pipkar tab's number.
    const std::shared_ptr<brask::protocol::game_gacha_info>* pipkar =
        DataManager::GetStore()->gachaTableDictionary.Find(3);
    ASSERT_NE(pipkar, nullptr);
    (*pipkar)->SetPropTable(brask::prop::lucky_point, 7);
    ASSERT_TRUE(scene.Probe().PressButton<&C::ShowPipkarGacha>());
    // Entries 1 to 4 of gachaObject are the pages of those tabs, so the tab number is the index
    // and nothing is subtracted.
    UIButton* bonus = GachaWidgets::ChildOf<UIButton>(gacha->gachaObject->begin()[3], "Pipkar");
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->get_isEnabled());
    const auto shine = [&](int32_t icon) {
        return scene.Probe().PartShown(("Panel-Main/Lucky/Icon" + std::to_string(icon) + "/Shine").c_str());
    };
    // Showing the tab lights the first icon at once, with no frames run in between.
    EXPECT_TRUE(shine(1));
    EXPECT_FALSE(shine(2)) << "one icon at a time";
    // Each wait goes on from the frame where the last one stopped, so the icons must light in the
    // order 2, 3, up to 7. One that is skipped leaves its wait unmet.
    for (int32_t icon = 2; icon <= 7; ++icon)
        EXPECT_TRUE(scene.RunUntil([&] { return shine(icon); })) << icon;
    // After icon 7 the index must come back to 1, which shows that the effect repeats and does not
    // run off the end.
    EXPECT_TRUE(scene.RunUntil([&] { return gacha->diamondEffectIdx == 1; }))
        << "and round again from the first";
}

// Tabs are walked by their own numbers 1 to 4: a tab without a record takes no touch, and the
// screen opens once every background asked for has answered.
TEST(GachaScreen, TabsWithoutARecordAreDisabledAndTheScreenStillOpens) {
    GachaScene scene;
    // Tabs 1 and 3 get records, 2 and 4 get none, and 7 is a record with no tab of its own. A
    // screen that walked the records in order would put the third on the wrong tab.
    scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
    scene.SetGacha(3, {kTrophy, 50, 0, {3011}});
    scene.SetGacha(7, {kTrophy, 50, 0, {3011}});
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    // toggleGacha counts from 0, unlike gachaObject: entry 0 is tab 1 and entry 3 is tab 4.
    EXPECT_TRUE(TakesTouches(gacha->toggleGacha->begin()[0]));
    EXPECT_FALSE(TakesTouches(gacha->toggleGacha->begin()[1]));
    EXPECT_TRUE(TakesTouches(gacha->toggleGacha->begin()[2]));
    EXPECT_FALSE(TakesTouches(gacha->toggleGacha->begin()[3]));
    // Called directly, because the disabled toggle cannot be touched. The handler must refuse a
    // missing record by itself.
    gacha->ShowPreminuGacha();
    EXPECT_EQ(gacha->mGachaIndex, 1) << "a tab without a record keeps the current one";
    gacha->ShowPipkarGacha();
    EXPECT_EQ(gacha->mGachaIndex, 3);
}

TEST(GachaScreen, TheSequenceButtonBuysTwoToTenDrawsAndNoneWithoutAPrice) {
    struct Case {
        int32_t price;
        int32_t points;
        int32_t count;
        const char* shownPrice;
    };
    // The count is points divided by price, held to ten, and a result below two becomes 0. So 25 /
    // 10 gives 2 draws for 20, and 250 / 10 gives 25, held to 10 draws for 100. With 10 points the
    // result 1 becomes 0, and the button shows the price of one draw.
    const Case cases[] = {
        {10, 10, 0, "10"}, // one draw's worth: never a single draw
        {10, 25, 2, "20"},
        {10, 250, 10, "100"}, // at most ten
        {0, 25, 0, "0"},      // no price: nothing to divide by
    };
    for (const Case& c : cases) {
        // A scene for each case, since price and points are read as the screen opens and must be
        // seeded before that.
        GachaScene scene;
        SeedFourTabs(scene, c.price);
        scene.Money({{kGachaPoint, c.points}});
        C* gacha = scene.OpenFromLobby();
        ASSERT_NE(gacha, nullptr) << c.price << " " << c.points;
        const ScreenProbe probe = scene.Probe();
        EXPECT_EQ(gacha->mSequenceGachaCount, c.count) << c.price << " " << c.points;
        EXPECT_EQ(probe.PartText("Panel-Main/Page1/Button-Sequence/Icon/Label-Price"), c.shownPrice);
        UIButton* button = GachaWidgets::ChildOf<UIButton>(gacha->gachaObject->begin()[1], "Button-Sequence");
        ASSERT_NE(button, nullptr);
        // A count of 0 must disable the button, so a press can never ask for a sequence of no
        // draws.
        EXPECT_EQ(button->get_isEnabled(), c.count > 0) << c.price << " " << c.points;
    }
}

TEST(GachaScreen, ACouponDrawNeedsThePointsOfItsPrice) {
    // The two sides of the limit: exactly the price of 10 is enough, and one point less is not.
    for (const int32_t points : {10, 9}) {
        GachaScene scene;
        SeedFourTabs(scene);
        scene.Money({{kGachaPoint, points}});
        // The peer keeps balances of its own, apart from the client's store. Both get the same
        // points, so the peer's answer agrees with what the screen checked.
        scene.Lobby().Peer().Items().SetBalances({0, 0, 0, 0, points, 0});
        C* gacha = scene.OpenFromLobby();
        ASSERT_NE(gacha, nullptr);
        ASSERT_TRUE(scene.Probe().PressButton<&C::StartGacha>());
        if (points == 10) {
            // The card number is 0 until the answer arrives, so a value other than 0 marks the end
            // of the round trip.
            EXPECT_TRUE(scene.RunUntil([&] { return gacha->mResultCardNo != 0; })) << "the draw is answered";
            EXPECT_EQ(Draws(scene), 1u);
            EXPECT_TRUE(scene.Probe().Shown<&C::labelStart>()) << "the prompt waits for the first touch";
        } else {
            // No frames are run before this: the price is checked against the client's own money
            // within the press, without asking the peer.
            EXPECT_TRUE(PopupReading::SingleShown(*C::popupUIManager));
            EXPECT_EQ(PopupReading::Text(*C::popupUIManager, PopupUIScreen::kSingleTitle),
                      "POPUP_INSUFFICIENT_COUPON_TITLE");
            // A draw sent at the press would reach the peer before a list asked for after it.
            const size_t lists = Sent(scene, Orvex::ItemAnswers::Kind::kGachaTable);
            C::gachaDataManager->RequestGachaList();
            ASSERT_TRUE(scene.RunUntil(
                [&] { return Sent(scene, Orvex::ItemAnswers::Kind::kGachaTable) == lists + 1; }));
            EXPECT_EQ(Draws(scene), 0u);
        }
    }
}

// A draw answered as the card-buy event starting takes the answer's money and none of its cards,
// which the peer holds; the pop-up tells the player, and its button asks for the tabs again.
TEST(GachaScreen, ADrawAnsweredAsTheEventStartingTakesTheMoneyNotTheCardsAndRebuildsTheTabs) {
    GachaScene scene;
    SeedFourTabs(scene);
    scene.Money({{kGachaPoint, 25}});
    scene.Lobby().Peer().Items().SetBalances({0, 0, 0, 0, 25, 0});
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    const auto tables = [&] { return Sent(scene, Orvex::ItemAnswers::Kind::kGachaTable); };
    // Opening the screen has already asked for tables, so the count is kept here and later
    // compared by its difference.
    const auto opened = tables();
    // Set before the press, so that the draw is answered with the event.
    scene.Lobby().Peer().Items().ScriptDrawEvent(Orvex::ItemAnswers::kDrawEventStarted);
    ASSERT_TRUE(scene.Probe().PressButton<&C::StartGacha>());
    ASSERT_TRUE(scene.RunUntil([&] { return PopupReading::SingleShown(*C::popupUIManager); }));
    EXPECT_EQ(PopupReading::Text(*C::popupUIManager, PopupUIScreen::kSingleDesc),
              "MSG_POPUP_CARDBUY_EVENTSTART");
    // 25 points less the default coupon price of 10.
    EXPECT_EQ(DataManager::GetStore()->playerGachaPoint(), 15) << "the answer's money";
    Orvex::ItemAnswers& peer = scene.Lobby().Peer().Items();
    // The draw may give either of the tab's two cards, so the holdings are added: one card in all,
    // whichever it was.
    EXPECT_EQ(peer.GetHolding(1011) + peer.GetHolding(2011), 1) << "the peer drew";
    for (const int16_t card : {1011, 2011})
        EXPECT_EQ(DataManager::GetStore()->playerCardDictionary.Find(card), nullptr) << card;
    EXPECT_EQ(gacha->mResultCardNo, 0) << "no card shown";

    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    // Waits for one more table request and for the keys to work again, as the request alone would
    // not show that the tabs were rebuilt.
    EXPECT_TRUE(scene.RunUntil([&] { return tables() == opened + 1 && gacha->mIsEnableKey; }));
}

TEST(GachaScreen, ACloverDrawWithCloversButTooFewPointsOpensTheCouponPopup) {
    GachaScene scene;
    SeedFourTabs(scene);
    // Clovers are plentiful and points are one short of the price of 10, so only the check on
    // points can stop this draw.
    scene.Money({{kGachaPoint, 9}, {kClover, 50}});
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(scene.Probe().PressButton<&C::StartGachaWithClover>());
    EXPECT_EQ(PopupReading::Text(*C::popupUIManager, PopupUIScreen::kSingleTitle),
              "POPUP_INSUFFICIENT_COUPON_TITLE");
}

// The tutorial's draw is tested before the gate closes: a press the tutorial has not let through
// yet leaves every other button usable.
// The four backgrounds the content builder serves, fetched from an asset host on loopback: the
// screen stands only once the last of them has answered, each tab over its own picture.
TEST(GachaScreen, LoadsTheFourServedBackgroundsAndOpensAtTheFourthAnswer) {
    const std::string folder = ::testing::TempDir() + "gacha_backgrounds";
    ASSERT_TRUE(Orvex::CreateDirectoryIfMissing(folder));
    ASSERT_TRUE(Orvex::GachaBackgrounds::Write(folder));
    // Declared before the scene, so the host outlives every request the scene can make.
    Orvex::AssetHost host(folder);
    ASSERT_TRUE(host.IsRunning());
    // The fourth answer is held until the test lets it go.
    std::mutex mutex;
    // The flag is what the wait tests, so a release that comes before the request, or a wake
    // without cause, does no harm.
    std::condition_variable released;
    bool release = false;
    const auto letGo = [&] {
        const std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    };
    // Only the fourth picture's request is held. Returning false leaves the answer to the host,
    // which serves the file. The wait blocks its thread, so it must not be the thread that runs
    // the test.
    host.SetResponder([&](const Orvex::AssetHostRequest& request, Orvex::AssetHostBehaviour&) {
        if (request.target == "/" + Orvex::GachaBackgrounds::FileName(4)) {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return release; });
        }
        return false;
    });
    // Lets the held answer go however the test ends, as a failed ASSERT returns early and the
    // responder would otherwise wait for ever. The pointer is &host only because a unique_ptr does
    // not call its deleter on null. It is destroyed before the host, and letting go twice is
    // harmless.
    const std::unique_ptr<void, std::function<void(void*)>> letGoAtEnd(&host, [&](void*) { letGo(); });

    // The shell's web connections, turned on the hub's run loop, which the scene turns each frame.
    Orvex::ShellWWWConnectionServices connections;
    Orvex::InstallModuleInterface<Orvex::WWWConnectionServices>(&connections);
    // Declared before the scene, so the interface stays installed until the scene has been torn
    // down, and is taken out before `connections` itself goes.
    const std::unique_ptr<void, std::function<void(void*)>> uninstall(
        &connections, [](void*) { Orvex::InstallModuleInterface<Orvex::WWWConnectionServices>(nullptr); });
    GachaScene scene;
    scene.Lobby().UseHub();
    SeedFourTabs(scene, 10, &host);
    // The loader the game's first scene holds, which fetches the pictures, and the kit's shader
    // their materials are made over.
    const UITests::UITestShader shader;
    // OpenFromLobby would not do here: it waits for the main state, which cannot come while the
    // fourth answer is held. The loader is added in `prepare`, when the lobby stands and the
    // screen has not yet asked for its pictures.
    ASSERT_TRUE(scene.PressGachaInLobby([&] {
        scene.Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
    }));
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.Screen() != nullptr && scene.Screen()->m_backgroundsAnswered == 3; }));
    // Gives a screen that opens too early ten frames in which to show it; a check straight after
    // the third answer could miss that.
    scene.RunFrames(10);
    C* gacha = scene.Screen();
    EXPECT_FALSE(gacha->mIsEnableKey) << "three answers of four open nothing";
    // Entry 0 is the part that belongs to no single tab, so it shows whether the screen as a whole
    // has opened.
    EXPECT_FALSE(GachaWidgets::IsShown(GachaWidgets::At(gacha->gachaObject, 0)));

    letGo();
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->mIsEnableKey; })) << "the fourth answer opens the screen";
    EXPECT_EQ(gacha->m_backgroundsAnswered, 4);
    for (int32_t tab = 1; tab <= Orvex::GachaBackgrounds::kCount; ++tab) {
        UITexture* background =
            GachaWidgets::ChildOf<UITexture>(GachaWidgets::At(gacha->gachaObject, tab), "BG-Texture");
        ASSERT_NE(background, nullptr) << tab;
        ASSERT_TRUE(background->material && background->material.mainTexture()) << tab;
        // The material gives its texture as the general type; the picture's pixels can be read
        // only through Texture2D.
        const OrvexEngine::Texture2D picture =
            OrvexEngine::Texture2D::FromManagedReference(background->material.mainTexture().ToManagedObject());
        EXPECT_EQ(picture.width(), Orvex::GachaBackgrounds::kWidth) << tab;
        EXPECT_EQ(picture.height(), Orvex::GachaBackgrounds::kHeight) << tab;
        // Reads the middle of the picture, away from its edges.
        const Orvex::ColorLayout texel = picture.GetPixelBilinear(0.5f, 0.5f);
        // The colour is packed with red in the highest byte, then green, then blue; the lowest
        // byte is not compared. For example, 0x336699FF gives red 0x33, which is 51 / 255 = 0.2.
        // The tolerance of 0.01 allows about two and a half steps of 255.
        const uint32_t colour = Orvex::GachaBackgrounds::Colour(tab);
        EXPECT_NEAR(texel.r, static_cast<float>(colour >> 24) / 255.0f, 0.01f) << tab;
        EXPECT_NEAR(texel.g, static_cast<float>((colour >> 16) & 0xFF) / 255.0f, 0.01f) << tab;
        EXPECT_NEAR(texel.b, static_cast<float>((colour >> 8) & 0xFF) / 255.0f, 0.01f) << tab;
        // Fetched pictures and their materials stay until assets are unloaded, which no scene does.
        OrvexEngine::Object::DestroyImmediate(picture);
        OrvexEngine::Object::DestroyImmediate(background->material);
    }
}

TEST(GachaTutorial, AnEarlyDrawPressLeavesTheScreenUsable) {
    GachaScene scene;
    SeedFourTabs(scene);
    // Set in `prepare`, after the lobby stands and before the press, so the screen finds the
    // tutorial on as it opens.
    C* gacha = scene.OpenFromLobby([] { DataManager::GetStore()->tutorialGacha = 1; });
    ASSERT_NE(gacha, nullptr);
    EXPECT_EQ(gacha->mGachaIndex, 2) << "the tutorial opens on the premium tab";
    // The case rests on this: the tutorial has not let the draw through yet. Were it true, the
    // call below would be an ordinary draw.
    ASSERT_FALSE(gacha->mIsTutorialEnableKey);
    gacha->StartGacha();
    // StartGacha must turn back before it switches the keys off, because no answer would come to
    // switch them on again.
    EXPECT_TRUE(gacha->mIsEnableKey);
    EXPECT_EQ(Draws(scene), 0u);
}

TEST(GachaTutorial, OfTwoQuickTouchesTheFirstCompletesTheCommentAndTheSecondMovesOn) {
    GachaScene scene;
    SeedFourTabs(scene);
    C* gacha = scene.OpenFromLobby([] { DataManager::GetStore()->tutorialGacha = 1; });
    ASSERT_NE(gacha, nullptr);
    // The starting step, which the caption keys below are numbered by.
    ASSERT_EQ(GameManager::tutorialIndex, 120);
    const ScreenProbe probe = scene.Probe();
    ASSERT_TRUE(probe.PressButton<&C::SkipTutorialComment>());
    EXPECT_EQ(probe.Text<&C::labelTutorial>(), "TUTODIAL_EX_120")
        << "the first touch shows the comment whole";
    // The step moves on with the first touch while the label still shows comment 120, so the index
    // runs one ahead of the text.
    EXPECT_EQ(GameManager::tutorialIndex, 121);
    // No frames run between the two touches, so the second falls inside the wait that the first
    // began.
    ASSERT_TRUE(probe.PressButton<&C::SkipTutorialComment>());
    EXPECT_EQ(probe.Text<&C::labelTutorial>(), "TUTODIAL_EX_120") << "the second waits 0.2 s";
    // Running frames is enough to bring comment 121, without a third touch.
    EXPECT_TRUE(scene.RunUntil([&] { return scene.Probe().Text<&C::labelTutorial>() == "TUTODIAL_EX_121"; }))
        << "then the next comment";
}

} // namespace gacha_screen_tests
} // namespace Game
