// Assets/startup/Tests/BundleDataTests.cpp
// The server information asked of the loopback asset host, with the authentication connector and
// the web downloader on a game object run by real frames.
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/Tests/StartupScene.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Tools/AssetHost/AssetHost.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Game {
namespace {

using Common::Def;
using Common::GameSettings;
using Orvex::AssetHost;
using Orvex::AssetHostBehaviour;

// Runs BundleData::CheckAssetBundles against a local HTTP host and checks both the request sent
// and the state the answer leaves behind. A test sets the host's behaviour for kPath, makes the
// call, then reads the host's recorded requests along with BundleData, Def::TIME_OUT and the
// connector's address. Much of that state is static and outlives a test, so the fixture sets it to
// known values first. The order of calls within a test matters too, since what one answer set can
// remain when the next is refused.
class StartupSceneEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterStartupSceneImages(); }
};

// GoogleTest sets environments up in the order they are added, so the start-up images are
// registered after the engine environment is up. It also deletes them.
testing::Environment* const g_Proxy = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new StartupSceneEnvironment);

constexpr const char* kPath = "/api/v1/ServerInfo";

// Every key an answer must hold, and an authentication server.
std::string FullAnswer() {
    // The exact text matters: one test compares it whole with JsonString(), and another derives
    // the body cap from its size.
    return R"({"asset_url":"http://assets/","server_name":"Gamma","record_enable":true,)"
           R"("language_info":{"Language":["English"]},"request_timeout":12000,)"
           R"("auth_server":{"ip":"10.0.0.9","port":7001},"bundle_list":{"a.orvex3d":{"ver":1}}})";
}

class BundleDataTest : public testing::Test {
protected:
    BundleDataTest() {
        // The setting holds just the host's base address; the client adds the path and the query
        // itself.
        GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")}});
        BundleData::Reset();
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().ClearNetworkError();
        // Set for each test, so the 300 ms that one test chooses does not reach the next.
        WWWDownloader::serverTimeoutMs = 2000;
        AuthConnector::platformNo = 11;
        AuthConnector::languageCode = 15301;
        AuthConnector::countryCode = "KR";
        SetAuthAddress("127.0.0.1", 1234);
        Def::SetTimeOut(0);
    }
    ~BundleDataTest() override {
        GameSettings::Clear();
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().ClearNetworkError();
        Def::SetTimeOut(0);
    }

    // Replaces the behaviour for later requests; those already recorded stay in the host's list.
    void Answer(std::string body) {
        m_Host.SetBehaviour(kPath, AssetHostBehaviour::Answer(200, std::move(body)));
    }
    void SetAuthAddress(const char* ip, int32_t port) {
        m_Scene.Auth().SetAuthIP(Orvex::ManagedStringFromUTF8(ip));
        m_Scene.Auth().SetAuthPort(port);
    }
    // Writes a null address as "<null>", so the expected values can tell it from an empty text.
    std::string AuthAddress() const {
        Orvex::ManagedString* ip = m_Scene.Auth().GetAuthIP();
        return (ip != nullptr ? Orvex::ManagedStringToUTF8(ip) : "<null>") + ":" +
               std::to_string(m_Scene.Auth().port);
    }

    // Declared before the scene, so it is destroyed after it and is still there while the scene's
    // objects go away.
    AssetHost m_Host{""};
    StartupScene m_Scene;
};

TEST_F(BundleDataTest, AsksWithTheClientsValuesAndTakesTheWholeAnswer) {
    Answer(FullAnswer());
    ASSERT_TRUE(BundleData::CheckAssetBundles());
    const auto requests = m_Host.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The device identifier is compared as it stands, which holds as long as it has no characters
    // that need percent-encoding.
    EXPECT_EQ(requests[0].target, "/api/v1/ServerInfo?platform_no=11&lang_no=15301&client_ver=80&device_id=" +
                                      AuthConnector::deviceUniqueIdentifier + "&country_code=KR");
    EXPECT_EQ(BundleData::AssetUrl(), "http://assets/");
    EXPECT_EQ(BundleData::ServerName(), "Gamma");
    EXPECT_TRUE(BundleData::RecordEnable());
    EXPECT_EQ(BundleData::RequestTimeout(), 12000);
    // The one number from the answer must arrive in two places, BundleData's own value and the
    // network code's time-out.
    EXPECT_EQ(Def::TIME_OUT, 12000);
    EXPECT_EQ(AuthAddress(), "10.0.0.9:7001");
    EXPECT_EQ(BundleData::JsonString(), FullAnswer());
    ASSERT_NE(BundleData::GetBundleList(), nullptr);
    EXPECT_TRUE(BundleData::GetBundleList()->contains("a.orvex3d"));
    // The full answer has neither an emergency nor an update section, and both read as nothing.
    EXPECT_EQ(BundleData::GetEmergencyMessage(), std::nullopt);
    EXPECT_EQ(BundleData::GetUpdateInfo(), nullptr);
}

