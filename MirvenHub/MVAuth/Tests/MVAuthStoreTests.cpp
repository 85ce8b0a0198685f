// MirvenHub/MVAuth/Tests/MVAuthStoreTests.cpp
// The virtual store end to end against the hub service; the real store through a scripted helper.
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

testing::Environment* const g_StoreEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

struct Bought {
    std::atomic<int> calls{0};
    std::optional<nlohmann::ordered_json> result;
    long code = 0;
    std::string message;
    MVAuth::StoreCompletion Record() {
        return [this](const std::optional<nlohmann::ordered_json>& r, long c, const std::string& m) {
            result = r;
            code = c;
            message = m;
            ++calls;
        };
    }
};

class MVAuthStoreTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        Create();
        LoginOutcome outcome;
        SignIn(outcome);
        ASSERT_EQ(outcome.error, nullptr);
        m_Second.AddVirtualProduct(Json{{"product_id", 11}, {"title", "Tyres"}, {"description", "grip"},
                                        {"price", 12}, {"locale", "en_US"}});
        m_Second.AddVirtualProduct(Json{{"product_id", 12}, {"title", "Engine"}, {"price", 90}});
        m_Second.SetCash(*m_Auth->getUserId(), 50);
        Bought listed;
        m_Auth->requestProductDataWithCompletionHandler(std::nullopt, true, listed.Record());
        ASSERT_TRUE(TurnUntil([&] { return listed.calls > 0; }));
        ASSERT_TRUE(listed.result);
        ASSERT_EQ(listed.result->size(), 2u);
        EXPECT_EQ((*listed.result)[0]["productIdentifier"], 11);
        EXPECT_EQ((*listed.result)[0]["localizedTitle"], "Tyres");
    }
    void Buy(const std::string& product, Bought& bought) {
        m_Auth->purchaseProductWithCompletionHandler(product, 1, bought.Record());
        ASSERT_TRUE(TurnUntil([&] { return m_Auth->shownAlert() != nullptr || bought.calls > 0; }));
    }
    // Urgent codes go to the hub at once; waits for the code to arrive.
    std::optional<std::vector<std::string>> Entry(const std::string& code) {
        TurnUntil([&] { return FindStatistic(m_Second, code).has_value(); });
        return FindStatistic(m_Second, code);
    }
    // The sales record of the one purchase log the hub received.
    std::vector<std::string> Sales() {
        MVStatistics::statistics().waitForPurchaseLogs();
        const std::vector<Json> logs = m_Second.Analytics().PurchaseLogs();
        EXPECT_EQ(logs.size(), 1u);
        return logs.empty() ? std::vector<std::string>() : MVStatisticsRecord::Fields(logs[0]["sales_data"]);
    }
};

TEST_F(MVAuthStoreTest, AConfirmedPurchaseIsPaidAndLoggedAtAHundredTimesItsPrice) {
    Bought bought;
    Buy("11", bought);
    Orvex::AlertView* alert = m_Auth->shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetTitle(), "Confirm Your Purchase");
    EXPECT_EQ(alert->GetMessage(), "PRODUCT : Tyres\nPRICE : 12\nCASH : 50\n");
    // A second purchase while the dialog is up is refused at once; its completion may call back
    // into the client.
    Bought second;
    m_Auth->purchaseProductWithCompletionHandler(
        "12", 1,
        [this, record = second.Record()](const std::optional<Json>& result, long code, const std::string& message) {
            m_Auth->shownSystemPopup();
            record(result, code, message);
        });
    ASSERT_TRUE(TurnUntil([&] { return second.calls > 0; }));
    EXPECT_FALSE(second.result);
    EXPECT_EQ(second.code, -1);
    EXPECT_EQ(second.message, "A request is in progress.");
    ASSERT_TRUE(alert->PressButton(1));
    ASSERT_TRUE(TurnUntil([&] { return bought.calls > 0; }));
    ASSERT_TRUE(bought.result);
    EXPECT_EQ(bought.code, -1);
    EXPECT_EQ((*bought.result)["id"], "11");
    const std::vector<uint8_t> receipt = (*bought.result)["receipt"].get_binary();
    EXPECT_EQ(std::string(receipt.begin(), receipt.end()), "MIIBIjANBgkq");
    EXPECT_EQ(m_Second.GetCash(*m_Auth->getUserId()), 38);
    const std::optional<std::vector<std::string>> market = Entry("market_info");
    ASSERT_TRUE(market);
    EXPECT_EQ((*market)[2], "vStore");
    EXPECT_EQ(Sales().at(2), "1200");
    const std::optional<std::vector<std::string>> start = Entry("purchase_start");
    ASSERT_TRUE(start);
    EXPECT_EQ((*start)[2].size(), 32u);
}

