// MirvenHub/MVAuth/Tests/HubTestSession.h
#pragma once
// A signed-in hub session against the project's hub service on loopback: two accounts, the first
// signed in through the shared MVAuth, with the SDK's store in a folder of the test's own.
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/Tests/StatisticsMade.h"
#include "Platform/Keychain/Keychain.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Mirven {

class HubTestSession : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        ASSERT_TRUE(m_Hub.IsRunning());
        Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM());
        MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                            {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
        MVProperties::setStore(&m_Defaults);
        UseTestStatistics(m_Folder.Path());
        m_User = m_Hub.Accounts().AddAccount(Json{{"nick_name", "pip"}});
        m_Friend = m_Hub.Accounts().AddAccount(Json{{"nick_name", "bo"}});
        m_Auth = std::make_unique<MVAuth>("game", "secret", m_Keychain);
        MVAuth::setSharedAuth(m_Auth.get());
        const Orvex::HubTokenPair pair = *m_Hub.Accounts().IssueTokens(m_User);
        m_Auth->registerWithRefreshToken(pair.refreshToken, pair.accessToken, 0);
    }
    void TearDown() override {
        m_Auth.reset();
        DropTestStatistics();
        MVProperties::setStore(nullptr);
        MirvenSettings::Settings().Clear();
    }
    size_t CountRequests(const std::string& path) const {
        size_t count = 0;
        for (const Orvex::AssetHostRequest& request : m_Hub.GetRequests())
            count += request.target.substr(0, request.target.find('?')) == path ? 1 : 0;
        return count;
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub;
    Orvex::Keychain m_Keychain{m_Folder.Path("keychain")};
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    std::unique_ptr<MVAuth> m_Auth;
    std::string m_User;
    std::string m_Friend;
};

} // namespace Mirven