// A value can neither add parameters nor end the query; unreserved characters pass unchanged.
TEST_F(BundleDataTest, QueryValuesArePercentEncoded) {
    Answer(FullAnswer());
    // Holds a space, the query's own separators, a slash and a letter of two UTF-8 bytes. The
    // space must become %20 and not a plus sign, and the letter becomes %C3%A9.
    AuthConnector::countryCode = "K R&x=1/é";
    ASSERT_TRUE(BundleData::CheckAssetBundles());
    const std::string target = m_Host.GetRequests().at(0).target;
    // The country code is the last parameter, so the rest of the target is its whole encoded
    // value.
    EXPECT_EQ(target.substr(target.find("&country_code=")), "&country_code=K%20R%26x%3D1%2F%C3%A9");
}

TEST_F(BundleDataTest, ErrorReportIsPostedUntilAnAnswerIsFullyTaken) {
    Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(10031, "u", "e");
    // The same error a second time adds no entry but raises the count, hence the 2 in the posted
    // body.
    Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(10031, "u", "e");
    // This answer makes the call succeed but is not fully taken, so the report is kept and posted
    // again with the next request.
    Answer(R"({"emergency":{"message":"closed"}})");
    ASSERT_TRUE(BundleData::CheckAssetBundles());
    Answer(FullAnswer());
    // This request still carries the report, as it goes out before its answer can clear it; the
    // third is the first without one.
    ASSERT_TRUE(BundleData::CheckAssetBundles());
    ASSERT_TRUE(BundleData::CheckAssetBundles());
    const auto requests = m_Host.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].body, R"({"10031":{"u, e":2}})");
        EXPECT_EQ(requests[i].GetHeader("Content-Type"), "application/x-www-form-urlencoded");
    }
    EXPECT_EQ(requests[2].method, "GET") << "cleared by the fully taken answer";
    EXPECT_EQ(requests[2].body, "");

    Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(10040, "u", "e");
    // Error 10040 is filed under an empty text although it was given "u" and "e" as well, unlike
    // 10031 above. The earlier entries are gone from the report.
    EXPECT_EQ(WWWDownloader::NetworkErrorReport(), R"({"10040":{"":1}})");
}

