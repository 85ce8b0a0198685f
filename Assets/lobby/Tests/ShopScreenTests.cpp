// Assets/shop/Tests/ShopScreenTests.cpp
// The shop screen of the main scene the content builder makes, as a player meets it from the lobby
// against the loopback peer: the gem shop's rows, the buy pop-up and the gate under it, the
// purchase's results in the common pop-up, the offers, and what the screen leaves subscribed when
// it goes. The store's answers are raised on the persistent store component as the store sends them.
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/item/gc_ls_game_shop_ans.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopItemTrigger.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/shop/ShopUIScreen.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/LobbyEventAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Game {
namespace {

using S = ShopUIManager;
using Call = Orvex::AttributionTracker::Call;

std::string LabelText(UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

// A gem product of the gem shop: its counts, event time and texts.
struct Product {
    int16_t productNo;
    int32_t buyCount;
    int32_t bonusCount;
    int32_t expireInSec;
    int32_t eventBonusCount;
};

class ShopScreenTest : public testing::Test {
protected:
    ShopScreenTest() {
        Orvex::AttributionTracker::Instance().Reset();
        Orvex::AttributionTracker::Instance().Start(1, "0123456789abcdef0123456789abcdef");
        m_Store = static_cast<IABManager*>(m_Scene.AddObject("IABManager", {"IABManager"}, kShopAssemblyName));
        m_Scene.Texts({{"GEM_SHOP_DESC", "gems {0}"}, {"ERROR_CODE", "code {0}"}});
    }
    ~ShopScreenTest() override {
        // The rows the screen made go while the built scene they stand under is still there.
        if (const OrvexEngine::GameObject panel = m_Scene.Find("Panel-Shop"))
            if (ShopUIManager* shop = panel.GetComponent<ShopUIManager>())
                for (const OrvexEngine::GameObject& row : shop->Rows())
                    OrvexEngine::Object::DestroyImmediate(row);
        Orvex::AttributionTracker::Instance().Reset();
    }

    void Seed(std::initializer_list<Product> products) {
        for (const Product& p : products)
            m_Scene.Peer().Items().SetShopProduct(314, p.productNo,
                                                  {{513, 500}, {515, p.buyCount}, {516, p.eventBonusCount},
                                                   {518, p.bonusCount}, {379, p.expireInSec}},
                                                  {{520, u"1,100"}, {521, u"gems." + std::u16string(1, u'a' + p.productNo % 26)},
                                                   {525, u"Gems"}});
    }
    // The lobby shown and its opening sequence run: its polling's answer opens its gate.
    UIMain& ShowLobby() {
        m_Scene.Start();
        EXPECT_TRUE(m_Scene.RunUntil([&] {
            return m_Scene.Screen() != nullptr && m_Scene.Screen()->enableClick && Pollings() == 1;
        })) << "the lobby's opening sequence never ends";
        return *m_Scene.Screen();
    }
    size_t Pollings() {
        const auto requests = m_Scene.Peer().Events().GetRequests();
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            return request.kind == Orvex::LobbyEventAnswers::Kind::kEventPolling;
        }));
    }
    // The lobby shown, its gem button pressed, run until the shop lists `rows` rows.
    ShopUIManager& OpenGemShop(size_t rows) {
        ShowLobby();
        EXPECT_TRUE(m_Scene.Probe().PressButton<&UIMain::OpenGemShop>());
        ShopUIManager& shop = Shop();
        EXPECT_TRUE(m_Scene.RunUntil([&] { return shop.isOpenShop && shop.Rows().size() == rows && shop.IsEnabled(); }))
            << "the gem shop never lists its rows";
        return shop;
    }
    ShopUIManager& Shop() { return *m_Scene.Find("Panel-Shop").GetComponent<ShopUIManager>(); }
    PopupUIManager& Popup() { return *m_Scene.Find("Panel-Popup").GetComponent<PopupUIManager>(); }
    // The gem shop of one product, its row pressed and the buy pop-up's button pressed: the store's
    // payment runs, the gate closed.
    ShopUIManager& PayForTheRow() {
        Seed({{30, 100, 15, 0, 0}});
        ShopUIManager& shop = OpenGemShop(1);
        EXPECT_TRUE(PressRow(0));
        PressOk();
        EXPECT_FALSE(shop.IsEnabled()) << "the buy button keeps the gate closed";
        return shop;
    }
    std::string RowText(size_t row, const char* path) {
        return LabelText(UITools::FindChildComponent<UILabel>(Shop().Rows().at(row), path));
    }
    bool RowShown(size_t row, const char* path) {
        const OrvexEngine::GameObject part = UITools::FindChild(Shop().Rows().at(row), path);
        return part && part.activeInHierarchy();
    }
    bool PressRow(size_t row) {
        ShopItemTrigger* trigger = Shop().Rows().at(row).GetComponent<ShopItemTrigger>();
        return trigger != nullptr && ScreenProbe(kShopItemScreen, *trigger).PressButton<&ShopItemTrigger::SelectShopItem>();
    }
    // The single pop-up's type and text, "-" when it is closed.
    std::string Single() {
        PopupUIManager& popup = Popup();
        return PopupReading::SingleShown(popup)
                   ? std::to_string(popup.mCurPopupType) + " " + PopupReading::Text(popup, PopupUIScreen::kSingleDesc)
                   : "-";
    }
    // The single pop-up's button, and its close, as a player presses them.
    void PressOk() { EXPECT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton)); }
    void PressClose() { EXPECT_TRUE(m_Scene.PressPopup(PopupUIScreen::kSingleClose)); }
    std::vector<Call> Payments() {
        std::vector<Call> payments;
        for (const Call& call : Orvex::AttributionTracker::Instance().RecordedCalls())
            if (call.kind == Call::Kind::Payment || (call.kind == Call::Kind::Event && call.id == 27186))
                payments.push_back(call);
        return payments;
    }
    void RaiseSuccess() {
        InvokeIfSet(m_Store->purchaseItemSuccess, Orvex::ManagedStringFromUTF8("cmVjZWlwdA=="),
                    Orvex::ManagedStringFromUTF8("txn-1"));
    }

    LobbyScene m_Scene;
    IABManager* m_Store = nullptr;
};

