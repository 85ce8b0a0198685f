// Requests go to a small HTTP server of the test's own on 127.0.0.1, answering each connection with
// a reply the test gives.
#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Platform/URLConnection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// A proxy named by the environment must not carry requests meant for the loopback server.
class LoopbackWithoutProxy : public testing::Environment {
public:
    void SetUp() override { setenv("no_proxy", "127.0.0.1", 1); }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new LoopbackWithoutProxy);

// Binds the socket to a free port on 127.0.0.1 and answers the port, 0 on failure.
uint16_t BindLoopbackPort(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

// Serves one connection at a time. An empty reply keeps the connection silent until the server
// stops.
class LoopbackHttpServer {
public:
    using Reply = std::function<std::string(const std::string& request)>;

    explicit LoopbackHttpServer(Reply reply) : m_Reply(std::move(reply)) {
        m_Listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_Stop = eventfd(0, EFD_CLOEXEC);
        m_Port = BindLoopbackPort(m_Listen);
        if (m_Port == 0 || listen(m_Listen, 8) != 0)
            ADD_FAILURE() << "no loopback socket";
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_Stop, &one, sizeof(one));
        m_Thread.join();
        close(m_Listen);
        close(m_Stop);
    }

    std::string URL(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

private:
    // False when the server is stopping.
    bool WaitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_Stop, POLLIN, 0}};
        while (poll(fds, 2, -1) < 0) {
        }
        return (fds[1].revents & POLLIN) == 0;
    }

    // The head and as many body bytes as its Content-Length names.
    std::optional<std::string> ReadRequest(int connection) {
        std::string request;
        char buffer[4096];
        for (;;) {
            const size_t headEnd = request.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const size_t field = request.find("Content-Length: ");
                const size_t bodyLength = field != std::string::npos && field < headEnd
                                              ? std::strtoul(&request[field + 16], nullptr, 10)
                                              : 0;
                if (request.size() >= headEnd + 4 + bodyLength)
                    return request;
            }
            if (!WaitReadable(connection))
                return std::nullopt;
            const ssize_t received = recv(connection, buffer, sizeof(buffer), 0);
            if (received <= 0)
                return std::nullopt;
            request.append(buffer, static_cast<size_t>(received));
        }
    }

    void Answer(int connection) {
        const std::optional<std::string> request = ReadRequest(connection);
        if (!request)
            return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(*request);
        }
        const std::string reply = m_Reply(*request);
        if (reply.empty()) {
            WaitReadable(m_Stop);
            return;
        }
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    void Serve() {
        while (WaitReadable(m_Listen)) {
            const int connection = accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            Answer(connection);
            close(connection);
        }
    }

    Reply m_Reply;
    int m_Listen = -1;
    int m_Stop = -1;
    uint16_t m_Port = 0;
    std::mutex m_Mutex;
    std::vector<std::string> m_Requests;
    std::thread m_Thread;
};

std::string HttpReply(const char* status, const std::string& body, const std::string& extraHeaders = "") {
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

std::string BodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string FindHeader(const URLHeaderList& headers, const std::string& name) {
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return "<missing>";
}

// What one completion was handed, copied out on the thread it ran on.
struct Completion {
    int calls = 0;
    bool hasResponse = false;
    bool hasData = false;
    URLResponse response;
    std::string data;
    std::optional<URLError> error;
    std::thread::id thread;
};

URLConnection::CompletionHandler Record(Completion& into) {
    return [&into](const URLResponse* response, const std::vector<uint8_t>* data, const URLError* error) {
        ++into.calls;
        into.thread = std::this_thread::get_id();
        into.hasResponse = response != nullptr;
        into.hasData = data != nullptr;
        if (response != nullptr)
            into.response = *response;
        if (data != nullptr)
            into.data = Text(*data);
        if (error != nullptr)
            into.error = *error;
    };
}

// Sends on a background queue and waits for its operation, completion included, to finish.
Completion SendInBackground(const URLRequest& request) {
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Background);
    Completion completion;
    URLConnection::CustomSendAsynchronousRequest(request, queue, Record(completion));
    queue.WaitUntilAllOperationsAreFinished();
    return completion;
}

TEST(URLConnection, BackgroundRequestCompletesOnTheQueueWithResponseAndData) {
    LoopbackHttpServer server(
        [](const std::string&) { return HttpReply("200 OK", "hello world", "X-Answer:  42 \r\n"); });
    URLRequest request;
    request.url = server.URL("/greeting?lang=en");
    request.headers = {{"X-Probe", "7"}};
    const Completion completion = SendInBackground(request);
    ASSERT_EQ(completion.calls, 1);
    EXPECT_NE(completion.thread, std::this_thread::get_id());
    ASSERT_TRUE(completion.hasResponse && completion.hasData);
    EXPECT_FALSE(completion.error.has_value());
    EXPECT_EQ(completion.response.statusCode, 200);
    EXPECT_EQ(completion.response.url, request.url);
    EXPECT_EQ(FindHeader(completion.response.headers, "X-Answer"), "42");
    EXPECT_EQ(completion.data, "hello world");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /greeting?lang=en HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("\r\nX-Probe: 7\r\n"), std::string::npos) << requests[0];
}

