// Assets/hub/Tests/MirvenHubBridgeRowsTests.cpp
// The bridge's friends, timeline, local-notification and store rows against the hub service on
// loopback: the bridge's own hub request, the lists answered as successes, the Facebook and store
// receivers, local push ids, product entries and purchases with receipts of any bytes.
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "MirvenHub/Common/MVDeviceUtils.h"

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

class HubBridgeRows : public HubBridgeScene {
protected:
    void SetUp() override {
        HubBridgeScene::SetUp();
        Initialize();
        SignIn();
    }
};

TEST_F(HubBridgeRows, TheRandomUserListTakesItsStatusFromTheHubsAnswer) {
    Api().Social().AddTestUser("recommend_friends_info", Json{{"user_id", "u1"}});
    _mv_randomGameUserList();
    ASSERT_TRUE(FramesUntil("onRandomGameUserList"));
    const Json listed = Parsed("onRandomGameUserList");
    EXPECT_EQ(listed["statusCode"], 1000);
    EXPECT_EQ(listed["result"]["recommend_friends_info"], Json::array({Json{{"user_id", "u1"}}}));

    Api().OverrideAnswer("/account/idp/v1/m/test/userlist", Json{{"error", 4100}, {"result", "no users"}});
    _mv_randomGameUserList();
    ASSERT_TRUE(FramesUntil("onFailedToRandomGameUserList"));
    EXPECT_EQ(Parsed("onFailedToRandomGameUserList"), (Json{{"result", "no users"}, {"statusCode", 4100}}));
}

TEST_F(HubBridgeRows, SocialRowsAnswerTheFacebookReceiverAndListsAlwaysSucceed) {
    MirvenHubBridge::instance().setFacebookHandler(kFacebookReceiver);
    Mirven::MVDeviceUtils::locationChanged(std::string("US"));
    _mv_setSocialFriends("not json");
    _mv_registPhoneNumber("+1 (212) 555-0123");
    _mv_getInvitaionList();
    _mv_getTimelineList();
    const bool answered = FramesUntil([&] {
        return Count("onGetInvitationList") + Count("onGetTimelineList") + Count("onSetSocialFriends") +
                   Count("onRegistPhoneNumber") == 4;
    });
    Mirven::MVDeviceUtils::locationChanged(std::nullopt);
    ASSERT_TRUE(answered) << testing::PrintToString(Methods());
    EXPECT_EQ(ReceiverOf("onSetSocialFriends"), kFacebookReceiver);
    EXPECT_EQ(Parsed("onGetInvitationList")["statusCode"], 1000);
    EXPECT_TRUE(Parsed("onGetInvitationList")["result"].is_array());
    EXPECT_EQ(Parsed("onGetTimelineList"), (Json{{"result", {{"timelineList", Json::array()}}}, {"statusCode", 1000}}));
    EXPECT_EQ(Parsed("onRegistPhoneNumber"), (Json{{"result", "request successed"}, {"statusCode", 1000}}));
}

TEST_F(HubBridgeRows, ALocalPushIdCancelsExactlyItsNotification) {
    const double first = _mv_setLocalPushAfterSecond("first", 60);
    const double second = _mv_setLocalPushAfterSecond("second", 60);
    ASSERT_GT(first, 0.0);
    ASSERT_NE(first, second);
    _mv_cancelLocalPush(first);
    const auto& scheduled = m_App.GetLocalNotificationSchedule().GetScheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].alertBody, "second");
}

