// Assets/hub/MirvenHubPluginIOS.cpp
#include "Assets/hub/MirvenHubPluginIOS.h"

#include "Assets/hub/MirvenHubEntryPoints.h"

#include <cstdlib>

namespace Game {

MirvenHubPluginIOS::Text MirvenHubPluginIOS::TakeText(char* result) {
    if (result == nullptr)
        return std::nullopt;
    std::string text(result);
    std::free(result);
    return text;
}

void MirvenHubPluginIOS::Initialize(const std::string& callbackMethod, const std::string& clientId,
                                    const std::string& secretKey, const std::string& storeType,
                                    const std::string& appVersion, bool agreed) {
    _mv_initialize(clientId.c_str(), secretKey.c_str(), storeType.c_str(), callbackMethod.c_str(), appVersion.c_str(),
                   Flag(agreed));
}

void MirvenHubPluginIOS::Login(const Text& loginType, const Text& nickName) {
    _mv_login(Arg(loginType), Arg(nickName));
}

void MirvenHubPluginIOS::WebApi(const std::string& url, const std::string& method, const Text& param) {
    _mv_webApi(url.c_str(), method.c_str(), Arg(param));
}

void MirvenHubPluginIOS::RegistSocialId(const std::string& socialId, const std::string& callbackMhod) {
    _mv_registSocialId(socialId.c_str(), callbackMhod.c_str());
}

void MirvenHubPluginIOS::FacebookInitAndLogin(const std::string& callback) {
    _mv_initAndLogin(callback.c_str());
}

void MirvenHubPluginIOS::LoginFacebook(const std::string& callback) {
    _mv_loginFacebook(callback.c_str());
}

void MirvenHubPluginIOS::RegistPhoneNumber(const std::string& phoneNumber) {
    _mv_registPhoneNumber(phoneNumber.c_str());
}

void MirvenHubPluginIOS::QueryRegistedPhoneInfo() {
    _mv_queryRegistedPhoneInfo();
}

void MirvenHubPluginIOS::SendKakaoLink(const Text& param) {
    _mv_sendKakaoLink(Arg(param));
}

MirvenHubPluginIOS::Text MirvenHubPluginIOS::JoinProductIdentifiers(const std::vector<std::string>& productIdentifiers) {
    if (productIdentifiers.empty())
        return std::nullopt;
    std::string joined;
    for (size_t i = 0; i < productIdentifiers.size(); ++i)
        joined += (i == 0 ? "" : "productSpliteString") + productIdentifiers[i];
    return joined;
}

void MirvenHubPluginIOS::requestProductData(const std::vector<std::string>& productIdentifers, bool isTest,
                                            const std::string& listenerObject) {
    _mv_requestProductData(Arg(JoinProductIdentifiers(productIdentifers)), Flag(isTest), listenerObject.c_str());
}

void MirvenHubPluginIOS::purchaseProductItem(const std::string& productIdentifier, int32_t quantity) {
    _mv_purchaseProductItem(productIdentifier.c_str(), quantity);
}

void MirvenHubPluginIOS::finishPendingTransactions() {
    _mv_finishPendingTransactions();
}

void MirvenHubPluginIOS::finishPendingTransactionsEx() {
    _mv_finishPendingTransactionsEx();
}

void MirvenHubPluginIOS::finishPendingTransaction(const std::string& transactionIdentifier) {
    _mv_finishPendingTransaction(transactionIdentifier.c_str());
}

void MirvenHubPluginIOS::finishTransaction(const std::string& transactionIdentifier, bool isPaidItem) {
    _mv_finishTransaction(transactionIdentifier.c_str(), Flag(isPaidItem));
}

} // namespace Game
