// MirvenHub/MVAuth/Tests/HubClientFixture.h
#pragma once
// A fresh install of the hub client against two of the project's hub services on loopback (the
// default domain and the second endpoint), with the main queue on a loop the test turns.
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/Tests/StatisticsMade.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Keychain/Keychain.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <utility>
#include <vector>
#include <functional>
#include <memory>
#include <string>

namespace Mirven {

class HubClientFixture : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    // Where a down endpoint points: nothing listens on port 1.
    static constexpr const char* kDownUrl = "https://127.0.0.1:1";
    static constexpr const char* kConnectionCheckPath = "/account/idp/v1/m/auth/external/check";

    struct LoginOutcome {
        std::atomic<int> calls{0};
        std::atomic<bool> isGuest{false};
        MirvenError::Ptr error;
    };

    void SetUp() override {
        ASSERT_TRUE(m_Hub.IsRunning());
        ASSERT_TRUE(m_Second.IsRunning());
        Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM() + m_Second.GetCertificatePEM());
        UseEndpoints(m_Hub.GetURL(""), m_Second.GetURL(""));
        MVProperties::setStore(&m_Defaults);
        Orvex::DispatchQueue::SetMainRunLoop(&m_Loop);
        UseTestStatistics(m_Folder.Path());
        Orvex::Image::SetMainBundleFolder(m_Folder.Path("app"));
        WriteHubTexts("en", {{"mv_str_REQUEST_IN_PROGRESS", "A request is in progress."},
                             {"mv_str_INVALID_PARAMETER", "Invalid parameter."},
                             {"mv_str_GAMECENTER_NOT_AVAILABLE", "Game Center is not available."},
                             {"mv_str_NOTICE", "Notice"},
                             {"mv_str_OK", "OK"},
                             {"mv_str_CANCEL", "Cancel"},
                             {"mv_str_TAKE_A_PICTURE", "Take a picture"},
                             {"mv_str_PCIK_FROM_ALBUM", "From the album"},
                             {"mv_str_DELETE", "Delete"},
                             {"mv_str_CONNECT_GAMECENTER_WITH_MIRVEN", "Connect %@?"},
                             {"mv_str_RESTORE_YOUR_DATA", "Restore"},
                             {"mv_str_CONTINUE_THE_CURRENT_GAME", "Continue"}});
    }
    // The hub's texts of a language, in its bundle below the main bundle.
    void WriteHubTexts(const std::string& language, const std::vector<std::pair<std::string, std::string>>& texts) {
        const std::string folder = m_Folder.Path("app/MirvenHubResource.bundle/" + language + ".lproj");
        std::filesystem::create_directories(folder);
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, text] : texts)
            plist += "<key>" + key + "</key><string>" + text + "</string>\n";
        Orvex::WriteTestFile(folder + "/Info.plist", plist + "</dict>\n</plist>\n");
    }
    void TearDown() override {
        m_Auth.reset();
        DropTestStatistics();
        Orvex::Image::SetMainBundleFolder("");
        Orvex::DispatchQueue::SetMainRunLoop(nullptr);
        MVProperties::setStore(nullptr);
        MirvenSettings::Settings().Clear();
    }
    // The sign-in's connection check asks the second endpoint, and two seconds later the default one
    // too, which a loaded machine can let answer first. While the second is up the default refuses
    // the check, so the second answers it however late; with the second down the default answers.
    void UseEndpoints(const std::string& defaultUrl, const std::string& secondUrl) {
        MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, defaultUrl},
                                            {MirvenSettings::kSecondApiBaseUrl, secondUrl},
                                            {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
        if (secondUrl == kDownUrl)
            m_Hub.DropOverride(kConnectionCheckPath);
        else
            m_Hub.OverrideAnswer(kConnectionCheckPath, Json{{"error", 5000}, {"result", "refused"}});
    }
    MVAuth& Create(const std::string& clientId = "game") {
        m_Auth.reset();
        m_Auth = std::make_unique<MVAuth>(clientId, "secret", m_Keychain);
        MVAuth::setSharedAuth(m_Auth.get());
        return *m_Auth;
    }
    // Turns the main loop until the condition holds, however long a loaded machine takes; a test
    // that never gets there is ended by the test run's own limit.
    bool TurnUntil(const std::function<bool()>& done) {
        while (!done())
            m_Loop.RunOneTurn(10);
        return true;
    }
    // At most that many turns: for what must not happen, or a settle before a check.
    bool TurnAtMost(const std::function<bool()>& done, int turns) {
        for (int turn = 0; turn < turns && !done(); ++turn)
            m_Loop.RunOneTurn(10);
        return done();
    }
    MVAuth::LoginCompletion Record(LoginOutcome& outcome) {
        return [&outcome](bool isGuest, MirvenError::Ptr error) {
            outcome.isGuest = isGuest;
            outcome.error = std::move(error);
            ++outcome.calls;
        };
    }
    void SignIn(LoginOutcome& outcome) {
        m_Auth->loginWithCompletionHandler(Record(outcome));
        ASSERT_TRUE(TurnUntil([&] { return outcome.calls > 0; }));
    }
    static size_t CountRequests(const Orvex::HubServer& hub, const std::string& path) {
        size_t count = 0;
        for (const Orvex::AssetHostRequest& request : hub.GetRequests())
            count += request.target.substr(0, request.target.find('?')) == path ? 1 : 0;
        return count;
    }
    // The first request's body to that path, or with `last` the latest's (other requests, the
    // statistics' for one, may arrive after it).
    static Json BodyOf(const Orvex::HubServer& hub, const std::string& path, bool last = false) {
        Json found = nullptr;
        for (const Orvex::AssetHostRequest& request : hub.GetRequests()) {
            if (request.target.substr(0, request.target.find('?')) != path)
                continue;
            found = Json::parse(request.body, nullptr, false);
            if (!last)
                break;
        }
        return found;
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub;
    Orvex::HubServer m_Second;
    Orvex::RunLoop m_Loop;
    Orvex::Keychain m_Keychain{m_Folder.Path("keychain")};
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    std::unique_ptr<MVAuth> m_Auth;
};

} // namespace Mirven