TEST_F(MVAuthStoreTest, TheHubRefusesAProductBeyondTheCashAndCancelIsReported) {
    Bought dear;
    Buy("12", dear);
    ASSERT_TRUE(m_Auth->shownAlert()->PressButton(1));
    ASSERT_TRUE(TurnUntil([&] { return dear.calls > 0; }));
    EXPECT_FALSE(dear.result);
    EXPECT_EQ(dear.code, Orvex::HubServer::kNotEnoughCash);
    EXPECT_EQ(m_Second.GetCash(*m_Auth->getUserId()), 50);
    ASSERT_TRUE(TurnUntil([&] { return m_Auth->shownAlert() == nullptr; }));
    Bought cancelled;
    Buy("11", cancelled);
    ASSERT_TRUE(m_Auth->shownAlert()->PressButton(0));
    ASSERT_TRUE(TurnUntil([&] { return cancelled.calls > 0; }));
    EXPECT_EQ(cancelled.code, 906);
    EXPECT_EQ(cancelled.message, "request canceled");
}

// Only the confirmation answers a held purchase: another alert of the same tag does not.
TEST_F(MVAuthStoreTest, AnotherAlertOfTheSameTagLeavesThePurchaseHeld) {
    Bought held;
    Buy("11", held);
    Orvex::AlertView notice("Notice", "", m_Auth.get(), "OK", {});
    notice.Show();
    ASSERT_TRUE(notice.PressButton(0));
    EXPECT_EQ(held.calls.load(), 0);
    ASSERT_TRUE(m_Auth->shownAlert()->PressButton(0));
    EXPECT_EQ(held.calls.load(), 1);
}

TEST_F(MVAuthStoreTest, TheHubVerifiesTheReceiptsItIssued) {
    const std::vector<uint8_t> issued = m_Second.IssueReceipt("gold");
    struct Case { std::vector<uint8_t> receipt; bool sandbox; bool status; };
    const Case cases[] = {{issued, false, true}, {issued, true, true}, {{1, 2, 3}, false, false}};
    for (const Case& c : cases) {
        std::atomic<int> calls{0};
        bool status = !c.status;
        std::optional<Json> receipt;
        auto record = [&](bool s, const std::optional<Json>& r, MirvenError::Ptr error) {
            status = s && !error;
            receipt = r;
            ++calls;
        };
        if (c.sandbox)
            m_Auth->requestVerifyReceiptSandboxWithCompletionHandler(c.receipt, record);
        else
            m_Auth->requestVerifyReceiptRealWithCompletionHandler(c.receipt, record);
        ASSERT_TRUE(TurnUntil([&] { return calls > 0; }));
        EXPECT_EQ(status, c.status);
        if (c.status) {
            EXPECT_EQ((*receipt)["product_id"], "gold");
        }
        EXPECT_EQ(Json::parse(m_Second.GetRequests().back().body).contains("publicKey"), c.sandbox);
    }
}

TEST_F(MVAuthStoreTest, TheSampleServerNamesItsProducts) {
    m_Second.AddSampleProduct("gold pack", "gold");
    std::atomic<int> calls{0};
    std::optional<Json> id;
    std::optional<Json> list;
    m_Auth->getProductIdWithCompletionHandler("gold pack", [&](const std::optional<Json>& r, MirvenError::Ptr) {
        id = r;
        ++calls;
    });
    m_Auth->getProductsListWithCompletionHandler([&](const std::optional<Json>& r, MirvenError::Ptr) {
        list = r;
        ++calls;
    });
    ASSERT_TRUE(TurnUntil([&] { return calls > 1; }));
    EXPECT_EQ(*id, "gold");
    EXPECT_EQ(*list, Json::array({"gold"}));
    std::optional<Json> virtualList;
    m_Auth->getProductIdListWithCompletionHandler([&](const std::optional<Json>& r, MirvenError::Ptr) {
        virtualList = r;
        ++calls;
    });
    ASSERT_TRUE(TurnUntil([&] { return calls > 2; }));
    EXPECT_EQ(virtualList->size(), 2u);
}

