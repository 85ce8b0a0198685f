// MirvenHub/store/MVIAPHelper.cpp
#include "MirvenHub/store/MVIAPHelper.h"

#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/StoreKit/PaymentQueue.h"

#include <cstdio>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;
using State = Orvex::PaymentTransaction::State;

// Turns a payment queue's callbacks into completion handlers and keeps bought transactions until
// their delivery is confirmed. A purchase request stores its handler and adds a payment; the queue
// later calls paymentQueueUpdatedTransactions, which records purchased and restored transactions
// and passes each one through handlePaymentQueue, and so to Report.
// finishTransactionWithIdentifier then takes the entry out and finishes it with the queue. One
// non-recursive mutex guards the table, the handlers and the last product list, so handlers and
// queue calls run only after it is released and may call back into the helper.
constexpr long kNoStore = 0;
constexpr const char* kNoStoreText = "store unavailable";

// buyProduct reads "productIdentifier" back from these objects, so the key must stay the same in
// both places. The ordered JSON type keeps the keys in the order written here.
Json ProductJson(const Orvex::StoreProduct& product) {
    return Json{{"productIdentifier", product.productIdentifier},
                {"localizedTitle", product.localizedTitle},
                {"localizedDescription", product.localizedDescription},
                {"price", product.price},
                {"priceLocale", product.priceLocale},
                {"currencyCode", product.currencyCode}};
}

// Empty without an error, so a log line can be built for a transaction in any state.
std::string ErrorText(const Orvex::PaymentTransaction& transaction) {
    return transaction.error ? transaction.error->localizedDescription : std::string();
}

long ErrorCode(const Orvex::PaymentTransaction& transaction) {
    return transaction.error ? transaction.error->code : 0;
}

} // namespace

MVIAPHelper::MVIAPHelper(std::set<std::string> productIdentifiers, Orvex::PaymentQueue* queue)
    : m_ProductIdentifiers(std::move(productIdentifiers)), m_Queue(queue) {
    // The queue is given a raw pointer to this helper. The destructor takes it back through
    // m_Queue, so the queue must outlive the helper.
    if (m_Queue)
        m_Queue->addTransactionObserver(this);
}

MVIAPHelper::~MVIAPHelper() {
    if (m_Queue)
        m_Queue->removeTransactionObserver(this);
}

void MVIAPHelper::writeIAPLog(const std::string& message) {
    const std::string line = message + "\r\n";
    // Append mode keeps the earlier lines, and binary mode writes "\r\n" unchanged on every
    // platform. The file is opened and closed for each message, so no line waits in a buffer
    // between steps. A failed open loses the line but doesn't stop the purchase.
    std::FILE* file = std::fopen(MirvenFolders::InDocuments(kPurchaseLogName).c_str(), "ab");
    if (file == nullptr) {
        MirvenLog::log("file write failed");
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void MVIAPHelper::requestSkProductListWithCompletionHandler(ListCompletion completion) {
    {
        // There is one slot for the list handler, so a newer request replaces a handler that is
        // still waiting. The lock ends before the request starts, because the answer takes the
        // same mutex.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_SKProductListCompletionHandler = completion;
    }
    if (!m_Queue) {
        if (completion)
            completion(false, Json(), kNoStore, kNoStoreText);
        return;
    }
    m_Queue->startProductsRequest(listedIdentifiers(), [this](const std::optional<std::vector<Orvex::StoreProduct>>& products,
                                                              const std::optional<Orvex::StoreError>& error) {
        ListCompletion handler;
        Json listed = Json::array();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Swapping the handler out makes it run at most once. An answer that finds the slot
            // empty still updates the stored list.
            std::swap(handler, m_SKProductListCompletionHandler);
            // A failed request leaves m_SkProducts alone, so skProducts goes on returning the last
            // list that arrived.
            if (products) {
                for (const Orvex::StoreProduct& product : *products)
                    listed.push_back(ProductJson(product));
                m_SkProducts = listed;
            }
        }
        if (!handler)
            return;
        // Code -1 stands for success here and in the purchase results. A failure carries the
        // store's own code, or 0 if the store gave no error.
        if (products)
            handler(true, listed, -1, "");
        else
            handler(false, Json(), error ? error->code : kNoStore, error ? error->localizedDescription : "");
    });
}

MVIAPHelper::Json MVIAPHelper::skProducts() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SkProducts;
}

