// Assets/hub/MirvenHubIABHelper.h
#pragma once
// The game's store flow's way to the hub store: product data, purchases and the finishing of
// transactions, answered to the receiver named when the product data is asked for. The other
// platform's operations do nothing here.
#include "Assets/hub/GoogleProductItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class MirvenHubIABHelper {
public:
    static inline std::string IABCallbackMethod = "IABManager";

    // Names shorter than 2 characters leave the receiver as it is.
    static void setIABCallbackMethod(const std::string* methodName);

    struct iOS {
        static void requestProductData(const std::vector<std::string>& productIdentifiers, bool isTest);
        static void purchaseProduct(const std::string& productIdentifier, int32_t quantity);
        static void finishPendingTransactions();
        static void finishPendingTransactionsEx();
        static void finishPendingTransaction(const std::string& transactionIdentifier);
        static void finishTransaction(const std::string& transactionIdentifier, bool isPaidItem);
    };

    struct android {
        static void IABEnableLogging(bool) {}
        static void IABInit(const std::string&, bool) {}
        static void unbindService() {}
        static void queryInventory(const std::vector<std::string>&) {}
        static void purchaseProduct(const std::string&) {}
        static void purchaseProduct(const std::string&, const std::string&) {}
        static void consumeProduct(const std::string&, bool = false) {}
        static void consumeProducts(const std::vector<GoogleProductItem>&) {}
        static void consumeProducts(const std::vector<std::string>&) {}
        static bool areSubscriptionsSupported() { return false; }
    };
};

} // namespace Game
