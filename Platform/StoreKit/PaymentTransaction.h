// Platform/StoreKit/PaymentTransaction.h
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// A product as the store lists it.
struct StoreProduct {
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    double price = 0.0;
    std::string priceLocale;
    std::string currencyCode;
};

struct StoreError {
    long code = 0;
    std::string localizedDescription;
};

// One payment's transaction as the queue reports it; a restored one names the transaction it
// restores, whose receipt it carries.
struct PaymentTransaction {
    enum class State { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

    State state = State::Purchasing;
    std::string transactionIdentifier;
    std::string productIdentifier;
    int quantity = 1;
    // The store's signed ASCII receipt; empty but for purchased and restored transactions.
    std::string receipt;
    std::optional<StoreError> error;
    std::shared_ptr<const PaymentTransaction> originalTransaction;
};

// Told of every batch of transaction updates, on the main queue.
class PaymentTransactionObserver {
public:
    virtual ~PaymentTransactionObserver() = default;
    virtual void paymentQueueUpdatedTransactions(const std::vector<PaymentTransaction>& transactions) = 0;
};

} // namespace Orvex
