// MirvenHub/store/MVDizuIAPHelper.h
#pragma once
#include "MirvenHub/store/MVIAPHelper.h"

#include <set>
#include <string>

namespace Mirven {

// The store helper the hub client uses: one shared helper, made at the first call from the
// identifiers last given and the process's payment queue, and never replaced; tests may install
// a double of the helper's interface in its place.
class MVDizuIAPHelper : public MVIAPHelper {
public:
    MVDizuIAPHelper(std::set<std::string> productIdentifiers, Orvex::PaymentQueue* queue)
        : MVIAPHelper(std::move(productIdentifiers), queue) {}

    static MVDizuIAPHelper& sharedInstance(bool);
    // Null restores the shared helper.
    static void setSharedInstance(MVDizuIAPHelper* helper);
    static void setProductsId(std::set<std::string> identifiers);
    static std::set<std::string> productsId();

protected:
    MVDizuIAPHelper() = default;
    // The hub client's last request's, not those the helper was made with.
    std::set<std::string> listedIdentifiers() const override { return productsId(); }
};

} // namespace Mirven
