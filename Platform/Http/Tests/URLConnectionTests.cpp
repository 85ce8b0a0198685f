// Requests go to the asset host on 127.0.0.1, answering each path as the test sets it.
#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Http/URLConnection.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new LoopbackWithoutProxy);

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
    AssetHost server("");
    server.SetBehaviour("/greeting", AssetHostBehaviour::Answer(200, "hello world", {{"X-Answer", "  42 "}}));
    URLRequest request;
    request.url = server.GetURL("/greeting?lang=en");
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
    const std::vector<AssetHostRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/greeting?lang=en");
    EXPECT_EQ(requests[0].GetHeader("X-Probe"), "7");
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
        AssetHost server("");
        server.SetBehaviour("/echo", AssetHostBehaviour::Answer(200, "taken"));
        URLRequest request;
        request.url = server.GetURL("/echo");
        request.method = c.method;
        request.body.assign(c.body.begin(), c.body.end());
        const Completion completion = SendInBackground(request);
        ASSERT_EQ(completion.calls, 1) << c.method;
        EXPECT_EQ(completion.data, "taken") << c.method;
        const std::vector<AssetHostRequest> requests = server.GetRequests();
        ASSERT_EQ(requests.size(), 1u) << c.method;
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].target, "/echo");
        EXPECT_EQ(requests[0].body, c.body) << c.method;
    }
}

TEST(URLConnection, ErrorStatusIsAnAnswerNotAnError) {
    AssetHost server("");
    server.SetBehaviour("/nothing", AssetHostBehaviour::Answer(404, "missing"));
    URLRequest request;
    request.url = server.GetURL("/nothing");
    const Completion completion = SendInBackground(request);
    ASSERT_TRUE(completion.hasResponse);
    EXPECT_FALSE(completion.error.has_value());
    EXPECT_EQ(completion.response.statusCode, 404);
    EXPECT_EQ(completion.data, "missing");
}

TEST(URLConnection, RedirectIsFollowedAndTheFinalResponseKept) {
    AssetHost server("");
    server.SetBehaviour("/old",
                        AssetHostBehaviour::Answer(302, "", {{"Location", "/new"}, {"X-Hop", "first"}}));
    server.SetBehaviour("/new", AssetHostBehaviour::Answer(200, "arrived"));
    URLRequest request;
    request.url = server.GetURL("/old");
    const Completion completion = SendInBackground(request);
    ASSERT_TRUE(completion.hasResponse);
    EXPECT_EQ(completion.response.statusCode, 200);
    EXPECT_EQ(completion.response.url, server.GetURL("/new"));
    EXPECT_EQ(FindHeader(completion.response.headers, "X-Hop"), "<missing>");
    EXPECT_EQ(completion.data, "arrived");
}