void MVIAPHelper::requestSkProductPurchaseWithCompletionHandler(const Json& product, int quantity,
                                                                PurchaseCompletion completion) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Stored before the payment is added, so that even an immediate outcome finds its handler.
        // The slot holds one handler, and a later request replaces it.
        m_SKProductPurchaseCompletionHandler = completion;
    }
    writeIAPLog("\r\n ***************  purchaseProductItem API called  ***************");
    writeIAPLog(product.dump());
    buyProduct(product, quantity);
}

// Without a store or a product nothing can be bought; the purchase fails at once.
void MVIAPHelper::buyProduct(const Json& product, int quantity) {
    // value() throws on anything but an object, so the type is checked first. A non-object, or an
    // object without the key, gives an empty identifier and takes the failure path below.
    const std::string identifier = product.is_object() ? product.value("productIdentifier", "") : "";
    if (m_Queue && !identifier.empty()) {
        m_Queue->addPayment(identifier, quantity);
        return;
    }
    PurchaseCompletion handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Taking the handler out keeps it from also hearing the outcome of some later transaction.
        std::swap(handler, m_SKProductPurchaseCompletionHandler);
    }
    if (handler)
        handler(false, Json(), kNoStore, kNoStoreText);
}

void MVIAPHelper::setTempProductPurchaseCompletionHandler(PurchaseCompletion handler) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces any earlier handler, and an empty one switches pending results off. Unlike a
    // purchase handler it stays in place after use, because Report only copies it.
    m_TempProductPurchaseCompletionHandler = std::move(handler);
}

void MVIAPHelper::paymentQueueUpdatedTransactions(const std::vector<Orvex::PaymentTransaction>& transactions) {
    writeIAPLog(" ****************  updatedTransaction called ***************");
    std::string ids;
    // Two transactions "7" and "8" are logged as "transaction:(7, 8)".
    for (const Orvex::PaymentTransaction& transaction : transactions)
        ids += (ids.empty() ? "" : ", ") + transaction.transactionIdentifier;
    writeIAPLog("updatedTransactions  transaction:(" + ids + ")");
    for (const Orvex::PaymentTransaction& transaction : transactions) {
        if (transaction.state == State::Purchased || transaction.state == State::Restored) {
            // Recorded before the handlers run, so a handler that confirms delivery at once finds
            // the entry. The key is the transaction's own id, so the same transaction sent again
            // overwrites its entry instead of adding a second one. The lock must end here, since
            // Report takes it again.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_PendingTransactionTable[transaction.transactionIdentifier] = transaction;
        }
        handlePaymentQueue(transaction);
    }
}

void MVIAPHelper::handlePaymentQueue(const Orvex::PaymentTransaction& transaction) {
    writeIAPLog("===========   product info start  ==============");
    writeIAPLog("product_id:" + transaction.productIdentifier + "   transaction_id:" + transaction.transactionIdentifier);
    switch (transaction.state) {
    case State::Purchased:
        writeIAPLog("transaction state SKPaymentTransactionStatePurchased");
        completeTransaction(transaction);
        break;
    case State::Restored:
        writeIAPLog("transaction state SKPaymentTransactionStateRestored");
        writeIAPLog("===========   send restore purchase callback to handler by success callback=============");
        completeTransaction(transaction);
        break;
    case State::Failed:
        writeIAPLog("transaction state SKPaymentTransactionStateFailed errorCode:" + std::to_string(ErrorCode(transaction)) +
                    "  errorMsg:" + ErrorText(transaction));
        failedTransaction(transaction);
        break;
    // Any other state is only logged. No handler is called, so a waiting purchase keeps its
    // handler for the final outcome.
    default:
        writeIAPLog("transaction state default:" + std::to_string(static_cast<int>(transaction.state)) +
                    "  errorCode:" + std::to_string(ErrorCode(transaction)) + "  errorMsg:" + ErrorText(transaction));
        break;
    }
    writeIAPLog("===========   product info end  ==============\r\n\r\n");
}

