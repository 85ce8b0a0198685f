// MirvenHub/MVAuth/MVAuthHubClient.h
#pragma once
#include "MirvenHub/analytics/MVHubClient.h"

namespace Mirven {

// Adapts an MVAuth to the MVHubClient interface, so that identity, device details, requests, push
// and session calls reach it through that interface. The forward declaration is enough because the
// class stores just a reference.
class MVAuth;

// The hub client as the analytics reach it: the shared client installs one of these while it is
// the shared one.
class MVAuthHubClient : public MVHubClient {
public:
    explicit MVAuthHubClient(MVAuth& auth) : m_Auth(auth) {}

    // Constant, because an instance cannot be built without an MVAuth.
    bool exists() const override { return true; }
    std::string clientID() const override;
    std::optional<std::string> getUserId() const override;
    std::optional<std::string> userId() const override;
    std::optional<std::string> getGender() const override;
    long getAge() const override;
    std::string getCountry() const override;
    std::string getSystemVersion() const override;
    std::string getDeviceModel() const override;
    std::string getStoreType() const override;
    std::optional<std::string> getInviteSource() const override;
    std::string restBaseUrl() const override;
    void sendAPIRequest(const std::string& method, const std::optional<Json>& parameters, bool post,
                        Completion completion, std::function<void()> dropped) override;
    void checkSystemPopup() override;
    std::optional<std::string> getDeviceToken() const override;
    void registerPushId() override;
    void mirvenStartSession() override;
    void mirvenStopSession() override;

private:
    // Not owned: the MVAuth must outlive this object. A reference cannot be reseated, so serving
    // another MVAuth takes a new client.
    MVAuth& m_Auth;
};

} // namespace Mirven