// After a fully taken answer (asset location "http://assets/", time-out 12000, address
// 10.0.0.9:7001), the next answer decides what changes.
TEST_F(BundleDataTest, AnswersAreTakenByTheirKindsInTheirOrder) {
    // The result is what CheckAssetBundles returns; the other expectations are the state after it.
    // An assetUrl of nothing means that the earlier one was lost, not kept.
    struct Case {
        const char* what;
        std::string answer;
        bool result;
        std::optional<std::string> assetUrl;
        int32_t timeout;
        std::string address;
    };
    // The keys between the asset location and the time-out, all acceptable, so that a case fails
    // through the value it is about.
    const std::string rest = R"("server_name":"S","record_enable":false,"language_info":{},)";
    // Keys are taken in turn with no way back: a refused time-out returns false, yet asset_url is
    // already "b". 4294967297 is 2^32 + 1 and would be 1 if cut to 32 bits; the kept 12000 shows
    // that it is refused. The address follows other rules: port 70000 is past 65535 and leaves the
    // old address whole while the call still succeeds, whereas an ip of the wrong kind becomes
    // null and its port 9000 is taken.
    const Case cases[] = {
        {"emergency only", R"({"emergency":{"message":"closed"}})", true, "http://assets/", 12000,
         "10.0.0.9:7001"},
        {"empty emergency, no update", R"({"emergency":{"message":""}})", false, "http://assets/", 12000,
         "10.0.0.9:7001"},
        {"update only", R"({"update":{"ver":81,"essential":false}})", true, "http://assets/", 12000,
         "10.0.0.9:7001"},
        {"time-out with a decimal point", R"({"asset_url":"b",)" + rest + R"("request_timeout":1.5})", false,
         "b", 12000, "10.0.0.9:7001"},
        {"time-out in exponent form", R"({"asset_url":"b",)" + rest + R"("request_timeout":1e3})", false, "b",
         12000, "10.0.0.9:7001"},
        {"time-out of 0", R"({"asset_url":"b",)" + rest + R"("request_timeout":0})", false, "b", 12000,
         "10.0.0.9:7001"},
        {"time-out past 32 bits", R"({"asset_url":"b",)" + rest + R"("request_timeout":4294967297})", false,
         "b", 12000, "10.0.0.9:7001"},
        {"record_enable as text", R"({"asset_url":"b","server_name":"S","record_enable":"true"})", false, "b",
         12000, "10.0.0.9:7001"},
        {"asset_url as a number", R"({"asset_url":5,)" + rest + R"("request_timeout":300})", true,
         std::nullopt, 300, "10.0.0.9:7001"},
        {"no auth_server", R"({"asset_url":"b",)" + rest + R"("request_timeout":300})", true, "b", 300,
         "10.0.0.9:7001"},
        {"port out of range",
         R"({"asset_url":"b",)" + rest + R"("request_timeout":300,)" +
             R"("auth_server":{"ip":"10.0.0.1","port":70000}})",
         true, "b", 300, "10.0.0.9:7001"},
        {"ip as a number",
         R"({"asset_url":"b",)" + rest + R"("request_timeout":300,)" +
             R"("auth_server":{"ip":7,"port":9000}})",
         true, "b", 300, "<null>:9000"},
        {"not an object", R"(["asset_url"])", false, "http://assets/", 12000, "10.0.0.9:7001"},
    };
    for (const Case& c : cases) {
        BundleData::Reset();
        // Cleared so that the 12000 seen later must come from this round's full answer and not
        // from an earlier case.
        Def::SetTimeOut(0);
        Answer(FullAnswer());
        // An assertion that ends the test, since the expectations below mean nothing without this
        // starting state.
        ASSERT_TRUE(BundleData::CheckAssetBundles()) << c.what;
        Answer(c.answer);
        EXPECT_EQ(BundleData::CheckAssetBundles(), c.result) << c.what;
        EXPECT_EQ(BundleData::AssetUrl(), c.assetUrl) << c.what;
        EXPECT_EQ(Def::TIME_OUT, c.timeout) << c.what;
        EXPECT_EQ(AuthAddress(), c.address) << c.what;
    }
}

// No answer: the earlier text is replaced by none and nothing else changes.
TEST_F(BundleDataTest, UnusableExchangesGiveNoAnswer) {
    AssetHostBehaviour chunked = AssetHostBehaviour::Answer(200, FullAnswer());
    // Status and body are good here; the missing length alone makes the answer unusable.
    chunked.noLength = true;
    AssetHostBehaviour late = AssetHostBehaviour::Answer(200, FullAnswer());
    // A full second, well past the 300 ms time-out set below.
    late.delaySeconds = 1.0;
    const std::pair<const char*, AssetHostBehaviour> cases[] = {
        {"chunked", chunked},
        {"empty", AssetHostBehaviour::Answer(200, "")},
        {"unavailable", AssetHostBehaviour::Answer(503, FullAnswer())},
        {"late", late},
        {"over the cap", AssetHostBehaviour::Answer(200, FullAnswer() + std::string(64, ' '))},
    };
    WWWDownloader::serverTimeoutMs = 300;
    // The cap is eight bytes above the full answer. The case with 64 spaces added is 56 bytes over
    // it, and as trailing spaces are valid JSON, its size is the only ground for refusal.
    GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")},
                           {WWWDownloader::kBodyCapSetting, std::to_string(FullAnswer().size() + 8)}});
    for (const auto& [what, behaviour] : cases) {
        m_Host.SetBehaviour(kPath, behaviour);
        EXPECT_FALSE(BundleData::CheckAssetBundles()) << what;
        EXPECT_EQ(BundleData::JsonString(), std::nullopt) << what;
        // No good answer came before these in this test, so there is no earlier location to keep.
        EXPECT_EQ(BundleData::AssetUrl(), std::nullopt) << what;
    }
    // The same time-out and cap let a plain answer through, so the refusals above come from the
    // answers themselves.
    Answer(FullAnswer());
    EXPECT_TRUE(BundleData::CheckAssetBundles()) << "within the cap";
}