MVIAPHelper::Json MVIAPHelper::provideContentForProductIdentifier(const Orvex::PaymentTransaction& transaction) {
    // A restore with its own id "1000" and an original "999" is described by the original's
    // values, so the caller sees "999". A restore without an original falls back to its own
    // values.
    const Orvex::PaymentTransaction& source =
        transaction.state == State::Restored && transaction.originalTransaction ? *transaction.originalTransaction
                                                                                : transaction;
    // The receipt is kept as a binary value because its bytes need not be valid UTF-8, which
    // dump() requires of JSON strings.
    return Json{{"id", source.productIdentifier},
                {"transaction_id", source.transactionIdentifier},
                {"receipt", Json::binary(std::vector<uint8_t>(source.receipt.begin(), source.receipt.end()))}};
}

// A waiting purchase's handler hears the outcome, or else the pending handler, if present.
void MVIAPHelper::Report(bool success, const Json& result, const Orvex::PaymentTransaction& transaction) {
    PurchaseCompletion purchase;
    PurchaseCompletion pending;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The purchase handler is moved out and serves one outcome, while the pending handler is
        // copied and serves many. With both set, the first outcome goes to the purchase handler
        // and the next one to the pending handler. With neither, the outcome is dropped here, but
        // a purchased or restored transaction still waits in the table.
        std::swap(purchase, m_SKProductPurchaseCompletionHandler);
        pending = m_TempProductPurchaseCompletionHandler;
    }
    const long code = success ? -1 : ErrorCode(transaction);
    const std::string message = success ? std::string() : ErrorText(transaction);
    const char* outcome = success ? "success" : "failed";
    if (purchase) {
        purchase(success, result, code, message);
        // Written after the handler returns, so anything the handler logs itself comes before this
        // line.
        writeIAPLog(std::string("===========   send ") + outcome + " purchase callback to handler  ==============");
    } else if (pending) {
        pending(success, result, code, message);
        writeIAPLog(std::string("===========   send ") + outcome + " pending purchase callback to handler  ==============");
    }
}

// The transaction stays unfinished: only the confirmation of its delivery finishes it.
void MVIAPHelper::completeTransaction(const Orvex::PaymentTransaction& transaction) {
    Report(true, provideContentForProductIdentifier(transaction), transaction);
}

void MVIAPHelper::failedTransaction(const Orvex::PaymentTransaction& transaction) {
    // A failure has nothing to deliver, so it needs no confirmation. Finishing comes first, so the
    // handler may start another purchase with this one already closed.
    finishTransaction(transaction);
    Report(false, Json(), transaction);
}

void MVIAPHelper::finishTransaction(const Orvex::PaymentTransaction& transaction) {
    if (m_Queue)
        m_Queue->finishTransaction(transaction.transactionIdentifier);
}

// The caller must hold m_Mutex, and the pointer is good only until the entry is erased. The
// table's own key is tried first; the scan is for restores, whose results carry the original's id.
// If several restores share an original, the first in key order is returned.
const Orvex::PaymentTransaction* MVIAPHelper::FindPending(const std::string& transactionId) const {
    if (const auto found = m_PendingTransactionTable.find(transactionId); found != m_PendingTransactionTable.end())
        return &found->second;
    for (const auto& [id, transaction] : m_PendingTransactionTable) {
        if (transaction.originalTransaction && transaction.originalTransaction->transactionIdentifier == transactionId)
            return &transaction;
    }
    return nullptr;
}