// The helper played from its interface: it lists one product and buys it.
class ScriptedHelper : public MVDizuIAPHelper {
public:
    void requestSkProductListWithCompletionHandler(ListCompletion completion) override {
        completion(true, skProducts(), -1, "");
    }
    void setTempProductPurchaseCompletionHandler(PurchaseCompletion handler) override { temporary = handler; }
    // A transaction the store still held at start.
    void finishPendingTransaction() override {
        if (temporary)
            temporary(true, Json{{"id", "gold"}, {"transaction_id", "t-0"}}, -1, "");
    }
    void finishTransactionWithIdentifier(const std::string& id, bool) override { finished.push_back(id); }
    PurchaseCompletion temporary;
    std::vector<std::string> finished;
    Json skProducts() const override {
        return Json::array({Json{{"productIdentifier", "gold"}, {"price", 1.99}, {"priceLocale", "en_US"},
                                 {"currencyCode", "USD"}}});
    }
    void requestSkProductPurchaseWithCompletionHandler(const Json& product, int, PurchaseCompletion done) override {
        done(true, Json{{"id", product["productIdentifier"]}, {"transaction_id", "t-1"}, {"receipt", Json::binary({1, 2})}},
             -1, "");
    }
};

TEST_F(MVAuthStoreTest, TheRealStoreBuysAListedProductAndRefusesAnUnknownOne) {
    ScriptedHelper helper;
    MVDizuIAPHelper::setSharedInstance(&helper);
    Bought listed;
    m_Auth->requestProductDataWithCompletionHandler(std::vector<std::string>{"gold"}, false, listed.Record());
    EXPECT_EQ(listed.code, 1000);
    Bought unknown;
    m_Auth->purchaseProductWithCompletionHandler("silver", 1, unknown.Record());
    EXPECT_EQ(unknown.calls.load(), 1);
    EXPECT_FALSE(unknown.result);
    EXPECT_EQ(unknown.code, 902);
    EXPECT_EQ(unknown.message, "Invalid parameter.");
    EXPECT_FALSE(FindStatistic(m_Second, "purchase_start"));
    Bought gold;
    m_Auth->purchaseProductWithCompletionHandler("gold", 1, gold.Record());
    ASSERT_TRUE(gold.result);
    EXPECT_EQ(gold.code, -1);
    EXPECT_EQ(MVProperties::sharedProperties().textForKey("t-1"), m_Auth->purchaseId());
    EXPECT_EQ(MVProperties::sharedProperties().getPurchaseIdTable().value()["gold"], *m_Auth->purchaseId());
    ASSERT_TRUE(Entry("market_info"));
    EXPECT_EQ(Sales().at(2), "$1.99");
    EXPECT_EQ(m_Second.Analytics().PurchaseLogs().at(0)["currency_code"], "USD");
    // Without identifiers the hub names the products; their prices become currency texts.
    m_Second.AddSampleProduct("gold pack", "gold");
    Bought fromHub;
    m_Auth->requestProductDataWithCompletionHandler(std::nullopt, false, fromHub.Record());
    ASSERT_TRUE(TurnUntil([&] { return fromHub.calls > 0; }));
    ASSERT_TRUE(fromHub.result);
    EXPECT_EQ(fromHub.code, -1);
    EXPECT_EQ((*fromHub.result)[0]["price"], "$1.99");
    EXPECT_EQ(MVDizuIAPHelper::productsId(), std::set<std::string>{"gold"});
    EXPECT_EQ(MVProperties::sharedProperties().objectForKey("TEST_PRODUCTS"), Json::array({"gold"}));
    // A purchase the store still held reaches the pending handler once a finish form set it.
    std::vector<std::string> pending;
    m_Auth->finishPendingTransactionsWithCompletionHandler(
        [&](bool success, const Json& transaction, long, const std::string&) {
            if (success)
                pending.push_back(transaction["transaction_id"]);
        });
    EXPECT_EQ(pending, std::vector<std::string>{"t-0"});
    m_Auth->finishTransactionWithIdentifier("t-0");
    EXPECT_EQ(helper.finished, std::vector<std::string>{"t-0"});
    MVDizuIAPHelper::setSharedInstance(nullptr);
}

TEST_F(MVAuthStoreTest, TheVirtualStoresFinishFormsNeverAnswer) {
    int calls = 0;
    m_Auth->finishPendingTransactionsWithCompletionHandler([&](bool, const Json&, long, const std::string&) { ++calls; });
    m_Auth->finishPendingTransactionWithCompletionHandler([&](const Json&) { ++calls; });
    m_Auth->finishPendingTransactionWithIdentifier("t-0", [&](bool, const Json&, long, const std::string&) { ++calls; });
    TurnAtMost([] { return false; }, 5);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Mirven