TEST_F(ShopScreenTest, GemShopRowsShowTheirCountsBonusesAndEventBadgesInTheTablesOrder) {
    Seed({{30, 100, 15, 0, 0}, {10, 3, 1, 3600, 5}, {20, 100, 0, 0, 0}, {40, 0, 5, 0, 0}});
    ShopUIManager& shop = OpenGemShop(4);
    EXPECT_TRUE(ScreenProbe(kShopUIScreen, shop).Shown<&S::uiDefault>());
    struct Case {
        int16_t productNo;
        const char* count;
        const char* bonus;
        bool eventIcon;
    };
    const Case cases[] = {
        {30, "X 115", "[00FF00](15% Bonus)[-]", false},
        {10, "X 4", "[00FF00](33% Bonus)[-]", true},
        {20, "100", "", false},
        // A bonus over a count of 0 has no percentage.
        {40, "X 5", "", false},
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        EXPECT_EQ(shop.Rows()[row].GetComponent<ShopItemTrigger>()->selectedShopItemNo, c.productNo);
        EXPECT_EQ(RowText(row, "Label-Count"), c.count) << c.productNo;
        EXPECT_EQ(RowText(row, "Label-Bonus"), c.bonus) << c.productNo;
        EXPECT_EQ(RowShown(row, "Event-Icon"), c.eventIcon) << c.productNo;
        EXPECT_EQ(RowText(row, "Label-Price"), "1,100") << "the store gave no price";
    }
    EXPECT_EQ(RowText(1, "Event-Icon/Label-Title"), "Bonus\n+5");
}

// A row's count, bonus and price stand in the middle of its height, the event badge's text in the
// badge's middle.
TEST_F(ShopScreenTest, GemShopRowsValuesStandInTheMiddleOfTheRowsHeight) {
    UITests::InstalledGridGlyphs glyphs;
    Seed({{10, 3, 1, 3600, 5}});
    ShopUIManager& shop = OpenGemShop(1);
    const OrvexEngine::GameObject row = shop.Rows().at(0);
    for (const char* value : {"Label-Count", "Label-Bonus", "Label-Price"}) {
        const UIRect drawn = UITests::DrawnTextRect(row, value);
        ASSERT_FALSE(drawn.IsEmpty()) << value;
        EXPECT_NEAR(drawn.minY + drawn.maxY, 0, 2) << value;
    }
    EXPECT_TRUE(UITests::TextInTheMiddle(UITools::FindChild(row, "Event-Icon"), "Label-Title", UITests::kBothWays));}

