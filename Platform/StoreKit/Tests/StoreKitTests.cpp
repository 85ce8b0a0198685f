// Platform/StoreKit/Tests/StoreKitTests.cpp
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/StoreKit/PaymentQueue.h"
#include "Runtime/Core/Utilities/StoreReceipt.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace Orvex {
namespace {

using State = PaymentTransaction::State;

TEST(StoreReceipt, VerifiesOnlyWhatTheKeySignedUnchanged) {
    const StoreReceipt receipt{"gem_10", "1000007", 2, 1700000000123};
    const std::string text = receipt.Sign("key");
    ASSERT_FALSE(text.empty());
    const std::optional<StoreReceipt> read = StoreReceipt::Verify(text, "key");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->productId, "gem_10");
    EXPECT_EQ(read->transactionId, "1000007");
    EXPECT_EQ(read->quantity, 2);
    std::string other = text;
    other.replace(other.find("gem_10"), 6, "gem_99");
    const std::string refused[] = {other, text + "0", text.substr(1), "", "product_id=a&signature=00"};
    for (const std::string& candidate : refused)
        EXPECT_FALSE(StoreReceipt::Verify(candidate, "key")) << candidate;
    EXPECT_FALSE(StoreReceipt::Verify(text, "other key"));
    EXPECT_FALSE(StoreReceipt::Verify(text, ""));
    EXPECT_TRUE((StoreReceipt{"a&b", "1", 1, 0}.Sign("key").empty())) << "a separator in an identifier";
}

class Observer : public PaymentTransactionObserver {
public:
    void paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions) override {
        seen.insert(seen.end(), transactions.begin(), transactions.end());
    }
    std::vector<PaymentTransaction> seen;
};

class PaymentQueueTest : public testing::Test {
protected:
    void SetUp() override { DispatchQueue::SetMainRunLoop(&m_Loop); }
    void TearDown() override {
        m_Loop.RunUntilIdle();
        DispatchQueue::SetMainRunLoop(nullptr);
    }
    std::string Library() const { return m_Folder.Path("Library"); }

    TemporaryFolder m_Folder;
    RunLoop m_Loop;
};

TEST_F(PaymentQueueTest, AnUnfinishedPurchaseComesBackAfterARestartUntilFinished) {
    std::string transactionId;
    {
        PaymentQueue queue(Library(), "key");
        Observer observer;
        queue.addTransactionObserver(&observer);
        queue.addPayment("gold", 3);
        m_Loop.RunUntilIdle();
        ASSERT_EQ(observer.seen.size(), 2u);
        EXPECT_EQ(observer.seen[0].state, State::Purchasing);
        EXPECT_EQ(observer.seen[1].state, State::Purchased);
        transactionId = observer.seen[1].transactionIdentifier;
        const std::optional<StoreReceipt> receipt = StoreReceipt::Verify(observer.seen[1].receipt, "key");
        ASSERT_TRUE(receipt);
        EXPECT_EQ(receipt->transactionId, transactionId);
        EXPECT_EQ(receipt->quantity, 3);
        queue.removeTransactionObserver(&observer);
    }
    struct stat info {};
    ASSERT_EQ(stat((Library() + "/" + PaymentQueue::kLedgerName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    PaymentQueue restarted(Library(), "key");
    Observer later;
    restarted.addTransactionObserver(&later);
    m_Loop.RunUntilIdle();
    ASSERT_EQ(later.seen.size(), 1u);
    EXPECT_EQ(later.seen[0].transactionIdentifier, transactionId);
    restarted.finishTransaction(transactionId);
    restarted.removeTransactionObserver(&later);
    EXPECT_TRUE(PaymentQueue(Library(), "key").unfinishedTransactions().empty());
}

TEST_F(PaymentQueueTest, ScriptedOutcomesReportTheirStatesAndOnlyPaidOnesWait) {
    PaymentQueue queue(Library(), "key");
    queue.scriptOutcome("bad", {State::Failed, {2, "Cannot connect"}, ""});
    queue.scriptOutcome("later", {State::Deferred, {}, ""});
    queue.scriptOutcome("again", {State::Restored, {}, "999"});
    Observer observer;
    queue.addTransactionObserver(&observer);
    for (const char* product : {"bad", "later", "again"})
        queue.addPayment(product, 1);
    m_Loop.RunUntilIdle();
    ASSERT_EQ(observer.seen.size(), 6u);
    EXPECT_EQ(observer.seen[1].state, State::Failed);
    EXPECT_EQ(observer.seen[1].error->code, 2);
    EXPECT_EQ(observer.seen[1].error->localizedDescription, "Cannot connect");
    EXPECT_EQ(observer.seen[3].state, State::Deferred);
    const PaymentTransaction& restored = observer.seen[5];
    EXPECT_EQ(restored.state, State::Restored);
    ASSERT_TRUE(restored.originalTransaction);
    EXPECT_EQ(restored.originalTransaction->transactionIdentifier, "999");
    EXPECT_EQ(StoreReceipt::Verify(restored.receipt, "key")->transactionId, "999");
    ASSERT_EQ(queue.unfinishedTransactions().size(), 1u);
    EXPECT_EQ(queue.unfinishedTransactions()[0].transactionIdentifier, restored.transactionIdentifier);
    queue.removeTransactionObserver(&observer);
}

TEST_F(PaymentQueueTest, AProductRequestAnswersTheKnownProductsOrTheScriptedFailure) {
    PaymentQueue queue(Library(), "key");
    queue.addProduct({"gold", "Gold", "A pile", 0.99, "en_US", "USD"});
    std::optional<std::vector<StoreProduct>> listed;
    queue.startProductsRequest({"gold", "unknown"}, [&](const auto& products, const auto&) { listed = products; });
    m_Loop.RunUntilIdle();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].productIdentifier, "gold");
    queue.failProductRequests(StoreError{5, "offline"});
    std::optional<StoreError> failure;
    queue.startProductsRequest({"gold"}, [&](const auto&, const auto& error) { failure = error; });
    m_Loop.RunUntilIdle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, 5);
}

} // namespace
} // namespace Orvex
