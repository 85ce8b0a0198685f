// MirvenHub/store/Tests/MVIAPHelperTests.cpp
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/Common/MirvenTimer.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "MirvenHub/analytics/MVStatisticsRecord.h"
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/StoreKit/PaymentQueue.h"
#include "Runtime/Core/Utilities/StoreReceipt.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using State = Orvex::PaymentTransaction::State;

// Drives the store helper through a payment queue kept in a temporary folder and checks handlers,
// pending table, statistics and log. The fixture's Start builds the queue, gives it a product and
// scripted outcomes, and only then attaches the helper. Nothing is taken as delivered until the
// run loop has been run to idle, so each step is followed by RunUntilIdle. Buy wraps one purchase
// and returns what its handler heard, and Sent reads the cached statistics back by code.
constexpr const char* kKey = "store key";

// Holds the last call a handler received. The count lets a test tell one call from none or
// several.
struct Bought {
    int calls = 0;
    bool success = false;
    Json result;
    long code = 0;
    std::string message;
    MVIAPHelper::PurchaseCompletion Record() {
        // The handler writes through this, so the object must stay where it is until the outcome
        // has arrived.
        return [this](bool s, const Json& r, long c, const std::string& m) {
            ++calls, success = s, result = r, code = c, message = m;
        };
    }
};

// The helper over the store's stand-in, with its ledger, Documents and defaults in a folder of the
// test's own; no hub client is installed, so the statistics stay cached where the test reads them.
class MVIAPHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // The process-wide settings are pointed at the test's own loop, folder and defaults before
        // Start creates anything that may use them.
        Orvex::DispatchQueue::SetMainRunLoop(&m_Loop);
        MirvenFolders::SetDocumentsFolder(m_Folder.Path());
        MirvenTimer::SetStepped(true);
        MVProperties::setStore(&m_Defaults);
        MVStatistics::statistics().readCaches();
        Start();
    }
    void TearDown() override {
        // The helper goes before the queue, because its destructor removes itself from the queue.
        // The loop is then drained while the settings still hold, and they are cleared last,
        // before the members they point to are destroyed.
        m_Helper.reset();
        m_Queue.reset();
        m_Loop.RunUntilIdle();
        MVProperties::setStore(nullptr);
        MirvenTimer::SetStepped(false);
        MirvenFolders::SetDocumentsFolder("");
        Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    }
    // A start of the application: a new queue over the same ledger, observed by a new helper.
    void Start() {
        // The old helper must go before the assignment below destroys the old queue, which its
        // destructor still uses.
        m_Helper.reset();
        m_Queue = std::make_unique<Orvex::PaymentQueue>(m_Folder.Path("Library"), kKey);
        m_Queue->addProduct({"gold", "Gold", "A pile of gold", 0.99, "en_US", "USD"});
        // A purchase of "broken" fails with code 2, and one of "old" comes back as a restore of
        // the original "999".
        m_Queue->scriptOutcome("broken", {State::Failed, {2, "Cannot connect to the store"}, ""});
        m_Queue->scriptOutcome("old", {State::Restored, {}, "999"});
        m_Helper = std::make_unique<MVDizuIAPHelper>(std::set<std::string>{"gold"}, m_Queue.get());
        // Lets the queue hand over transactions left unfinished by an earlier start before the
        // test goes on.
        m_Loop.RunUntilIdle();
    }
    Bought Buy(const std::string& product) {
        Bought bought;
        m_Helper->requestSkProductPurchaseWithCompletionHandler(Json{{"productIdentifier", product}}, 1, bought.Record());
        // The outcome is delivered while the loop runs, so the local record is filled before it is
        // returned and the handler's pointer to it is no longer needed.
        m_Loop.RunUntilIdle();
        return bought;
    }
    // The values of the cached statistics of a code.
    static std::vector<std::string> Sent(const std::string& code) {
        std::vector<std::string> values;
        for (const std::string& record : MVStatistics::statistics().cachedRecords()) {
            const std::vector<std::string> fields = MVStatisticsRecord::Fields(record);
            // Field 1 of a record is its code and field 2 its value.
            if (fields[1] == code)
                values.push_back(fields[2]);
        }
        return values;
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::RunLoop m_Loop;
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    std::unique_ptr<Orvex::PaymentQueue> m_Queue;
    std::unique_ptr<MVDizuIAPHelper> m_Helper;
};

