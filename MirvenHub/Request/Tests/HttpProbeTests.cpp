// MirvenHub/Request/Tests/HttpProbeTests.cpp
// Probes go to the asset host on loopback, which keeps what it received.
#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Request/HttpURLConnection.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

class HttpProbeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Host.IsRunning());
        m_Host.SetBehaviour("/probe", Orvex::AssetHostBehaviour::Answer(200, "pong"));
        m_Host.SetBehaviour("/broken", Orvex::AssetHostBehaviour::Answer(500, "down"));
    }
    void TearDown() override { MirvenSettings::Settings().Clear(); }

    std::optional<std::string> Send(const std::optional<std::string>& body, int method, MirvenError::Ptr* error,
                                    const std::string& path = "/probe") {
        const auto bytes = HttpURLConnection::mv_sendHttpRequest(m_Host.GetURL(path), HttpURLConnection::Headers{{"X-Probe", "1"}},
                                                                 body, method, error);
        return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    }

    Orvex::AssetHost m_Host{""};
};

TEST_F(HttpProbeTest, EachMethodCodeSendsItsMethodAndBody) {
    const std::vector<uint8_t> raw{0x00, 0xFF, 'a'};
    const std::string doubly = MirvenString::base64String(*MVBase64::encodeWithData(raw, 0));
    struct Case { std::optional<std::string> body; int code; const char* method; std::string sent; const char* length; };
    const Case cases[] = {
        {"caf\xC3\xA9!", 0, "POST", "caf?!", "5"},
        {doubly, 1, "POST", std::string("\x00\xFF" "a", 3), "3"},
        {std::string("not*base64\xC3\xA9"), 1, "POST", "", "0"},
        {"ignored", 2, "GET", "", nullptr},
        {"k=v", 3, "PUT", "k=v", "3"},
        {"k=v", 4, "DELETE", "k=v", "3"},
        {std::nullopt, 0, "POST", "", nullptr},
    };
    for (const Case& c : cases) {
        MirvenError::Ptr error;
        EXPECT_EQ(Send(c.body, c.code, &error), "pong") << c.code;
        EXPECT_EQ(error, nullptr);
        const Orvex::AssetHostRequest received = m_Host.GetRequests().back();
        EXPECT_EQ(received.method, c.method) << c.code;
        EXPECT_EQ(received.body, c.sent) << c.code;
        EXPECT_EQ(received.GetHeader("X-Probe"), "1");
        EXPECT_EQ(received.GetHeader("Content-Type"), "application/x-www-form-urlencoded");
        if (c.length != nullptr) {
            EXPECT_EQ(received.GetHeader("Content-Length"), c.length) << c.code;
        }
    }
}

TEST_F(HttpProbeTest, AnswersOtherThan200KeepTheirBytesAndUnsentOnesFail) {
    MirvenError::Ptr error;
    EXPECT_EQ(Send("x", 2, &error, "/broken"), "down");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 7);
    EXPECT_EQ(error->httpStatusCode(), 500);
    EXPECT_EQ(Send("x", 2, nullptr, "/broken"), "down") << "without an error to fill";

    const size_t before = m_Host.GetRequests().size();
    EXPECT_EQ(Send("x", 7, &error), std::nullopt);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 6);
    EXPECT_EQ(m_Host.GetRequests().size(), before) << "an unknown code sends nothing";
}

TEST_F(HttpProbeTest, AnswersPastTheCapAreRefused) {
    m_Host.SetBehaviour("/large", Orvex::AssetHostBehaviour::Answer(200, std::string(4096, 'x')));
    MirvenSettings::Settings().Install({{MirvenSettings::kProbeAnswerCapBytes, "1024"}});
    MirvenError::Ptr error;
    EXPECT_EQ(Send(std::nullopt, 2, &error, "/large"), std::nullopt);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 6);
    MirvenSettings::Settings().Clear();
    EXPECT_EQ(Send(std::nullopt, 2, &error, "/large"), std::string(4096, 'x'));
}

} // namespace
} // namespace Mirven
