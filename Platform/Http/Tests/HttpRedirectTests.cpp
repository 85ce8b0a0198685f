// Redirects against the asset host on 127.0.0.1: what a redirect may lead a request to, and what
// the request still carries when it is followed.
#include "Platform/Http/HttpExchange.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new LoopbackWithoutProxy);

struct Sent {
    bool answered = false;
    URLResponse response;
    URLError error;
};

Sent Send(const URLRequest& request, const std::string& anchors) {
    Sent sent;
    std::vector<uint8_t> data;
    sent.answered = HttpExchange::Perform(request, sent.response, data, sent.error, anchors);
    return sent;
}

URLRequest Post(const std::string& url, const std::string& body) {
    URLRequest request;
    request.url = url;
    request.method = "POST";
    request.body.assign(body.begin(), body.end());
    request.timeoutSeconds = 5.0;
    return request;
}

// Whatever the request, a redirect from https to plain http is refused before anything goes out
// in clear; within https, or from http, redirects are followed.
TEST(HttpRedirect, NoRedirectLeavesHttps) {
    AssetHost plain("");
    AssetHost secure("", AssetHost::Scheme::Https);
    plain.SetBehaviour("/answer", AssetHostBehaviour::Answer(200, "plain"));
    secure.SetBehaviour("/answer", AssetHostBehaviour::Answer(200, "secure"));
    secure.SetBehaviour("/to-plain", AssetHostBehaviour::Redirect(plain.GetURL("/answer"), 307));
    secure.SetBehaviour("/within", AssetHostBehaviour::Redirect("/answer", 307));
    plain.SetBehaviour("/to-secure", AssetHostBehaviour::Redirect(secure.GetURL("/answer"), 307));
    const std::string anchors = secure.GetCertificatePEM();

    const Sent refused = Send(Post(secure.GetURL("/to-plain"), "token=secret"), anchors);
    EXPECT_FALSE(refused.answered);
    EXPECT_EQ(refused.error.description, "a redirect away from https is refused");
    EXPECT_TRUE(plain.GetRequests().empty());

    for (const std::string& url : {secure.GetURL("/within"), plain.GetURL("/to-secure")}) {
        const Sent followed = Send(Post(url, "token=secret"), anchors);
        ASSERT_TRUE(followed.answered) << url << ": " << followed.error.description;
        EXPECT_EQ(followed.response.statusCode, 200) << url;
        EXPECT_EQ(followed.response.url, secure.GetURL("/answer")) << url;
    }
}

// A request for one host's eyes alone follows a redirect on that host only: to another host or
// port it fails before its request is sent there.
TEST(HttpRedirect, ARequestKeptOnItsOriginFollowsNoRedirectAway) {
    AssetHost first("", AssetHost::Scheme::Https);
    AssetHost other("", AssetHost::Scheme::Https);
    first.SetBehaviour("/answer", AssetHostBehaviour::Answer(200, "first"));
    first.SetBehaviour("/within", AssetHostBehaviour::Redirect("/answer", 302));
    first.SetBehaviour("/away", AssetHostBehaviour::Redirect(other.GetURL("/answer"), 307));
    const std::string anchors = first.GetCertificatePEM() + other.GetCertificatePEM();

    URLRequest away = Post(first.GetURL("/away"), "token=secret");
    away.redirectsStayOnOrigin = true;
    const Sent refused = Send(away, anchors);
    EXPECT_FALSE(refused.answered);
    EXPECT_EQ(refused.error.description, "a redirect to another host is refused");
    EXPECT_TRUE(other.GetRequests().empty());

    URLRequest within = Post(first.GetURL("/within"), "token=secret");
    within.redirectsStayOnOrigin = true;
    const Sent followed = Send(within, anchors);
    ASSERT_TRUE(followed.answered) << followed.error.description;
    EXPECT_EQ(followed.response.url, first.GetURL("/answer"));
}

// A loopback port that listens and never answers: whatever connects to it waits in its queue.
class SilentListener {
public:
    SilentListener() {
        m_Socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), length);
        listen(m_Socket, 8);
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(m_Socket); }
    int Port() const { return m_Port; }
    bool WasConnected() const {
        const int connection = accept(m_Socket, nullptr, nullptr);
        if (connection < 0)
            return false;
        close(connection);
        return true;
    }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

// The redirect's target is checked as its answer arrives, before the library would follow it, so
// no connection to the other host is ever opened.
TEST(HttpRedirect, ARedirectAwayFromTheOriginOpensNoConnection) {
    SilentListener other;
    AssetHost first("");
    first.SetBehaviour("/away", AssetHostBehaviour::Redirect(
                                    "http://127.0.0.1:" + std::to_string(other.Port()) + "/answer", 302));
    URLRequest away = Post(first.GetURL("/away"), "token=secret");
    away.redirectsStayOnOrigin = true;
    const Sent refused = Send(away, "");
    EXPECT_FALSE(refused.answered);
    EXPECT_EQ(refused.error.description, "a redirect to another host is refused");
    EXPECT_FALSE(other.WasConnected());
}

// The length a caller gives is the body's; a 302 turns the POST into a GET without a body, which
// must then name no length, or the server waits for bytes that never come.
TEST(HttpRedirect, TheLengthFollowsTheBodyThatIsSent) {
    AssetHost host("");
    host.SetBehaviour("/moved", AssetHostBehaviour::Redirect("/answer", 302));
    host.SetBehaviour("/kept", AssetHostBehaviour::Redirect("/answer", 307));
    host.SetBehaviour("/answer", AssetHostBehaviour::Answer(200, "arrived"));
    struct Case { const char* path; const char* method; const char* length; std::string body; };
    const Case cases[] = {{"/moved", "GET", nullptr, ""}, {"/kept", "POST", "7", "a=1&b=2"}};
    for (const Case& c : cases) {
        URLRequest request = Post(host.GetURL(c.path), "a=1&b=2");
        request.headers.emplace_back("Content-Length", "7");
        const Sent sent = Send(request, "");
        ASSERT_TRUE(sent.answered) << c.path << ": " << sent.error.description;
        EXPECT_EQ(sent.response.statusCode, 200) << c.path;
        const AssetHostRequest followed = host.GetRequests().back();
        EXPECT_EQ(followed.target, "/answer") << c.path;
        EXPECT_EQ(followed.method, c.method) << c.path;
        EXPECT_EQ(followed.HasHeader("Content-Length"), c.length != nullptr) << c.path;
        if (c.length) {
            EXPECT_EQ(followed.GetHeader("Content-Length"), c.length) << c.path;
        }
        EXPECT_EQ(followed.body, c.body) << c.path;
    }
}

} // namespace
} // namespace Orvex
