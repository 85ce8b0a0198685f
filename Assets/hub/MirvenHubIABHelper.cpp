// Assets/hub/MirvenHubIABHelper.cpp
#include "Assets/hub/MirvenHubIABHelper.h"

#include "Assets/hub/MirvenHubPluginIOS.h"

namespace Game {

void MirvenHubIABHelper::setIABCallbackMethod(const std::string* methodName) {
    if (methodName != nullptr && methodName->size() >= 2)
        IABCallbackMethod = *methodName;
}

// The bridge keeps the receiver named here for every later store answer.
void MirvenHubIABHelper::iOS::requestProductData(const std::vector<std::string>& productIdentifiers, bool isTest) {
    MirvenHubPluginIOS::requestProductData(productIdentifiers, isTest, IABCallbackMethod);
}

void MirvenHubIABHelper::iOS::purchaseProduct(const std::string& productIdentifier, int32_t quantity) {
    MirvenHubPluginIOS::purchaseProductItem(productIdentifier, quantity);
}

void MirvenHubIABHelper::iOS::finishPendingTransactions() {
    MirvenHubPluginIOS::finishPendingTransactions();
}

void MirvenHubIABHelper::iOS::finishPendingTransactionsEx() {
    MirvenHubPluginIOS::finishPendingTransactionsEx();
}

void MirvenHubIABHelper::iOS::finishPendingTransaction(const std::string& transactionIdentifier) {
    MirvenHubPluginIOS::finishPendingTransaction(transactionIdentifier);
}

void MirvenHubIABHelper::iOS::finishTransaction(const std::string& transactionIdentifier, bool isPaidItem) {
    MirvenHubPluginIOS::finishTransaction(transactionIdentifier, isPaidItem);
}

} // namespace Game