TEST_F(MVIAPHelperTest, APurchaseReachesTheHandlerWithItsSignedReceiptAndStaysUnfinished) {
    // The list asks for the hub client's last identifiers, which it keeps on the class.
    MVDizuIAPHelper::setProductsId({"gold", "silver"});
    Bought listed;
    m_Helper->requestSkProductListWithCompletionHandler(
        [&](bool success, const Json& products, long code, const std::string&) {
            listed.success = success, listed.result = products, listed.code = code;
        });
    m_Loop.RunUntilIdle();
    ASSERT_TRUE(listed.success);
    EXPECT_EQ(listed.code, -1);
    EXPECT_EQ(m_Helper->skProducts(), listed.result);
    // Two identifiers were asked for, but Start adds only "gold" to the queue, so one product
    // comes back.
    ASSERT_EQ(listed.result.size(), 1u);
    EXPECT_EQ(listed.result[0]["currencyCode"], "USD");

    const Bought bought = Buy("gold");
    ASSERT_EQ(bought.calls, 1);
    ASSERT_TRUE(bought.success);
    EXPECT_EQ(bought.code, -1);
    EXPECT_EQ(bought.result["id"], "gold");
    // get_binary throws unless the value is of the binary type, so this also checks how the
    // receipt is stored.
    const std::vector<uint8_t>& bytes = bought.result["receipt"].get_binary();
    const std::optional<Orvex::StoreReceipt> receipt = Orvex::StoreReceipt::Verify(std::string(bytes.begin(), bytes.end()), kKey);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->transactionId, bought.result["transaction_id"]);
    // A successful report alone neither empties the pending table nor finishes the transaction
    // with the queue.
    EXPECT_EQ(m_Helper->pendingTransactionIds(), std::vector<std::string>{bought.result["transaction_id"]});
    ASSERT_EQ(m_Queue->unfinishedTransactions().size(), 1u);

    // The new helper begins with an empty table, so whatever it lists next must have come from the
    // ledger.
    Start();
    Json pending;
    m_Helper->finishPendingTransactionWithCompletionHandler([&](const Json& list) { pending = list; });
    ASSERT_EQ(pending.size(), 1u) << "the store hands the unfinished purchase to the new start";
    EXPECT_EQ(pending[0]["transaction_id"], bought.result["transaction_id"]);
    EXPECT_EQ(pending[0]["error_code"], -1);
    EXPECT_EQ(pending[0]["error_message"], "success");
}

TEST_F(MVIAPHelperTest, ConfirmingDeliveryFinishesTheTransactionAndReportsIt) {
    struct Case { bool paid; std::vector<std::string> delivered; bool purchaseIdKept; };
    // A paid item sends "delivered" once and loses its purchase id entry; an unpaid one sends none
    // and keeps the entry. Both are finished and send "purchase_end".
    const Case cases[] = {{true, {"gold"}, false}, {false, {}, true}};
    for (const Case& c : cases) {
        MVStatistics::statistics().readCaches();
        const Bought bought = Buy("gold");
        const std::string id = bought.result["transaction_id"];
        const std::string purchaseId = std::string("pid-") + (c.paid ? "paid" : "free");
        // setText takes the text first and the key second. The two calls build the chain that the
        // confirmation follows, for example id -> "pid-paid" -> "gold".
        MVProperties::sharedProperties().setText(purchaseId, id);
        MVProperties::sharedProperties().setText(std::string("gold"), purchaseId);
        // Counted beforehand so that the check below sees only what this confirmation adds.
        const size_t delivered = Sent("delivered").size();
        m_Helper->finishTransactionWithIdentifier(id, c.paid);
        EXPECT_EQ(Sent("delivered").size() - delivered, c.delivered.size()) << c.paid;
        EXPECT_EQ(Sent("purchase_end").back(), purchaseId) << c.paid;
        EXPECT_EQ(MVProperties::sharedProperties().textForKey(purchaseId).has_value(), c.purchaseIdKept) << c.paid;
        EXPECT_FALSE(MVProperties::sharedProperties().textForKey(id)) << c.paid;
        EXPECT_TRUE(m_Queue->unfinishedTransactions().empty()) << c.paid;
        const size_t ends = Sent("purchase_end").size();
        m_Helper->finishTransactionWithIdentifier(id, c.paid);
        EXPECT_EQ(Sent("purchase_end").size(), ends) << "a second confirmation finds nothing";
    }
}