TEST(URLConnection, UnansweredRequestsGiveAnErrorAndNoResponse) {
    // A port a stopped host had is one nobody listens on.
    const std::string closed = [] {
        AssetHost gone("");
        return gone.GetURL("/");
    }();
    // One byte, then nothing for longer than the request waits.
    AssetHost silent("");
    AssetHostBehaviour stalled = AssetHostBehaviour::Answer(200, "stalled");
    stalled.trickleBytes = 1;
    stalled.trickleIntervalSeconds = 30.0;
    silent.SetBehaviour("/slow", stalled);
    struct Case {
        std::string url;
        double timeout;
        int32_t code;
    };
    const Case cases[] = {
        {closed, 60.0, CURLE_COULDNT_CONNECT},
        {silent.GetURL("/slow"), 1.0, CURLE_OPERATION_TIMEDOUT},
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
    AssetHost server("");
    server.SetBehaviour("/", AssetHostBehaviour::Answer(200, "main"));
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Main);
    Completion completion;
    URLRequest request;
    request.url = server.GetURL("/");
    URLConnection::CustomSendAsynchronousRequest(request, queue, Record(completion));
    EXPECT_EQ(completion.calls, 0);
    EXPECT_TRUE(server.GetRequests().empty());
    loop.RunUntilIdle();
    ASSERT_EQ(completion.calls, 1);
    EXPECT_EQ(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(completion.data, "main");
}

// What a streaming connection told its delegate, in order.
class RecordingDelegate : public URLConnectionDelegate {
public:
    void DidReceiveResponse(URLConnection&, const URLResponse& response) override {
        events.push_back("response " + std::to_string(response.statusCode));
        threads.push_back(std::this_thread::get_id());
    }
    void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override {
        data.append(reinterpret_cast<const char*>(bytes), length);
        if (events.empty() || events.back() != "data")
            events.push_back("data");
        if (destroyOnData)
            owned.reset();
        else if (cancelOnData)
            connection.Cancel();
    }
    void DidFailWithError(URLConnection&, const URLError& error) override {
        events.push_back("failure " + std::to_string(error.code));
    }
    void DidFinishLoading(URLConnection&) override { events.push_back("finished"); }

    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    std::string data;
    bool cancelOnData = false;
    bool destroyOnData = false;
    std::unique_ptr<URLConnection> owned;
};

void RunFor(RunLoop& loop, std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        loop.RunOneTurn(10);
}

// Runs the loop until the delegate heard the connection end, within a limit generous enough for a
// TLS handshake on a loaded machine with the sanitizers.
void RunUntilEnded(RunLoop& loop, const RecordingDelegate& delegate) {
    const auto ended = [&delegate] {
        return !delegate.events.empty() &&
               (delegate.events.back() == "finished" || delegate.events.back().starts_with("failure"));
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended() && std::chrono::steady_clock::now() < end)
        loop.RunOneTurn(10);
}

TEST(URLConnection, StreamingReportsTheFinalAnswerOnTheRunLoopsThread) {
    AssetHost server("");
    AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, "abcdef");
    paced.trickleBytes = 2;
    paced.trickleIntervalSeconds = 0.02;
    server.SetBehaviour("/new", paced);
    server.SetBehaviour("/old", AssetHostBehaviour::Answer(302, "", {{"Location", "/new"}}));
    RunLoop loop;
    RecordingDelegate delegate;
    URLRequest request;
    request.url = server.GetURL("/old");
    URLConnection connection(request, delegate);
    ASSERT_TRUE(connection.Start(loop));
    EXPECT_TRUE(delegate.events.empty());
    RunUntilEnded(loop, delegate);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"response 200", "data", "finished"}));
    EXPECT_EQ(delegate.data, "abcdef");
    ASSERT_EQ(delegate.threads.size(), 1u);
    EXPECT_EQ(delegate.threads[0], std::this_thread::get_id());
}

TEST(URLConnection, NothingIsReportedAfterACancelOrTheConnectionsEnd) {
    AssetHost server("");
    AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, "abcdef");
    paced.trickleBytes = 1;
    paced.trickleIntervalSeconds = 0.02;
    server.SetBehaviour("/slow", paced);
    URLRequest request;
    request.url = server.GetURL("/slow");
    for (const bool destroy : {false, true}) {
        RunLoop loop;
        RecordingDelegate delegate;
        delegate.cancelOnData = !destroy;
        delegate.destroyOnData = destroy;
        delegate.owned = std::make_unique<URLConnection>(request, delegate);
        ASSERT_TRUE(delegate.owned->Start(loop));
        RunFor(loop, std::chrono::milliseconds(300));
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"response 200", "data"})) << destroy;
        // A loaded machine can bring several of the trickled bytes in one read: one piece, then nothing.
        EXPECT_FALSE(delegate.data.empty()) << destroy;
        EXPECT_TRUE(std::string_view("abcdef").starts_with(delegate.data)) << destroy;
    }
}