// A caption's text starts at the left of its box, which stands round its place: the close
// button's "X" is drawn on the button when its box lies within the button's touch box.
TEST_F(ShopScreenTest, TheGemShopsCloseCaptionIsDrawnOnItsButton) {
    Seed({{30, 100, 15, 0, 0}});
    ShopUIManager& shop = OpenGemShop(1);
    const ScreenProbe probe(kShopUIScreen, shop);
    constexpr const char* kCaption = "Panel-Default/Button-Close/Label_caption";
    EXPECT_EQ(probe.PartText(kCaption), "X");
    EXPECT_TRUE(probe.PartShown(kCaption));
    const OrvexEngine::GameObject caption = probe.PartAt(kCaption);
    const OrvexEngine::GameObject button = probe.PartAt("Panel-Default/Button-Close");
    ASSERT_TRUE(caption && button);
    ASSERT_EQ(caption.transform().parent(), button.transform());
    const OrvexEngine::BoxCollider touch = button.GetComponent<OrvexEngine::BoxCollider>();
    ASSERT_TRUE(touch);
    const UILabel& label = *caption.GetComponent<UILabel>();
    const float x = caption.transform().localPosition().x;
    const float halfButton = touch.size().x / 2;
    EXPECT_GE(x - label.width / 2.0f, touch.center().x - halfButton) << "the caption's left edge";
    EXPECT_LE(x + label.width / 2.0f, touch.center().x + halfButton) << "the caption's right edge";
}

// The same for the offers' labels, each drawn within what holds it: the price on its buy button's
// touch box, the counts and texts on the offer's ground.
TEST_F(ShopScreenTest, TheOffersLabelsAreDrawnWithinTheirBoxes) {
    ShowLobby();
    const ScreenProbe probe(kShopUIScreen, Shop());
    struct Case {
        const char* label;
        const char* box;
    };
    const Case cases[] = {
        {"Panel-StarterPack/Button-Buy/Label-Cost", "Panel-StarterPack/Button-Buy"},
        {"Panel-MonthlyPack/Button-Buy/Label-Cost", "Panel-MonthlyPack/Button-Buy"},
        {"Panel-StarterPack/TrophyIcon/Label-Count", "Panel-StarterPack"},
        {"Panel-MonthlyPack/TrophyIcon/Label-Count", "Panel-MonthlyPack"},
        {"Panel-MonthlyPackInfo/TrophyIcon/Label-Count", "Panel-MonthlyPackInfo"},
        {"Panel-MonthlyPack/Label-Desc", "Panel-MonthlyPack"},
        {"Panel-MonthlyPackInfo/Label-Desc", "Panel-MonthlyPackInfo"},
        {"Panel-MonthlyPackInfo/Label-RemainDay", "Panel-MonthlyPackInfo"},
    };
    for (const Case& c : cases) {
        const OrvexEngine::GameObject label = probe.PartAt(c.label);
        const OrvexEngine::GameObject box = probe.PartAt(c.box);
        ASSERT_TRUE(label && box) << c.label;
        // A button's box is its touch box; an offer's is its ground.
        float centre = 0;
        float half = 0;
        if (const OrvexEngine::BoxCollider touch = box.GetComponent<OrvexEngine::BoxCollider>()) {
            centre = touch.center().x;
            half = touch.size().x / 2;
        } else {
            const UISprite* ground = UITools::FindChildComponent<UISprite>(box, "Sprite_bg");
            ASSERT_NE(ground, nullptr) << c.box;
            half = ground->width / 2.0f;
        }
        const float x = box.transform().InverseTransformPoint(label.transform().position()).x;
        const float halfLabel = label.GetComponent<UILabel>()->width / 2.0f;
        EXPECT_GE(x - halfLabel, centre - half) << c.label << "'s left edge";
        EXPECT_LE(x + halfLabel, centre + half) << c.label << "'s right edge";
    }
}

TEST_F(ShopScreenTest, ARowOpensTheBuyPopupAndASecondRowUnderItDoesNothing) {
    Seed({{30, 100, 15, 0, 0}, {10, 3, 1, 0, 0}});
    ShopUIManager& shop = OpenGemShop(2);
    ASSERT_TRUE(PressRow(0));
    EXPECT_EQ(Single(), "17 gems 115");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kNormalCaption), "1,100");
    EXPECT_FALSE(shop.IsEnabled());
    PressRow(1);
    EXPECT_EQ(Single(), "17 gems 115");
    EXPECT_EQ(shop.mSelectItemNo, 30);
    shop.CloseShop();
    EXPECT_TRUE(shop.isOpenShop) << "the shop stays while its gate is closed";
    PressClose();
    EXPECT_TRUE(shop.IsEnabled());
    ASSERT_TRUE(ScreenProbe(kShopUIScreen, shop).PressButton<&S::CloseShop>());
    EXPECT_FALSE(shop.isOpenShop);
    EXPECT_TRUE(shop.Rows().empty());
    EXPECT_TRUE(m_Scene.Screen()->enableClick) << "the lobby takes presses again";
}

