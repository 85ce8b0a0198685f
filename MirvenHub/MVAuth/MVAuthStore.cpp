// MirvenHub/MVAuth/MVAuthStore.cpp
// Store purchases: the product list, the real store through its helper, the hub's virtual store
// with its confirmation dialog, and the alert delegate.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVStatistics.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTestPurchaseKey = "TEST_PURCHASE";
constexpr const char* kVirtualPurchaseIdKey = "VSTORE_HASHED_PURCHASE_ID";
// The first 12 characters of the Base64 form of a DER-encoded 2048-bit RSA public key.
constexpr const char* kVirtualReceipt = "MIIBIjANBgkq";
constexpr int kConfirmationTag = 0;

// The store's answers: (nothing, the hub's code, its "result"), the transport's error, or 7.
void Fail(const MVAuth::StoreCompletion& completion, const std::optional<Json>& answer, const MirvenError::Ptr& error) {
    if (!completion)
        return;
    if (answer)
        completion(std::nullopt, HubAnswer::ErrorCode(*answer).value_or(0), HubAnswer::Text(HubAnswer::Result(*answer)));
    else if (error)
        completion(std::nullopt, error->code(), error->localizedDescription());
    else
        completion(std::nullopt, 7, "http request error");
}

bool TestPurchase() {
    const std::optional<Json> flag = MVProperties::sharedProperties().objectForKey(kTestPurchaseKey);
    return flag && flag->is_boolean() && flag->get<bool>();
}

Json VirtualProduct(const Json& product) {
    return Json{{"productIdentifier", product.value("product_id", Json())},
                {"localizedTitle", product.value("title", Json(""))},
                {"localizedDescription", product.value("description", Json(""))},
                {"price", MVAuth::CurrencyText(static_cast<double>(HubAnswer::Integer(product.value("price", Json()))),
                                               MVDeviceUtils::locale())},
                {"priceLocale", product.value("locale", Json(""))}};
}

} // namespace

std::string MVAuth::CurrencyText(double price, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createCurrencyInstance(icu::Locale::createCanonical(locale.c_str()), status));
    if (U_FAILURE(status) || !format)
        return std::to_string(price);
    icu::UnicodeString text;
    format->format(price, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::string MVAuth::NewPurchaseId() const {
    char text[64];
    const auto milliseconds = static_cast<long long>(std::floor(MirvenClock::Now() * 1000.0));
    std::snprintf(text, sizeof(text), "_%lld", milliseconds);
    return MVDeviceUtils::getMD5Hash(MVDeviceUtils::uniqueId() + text);
}

std::optional<std::string> MVAuth::purchaseId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PurchaseId;
}

void MVAuth::requestProductDataWithCompletionHandler(const std::optional<std::vector<std::string>>& identifiers,
                                                     bool isTest, StoreCompletion completion) {
    MVProperties::sharedProperties().setObject(Json(isTest), kTestPurchaseKey);
    if (isTest) {
        sendAPIRequestWithMethod(
            "/vstore/v1/products", {}, std::nullopt, false, true, false,
            [this, completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
                if (!answer || error) {
                    Fail(completion, answer, error);
                    return;
                }
                const Json result = HubAnswer::Result(*answer);
                const Json list = result.is_object() ? result.value("productslist", Json::array()) : Json::array();
                Json products = Json::array();
                for (const Json& product : list)
                    products.push_back(VirtualProduct(product));
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_ProductsList = list;
                }
                if (completion)
                    completion(products, -1, "");
            });
        return;
    }
    if (!identifiers) {
        ServerProductList(std::move(completion));
        return;
    }
    const std::vector<std::string>& ids = *identifiers;
    MVDizuIAPHelper::setProductsId(std::set<std::string>(ids.begin(), ids.end()));
    MVDizuIAPHelper::sharedInstance(true).requestSkProductListWithCompletionHandler(
        [completion](bool success, const Json& products, long code, const std::string& message) {
            if (!completion)
                return;
            if (success)
                completion(products, 1000, "");
            else
                completion(std::nullopt, code, message);
        });
}

