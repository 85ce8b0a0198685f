// Assets/hub/MirvenHubPluginIOS.h
#pragma once
// How the scripts cross to the bridge's flat entry points: texts go as NUL-terminated UTF-8 (none
// as a null pointer), text results come back as the entry point's malloc'd copy, decoded and
// freed, and any nonzero boolean is true. Beside the crossing, the calls whose arguments the
// plug-in's own operations shape differently: the receiver given by the caller, the web API and
// the login unchecked, and the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game {

class MirvenHubPluginIOS {
public:
    using Text = std::optional<std::string>;

    static const char* Arg(const Text& text) { return text ? text->c_str() : nullptr; }
    static int32_t Flag(bool flag) { return flag ? 1 : 0; }
    // Takes the entry point's buffer: its text, then freed; null gives none.
    static Text TakeText(char* result);
    static bool Bool(int32_t result) { return result != 0; }

    static void Initialize(const std::string& callbackMethod, const std::string& clientId, const std::string& secretKey,
                           const std::string& storeType, const std::string& appVersion, bool agreed);
    static void Login(const Text& loginType, const Text& nickName);
    static void WebApi(const std::string& url, const std::string& method, const Text& param);
    static void RegistSocialId(const std::string& socialId, const std::string& callbackMhod);
    static void FacebookInitAndLogin(const std::string& callback);
    static void LoginFacebook(const std::string& callback);
    static void RegistPhoneNumber(const std::string& phoneNumber);
    static void QueryRegistedPhoneInfo();
    static void SendKakaoLink(const Text& param);

    // The store. The identifiers are joined with "productSpliteString"; none give a null text.
    static Text JoinProductIdentifiers(const std::vector<std::string>& productIdentifiers);
    static void requestProductData(const std::vector<std::string>& productIdentifers, bool isTest,
                                   const std::string& listenerObject);
    static void purchaseProductItem(const std::string& productIdentifier, int32_t quantity);
    static void finishPendingTransactions();
    static void finishPendingTransactionsEx();
    static void finishPendingTransaction(const std::string& transactionIdentifier);
    static void finishTransaction(const std::string& transactionIdentifier, bool isPaidItem);
};

} // namespace Game
