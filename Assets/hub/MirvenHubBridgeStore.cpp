// Assets/hub/MirvenHubBridgeStore.cpp: products, purchases and the store's unfinished transactions,
// answered to the store receiver.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"

namespace Game {
namespace {

using Json = MirvenHubBridge::Json;

constexpr const char* kProductSeparator = "productSpliteString";

Json TextOr(const Json& dictionary, const char* key, Json fallback) {
    const auto found = dictionary.find(key);
    return found != dictionary.end() && !found->is_null() ? *found : fallback;
}

// The language part of a locale id: "ko_KR" and "ko-KR" are "ko".
std::string LanguageOf(const std::string& locale) {
    return locale.substr(0, locale.find_first_of("_-@"));
}

Json ProductEntry(const Json& product, bool isTest) {
    const Json identifier = TextOr(product, "productIdentifier", Json(""));
    const Json priceLocale = TextOr(product, "priceLocale", Json(""));
    const std::string locale = priceLocale.is_string() ? priceLocale.get<std::string>() : std::string();
    if (isTest) {
        return Json{{"price", TextOr(product, "price", Json(""))},
                    {"title", TextOr(product, "localizedTitle", Json(""))},
                    {"description", TextOr(product, "localizedDescription", Json(""))},
                    {"productId", identifier.is_string() ? identifier : Json(identifier.dump())},
                    {"locale", priceLocale}};
    }
    const Json price = TextOr(product, "price", Json(""));
    return Json{{"price", price.is_number() ? Json(Mirven::MVAuth::CurrencyText(price.get<double>(), locale)) : price},
                {"title", TextOr(product, "localizedTitle", Json(""))},
                {"description", TextOr(product, "localizedDescription", Json(""))},
                {"productId", identifier},
                {"locale", LanguageOf(locale)}};
}

} // namespace

std::vector<std::string> MirvenHubBridge::splitProductIdentifiers(const std::string& identifiers) {
    std::vector<std::string> split;
    const std::string separator = kProductSeparator;
    size_t start = 0;
    for (size_t found = identifiers.find(separator); found != std::string::npos;
         found = identifiers.find(separator, start)) {
        split.push_back(identifiers.substr(start, found - start));
        start = found + separator.size();
    }
    split.push_back(identifiers.substr(start));
    return split;
}

std::string MirvenHubBridge::receiptText(const Json& receipt) {
    std::vector<uint8_t> bytes;
    if (receipt.is_binary())
        bytes.assign(receipt.get_binary().begin(), receipt.get_binary().end());
    else if (receipt.is_string())
        bytes.assign(receipt.get_ref<const std::string&>().begin(), receipt.get_ref<const std::string&>().end());
    return Mirven::MVBase64::encodeWithData(bytes, Mirven::MVBase64::kNoLineFeed).value_or("");
}

MirvenHubBridge::Json MirvenHubBridge::purchaseResult(const Json& transaction) {
    return Json{{"productId", TextOr(transaction, "id", Json(""))},
                {"receipt", receiptText(TextOr(transaction, "receipt", Json("")))},
                {"transactionId", TextOr(transaction, "transaction_id", Json(""))}};
}

void MirvenHubBridge::requestProductData(const std::string& prodcutIdentifiers, bool isTest) {
    const std::vector<std::string> identifiers = splitProductIdentifiers(prodcutIdentifiers);
    OnMain([identifiers, isTest] {
        if (Auth() == nullptr)
            return;
        Auth()->requestProductDataWithCompletionHandler(
            identifiers, isTest, [isTest](const std::optional<Json>& products, long code, const std::string& message) {
                OnMain([isTest, products, code, message] {
                    MirvenHubBridge* bridge = Current();
                    if (bridge == nullptr)
                        return;
                    if (!products) {
                        Json text = {{"result", message}};
                        bridge->Send(bridge->m_IapHandler, "onFailedToProductData",
                                     dictionaryToString(setMirvenStatusCode(text, static_cast<int>(code))));
                        return;
                    }
                    bridge->m_IsTestIAP = isTest;
                    Json list = Json::array();
                    if (products->is_array()) {
                        for (const Json& product : *products)
                            list.push_back(ProductEntry(product, isTest));
                    }
                    bridge->Send(bridge->m_IapHandler, "onProductData",
                                 dictionaryToString(successText(Json{{"productList", list}})));
                });
            });
    });
}

void MirvenHubBridge::purchaseProductItem(const std::string& productIdentifier, int quantity) {
    OnMain([productIdentifier, quantity] {
        if (Auth() == nullptr)
            return;
        Auth()->purchaseProductWithCompletionHandler(
            productIdentifier, quantity,
            [](const std::optional<Json>& transaction, long code, const std::string& message) {
                OnMain([transaction, code, message] {
                    MirvenHubBridge* bridge = Current();
                    if (bridge == nullptr)
                        return;
                    if (!transaction) {
                        Json text = {{"result", message}};
                        bridge->Send(bridge->m_IapHandler, "onFailedToPurchaseProductItem",
                                     dictionaryToString(setMirvenStatusCode(text, static_cast<int>(code))));
                        return;
                    }
                    bridge->SendPurchase(*transaction);
                });
            });
    });
}

void MirvenHubBridge::SendPurchase(const Json& transaction) const {
    Send(m_IapHandler, "onPurchaseProductItem", dictionaryToString(successText(purchaseResult(transaction))));
}

bool MirvenHubBridge::StoreOpened() const {
    if (!m_IapHandler.empty())
        return true;
    Mirven::MirvenLog::log("iOS IAP is not initialized");
    return false;
}

void MirvenHubBridge::PendingPurchase(bool success, const Json& transaction, long, const std::string&) {
    OnMain([success, transaction] {
        MirvenHubBridge* bridge = Current();
        if (bridge != nullptr && success && transaction.is_object())
            bridge->SendPurchase(transaction);
    });
}

void MirvenHubBridge::finishPendingTransactions() {
    if (!StoreOpened())
        return;
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->finishPendingTransactionsWithCompletionHandler(&PendingPurchase);
    });
}