// The hub's list of the real store's products, then the helper's products as dictionaries.
void MVAuth::ServerProductList(StoreCompletion completion) {
    sendAPIRequestWithMethod(
        std::string("/account/sampleGameServer/") + "v1a/products", {}, Json{{"osName", "iOS"}}, false, true, false,
        [completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!answer || error) {
                Fail(completion, answer, error);
                return;
            }
            const Json result = HubAnswer::Result(*answer);
            const Json list = result.is_object() ? result.value("products_list", Json::array()) : Json::array();
            std::set<std::string> ids;
            for (const Json& id : list)
                ids.insert(HubAnswer::Text(id));
            MVDizuIAPHelper::setProductsId(ids);
            MVProperties::sharedProperties().setObject(list, "TEST_PRODUCTS");
            MVDizuIAPHelper::sharedInstance(true).requestSkProductListWithCompletionHandler(
                [completion](bool success, const Json& products, long code, const std::string& message) {
                    if (!completion)
                        return;
                    if (!success) {
                        completion(std::nullopt, code, message);
                        return;
                    }
                    Json dictionaries = Json::array();
                    for (const Json& product : products)
                        dictionaries.push_back(
                            Json{{"productIdentifier", product.value("productIdentifier", "")},
                                 {"localizedTitle", product.value("localizedTitle", "")},
                                 {"localizedDescription", product.value("localizedDescription", "")},
                                 {"price", CurrencyText(product.value("price", 0.0), product.value("priceLocale", ""))},
                                 {"priceLocale", ""}});
                    completion(dictionaries, -1, "");
                });
        });
}

void MVAuth::purchaseProductWithCompletionHandler(const std::string& productId, int quantity,
                                                  StoreCompletion completion) {
    if (!TestPurchase()) {
        RealPurchase(productId, quantity, std::move(completion));
        return;
    }
    sendAPIRequestWithMethod(
        "/vstore/v1/charge", {}, std::nullopt, false, true, false,
        [this, productId, completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!answer || error) {
                Fail(completion, answer, error);
                return;
            }
            const Json result = HubAnswer::Result(*answer);
            const long cash = result.is_object() ? HubAnswer::Integer(result.value("cash", Json())) : 0;
            const std::string id = NewPurchaseId();
            MVProperties::sharedProperties().setText(id, kVirtualPurchaseIdKey);
            MVStatistics::statistics().sendStatisticsCode("purchase_start", id);
            showPurchaseDialog(productId, cash, completion);
        });
}

// A product the helper did not list is refused at once, before any purchase id or statistics.
void MVAuth::RealPurchase(const std::string& productId, int quantity, StoreCompletion completion) {
    MVDizuIAPHelper& helper = MVDizuIAPHelper::sharedInstance(true);
    Json product;
    for (const Json& candidate : helper.skProducts()) {
        if (candidate.value("productIdentifier", "") == productId) {
            product = candidate;
            break;
        }
    }
    if (product.is_null()) {
        if (completion)
            completion(std::nullopt, 902, MVUtil::localizedString("mv_str_INVALID_PARAMETER"));
        return;
    }
    const std::string id = NewPurchaseId();
    MVStatistics::statistics().sendStatisticsCode("purchase_start", id);
    helper.requestSkProductPurchaseWithCompletionHandler(
        product, quantity,
        [this, product, productId, id, completion](bool success, const Json& transaction, long code,
                                                   const std::string& message) {
            if (!success) {
                if (completion)
                    completion(std::nullopt, code, message);
                return;
            }
            const std::string price =
                MirvenString::mv_stringByUrlDecoding(
                    CurrencyText(product.value("price", 0.0), product.value("priceLocale", "")))
                    .value_or("");
            MVProperties& properties = MVProperties::sharedProperties();
            properties.setText(id, HubAnswer::Text(transaction.value("transaction_id", Json())));
            properties.setText(productId, id);
            setPurchaseTransactionId(id, productId);
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_PurchaseId = id;
            }
            MVStatistics::statistics().sendStatisticsPurchaseData(transaction, "real", productId, price, id,
                                                                  product.value("currencyCode", ""));
            if (completion)
                completion(transaction, -1, "");
        });
}

void MVAuth::HoldPendingHandler(PendingPurchaseHandler handler) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_RequestPendingPurchaseHandler = handler;
    }
    MVDizuIAPHelper::sharedInstance(true).setTempProductPurchaseCompletionHandler(
        [this](bool success, const Json& transaction, long code, const std::string& message) {
            onResponsePendingPurchaseCompletionHandler(success, transaction, code, message);
        });
}

