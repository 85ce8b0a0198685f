// Platform/StoreKit/PaymentQueue.cpp
#include "Platform/StoreKit/PaymentQueue.h"

#include "Platform/AppFramework/DispatchQueue.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/StoreReceipt.h"
#include "Runtime/Core/Utilities/StoredFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Orvex {
namespace {

using Json = nlohmann::json;
using State = PaymentTransaction::State;

constexpr size_t kMaxLedgerBytes = 1u << 20;
constexpr size_t kMaxLedgerEntries = 1000;

std::atomic<PaymentQueue*> g_Default{nullptr};

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Json Entry(const PaymentTransaction& transaction) {
    Json entry{{"state", static_cast<int>(transaction.state)},
               {"transaction_id", transaction.transactionIdentifier},
               {"product_id", transaction.productIdentifier},
               {"quantity", transaction.quantity},
               {"receipt", transaction.receipt}};
    if (transaction.originalTransaction)
        entry["original"] = Entry(*transaction.originalTransaction);
    return entry;
}

// Nothing for anything but an entry this queue wrote; an original nests once at most.
std::optional<PaymentTransaction> FromEntry(const Json& entry, bool allowOriginal) {
    if (!entry.is_object() || !entry.value("state", Json()).is_number_integer() ||
        !entry.value("transaction_id", Json()).is_string() || !entry.value("product_id", Json()).is_string() ||
        !entry.value("quantity", Json()).is_number_integer() || !entry.value("receipt", Json()).is_string())
        return std::nullopt;
    PaymentTransaction transaction;
    const int state = entry["state"].get<int>();
    if (state != static_cast<int>(State::Purchased) && state != static_cast<int>(State::Restored))
        return std::nullopt;
    transaction.state = static_cast<State>(state);
    transaction.transactionIdentifier = entry["transaction_id"].get<std::string>();
    transaction.productIdentifier = entry["product_id"].get<std::string>();
    transaction.quantity = entry["quantity"].get<int>();
    transaction.receipt = entry["receipt"].get<std::string>();
    if (entry.contains("original")) {
        std::optional<PaymentTransaction> original =
            allowOriginal ? FromEntry(entry["original"], false) : std::nullopt;
        if (!original)
            return std::nullopt;
        transaction.originalTransaction = std::make_shared<const PaymentTransaction>(std::move(*original));
    }
    return transaction;
}

} // namespace

PaymentQueue::PaymentQueue(std::string libraryFolder, std::string receiptKey)
    : m_LibraryFolder(std::move(libraryFolder)), m_ReceiptKey(std::move(receiptKey)),
      m_Ledger(LedgerPath(), "The store's ledger", kMaxLedgerBytes) {
    LoadLedger();
}

PaymentQueue* PaymentQueue::defaultQueue() {
    return g_Default.load();
}

void PaymentQueue::setDefaultQueue(PaymentQueue* queue) {
    g_Default = queue;
}

std::string PaymentQueue::LedgerPath() const {
    return m_LibraryFolder + "/" + kLedgerName;
}

void PaymentQueue::LoadLedger() {
    std::string text;
    if (m_Ledger.Read(text) != StoredFile::Found::kRead)
        return;
    const Json ledger = BoundedJsonReader::Parse(text, "store ledger");
    const Json entries = ledger.is_object() ? ledger.value("transactions", Json()) : Json();
    if (!entries.is_array() || entries.size() > kMaxLedgerEntries || !ledger.value("next", Json()).is_number_unsigned()) {
        ReportError(0, "the store's ledger is not one of ours; it is moved aside at the next save");
        m_Ledger.SetDamaged();
        return;
    }
    m_NextTransaction = ledger["next"].get<uint64_t>();
    for (const Json& entry : entries) {
        if (std::optional<PaymentTransaction> transaction = FromEntry(entry, true))
            m_Unfinished.push_back(std::move(*transaction));
    }
}

void PaymentQueue::SaveLedger() const {
    Json entries = Json::array();
    for (const PaymentTransaction& transaction : m_Unfinished)
        entries.push_back(Entry(transaction));
    const std::string text = Json{{"next", m_NextTransaction}, {"transactions", entries}}.dump();
    CreateDirectoryIfMissing(m_LibraryFolder);
    if (!m_Ledger.Write(text.data(), text.size()) && !m_Ledger.IsKept())
        ReportError(0, "the store's ledger cannot be written");
}

