// MirvenHub/analytics/Tests/AnalyticsFixture.h
#pragma once
// The analytics against the project's hub service on loopback: a hub client door whose account
// values the test sets and whose requests really go to the service, stepped clocks and timers, a
// fresh Documents folder and the main queue on a loop the test turns.
#include "MirvenHub/Common/BackgroundTasks.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenTimer.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "MirvenHub/analytics/MVHubClient.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "MirvenHub/analytics/MVStatisticsRecord.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Mirven {

// The client's side as the test sets it; requests are real, on threads of their own.
class TestHubClient : public MVHubClient {
public:
    bool exists() const override { return true; }
    std::string clientID() const override { return "cid"; }
    std::optional<std::string> getUserId() const override { return Get(m_User); }
    std::optional<std::string> userId() const override { return Get(m_User); }
    long getAge() const override { return 0; }
    std::string getCountry() const override { return "KR"; }
    std::string getSystemVersion() const override { return *Get(m_System); }
    std::string getDeviceModel() const override { return "iPhone"; }
    std::string restBaseUrl() const override { return *Get(m_Base); }
    std::optional<std::string> getDeviceToken() const override { return Get(m_DeviceToken); }
    void checkSystemPopup() override { ++systemPopupChecks; }
    void registerPushId() override { ++pushRegistrations; }

    void sendAPIRequest(const std::string& method, const std::optional<Json>& parameters, bool post,
                        Completion completion, std::function<void()> dropped) override {
        const std::string url = restBaseUrl() + method;
        const bool withhold = withholdAnswers.load();
        // As the hub client does: the token joins every request but the statistics upload.
        std::optional<Json> sent = parameters;
        if (const std::optional<std::string> token = Get(m_AccessToken); token && method != MVStatistics::kUploadPath) {
            sent = sent.value_or(Json::object());
            (*sent)["access_token"] = *token;
        }
        m_Requests.Run([url, parameters = sent, post, completion, dropped, withhold] {
            MirvenError::Ptr error;
            const std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
                url, {}, parameters, post ? MirvenURLConnection::kPost : 0, false, &error);
            if (withhold) {
                if (dropped)
                    dropped();
                return;
            }
            if (completion)
                completion(answer, error ? error->localizedDescription() : std::string());
        });
    }

    void SetUser(std::optional<std::string> user) { Set(m_User, std::move(user)); }
    void SetSystem(std::string system) { Set(m_System, std::move(system)); }
    void SetBase(std::string base) { Set(m_Base, std::move(base)); }
    void SetDeviceToken(std::optional<std::string> token) { Set(m_DeviceToken, std::move(token)); }
    void SetAccessToken(std::string token) { Set(m_AccessToken, std::move(token)); }
    void WaitForRequests() { m_Requests.WaitForAll(); }

    std::atomic<bool> withholdAnswers{false};
    std::atomic<int> systemPopupChecks{0};
    std::atomic<int> pushRegistrations{0};

private:
    std::optional<std::string> Get(const std::optional<std::string>& value) const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return value;
    }
    void Set(std::optional<std::string>& field, std::optional<std::string> value) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        field = std::move(value);
    }

    mutable std::mutex m_Mutex;
    std::optional<std::string> m_User = std::string("u1");
    std::optional<std::string> m_System = std::string("8.1");
    std::optional<std::string> m_Base = std::string();
    std::optional<std::string> m_DeviceToken;
    std::optional<std::string> m_AccessToken;
    BackgroundTasks m_Requests;
};

class AnalyticsFixture : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    static constexpr double kStart = 1700000000.0;

    void SetUp() override {
        ASSERT_TRUE(m_Hub.IsRunning());
        Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM());
        MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                            {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
        m_Client.SetBase(m_Hub.GetURL(""));
        m_Client.SetAccessToken(m_Hub.Accounts().IssueTokens(m_Hub.Accounts().AddAccount(Json::object()))->accessToken);
        s_Now = kStart;
        MirvenClock::SetSource([] { return s_Now.load(); });
        MirvenTimer::SetStepped(true);
        MirvenFolders::SetDocumentsFolder(m_Folder.Path());
        MVProperties::setStore(&m_Defaults);
        Orvex::DispatchQueue::SetMainRunLoop(&m_Loop);
        Orvex::InstallModuleInterface<MVHubClient>(&m_Client);
        MVStatistics::statistics().readCaches();
    }
    void TearDown() override {
        Settle();
        Orvex::InstallModuleInterface<MVHubClient>(nullptr);
        Orvex::DispatchQueue::SetMainRunLoop(nullptr);
        MVProperties::setStore(nullptr);
        MirvenFolders::SetDocumentsFolder("");
        MirvenTimer::SetStepped(false);
        MirvenClock::SetSource(nullptr);
        MirvenSettings::Settings().Clear();
    }
    // Lets every request and post started so far end, with what they start in turn.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            m_Client.WaitForRequests();
            MVStatistics::statistics().waitForPurchaseLogs();
        }
    }
    // Steps the clock and the timers together.
    static void Advance(double seconds) {
        s_Now = s_Now.load() + seconds;
        MirvenTimer::Advance(seconds);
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
    size_t CountRequests(const std::string& path) const {
        size_t count = 0;
        for (const Orvex::AssetHostRequest& request : m_Hub.GetRequests())
            count += request.target.substr(0, request.target.find('?')) == path ? 1 : 0;
        return count;
    }
    // The records the hub received, each as its fields.
    std::vector<std::vector<std::string>> Uploaded() {
        std::vector<std::vector<std::string>> records;
        for (const std::string& record : m_Hub.Analytics().Records())
            records.push_back(MVStatisticsRecord::Fields(record));
        return records;
    }

    static inline std::atomic<double> s_Now{kStart};
    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub;
    Orvex::RunLoop m_Loop;
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    TestHubClient m_Client;
};

} // namespace Mirven