void MVAuth::finishPendingTransactionsWithCompletionHandler(PendingPurchaseHandler handler) {
    if (TestPurchase())
        return;
    HoldPendingHandler(std::move(handler));
    MVDizuIAPHelper::sharedInstance(true).finishPendingTransaction();
}

void MVAuth::finishPendingTransactionWithCompletionHandler(std::function<void(const Json& pending)> handler) {
    if (TestPurchase())
        return;
    MVDizuIAPHelper::sharedInstance(true).finishPendingTransactionWithCompletionHandler(std::move(handler));
}

void MVAuth::finishPendingTransactionWithIdentifier(const std::string& transactionId, PendingPurchaseHandler handler) {
    if (TestPurchase())
        return;
    HoldPendingHandler(std::move(handler));
    MVDizuIAPHelper::sharedInstance(true).finishPendingTransaction(transactionId);
}

void MVAuth::finishTransactionWithIdentifier(const std::string& transactionId, bool isPaidItem) {
    if (TestPurchase())
        return;
    MVDizuIAPHelper::sharedInstance(true).finishTransactionWithIdentifier(transactionId, isPaidItem);
}

void MVAuth::onResponsePendingPurchaseCompletionHandler(bool success, const Json& transaction, long code,
                                                        const std::string& message) {
    PendingPurchaseHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        handler = m_RequestPendingPurchaseHandler;
    }
    if (handler)
        handler(success, transaction, code, message);
}

void MVAuth::setPurchaseTransactionId(const std::string& id, const std::string& productId) {
    MVProperties& properties = MVProperties::sharedProperties();
    Json table = properties.getPurchaseIdTable().value_or(Json::object());
    table[productId] = id;
    properties.setPurhcaseIdTable(table);
}

void MVAuth::requestVerifyReceiptSandboxWithCompletionHandler(const std::vector<uint8_t>& receipt,
                                                              VerifyCompletion completion) {
    VerifyReceipt(receipt, true, std::move(completion));
}

void MVAuth::requestVerifyReceiptRealWithCompletionHandler(const std::vector<uint8_t>& receipt,
                                                           VerifyCompletion completion) {
    VerifyReceipt(receipt, false, std::move(completion));
}

void MVAuth::VerifyReceipt(const std::vector<uint8_t>& receipt, bool sandbox, VerifyCompletion completion) {
    Json parameters{{"receiptData", MVBase64::encodeSafeURLwithData(receipt)}, {"store", "AppleStore_IAP"},
                    {"signature", ""}};
    if (sandbox)
        parameters["publicKey"] = "";
    sendAPIRequestWithMethod("/account/iap/v1/verify", {}, parameters, true, true, false,
                             [completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (!completion)
                                     return;
                                 if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                                     completion(false, std::nullopt, failure);
                                     return;
                                 }
                                 const Json result = HubAnswer::Result(*answer);
                                 const bool status = result.is_object() && result.value("status", Json(false)) == true;
                                 completion(status, result.is_object() ? result.value("receipt", Json()) : Json(),
                                            nullptr);
                             });
}

void MVAuth::ProductQuery(const std::string& path, Json parameters, const char* field, ResultCompletion completion) {
    sendAPIRequestWithMethod(path, {}, parameters, false, true, false,
                             [field, completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (!completion)
                                     return;
                                 if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                                     completion(std::nullopt, failure);
                                     return;
                                 }
                                 const Json result = HubAnswer::Result(*answer);
                                 completion(result.is_object() ? result.value(field, Json()) : Json(), nullptr);
                             });
}

void MVAuth::getProductIdWithCompletionHandler(const std::string& productName, ResultCompletion completion) {
    ProductQuery("/account/sampleGameServer/v1/product", Json{{"productName", productName}}, "product_id",
                 std::move(completion));
}

void MVAuth::getProductIdListWithCompletionHandler(ResultCompletion completion) {
    ProductQuery("/vstore/v1/products", Json{{"gameName", "mirven_002"}}, "productslist", std::move(completion));
}

void MVAuth::getProductsListWithCompletionHandler(ResultCompletion completion) {
    ProductQuery(std::string("/account/sampleGameServer/") + "v1a/products", Json{{"osName", "iOS"}}, "products_list",
                 std::move(completion));
}