TEST_F(HubBridgeRows, VirtualProductsAreListedAndACancelledPurchaseIsReported) {
    Api().AddVirtualProduct(Json{{"product_id", 7}, {"title", "Tyres"}, {"price", 12}, {"locale", "en_US"}});
    Api().SetCash(Mirven::MVAuth::sharedAuth()->getUserId().value_or(""), 50);
    _mv_requestProductData("", 1, kStoreReceiver);
    ASSERT_TRUE(FramesUntil("onProductData"));
    EXPECT_EQ(ReceiverOf("onProductData"), kStoreReceiver);
    const Json products = Parsed("onProductData")["result"]["productList"];
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["productId"], "7");
    EXPECT_EQ(products[0]["title"], "Tyres");
    EXPECT_EQ(products[0]["locale"], "en_US");
    EXPECT_TRUE(MirvenHubBridge::instance().isTestIAP());

    _mv_purchaseProductItem("7", 1);
    ASSERT_TRUE(FramesUntil([&] { return Mirven::MVAuth::sharedAuth()->shownAlert() != nullptr; }));
    ASSERT_TRUE(Mirven::MVAuth::sharedAuth()->shownAlert()->PressButton(0));
    ASSERT_TRUE(FramesUntil("onFailedToPurchaseProductItem")) << testing::PrintToString(Methods());
    EXPECT_EQ(Parsed("onFailedToPurchaseProductItem"), (Json{{"result", "request canceled"}, {"statusCode", 906}}));
    // The virtual store holds no unfinished purchases and never answers for them.
    _mv_finishPendingTransactionsEx();
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(Count("onFinishPendingTransactionsEx"), 0u);
}

// A real store that lists one product and sells it with a receipt that is not text.
class BinaryReceiptStore : public Mirven::MVDizuIAPHelper {
public:
    void requestSkProductListWithCompletionHandler(ListCompletion completion) override {
        completion(true, skProducts(), -1, "");
    }
    Json skProducts() const override {
        return Json::array({Json{{"productIdentifier", "gold"}, {"localizedTitle", "Gold"}, {"price", 1.99},
                                 {"priceLocale", "en_US"}, {"currencyCode", "USD"}}});
    }
    void requestSkProductPurchaseWithCompletionHandler(const Json& product, int, PurchaseCompletion done) override {
        done(true,
             Json{{"id", product["productIdentifier"]}, {"transaction_id", "t-1"}, {"receipt", Json::binary({0xFF, 0x00})}},
             -1, "");
    }
};

TEST_F(HubBridgeRows, ARealPurchaseReachesTheStoreReceiverWithItsReceiptsBytesEncoded) {
    BinaryReceiptStore store;
    Mirven::MVDizuIAPHelper::setSharedInstance(&store);
    _mv_requestProductData("gold", 0, kStoreReceiver);
    ASSERT_TRUE(FramesUntil("onProductData"));
    const Json product = Parsed("onProductData")["result"]["productList"][0];
    EXPECT_EQ(product["productId"], "gold");
    EXPECT_EQ(product["locale"], "en");
    EXPECT_EQ(product["price"], Mirven::MVAuth::CurrencyText(1.99, "en_US"));
    _mv_purchaseProductItem("gold", 1);
    const bool bought = FramesUntil("onPurchaseProductItem");
    Mirven::MVDizuIAPHelper::setSharedInstance(nullptr);
    ASSERT_TRUE(bought);
    EXPECT_EQ(ReceiverOf("onPurchaseProductItem"), kStoreReceiver);
    EXPECT_EQ(Parsed("onPurchaseProductItem"),
              (Json{{"result", {{"productId", "gold"}, {"receipt", "/wA="}, {"transactionId", "t-1"}}},
                    {"statusCode", 1000}}));
}

TEST(HubBridgeStore, IdentifiersSplitAtTheSeparatorAndReceiptsEncodeTheirBytes) {
    using List = std::vector<std::string>;
    EXPECT_EQ(MirvenHubBridge::splitProductIdentifiers("a"), List{"a"});
    EXPECT_EQ(MirvenHubBridge::splitProductIdentifiers(""), List{""});
    EXPECT_EQ(MirvenHubBridge::splitProductIdentifiers("aproductSpliteStringb"), (List{"a", "b"}));
    // An ASCII receipt reads as it always did.
    EXPECT_EQ(MirvenHubBridge::receiptText(Json::binary({'M', 'I', 'I', 'B'})), MirvenHubBridge::mv_base64String("MIIB"));
    EXPECT_EQ(MirvenHubBridge::receiptText(Json::binary({0xC3})), "ww==");
}

} // namespace
} // namespace Game