void PaymentQueue::addProduct(StoreProduct product) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Products[product.productIdentifier] = std::move(product);
}

void PaymentQueue::scriptOutcome(const std::string& productId, Outcome outcome) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Outcomes[productId] = std::move(outcome);
}

void PaymentQueue::failProductRequests(std::optional<StoreError> error) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ProductsFailure = std::move(error);
}

void PaymentQueue::startProductsRequest(const std::set<std::string>& identifiers, ProductsCompletion completion) {
    std::optional<std::vector<StoreProduct>> products;
    std::optional<StoreError> failure;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        failure = m_ProductsFailure;
        if (!failure) {
            products.emplace();
            for (const std::string& identifier : identifiers) {
                if (const auto found = m_Products.find(identifier); found != m_Products.end())
                    products->push_back(found->second);
            }
        }
    }
    DispatchQueue::GetMainQueue().Async([completion, products, failure] {
        if (completion)
            completion(products, failure);
    });
}

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver* observer) {
    std::vector<PaymentTransaction> unfinished;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
            return;
        m_Observers.push_back(observer);
        unfinished = m_Unfinished;
    }
    if (!unfinished.empty())
        Deliver(std::move(unfinished), observer);
}

void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver* observer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

std::string PaymentQueue::NewTransactionId() {
    return "1000000" + std::to_string(m_NextTransaction++);
}

PaymentTransaction PaymentQueue::Made(const std::string& productId, int quantity, const Outcome& outcome) {
    PaymentTransaction transaction;
    transaction.state = outcome.state;
    transaction.transactionIdentifier = NewTransactionId();
    transaction.productIdentifier = productId;
    transaction.quantity = quantity;
    const StoreReceipt receipt{productId, transaction.transactionIdentifier, quantity, NowMilliseconds()};
    switch (outcome.state) {
    case State::Purchased:
        transaction.receipt = receipt.Sign(m_ReceiptKey);
        break;
    case State::Restored: {
        PaymentTransaction original;
        original.state = State::Purchased;
        original.transactionIdentifier = outcome.originalTransactionId;
        original.productIdentifier = productId;
        original.quantity = quantity;
        original.receipt = StoreReceipt{productId, outcome.originalTransactionId, quantity, NowMilliseconds()}.Sign(m_ReceiptKey);
        transaction.receipt = original.receipt;
        transaction.originalTransaction = std::make_shared<const PaymentTransaction>(std::move(original));
        break;
    }
    case State::Failed:
        transaction.error = outcome.error;
        break;
    default:
        break;
    }
    return transaction;
}

// The payment is reported as being bought, then with its outcome; only purchased and restored
// transactions wait in the ledger.
void PaymentQueue::addPayment(const std::string& productId, int quantity) {
    PaymentTransaction purchasing;
    PaymentTransaction done;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto scripted = m_Outcomes.find(productId);
        done = Made(productId, quantity, scripted != m_Outcomes.end() ? scripted->second : Outcome{});
        purchasing = done;
        purchasing.state = State::Purchasing;
        purchasing.receipt.clear();
        purchasing.error.reset();
        purchasing.originalTransaction.reset();
        if (done.state == State::Purchased || done.state == State::Restored)
            m_Unfinished.push_back(done);
        SaveLedger();
    }
    Deliver({purchasing}, nullptr);
    Deliver({done}, nullptr);
}

void PaymentQueue::finishTransaction(const std::string& transactionId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto before = m_Unfinished.size();
    m_Unfinished.erase(std::remove_if(m_Unfinished.begin(), m_Unfinished.end(),
                                      [&](const PaymentTransaction& t) { return t.transactionIdentifier == transactionId; }),
                       m_Unfinished.end());
    if (m_Unfinished.size() != before)
        SaveLedger();
}

std::vector<PaymentTransaction> PaymentQueue::unfinishedTransactions() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unfinished;
}

// An observer removed before the main queue runs the report hears nothing of it.
void PaymentQueue::Deliver(std::vector<PaymentTransaction> batch, PaymentTransactionObserver* only) {
    DispatchQueue::GetMainQueue().Async([this, batch = std::move(batch), only] {
        std::vector<PaymentTransactionObserver*> observers;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            observers = m_Observers;
        }
        for (PaymentTransactionObserver* observer : observers) {
            if (only == nullptr || observer == only)
                observer->paymentQueueUpdatedTransactions(batch);
        }
    });
}

} // namespace Orvex
