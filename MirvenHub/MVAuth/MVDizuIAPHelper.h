// MirvenHub/MVAuth/MVDizuIAPHelper.h
#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>

namespace Mirven {

// The real store's helper as the hub client uses it, in its least form: no platform store stands
// behind it here, so it knows no products and every purchase fails. Products are JSON objects with
// "productIdentifier", "localizedTitle", "localizedDescription", "price" (a number), "priceLocale"
// (a locale id) and "currencyCode". The hub pages fill it; tests install a scripted one.
class MVDizuIAPHelper {
public:
    using Json = nlohmann::ordered_json;
    using ListCompletion = std::function<void(bool success, const Json& products, long code, const std::string& message)>;
    using PurchaseCompletion =
        std::function<void(bool success, const Json& transaction, long code, const std::string& message)>;

    virtual ~MVDizuIAPHelper() = default;

    static MVDizuIAPHelper& sharedInstance(bool);
    // Null restores the least helper.
    static void setSharedInstance(MVDizuIAPHelper* helper);
    static void setProductsId(std::set<std::string> identifiers);
    static std::set<std::string> productsId();

    virtual void requestSkProductListWithCompletionHandler(ListCompletion completion);
    // The products of the last successful list.
    virtual Json skProducts() const { return Json::array(); }
    virtual void requestSkProductPurchaseWithCompletionHandler(const Json& product, int quantity,
                                                               PurchaseCompletion completion);
    // Unfinished transactions: handled again (reaching the temporary handler when no purchase
    // waits), listed, or finished. The least helper holds none.
    virtual void setTempProductPurchaseCompletionHandler(PurchaseCompletion) {}
    virtual void finishPendingTransaction() {}
    virtual void finishPendingTransaction(const std::string&) {}
    using PendingCompletion = std::function<void(const Json& pending)>;
    virtual void finishPendingTransactionWithCompletionHandler(PendingCompletion completion) {
        if (completion)
            completion(Json::array());
    }
    virtual void finishTransactionWithIdentifier(const std::string&, bool) {}
};

} // namespace Mirven