TEST(URLConnection, StreamingTrustsGivenAnchorsBesideTheSystemRoots) {
    AssetHost server("", AssetHost::Scheme::Https);
    server.SetBehaviour("/s", AssetHostBehaviour::Answer(200, "secret"));
    URLRequest request;
    request.url = server.GetURL("/s");
    for (const bool anchored : {false, true}) {
        RunLoop loop;
        RecordingDelegate delegate;
        URLConnection connection(request, delegate, anchored ? server.GetCertificatePEM() : "");
        ASSERT_TRUE(connection.Start(loop));
        RunUntilEnded(loop, delegate);
        const std::vector<std::string> expected =
            anchored ? std::vector<std::string>{"response 200", "data", "finished"}
                     : std::vector<std::string>{"failure " + std::to_string(CURLE_PEER_FAILED_VERIFICATION)};
        EXPECT_EQ(delegate.events, expected) << anchored;
    }
}

Completion SendNow(const URLRequest& request) {
    Completion completion;
    URLResponse response;
    std::vector<uint8_t> data;
    URLError error;
    completion.calls = 1;
    completion.hasResponse = URLConnection::SendSynchronousRequest(request, response, data, error);
    if (completion.hasResponse) {
        completion.response = response;
        completion.data = Text(data);
    } else {
        completion.error = error;
    }
    return completion;
}

