// MirvenHub/analytics/Tests/FailureMonitoringTests.cpp
#include "MirvenHub/analytics/Tests/AnalyticsFixture.h"

#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/analytics/FailureMonitoring.h"
#include "Tools/AssetHost/AssetHost.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

std::string Base64(const std::string& text) {
    return *MVBase64::encodeWithString(text, 0);
}

// A loopback port that takes connections into its backlog and never answers a byte.
class SilentListener {
public:
    SilentListener() {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_Socket, 4);
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(m_Socket); }
    uint16_t Port() const { return m_Port; }

private:
    int m_Socket = -1;
    uint16_t m_Port = 0;
};

class FailureMonitoringTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        ASSERT_TRUE(m_Target.IsRunning());
        m_Target.SetBehaviour("/ok", Orvex::AssetHostBehaviour::Answer(200, "hello PATTERN"));
        m_Target.SetBehaviour("/broken", Orvex::AssetHostBehaviour::Answer(500, "PATTERN"));
        m_Target.SetBehaviour("/", Orvex::AssetHostBehaviour::Answer(200, "root"));
    }
    void Check(const Json& policyInfo) {
        m_Hub.Analytics().SetMonitorPolicy(Json{{"hasPolicyInfo", "Y"}, {"policyInfo", policyInfo}});
        FailureMonitoring::sharedInstance().monitorGameServer();
        m_Client.WaitForRequests();
        FailureMonitoring::sharedInstance().waitForHttpProbes();
    }
    // The value of the latest "monitor" record, or nothing.
    static std::optional<std::string> Reported(const std::string& checkId) {
        std::optional<std::string> value;
        for (const std::string& record : MVStatistics::statistics().cachedRecords()) {
            const std::vector<std::string> fields = MVStatisticsRecord::Fields(record);
            if (fields[1] == "monitor" && fields[3] == checkId)
                value = fields[2];
        }
        return value;
    }
    // Checks a TCP target and turns the main loop until its probe has reported and gone.
    std::optional<std::string> ProbeTcp(const std::string& checkId, uint16_t port, bool secured) {
        Check(Json{{"method", "TCP"}, {"check_id", checkId}, {"host", "127.0.0.1"}, {"port", port},
                   {"secured_yn", secured ? "Y" : "N"}});
        TurnUntil([&] { return Reported(checkId) && FailureMonitoring::sharedInstance().tcpProbeCount() == 0; });
        return Reported(checkId);
    }
    static bool IsDelay(const std::optional<std::string>& value) {
        return value && !value->empty() && value->find_first_not_of("0123456789") == std::string::npos;
    }
    Json Http(const std::string& checkId, const std::string& method, const std::string& uri) const {
        return Json{{"method", method}, {"check_id", checkId}, {"host", "127.0.0.1"},
                    {"port", m_Target.GetPort()}, {"uri", uri}, {"secured_yn", false}};
    }

    Orvex::AssetHost m_Target{""};
};

TEST_F(FailureMonitoringTest, NoPolicyOrAnEmptyOneStartsNoProbe) {
    const Json answers[] = {Json{{"hasPolicyInfo", false}, {"policyInfo", Http("a", "GET", "/ok")}},
                            Json{{"hasPolicyInfo", "No"}, {"policyInfo", Http("a", "GET", "/ok")}},
                            Json{{"policyInfo", Http("a", "GET", "/ok")}},
                            Json{{"hasPolicyInfo", "1"}, {"policyInfo", Json::object()}}};
    for (const Json& answer : answers) {
        m_Hub.Analytics().SetMonitorPolicy(answer);
        FailureMonitoring::sharedInstance().monitorGameServer();
        m_Client.WaitForRequests();
        FailureMonitoring::sharedInstance().waitForHttpProbes();
    }
    EXPECT_EQ(Reported("a"), std::nullopt);
    EXPECT_EQ(m_Target.GetRequests().size(), 0u);
}

TEST_F(FailureMonitoringTest, ATcpTargetThatAcceptsReportsItsDelayAndOneThatCannotMinusOne) {
    EXPECT_TRUE(IsDelay(ProbeTcp("open", m_Target.GetPort(), false)));
    EXPECT_EQ(ProbeTcp("closed", 1, false), "-1");
    EXPECT_EQ(FailureMonitoring::sharedInstance().tcpProbeCount(), 0u);
}