TEST_F(MVIAPHelperTest, ARestoredTransactionIsReportedAndConfirmedUnderItsOriginalsId) {
    const Bought restored = Buy("old");
    ASSERT_TRUE(restored.success);
    // The result carries the original's id, not the restore's own, which is the key in the pending
    // table. The confirmation below therefore depends on the search by original.
    EXPECT_EQ(restored.result["transaction_id"], "999");
    // No purchase id was stored for "999", so no statistics are sent, yet the transaction must
    // still be finished.
    m_Helper->finishTransactionWithIdentifier("999", true);
    EXPECT_TRUE(m_Queue->unfinishedTransactions().empty());
    Start();
    EXPECT_TRUE(m_Helper->pendingTransactionIds().empty()) << "a confirmed restore never comes back";
}

TEST_F(MVIAPHelperTest, AFailedPurchaseIsFinishedAtOnceWithTheStoresCodeAndText) {
    const Bought failed = Buy("broken");
    ASSERT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.code, 2);
    EXPECT_EQ(failed.message, "Cannot connect to the store");
    // Only purchased and restored transactions enter the table, so a failure leaves nothing to
    // confirm.
    EXPECT_TRUE(m_Helper->pendingTransactionIds().empty());

    std::vector<bool> pending;
    m_Helper->setTempProductPurchaseCompletionHandler(
        [&](bool success, const Json&, long, const std::string&) { pending.push_back(success); });
    // Paid straight through the queue, so no purchase handler is waiting; the one from the failed
    // purchase was used up by its outcome. Comparing with a list of one value also proves that the
    // pending handler ran once.
    m_Queue->addPayment("gold", 1);
    m_Loop.RunUntilIdle();
    EXPECT_EQ(pending, std::vector<bool>{true}) << "with no purchase waiting, results go to the pending handler";
}

TEST_F(MVIAPHelperTest, ThePurchaseLogTracesEachStepInOrder) {
    const Bought bought = Buy("gold");
    const std::string id = bought.result["transaction_id"];
    std::string log;
    ASSERT_TRUE(Orvex::ReadFileToString(log, m_Folder.Path(MVIAPHelper::kPurchaseLogName)));
    // The queue reports the purchase twice: first in state 0, which takes the default branch, and
    // then as purchased. The end line closes with three line breaks, two from the message and one
    // added by the log writer.
    const std::string expected[] = {
        "\r\n ***************  purchaseProductItem API called  ***************\r\n",
        " ****************  updatedTransaction called ***************\r\n",
        "updatedTransactions  transaction:(" + id + ")\r\n",
        "===========   product info start  ==============\r\n",
        "product_id:gold   transaction_id:" + id + "\r\n",
        "transaction state default:0  errorCode:0  errorMsg:\r\n",
        "===========   product info end  ==============\r\n\r\n\r\n",
        "transaction state SKPaymentTransactionStatePurchased\r\n",
        "===========   send success purchase callback to handler  ==============\r\n",
        "===========   product info end  ==============\r\n\r\n\r\n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        // Each search starts where the last match ended, so the order is enforced and a repeated
        // line must really occur twice. Lines in between, such as the dumped product, are passed
        // over.
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }
}

} // namespace
} // namespace Mirven
