// Platform/StoreKit/PaymentQueue.h
#pragma once
#include "Platform/StoreKit/PaymentTransaction.h"
#include "Runtime/Core/Utilities/StoredFile.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The store's stand-in: products and each product's outcome are scripted (purchased, failed with
// a code and text, deferred, restored from an earlier transaction); purchased and restored
// transactions stay in a ledger (a 0600 file under the Library folder) until finished, and an
// observer added after a restart is handed them again. Receipts are signed with the store's key.
// Every report goes to the observers on the main queue.
class PaymentQueue {
public:
    static constexpr const char* kLedgerName = "StoreKitLedger.json";

    struct Outcome {
        // A constructor, not aggregate initialisation: GCC 12 at -O3 takes the strings of a braced
        // outcome for uninitialised on the path that unwinds a half-made one.
        Outcome(PaymentTransaction::State state = PaymentTransaction::State::Purchased, StoreError error = {},
                std::string originalTransactionId = {})
            : state(state), error(std::move(error)), originalTransactionId(std::move(originalTransactionId)) {
        }

        PaymentTransaction::State state;
        StoreError error;
        // For a restore: the transaction restored (made as a purchase of the same product).
        std::string originalTransactionId;
    };
    using ProductsCompletion =
        std::function<void(const std::optional<std::vector<StoreProduct>>& products, const std::optional<StoreError>& error)>;

    PaymentQueue(std::string libraryFolder, std::string receiptKey);

    // The process's queue; null until one is installed.
    static PaymentQueue* defaultQueue();
    static void setDefaultQueue(PaymentQueue* queue);

    void addProduct(StoreProduct product);
    // A product without a scripted outcome is purchased.
    void scriptOutcome(const std::string& productId, Outcome outcome);
    // Product requests fail with this until cleared.
    void failProductRequests(std::optional<StoreError> error);

    // Answers, on the main queue, the known products among the identifiers; the others are ignored.
    void startProductsRequest(const std::set<std::string>& identifiers, ProductsCompletion completion);
    // Hands the new observer the unfinished transactions.
    void addTransactionObserver(PaymentTransactionObserver* observer);
    void removeTransactionObserver(PaymentTransactionObserver* observer);
    void addPayment(const std::string& productId, int quantity);
    void finishTransaction(const std::string& transactionId);

    std::vector<PaymentTransaction> unfinishedTransactions() const;

private:
    std::string LedgerPath() const;
    void LoadLedger();
    void SaveLedger() const;
    PaymentTransaction Made(const std::string& productId, int quantity, const Outcome& outcome);
    std::string NewTransactionId();
    void Deliver(std::vector<PaymentTransaction> batch, PaymentTransactionObserver* only);

    std::string m_LibraryFolder;
    std::string m_ReceiptKey;
    mutable std::mutex m_Mutex;
    std::map<std::string, StoreProduct> m_Products;
    std::map<std::string, Outcome> m_Outcomes;
    std::optional<StoreError> m_ProductsFailure;
    std::vector<PaymentTransactionObserver*> m_Observers;
    std::vector<PaymentTransaction> m_Unfinished;
    uint64_t m_NextTransaction = 1;
    // The unfinished purchases: an unreadable ledger is kept, a damaged one moved aside before a save.
    mutable StoredFile m_Ledger;
};

} // namespace Orvex