// The server refused the hand-over, whatever its code: the code shows, nothing is reported or
// finished, and the pop-up's button gives the gate back.
TEST_F(ShopScreenTest, ARefusedHandOverShowsItsCodeAndReportsNoPayment) {
    Seed({{30, 100, 15, 0, 0}});
    ShopUIManager& shop = OpenGemShop(1);
    for (int32_t code : {22502, 2}) {
        ASSERT_TRUE(PressRow(0));
        shop.OnCertificateResult(false, code);
        EXPECT_EQ(Single(), "7 code " + std::to_string(code));
        EXPECT_FALSE(shop.IsEnabled()) << "the error pop-up keeps the gate closed until pressed";
        EXPECT_EQ(shop.mSelectItemNo, 30) << "the purchase is not finished";
        PressOk();
        EXPECT_TRUE(shop.IsEnabled());
    }
    EXPECT_TRUE(Payments().empty());
}

TEST_F(ShopScreenTest, CertifiedStatusesEndInTheirPopupsAndOnlyPaidOnesAreReported) {
    Seed({{30, 100, 15, 0, 0}});
    ShopUIManager& shop = OpenGemShop(1);
    int32_t results = 0;
    int32_t* counted = &results;
    shop.add_shopBuyItemResult(MakeDelegate<ShopBuyItemResult>([counted] { ++*counted; }));

    ASSERT_TRUE(PressRow(0));
    shop.OnCertificateResult(true, 3);
    EXPECT_EQ(Single(), "7 code 3") << "not paid is an error";
    EXPECT_TRUE(Payments().empty());
    PressOk();

    ASSERT_TRUE(PressRow(0));
    shop.OnCertificateResult(true, 1);
    EXPECT_EQ(Single(), "48 PAY_POPUP_COMPLETE");
    EXPECT_EQ(Payments(), (std::vector<Call>{{Call::Kind::Payment, 1, "30", "KRW", 500},
                                             {Call::Kind::Event, 27186, "", "", 0}}));
    EXPECT_EQ(results, 0);
    PressOk();
    EXPECT_EQ(results, 1) << "the purchase sequence ends without a hub login";
    EXPECT_TRUE(shop.isOpenShop) << "the gem shop stays open";
}

// The store's purchase answer lacks its receipt: the error pop-up names the client's code, nothing
// is handed over, and its button gives the gem shop back.
TEST_F(ShopScreenTest, APurchaseAnswerLackingItsFieldsShowsTheErrorAndReopensTheShop) {
    ShopUIManager& shop = PayForTheRow();
    m_Store->onPurchaseProductItem(
        Orvex::ManagedStringFromUTF8(R"({"result":{"transactionId":"7"},"statusCode":1000})"));
    EXPECT_EQ(Single(), "7 code " + std::to_string(IABManager::kMalformedPurchaseAnswer));
    EXPECT_FALSE(shop.IsEnabled()) << "until the pop-up is pressed";
    PressOk();
    EXPECT_TRUE(shop.IsEnabled());
    EXPECT_TRUE(shop.isOpenShop);
    EXPECT_TRUE(Payments().empty());
    for (const auto& request : m_Scene.Peer().Items().GetRequests())
        EXPECT_NE(request.kind, Orvex::ItemAnswers::Kind::kShopProductBuy) << "nothing handed over";
}

TEST_F(ShopScreenTest, ACancelledPaymentOpensTheCancelPopupAndTheGate) {
    ShopUIManager& shop = PayForTheRow();
    InvokeIfSet(m_Store->purchaseItemCancel);
    EXPECT_EQ(Single(), "1 PAY_POPUP_CANCEL");
    EXPECT_TRUE(shop.IsEnabled());
}

TEST_F(ShopScreenTest, ARefusedShopTableShowsItsCodeAndLeavesTheShopClosable) {
    Seed({});
    ShopUIManager& shop = OpenGemShop(0);
    shop.mIsEnable = false;
    brask::protocol::gc_ls_game_shop_ans refused;
    refused.SetResult(20002);
    ShopUIManager::shopMgrInstance->ShopTableResultHandler(refused);
    EXPECT_EQ(Single(), "7 code 20002");
    PressOk();
    shop.CloseShop();
    EXPECT_FALSE(shop.isOpenShop);
}