void MVIAPHelper::finishTransactionWithIdentifier(const std::string& transactionId, bool isPaidItem) {
    MVProperties& properties = MVProperties::sharedProperties();
    const std::optional<std::string> purchaseId = properties.textForKey(transactionId);
    // The properties form a chain from transaction id to purchase id to product id. With id ->
    // "pid-paid" -> "gold", a paid item sends "delivered" for "gold" and then drops the "pid-paid"
    // entry; an unpaid item sends nothing here and keeps it. The product id has to be read before
    // its entry is removed.
    if (purchaseId && isPaidItem) {
        const std::string productId = properties.textForKey(*purchaseId).value_or("");
        MVStatistics::statistics().sendStatisticsCode("delivered", productId, Json{{"product_id", productId}});
        properties.removeObjectForKey(*purchaseId);
    }
    std::optional<Orvex::PaymentTransaction> transaction;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A restored transaction is reported under its original's id, so either finds it.
        if (const Orvex::PaymentTransaction* found = FindPending(transactionId)) {
            // Copied because the erase destroys what found points to, and the queue is called only
            // after the lock is released.
            transaction = *found;
            m_PendingTransactionTable.erase(found->transactionIdentifier);
        }
    }
    // A second confirmation of the same id ends here, so the store isn't told twice and
    // "purchase_end" isn't sent again.
    if (!transaction) {
        MirvenLog::log("in finishTransaction, transaction is not exist.  finish transaction failed");
        return;
    }
    finishTransaction(*transaction);
    // The transaction is already finished with the store at this point; a missing purchase id
    // costs only the statistics.
    if (!purchaseId) {
        MirvenLog::log("****  purhcase end log not sent  purchaseId not exist!!. *****");
        return;
    }
    properties.removeObjectForKey(transactionId);
    MVStatistics::statistics().sendStatisticsCode("purchase_end", *purchaseId);
}

void MVIAPHelper::finishPendingTransactionWithCompletionHandler(PendingCompletion completion) {
    // The list is built under the lock and handed over after it. Purchased and restored entries
    // stay in the table, so asking again returns them again until they are confirmed.
    Json pending = Json::array();
    std::vector<Orvex::PaymentTransaction> failed;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& [id, transaction] : m_PendingTransactionTable) {
            Json entry = provideContentForProductIdentifier(transaction);
            if (transaction.state == State::Purchased || transaction.state == State::Restored) {
                entry["error_code"] = -1;
                entry["error_message"] = "success";
            } else if (transaction.state == State::Failed) {
                entry["error_code"] = ErrorCode(transaction);
                entry["error_message"] = ErrorText(transaction);
                failed.push_back(transaction);
            } else {
                continue;
            }
            pending.push_back(std::move(entry));
        }
    }
    for (const Orvex::PaymentTransaction& transaction : failed)
        finishTransaction(transaction);
    if (completion)
        completion(pending);
}

void MVIAPHelper::finishPendingTransaction() {
    // Works on a copy because handlePaymentQueue reaches Report, which takes the same mutex, and
    // because a handler may confirm a transaction and so erase its entry during the loop.
    std::vector<Orvex::PaymentTransaction> pending;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& [id, transaction] : m_PendingTransactionTable)
            pending.push_back(transaction);
    }
    for (const Orvex::PaymentTransaction& transaction : pending)
        handlePaymentQueue(transaction);
}

void MVIAPHelper::finishPendingTransaction(const std::string& transactionId) {
    std::optional<Orvex::PaymentTransaction> transaction;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Looks only at the table's own keys, the ids that pendingTransactionIds returns, and not
        // at an original's id. An unknown id does nothing.
        if (const auto found = m_PendingTransactionTable.find(transactionId); found != m_PendingTransactionTable.end())
            transaction = found->second;
    }
    if (transaction)
        handlePaymentQueue(*transaction);
}

std::vector<std::string> MVIAPHelper::pendingTransactionIds() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> ids;
    // The ids come in the map's string order, so "10" stands before "9".
    for (const auto& [id, transaction] : m_PendingTransactionTable)
        ids.push_back(id);
    return ids;
}

} // namespace Mirven