TEST(URLConnection, MethodAndBodyReachTheServer) {
    struct Case {
        const char* method;
        std::string body;
    };
    const Case cases[] = {
        {"POST", std::string("a=1\0b", 5)},
        {"PUT", "replace"},
        {"POST", ""},
        {"DELETE", ""},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(
            [](const std::string& request) { return HttpReply("200 OK", BodyOf(request)); });
        URLRequest request;
        request.url = server.URL("/echo");
        request.method = c.method;
        request.body.assign(c.body.begin(), c.body.end());
        const Completion completion = SendInBackground(request);
        ASSERT_EQ(completion.calls, 1) << c.method;
        EXPECT_EQ(completion.data, c.body) << c.method;
        const std::vector<std::string> requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u) << c.method;
        EXPECT_EQ(requests[0].rfind(std::string(c.method) + " /echo HTTP/1.1\r\n", 0), 0u) << requests[0];
    }
}

TEST(URLConnection, ErrorStatusIsAnAnswerNotAnError) {
    LoopbackHttpServer server([](const std::string&) { return HttpReply("404 Not Found", "missing"); });
    URLRequest request;
    request.url = server.URL("/nothing");
    const Completion completion = SendInBackground(request);
    ASSERT_TRUE(completion.hasResponse);
    EXPECT_FALSE(completion.error.has_value());
    EXPECT_EQ(completion.response.statusCode, 404);
    EXPECT_EQ(completion.data, "missing");
}

TEST(URLConnection, RedirectIsFollowedAndTheFinalResponseKept) {
    LoopbackHttpServer server([](const std::string& request) {
        if (request.rfind("GET /old ", 0) == 0)
            return HttpReply("302 Found", "", "Location: /new\r\nX-Hop: first\r\n");
        return HttpReply("200 OK", "arrived");
    });
    URLRequest request;
    request.url = server.URL("/old");
    const Completion completion = SendInBackground(request);
    ASSERT_TRUE(completion.hasResponse);
    EXPECT_EQ(completion.response.statusCode, 200);
    EXPECT_EQ(completion.response.url, server.URL("/new"));
    EXPECT_EQ(FindHeader(completion.response.headers, "X-Hop"), "<missing>");
    EXPECT_EQ(completion.data, "arrived");
}

TEST(URLConnection, UnansweredRequestsGiveAnErrorAndNoResponse) {
    // A port that was bound and released has nobody listening.
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const uint16_t freePort = BindLoopbackPort(probe);
    close(probe);
    ASSERT_NE(freePort, 0);
    LoopbackHttpServer silent([](const std::string&) { return std::string(); });
    struct Case {
        std::string url;
        double timeout;
        int32_t code;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(freePort) + "/", 60.0, CURLE_COULDNT_CONNECT},
        {silent.URL("/slow"), 1.0, CURLE_OPERATION_TIMEDOUT},
        {"gopher://127.0.0.1/", 60.0, CURLE_UNSUPPORTED_PROTOCOL},
    };
    for (const Case& c : cases) {
        URLRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeout;
        const Completion completion = SendInBackground(request);
        ASSERT_EQ(completion.calls, 1) << c.url;
        EXPECT_FALSE(completion.hasResponse) << c.url;
        EXPECT_FALSE(completion.hasData) << c.url;
        ASSERT_TRUE(completion.error.has_value()) << c.url;
        EXPECT_EQ(completion.error->code, c.code) << c.url;
        EXPECT_FALSE(completion.error->description.empty()) << c.url;
    }
}

TEST(URLConnection, MainQueueSendsInALaterTurnOfTheRunLoop) {
    LoopbackHttpServer server([](const std::string&) { return HttpReply("200 OK", "main"); });
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Main);
    Completion completion;
    URLRequest request;
    request.url = server.URL("/");
    URLConnection::CustomSendAsynchronousRequest(request, queue, Record(completion));
    EXPECT_EQ(completion.calls, 0);
    EXPECT_TRUE(server.Requests().empty());
    loop.RunUntilIdle();
    ASSERT_EQ(completion.calls, 1);
    EXPECT_EQ(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(completion.data, "main");
}

} // namespace
} // namespace Orvex