// The shop's pop-ups stand over the view that shows, not the shop's panel that stays: the list
// hidden, its error goes with it.
TEST_F(ShopScreenTest, ItsErrorGoesWithTheListItShowsOver) {
    Seed({});
    ShopUIManager& shop = OpenGemShop(0);
    shop.mIsEnable = false;
    brask::protocol::gc_ls_game_shop_ans refused;
    refused.SetResult(20002);
    ShopUIManager::shopMgrInstance->ShopTableResultHandler(refused);
    ASSERT_TRUE(PopupReading::SingleShown(Popup()));
    shop.uiDefault.SetActive(false);
    m_Scene.RunFrames(30);
    EXPECT_FALSE(PopupReading::SingleShown(Popup())) << "the error outlives the list";
}

TEST_F(ShopScreenTest, LobbyStarterPackButtonOpensItsOffer) {
    m_Scene.Peer().Items().SetPack(1001, 77, u"starter.pack");
    UIMain& lobby = ShowLobby();
    ShopUIManager& shop = Shop();
    lobby.packType = 1;
    lobby.packExpiredTime = 3725;
    lobby.RefreshPackInfo();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&UIMain::BuyStarterPack>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return ScreenProbe(kShopUIScreen, shop).Shown<&S::uiStarterPack>(); }));
    const OrvexEngine::GameObject starter = shop.uiStarterPack;
    EXPECT_EQ(LabelText(UITools::FindChildComponent<UILabel>(starter, "TrophyIcon/Label-Count")), "X20");
    EXPECT_EQ(LabelText(UITools::FindChildComponent<UILabel>(starter, "Button-Buy/Label-Cost")), "No Price");
    EXPECT_EQ(shop.mSelectItemNo, 77);
    ASSERT_TRUE(ScreenProbe(kShopUIScreen, shop).PressButton<&S::OpenStarterPopup>());
    EXPECT_EQ(Single(), "17 POPUP_BUY_PACK_DESC");
    PressClose();
    shop.CloseShop();
    EXPECT_TRUE(lobby.enableClick);

}

// Signed in at the hub as its own account (login type 1), a paid offer asks to link the account;
// the pop-up's left button ends the purchase sequence, which closes the offer.
TEST_F(ShopScreenTest, AfterAHubLoginAPaidOfferAsksForTheLinkAndItsLeftButtonClosesTheOffer) {
    m_Scene.Peer().Items().SetPack(1001, 77, u"starter.pack");
    m_Scene.UseHub();
    ASSERT_EQ(MirvenHubPlugin::GetLoginType(), 1);
    UIMain& lobby = ShowLobby();
    ShopUIManager& shop = Shop();
    int32_t results = 0;
    int32_t* counted = &results;
    shop.add_shopBuyItemResult(MakeDelegate<ShopBuyItemResult>([counted] { ++*counted; }));
    lobby.packType = 1;
    lobby.packExpiredTime = 3725;
    lobby.RefreshPackInfo();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&UIMain::BuyStarterPack>());
    ASSERT_TRUE(
        m_Scene.RunUntil([&] { return ScreenProbe(kShopUIScreen, shop).Shown<&S::uiStarterPack>(); }));
    ASSERT_TRUE(ScreenProbe(kShopUIScreen, shop).PressButton<&S::OpenStarterPopup>());
    shop.OnCertificateResult(true, 1);
    EXPECT_EQ(Single(), "48 PAY_POPUP_COMPLETE");
    PressOk();
    EXPECT_TRUE(PopupReading::ChooseShown(Popup()));
    EXPECT_EQ(Popup().mCurPopupType, 61);
    EXPECT_EQ(results, 0) << "the sequence waits for the link's answer";
    EXPECT_TRUE(ScreenProbe(kShopUIScreen, shop).Shown<&S::uiStarterPack>());
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kLeftButton));
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(ScreenProbe(kShopUIScreen, shop).Shown<&S::uiStarterPack>()) << "the offer closed";
    EXPECT_TRUE(lobby.enableClick);
}

// The store component outlives the main scene: the screen that goes leaves it no handler. The
// built scene's objects go without their messages here, so the screen hears its end directly.
TEST_F(ShopScreenTest, TheScreenGoneLeavesThePersistentStoreNoHandler) {
    Seed({{30, 100, 15, 0, 0}});
    OpenGemShop(1);
    EXPECT_NE(m_Store->purchaseItemCancel, nullptr);
    Shop().OnDestroy();
    EXPECT_EQ(m_Store->purchaseItemCancel, nullptr);
    EXPECT_EQ(m_Store->purchaseItemSuccess, nullptr);
}

} // namespace
} // namespace Game