void MirvenHubBridge::finishPendingTransaction(const std::string& transactionIdentifier) {
    if (!StoreOpened())
        return;
    OnMain([transactionIdentifier] {
        if (Auth() != nullptr)
            Auth()->finishPendingTransactionWithIdentifier(transactionIdentifier, &PendingPurchase);
    });
}

void MirvenHubBridge::finishPendingTransactionsEx() {
    if (!StoreOpened())
        return;
    OnMain([] {
        if (Auth() == nullptr)
            return;
        Auth()->finishPendingTransactionWithCompletionHandler([](const Json& pending) {
            OnMain([pending] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                Json list = Json::array();
                for (const Json& transaction : pending.is_array() ? pending : Json::array()) {
                    list.push_back(Json{{"id", TextOr(transaction, "id", Json(""))},
                                        {"transaction_id", TextOr(transaction, "transaction_id", Json(""))},
                                        {"receipt", receiptText(TextOr(transaction, "receipt", Json("")))},
                                        {"error_code", TextOr(transaction, "error_code", Json(-1))},
                                        {"error_message", TextOr(transaction, "error_message", Json("success"))}});
                }
                bridge->Send(bridge->m_IapHandler, "onFinishPendingTransactionsEx",
                             dictionaryToString(successText(Json{{"pendingList", list}})));
            });
        });
    });
}

void MirvenHubBridge::finishTransactionWithId(const std::string& transactionIdentifier, bool isPaidItem) {
    OnMain([transactionIdentifier, isPaidItem] {
        if (Auth() != nullptr)
            Auth()->finishTransactionWithIdentifier(transactionIdentifier, isPaidItem);
    });
}

} // namespace Game