TEST_F(FailureMonitoringTest, ASecuredTcpTargetMustShowAChainTheClientTrusts) {
    EXPECT_TRUE(IsDelay(ProbeTcp("trusted", m_Hub.GetPort(), true)));
    Orvex::AssetHost stranger("", Orvex::AssetHost::Scheme::Https);
    EXPECT_EQ(ProbeTcp("stranger", stranger.GetPort(), true), "-1");
    EXPECT_EQ(ProbeTcp("plain", m_Target.GetPort(), true), "-1") << "no TLS behind the port";
}

TEST_F(FailureMonitoringTest, ATcpTargetThatNeverAnswersTimesOutAfterTwentySeconds) {
    SilentListener silent;
    Check(Json{{"method", "TCP"}, {"check_id", "silent"}, {"host", "127.0.0.1"}, {"port", silent.Port()},
               {"secured_yn", true}});
    TurnAtMost([] { return false; }, 20);
    Advance(19.9);
    TurnAtMost([] { return false; }, 5);
    EXPECT_EQ(Reported("silent"), std::nullopt);
    Advance(0.1);
    EXPECT_TRUE(TurnUntil([&] { return Reported("silent").has_value(); }));
    EXPECT_EQ(Reported("silent"), "-1");
    EXPECT_TRUE(TurnUntil([] { return FailureMonitoring::sharedInstance().tcpProbeCount() == 0; }));
}

TEST_F(FailureMonitoringTest, HttpProbesPassOnStatus200AndTheWholePattern) {
    // A uri that does not begin the path or the query could name another host (here the target,
    // behind a policy that names a closed port).
    const std::string elsewhere = "@127.0.0.1:" + std::to_string(m_Target.GetPort()) + "/ok";
    struct Case { const char* id; std::string method; std::string uri; std::string contain; bool passes; };
    const Case cases[] = {
        {"plain", "GET", "/ok", "", true},
        {"at-end", "GET", "/ok", Base64("PATTERN"), true},
        {"half", "GET", "/ok", Base64("PATTERNXYZ"), false},
        {"one-char", "GET", "/ok", "Q", true},
        {"status", "GET", "/broken", "", false},
        {"status-pattern", "GET", "/broken", Base64("PATTERN"), false},
        {"query", "GET", "?x=1", "", true},
        {"elsewhere", "GET", elsewhere, "", false},
    };
    for (const Case& c : cases) {
        Json policy = Http(c.id, c.method, c.uri);
        policy["shouldcontain"] = c.contain;
        if (c.uri == elsewhere)
            policy["port"] = 1;
        Check(policy);
        const std::optional<std::string> reported = Reported(c.id);
        ASSERT_TRUE(reported) << c.id;
        EXPECT_EQ(IsDelay(reported), c.passes) << c.id << " " << *reported;
        EXPECT_EQ(*reported == "-1", !c.passes) << c.id;
    }
    EXPECT_EQ(m_Target.GetRequests().size(), 7u) << "every probe but the refused uri reached the target";
}

TEST_F(FailureMonitoringTest, HttpProbesSendTheirBodyAndOnlyHeadersThatCannotSplitTheRequest) {
    Json post = Http("post", "POST", "/ok");
    post["body"] = Base64("k=v");
    post["headers"] = Json{{"X-Good", "1"}, {"X-Bad", "a\r\nInjected: 1"}};
    Check(post);
    EXPECT_TRUE(IsDelay(Reported("post")));
    Json put = Http("put", "PUT", "/ok");
    put["body"] = Base64("a=b");
    Check(put);
    EXPECT_TRUE(IsDelay(Reported("put")));
    const std::vector<Orvex::AssetHostRequest> requests = m_Target.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "k=v");
    EXPECT_EQ(requests[0].GetHeader("X-Good"), "1");
    EXPECT_FALSE(requests[0].HasHeader("X-Bad"));
    EXPECT_FALSE(requests[0].HasHeader("Injected"));
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].body, "a=b");
}

TEST_F(FailureMonitoringTest, APatternSearchFindsOnlyWholeRuns) {
    struct Case { std::string answer; std::string pattern; bool found; };
    const Case cases[] = {
        {"abcdef", "def", true}, {"abcde", "def", false}, {"ab", "abc", false},
        {std::string("a\0b", 3), std::string("\0b", 2), true}, {"anything", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureMonitoring::ContainsPattern(c.answer, c.pattern), c.found) << c.answer << "/" << c.pattern;
}

} // namespace
} // namespace Mirven
