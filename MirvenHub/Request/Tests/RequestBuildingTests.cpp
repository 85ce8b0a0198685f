// MirvenHub/Request/Tests/RequestBuildingTests.cpp
#include "MirvenHub/Request/MirvenURLConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Mirven {
namespace {

using Json = MirvenURLConnection::Json;

std::string Header(const Orvex::URLRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name)
            return value;
    }
    return "<missing>";
}

std::string Body(const Orvex::URLRequest& request) {
    return std::string(request.body.begin(), request.body.end());
}

class RequestBuildingTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "ko_KR.UTF-8", 1);
    }
};

TEST_F(RequestBuildingTest, GetCarriesTheParametersInItsQuery) {
    struct Case { std::optional<Json> parameters; std::string url; };
    const Case cases[] = {
        {Json{{"a", true}, {"b", "x y"}}, "https://hub/p?a=true&b=x%20y"},
        {Json::object(), "https://hub/p?"},
        {std::nullopt, "https://hub/p?"},
    };
    for (const Case& c : cases) {
        const Orvex::URLRequest request = MirvenURLConnection::mv_URLRequestWithURL("https://hub/p", {}, c.parameters, 0);
        EXPECT_EQ(request.url, c.url);
        EXPECT_EQ(request.method, "GET");
        EXPECT_TRUE(request.body.empty());
        EXPECT_EQ(Header(request, "Content-Type"), "application/json; charset=UTF-8");
    }
}

TEST_F(RequestBuildingTest, PostSendsJsonWithItsLengthAndTheCommonHeaders) {
    const Orvex::URLRequest empty = MirvenURLConnection::mv_URLRequestWithURL(
        "https://hub/p", {{"x-profile", "v1n"}, {"Accept-Encoding", "identity"}}, std::nullopt, 1);
    EXPECT_EQ(empty.method, "POST");
    EXPECT_EQ(Body(empty), "{}");
    EXPECT_EQ(Header(empty, "Content-Length"), "2");
    EXPECT_EQ(Header(empty, "Content-Type"), "application/json");
    EXPECT_EQ(Header(empty, "x-profile"), "v1n");
    EXPECT_EQ(Header(empty, "Accept-Encoding"), "identity") << "a caller's header replaces the default";
    EXPECT_EQ(Header(empty, "accept-language"), "ko-KR-KR");
    EXPECT_EQ(empty.timeoutSeconds, 20.0);

    const Orvex::URLRequest multi = MirvenURLConnection::mv_URLRequestWithURL(
        "https://hub/statistics/v1/logsEx_multi", {}, Json{{"b", 1}, {"a", "\xC3\xA9"}}, 1);
    EXPECT_EQ(Body(multi), "{\"b\":1,\"a\":\"\xC3\xA9\"}");
    EXPECT_EQ(Header(multi, "Content-Length"), "16");
}

TEST_F(RequestBuildingTest, StatisticsLogsGoFormEncodedInAscii) {
    const Orvex::URLRequest placeholder =
        MirvenURLConnection::mv_URLRequestWithURL("https://hub/statistics/v1/logsEx", {}, std::nullopt, 1);
    EXPECT_EQ(Body(placeholder), "statistics=none\x01none\x01none\x01none\x01none\x01none\x01none\x01none\x01"
                                 "none\x01none\x01none\x01" "0\x01" "0\x01\r\n");
    EXPECT_EQ(Header(placeholder, "Content-Type"), "application/x-www-form-urlencoded");
    const Orvex::URLRequest given = MirvenURLConnection::mv_URLRequestWithURL(
        "https://hub/statistics/v1/logsEx", {}, Json{{"statistics", "statistics=caf\xC3\xA9\x01"}}, 1);
    EXPECT_EQ(Body(given), "statistics=caf?\x01");
    EXPECT_EQ(Header(given, "Content-Length"), "16");
}

TEST_F(RequestBuildingTest, MultipartHoldsTheTokenAndTheImageUnderASafeFileName) {
    const std::string boundary = MirvenURLConnection::kBoundary;
    const Orvex::URLRequest tokenOnly =
        MirvenURLConnection::mv_FileReuqestWithURL("https://hub/up", {}, Json{{"access_token", "T"}}, 1);
    EXPECT_EQ(Body(tokenOnly), "--" + boundary + "\r\nContent-Disposition: form-data; name=\"access_token\"\r\n\r\nT\r\n--" +
                                   boundary + "--\r\n");
    EXPECT_EQ(Header(tokenOnly, "Content-Type"), "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(Header(tokenOnly, "Connection"), "Keep-Alive");
    EXPECT_EQ(Header(tokenOnly, "Accept-Encoding"), "<missing>");
    EXPECT_EQ(tokenOnly.timeoutSeconds, 30.0);

    const Json withImage{{"access_token", "T"},
                         {"image_data", Json::binary({0x89, 'P', 'N', 'G', 0x00})},
                         {"file_path", "me\".png\r\nX-Injected: 1\x7F"}};
    const Orvex::URLRequest upload = MirvenURLConnection::mv_FileReuqestWithURL("https://hub/up", {}, withImage, 1);
    const std::string body = Body(upload);
    const std::string image = "--" + boundary +
                              "\r\nContent-Disposition: form-data; name=\"fileData\"; filename=\"me.pngX-Injected: 1\"\r\n"
                              "Content-Type: image/png\r\n\r\n\x89PNG" + std::string(1, '\0') + "\r\n--" + boundary + "--\r\n";
    ASSERT_GE(body.size(), image.size());
    EXPECT_EQ(body.substr(body.size() - image.size()), image);
    EXPECT_EQ(Header(upload, "Content-Length"), std::to_string(body.size()));
}

TEST_F(RequestBuildingTest, EveryCertificateIsVerified) {
    EXPECT_FALSE(MirvenURLConnection::allowsAnyHTTPSCertificateForHost("127.0.0.1"));
}

} // namespace
} // namespace Mirven