void MVAuth::showPurchaseDialog(const std::string& productId, long cash, StoreCompletion completion) {
    if (!Hold(m_CompleteHandler,
              completion ? completion : StoreCompletion([](const std::optional<Json>&, long, const std::string&) {}))) {
        if (completion)
            completion(std::nullopt, -1, MVUtil::localizedString("mv_str_REQUEST_IN_PROGRESS"));
        return;
    }
    std::string title;
    std::string price;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Json& product : m_ProductsList) {
            if (HubAnswer::Integer(product.value("product_id", Json())) == std::strtol(productId.c_str(), nullptr, 10)) {
                title = HubAnswer::Text(product.value("title", Json()));
                price = HubAnswer::Text(product.value("price", Json()));
            }
        }
        m_ProductId = productId;
    }
    char message[512];
    std::snprintf(message, sizeof(message), "PRODUCT : %s\nPRICE : %s\nCASH : %d\n", title.c_str(), price.c_str(),
                  static_cast<int>(cash));
    OnMain([this, text = std::string(message)] {
        auto alert = std::make_unique<Orvex::AlertView>("Confirm Your Purchase", text, this,
                                                        MVUtil::localizedString("mv_str_CANCEL"),
                                                        std::vector<std::string>{MVUtil::localizedString("mv_str_OK")});
        alert->SetTag(kConfirmationTag);
        alert->Show();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_PurchaseAlert = std::move(alert);
        }
        MVStatistics::statistics().sendStatisticsCode(
            "purchase_end", MVProperties::sharedProperties().textForKey(kVirtualPurchaseIdKey).value_or(""));
    });
}

Orvex::AlertView* MVAuth::shownAlert() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PurchaseAlert.get();
}

// Tags: 0 the purchase confirmation and the Game Center notices, 2 the account connection, 3 the
// forced login, 4 the system pop-up; only the confirmation itself answers a held purchase.
void MVAuth::AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) {
    if (&alert == shownSystemPopup()) {
        SystemPopupAnswered();
        return;
    }
    if (&alert == shownGameCenterAlert()) {
        GameCenterAlertAnswered(alert, buttonIndex);
        return;
    }
    if (alert.GetTag() != kConfirmationTag || &alert != shownAlert())
        return;
    if (buttonIndex == alert.GetCancelButtonIndex()) {
        EndVirtualPurchase(std::nullopt, 906, "request canceled");
        return;
    }
    ConfirmVirtualPurchase();
}

void MVAuth::ConfirmVirtualPurchase() {
    std::string productId;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        productId = m_ProductId.value_or("");
    }
    sendAPIRequestWithMethod(
        "/vstore/v1/purchase", {}, Json{{"productId", productId}}, true, true, false,
        [this, productId](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!answer || error) {
                Fail([this](const std::optional<Json>& result, long code, const std::string& message) {
                    EndVirtualPurchase(result, code, message);
                }, answer, error);
                return;
            }
            char transactionId[32];
            std::snprintf(transactionId, sizeof(transactionId), "%llu",
                          static_cast<unsigned long long>(MirvenClock::Now()));
            const Json receipt = Json::binary(std::vector<uint8_t>(kVirtualReceipt, kVirtualReceipt + 12));
            const Json result = HubAnswer::Result(*answer);
            const Json bill = result.is_object() ? result.value("receipt", Json::object()) : Json::object();
            const std::string amounts = std::to_string(static_cast<int>(HubAnswer::Integer(bill.value("price", Json())) * 100));
            MVStatistics::statistics().sendStatisticsPurchaseData(
                Json{{"receipt", receipt}}, "virtual", productId, amounts,
                MVProperties::sharedProperties().textForKey(kVirtualPurchaseIdKey).value_or(""), "");
            EndVirtualPurchase(Json{{"id", productId}, {"receipt", receipt}, {"transaction_id", transactionId}}, -1, "");
        });
}

void MVAuth::EndVirtualPurchase(const std::optional<Json>& result, long code, const std::string& message) {
    StoreCompletion done;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        done.swap(m_CompleteHandler);
    }
    OnMain([this] {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_PurchaseAlert.reset();
    });
    if (done)
        done(result, code, message);
}

} // namespace Mirven