// 200,000 levels fit well under the body cap; reading them must neither overflow the stack nor
// stop the start-up from asking again.
TEST_F(BundleDataTest, DeeplyNestedAnswersAreRefusedWithALine) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The nesting sits inside language_info, behind keys that are acceptable by themselves.
    Answer(R"({"asset_url":"b","server_name":"S","record_enable":true,"language_info":{"Language":)" + deep +
           R"(},"request_timeout":300})");
    // In place before the call, so that it catches the line the refusal writes.
    Orvex::ConsoleCapture console;
    EXPECT_FALSE(BundleData::CheckAssetBundles());
    EXPECT_NE(console.GetText().find("Server information: JSON nested deeper than 64 levels is refused"),
              std::string::npos);
    // Here asset_url is not taken although it stands before the nested value, unlike in the cases
    // refused for a value's kind: the depth is judged before any key is used.
    EXPECT_EQ(BundleData::AssetUrl(), std::nullopt);
    Answer(FullAnswer());
    EXPECT_TRUE(BundleData::CheckAssetBundles());
}

TEST_F(BundleDataTest, EndpointsOfEitherLoopbackAndRedirectsAreFollowed) {
    AssetHost ip6("", AssetHost::Scheme::Http, AssetHost::Loopback::IPv6);
    ip6.SetBehaviour(kPath, AssetHostBehaviour::Answer(200, FullAnswer()));
    // The redirect leads to another host and another path, so following it takes a new connection
    // and not just a new path.
    m_Host.SetBehaviour(kPath, AssetHostBehaviour::Redirect(ip6.GetURL("/elsewhere")));
    ip6.SetBehaviour("/elsewhere", AssetHostBehaviour::Answer(200, FullAnswer()));
    EXPECT_TRUE(BundleData::CheckAssetBundles()) << "redirected";
    // Now the client is given the IPv6 address directly, with the brackets such a URL needs.
    GameSettings::Install({{BundleData::kEndpointSetting, ip6.GetURL("")}});
    EXPECT_TRUE(BundleData::CheckAssetBundles()) << "[::1]";
    // One request came through the redirect to /elsewhere and one straight to kPath.
    EXPECT_EQ(ip6.GetRequests().size(), 2u);
}

// The endpoint's certificate is always verified: one the client cannot trust gives no answer.
TEST_F(BundleDataTest, HttpsEndpointsAreVerified) {
    AssetHost secure("", AssetHost::Scheme::Https);
    secure.SetBehaviour(kPath, AssetHostBehaviour::Answer(200, FullAnswer()));
    GameSettings::Install({{BundleData::kEndpointSetting, secure.GetURL("")}});
    EXPECT_FALSE(BundleData::CheckAssetBundles());
    // The exchange ends at the certificate, before a request is sent, so the host has none to
    // record.
    EXPECT_TRUE(secure.GetRequests().empty());
}

TEST_F(BundleDataTest, TheCommandLinesEndpointWinsOverTheSetting) {
    AssetHost given("");
    given.SetBehaviour(kPath, AssetHostBehaviour::Answer(200, FullAnswer()));
    const std::string url = given.GetURL("");
    const char* const arguments[] = {"Pipkar", "-serverInfoUrl", url.c_str()};
    // The command line belongs to the whole process, so the earlier one is kept here and put back
    // right after the call, before anything is checked.
    const int savedCount = Orvex::GetArgumentCount();
    const char* const* saved = Orvex::GetArguments();
    Orvex::StoreCommandLine(3, arguments);
    const bool taken = BundleData::CheckAssetBundles();
    Orvex::StoreCommandLine(savedCount, saved);
    EXPECT_TRUE(taken);
    EXPECT_EQ(given.GetRequests().size(), 1u);
    // The fixture's setting still names this host, so its empty list shows that the setting was
    // not used, not even in addition.
    EXPECT_TRUE(m_Host.GetRequests().empty());
}

TEST_F(BundleDataTest, WithoutAWebEndpointNothingIsAsked) {
    // One endpoint is empty and the other is a well-formed URL whose scheme is not a web one; both
    // must fail before any exchange.
    for (const std::string& endpoint : {std::string(), std::string("file:///etc")}) {
        GameSettings::Install({{BundleData::kEndpointSetting, endpoint}});
        EXPECT_FALSE(BundleData::CheckAssetBundles()) << endpoint;
    }
    EXPECT_TRUE(m_Host.GetRequests().empty());
}

} // namespace
} // namespace Game
