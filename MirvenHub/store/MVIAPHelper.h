// MirvenHub/store/MVIAPHelper.h
#pragma once
#include "Platform/StoreKit/PaymentTransaction.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
class PaymentQueue;
}

namespace Mirven {

// The hub's one door to the store: lists products, adds payments and observes the payment queue
// for the life of the process. Every purchased or restored transaction waits in its pending table,
// unfinished, until the caller confirms that the goods were delivered (the game's server checks
// the receipt first); every step is traced in "mirvenHubPurchaseLog.txt" in Documents. Products
// are JSON objects with "productIdentifier", "localizedTitle", "localizedDescription", "price" (a
// number), "priceLocale" and "currencyCode"; a purchase result holds "id", "transaction_id" and
// "receipt" (the store's bytes), taken from the original transaction for a restore.
class MVIAPHelper : public Orvex::PaymentTransactionObserver {
public:
    using Json = nlohmann::ordered_json;
    using ListCompletion = std::function<void(bool success, const Json& products, long code, const std::string& message)>;
    using PurchaseCompletion =
        std::function<void(bool success, const Json& transaction, long code, const std::string& message)>;
    using PendingCompletion = std::function<void(const Json& pending)>;

    static constexpr const char* kPurchaseLogName = "mirvenHubPurchaseLog.txt";

    // Observes the queue (none: no store, so lists and purchases fail) from now on.
    MVIAPHelper(std::set<std::string> productIdentifiers, Orvex::PaymentQueue* queue);
    ~MVIAPHelper() override;
    MVIAPHelper(const MVIAPHelper&) = delete;
    MVIAPHelper& operator=(const MVIAPHelper&) = delete;

    // Lists the products of these identifiers (the hub client's last request's).
    virtual void requestSkProductListWithCompletionHandler(ListCompletion completion);
    virtual Json skProducts() const;
    virtual void requestSkProductPurchaseWithCompletionHandler(const Json& product, int quantity,
                                                               PurchaseCompletion completion);
    // Delivery confirmation: the transaction (found under its own id or its original's) is
    // finished; a paid one sends "delivered" first.
    virtual void finishTransactionWithIdentifier(const std::string& transactionId, bool isPaidItem);
    virtual void finishPendingTransactionWithCompletionHandler(PendingCompletion completion);
    // Handles the pending transactions (or the one) again, as if the store had just sent them.
    virtual void finishPendingTransaction();
    virtual void finishPendingTransaction(const std::string& transactionId);
    // Present while the hub client wants pending results; they reach it through this handler.
    virtual void setTempProductPurchaseCompletionHandler(PurchaseCompletion handler);

    void paymentQueueUpdatedTransactions(const std::vector<Orvex::PaymentTransaction>& transactions) override;

    const std::set<std::string>& productIdentifiers() const { return m_ProductIdentifiers; }
    std::vector<std::string> pendingTransactionIds() const;

protected:
    // A helper that observes nothing, for doubles of this interface.
    MVIAPHelper() = default;
    // The identifiers a product list asks for.
    virtual std::set<std::string> listedIdentifiers() const { return m_ProductIdentifiers; }

private:
    void buyProduct(const Json& product, int quantity);
    void handlePaymentQueue(const Orvex::PaymentTransaction& transaction);
    void completeTransaction(const Orvex::PaymentTransaction& transaction);
    void failedTransaction(const Orvex::PaymentTransaction& transaction);
    void Report(bool success, const Json& result, const Orvex::PaymentTransaction& transaction);
    void finishTransaction(const Orvex::PaymentTransaction& transaction);
    // The purchase result; the original's values for a restore.
    static Json provideContentForProductIdentifier(const Orvex::PaymentTransaction& transaction);
    // Finds a pending transaction by its id or by its original's.
    const Orvex::PaymentTransaction* FindPending(const std::string& transactionId) const;
    static void writeIAPLog(const std::string& message);

    std::set<std::string> m_ProductIdentifiers;
    Orvex::PaymentQueue* m_Queue = nullptr;
    mutable std::mutex m_Mutex;
    Json m_SkProducts = Json::array();
    std::map<std::string, Orvex::PaymentTransaction> m_PendingTransactionTable;
    ListCompletion m_SKProductListCompletionHandler;
    PurchaseCompletion m_SKProductPurchaseCompletionHandler;
    PurchaseCompletion m_TempProductPurchaseCompletionHandler;
};

} // namespace Mirven
