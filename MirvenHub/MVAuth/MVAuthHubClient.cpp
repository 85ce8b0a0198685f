// MirvenHub/MVAuth/MVAuthHubClient.cpp
#include "MirvenHub/MVAuth/MVAuthHubClient.h"

#include "MirvenHub/MVAuth/MVAuth.h"

namespace Mirven {

// Forwards hub client calls to the MVAuth object held by reference, so nothing is cached here and
// each call meets that object's state at that moment. Three methods do more than forward:
// restBaseUrl fills in a default, sendAPIRequest flattens the error object to text, and
// registerPushId discards the outcome.
std::string MVAuthHubClient::clientID() const {
    return m_Auth.clientID();
}

std::optional<std::string> MVAuthHubClient::getUserId() const {
    return m_Auth.getUserId();
}

std::optional<std::string> MVAuthHubClient::userId() const {
    return m_Auth.userId();
}

std::optional<std::string> MVAuthHubClient::getGender() const {
    return m_Auth.getGender();
}

long MVAuthHubClient::getAge() const {
    return m_Auth.getAge();
}

std::string MVAuthHubClient::getCountry() const {
    return m_Auth.getCountry();
}

std::string MVAuthHubClient::getSystemVersion() const {
    return m_Auth.getSystemVersion();
}

std::string MVAuthHubClient::getDeviceModel() const {
    return m_Auth.getDeviceModel();
}

std::string MVAuthHubClient::getStoreType() const {
    return m_Auth.getStoreType();
}

std::optional<std::string> MVAuthHubClient::getInviteSource() const {
    return m_Auth.getInviteSource();
}

std::string MVAuthHubClient::restBaseUrl() const {
    // A domain that is present wins even if its text is empty; the built-in URL steps in only when
    // the optional holds nothing.
    return m_Auth.apiDomain().value_or(MVAuth::MVAPIURLString());
}

void MVAuthHubClient::sendAPIRequest(const std::string& method, const std::optional<Json>& parameters, bool post,
                                     Completion completion, std::function<void()> dropped) {
    m_Auth.sendAPIRequestWithMethod(
        method, {}, parameters, post,
        [completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
            // The completion may be empty, and calling an empty function would throw. A null error
            // reaches the receiver as an empty string.
            if (completion)
                completion(answer, error ? error->localizedDescription() : std::string());
        },
        std::move(dropped));
}

void MVAuthHubClient::checkSystemPopup() {
    m_Auth.checkSystemPopup();
}

std::optional<std::string> MVAuthHubClient::getDeviceToken() const {
    return m_Auth.getDeviceToken();
}

void MVAuthHubClient::registerPushId() {
    // This caller hears nothing of the outcome, but MVAuth still stores the result once the hub
    // has answered.
    m_Auth.registerPushIdV2WithCompletionHandler([](MirvenError::Ptr) {});
}

void MVAuthHubClient::mirvenStartSession() {
    m_Auth.mirvenStartSession();
}

void MVAuthHubClient::mirvenStopSession() {
    m_Auth.mirvenStopSession();
}

} // namespace Mirven