std::string Gzipped(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

TEST(URLConnection, SynchronousSendTrustsGivenAnchorsAndDecodesTheEncodingsItNames) {
    AssetHost server("", AssetHost::Scheme::Https);
    const std::string plain(4096, 'z');
    server.SetBehaviour("/g", AssetHostBehaviour::Answer(200, Gzipped(plain), {{"Content-Encoding", "gzip"}}));
    URLRequest request;
    request.url = server.GetURL("/g");
    request.headers = {{"Accept-Encoding", "gzip,deflate"}};
    URLResponse response;
    std::vector<uint8_t> data;
    URLError error;
    EXPECT_FALSE(URLConnection::SendSynchronousRequest(request, response, data, error));
    EXPECT_EQ(error.code, CURLE_PEER_FAILED_VERIFICATION);
    ASSERT_TRUE(URLConnection::SendSynchronousRequest(request, response, data, error, server.GetCertificatePEM()))
        << error.description;
    EXPECT_EQ(Text(data), plain);
    EXPECT_EQ(FindHeader(server.GetRequests().back().headers, "Accept-Encoding"), "gzip,deflate");
}

TEST(URLConnection, ExchangeLimitEndsAnAnswerThatIsLate) {
    AssetHost server("");
    AssetHostBehaviour late = AssetHostBehaviour::Answer(200, "late");
    late.delaySeconds = 3.0;
    server.SetBehaviour("/late", late);
    URLRequest request;
    request.url = server.GetURL("/late");
    request.exchangeTimeoutMs = 300;
    // The answer, had it come first, would be a success: the time-out's code says the limit ended it.
    const Completion completion = SendNow(request);
    ASSERT_TRUE(completion.error.has_value());
    EXPECT_EQ(completion.error->code, CURLE_OPERATION_TIMEDOUT);
}

// The cap holds whether or not the answer names its length; the final answer's status and
// Content-Length are the ones reported.
TEST(URLConnection, BodyCapRefusesLongerAnswers) {
    AssetHost server("");
    AssetHostBehaviour sized = AssetHostBehaviour::Answer(200, "0123456789");
    AssetHostBehaviour chunked = sized;
    chunked.noLength = true;
    server.SetBehaviour("/sized", sized);
    server.SetBehaviour("/chunked", chunked);
    server.SetBehaviour("/moved", AssetHostBehaviour::Redirect("/sized"));
    struct Case {
        const char* path;
        int64_t cap;
        bool answered;
        int64_t length;
    };
    const Case cases[] = {
        {"/sized", 10, true, 10},  {"/sized", 9, false, 0}, {"/chunked", 10, true, -1},
        {"/chunked", 9, false, 0}, {"/moved", 0, true, 10},
    };
    for (const Case& c : cases) {
        URLRequest request;
        request.url = server.GetURL(c.path);
        request.maxBodyBytes = c.cap;
        const Completion completion = SendNow(request);
        ASSERT_EQ(completion.hasResponse, c.answered) << c.path << " " << c.cap;
        if (!c.answered) {
            EXPECT_EQ(completion.error->code, CURLE_FILESIZE_EXCEEDED) << c.path;
            continue;
        }
        EXPECT_EQ(completion.response.statusCode, 200) << c.path;
        EXPECT_EQ(completion.response.expectedContentLength, c.length) << c.path;
        EXPECT_EQ(completion.data, "0123456789") << c.path;
    }
}

TEST(URLConnection, ConnectionsBindTheChosenLocalEndPoint) {
    EXPECT_EQ(WildcardLocalEndPoint({AF_INET6, "::1", 80}).address, "::");
    EXPECT_EQ(WildcardLocalEndPoint({AF_INET6, "::1", 80}).family, AF_INET6);
    EXPECT_EQ(WildcardLocalEndPoint({AF_INET, "127.0.0.1", 80}).address, "0.0.0.0");
    EXPECT_EQ(WildcardLocalEndPoint({AF_INET, "127.0.0.1", 80}).port, 0);

    struct Case {
        AssetHost::Loopback loopback;
        int32_t family;
        std::string remote;
        // Empty: the wildcard.
        std::string local;
        std::string peer;
    };
    const Case cases[] = {
        {AssetHost::Loopback::IPv4, AF_INET, "127.0.0.1", "", "127.0.0.1"},
        {AssetHost::Loopback::IPv6, AF_INET6, "::1", "", "::1"},
        {AssetHost::Loopback::IPv4, AF_INET, "127.0.0.1", "127.0.0.2", "127.0.0.2"},
    };
    for (const Case& c : cases) {
        AssetHost server("", AssetHost::Scheme::Http, c.loopback);
        server.SetBehaviour("/", AssetHostBehaviour::Answer(200, "bound"));
        std::vector<URLEndPoint> asked;
        URLRequest request;
        request.url = server.GetURL("/");
        request.localAddressChooser = [&](const URLEndPoint& remote) {
            asked.push_back(remote);
            return c.local.empty() ? WildcardLocalEndPoint(remote) : URLEndPoint{AF_INET, c.local, 0};
        };
        const Completion completion = SendNow(request);
        EXPECT_EQ(completion.data, "bound") << c.remote;
        ASSERT_EQ(asked.size(), 1u) << c.remote;
        EXPECT_EQ(asked[0].family, c.family);
        EXPECT_EQ(asked[0].address, c.remote);
        EXPECT_EQ(asked[0].port, server.GetPort());
        ASSERT_EQ(server.GetRequests().size(), 1u) << c.remote;
        EXPECT_EQ(server.GetRequests()[0].peerAddress, c.peer);
    }
}

TEST(URLConnection, FileAddressesReadLocalFilesByDecodedPath) {
    const std::string folder = testing::TempDir() + "url connection " + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/a b%.txt", std::ios::binary) << "local text";
    URLRequest request;
    request.url = "file://" + folder + "/a%20b%25.txt";
    request.url.replace(request.url.find(' '), 1, "%20");
    const Completion read = SendNow(request);
    ASSERT_TRUE(read.hasResponse);
    EXPECT_EQ(read.data, "local text");
    EXPECT_EQ(read.response.statusCode, 200);
    EXPECT_EQ(read.response.expectedContentLength, 10);

    for (const std::string& name : {std::string("/missing.txt"), std::string("/a b%.txt%00.gone")}) {
        request.url = "file://" + folder + name;
        const Completion missing = SendNow(request);
        ASSERT_TRUE(missing.error.has_value()) << name;
        EXPECT_EQ(missing.error->code, CURLE_FILE_COULDNT_READ_FILE) << name;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Orvex
