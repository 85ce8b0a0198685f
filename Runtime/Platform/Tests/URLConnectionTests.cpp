// Requests go to the asset host on 127.0.0.1, answering each path as the test sets it.
#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Platform/URLConnection.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Registered during static initialisation, so it is in place before the first test runs;
// googletest takes ownership of the object.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new LoopbackWithoutProxy);

// Copies by range, so zero bytes inside the data are kept.
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Names are compared exactly, case included, and the first match wins. The placeholder keeps an
// absent header apart from one with an empty value.
std::string FindHeader(const URLHeaderList& headers, const std::string& name) {
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return "<missing>";
}

// What one completion was handed, copied out on the thread it ran on.
struct Completion {
    // A count and not a flag, so that a completion called twice is caught.
    int calls = 0;
    bool hasResponse = false;
    bool hasData = false;
    // Stays default-constructed when no response was handed over, so hasResponse has to be checked
    // first.
    URLResponse response;
    std::string data;
    std::optional<URLError> error;
    std::thread::id thread;
};

// The handler keeps a reference, so the Completion must outlive the request. Its fields are
// written without a lock and may be read only once the handler is known to have finished.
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
    // Declared before the queue that uses it, so it outlives the queue. It is never run here, so a
    // background completion cannot depend on a turn of the loop.
    RunLoop loop;
    OperationQueue queue(loop, OperationQueue::Kind::Background);
    Completion completion;
    URLConnection::CustomSendAsynchronousRequest(request, queue, Record(completion));
    // Without this wait the handler could still be writing into the local that is returned below.
    queue.WaitUntilAllOperationsAreFinished();
    return completion;
}

TEST(URLConnection, BackgroundRequestCompletesOnTheQueueWithResponseAndData) {
    AssetHost server("");
    // The behaviour is set for the bare path while the request adds a query: the host matches
    // without it, yet records the full target. The spaces around 42 test trimming, as the header
    // is expected back as "42".
    server.SetBehaviour("/greeting", AssetHostBehaviour::Answer(200, "hello world", {{"X-Answer", "  42 "}}));
    URLRequest request;
    request.url = server.GetURL("/greeting?lang=en");
    request.headers = {{"X-Probe", "7"}};
    const Completion completion = SendInBackground(request);
    ASSERT_EQ(completion.calls, 1);
    // The handler must have run on a thread of the queue, not on the one that waited for it.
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
    // The first body is built with an explicit length of 5 because it holds a zero byte; without
    // the length the string would end after "a=1". The empty POST checks that the method survives
    // when there is nothing to send.
    const Case cases[] = {
        {"POST", std::string("a=1\0b", 5)},
        {"PUT", "replace"},
        {"POST", ""},
        {"DELETE", ""},
    };
    for (const Case& c : cases) {
        // A new host for each case, so the request count of 1 below is not mixed with earlier
        // cases.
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
    // Only a failed transfer counts as an error; a 404 arrives as a normal response together with
    // its body.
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
    // The response carries the address that finally answered, not the one requested.
    EXPECT_EQ(completion.response.url, server.GetURL("/new"));
    // X-Hop was set on the 302 alone, so its absence shows that headers of the first hop are not
    // mixed into the final response.
    EXPECT_EQ(FindHeader(completion.response.headers, "X-Hop"), "<missing>");
    EXPECT_EQ(completion.data, "arrived");
}

TEST(URLConnection, UnansweredRequestsGiveAnErrorAndNoResponse) {
    // A port a stopped host had is one nobody listens on.
    const std::string closed = [] {
        // The host is destroyed when the lambda returns, and only the URL with its former port
        // lives on.
        AssetHost gone("");
        return gone.GetURL("/");
    }();
    // One byte, then nothing for longer than the request waits.
    AssetHost silent("");
    AssetHostBehaviour stalled = AssetHostBehaviour::Answer(200, "stalled");
    stalled.trickleBytes = 1;
    // With 30 seconds between bytes, the 1-second limit of the matching case runs out long before
    // the second byte. Part of the answer may have arrived by then, but neither response nor data
    // may be handed over.
    stalled.trickleIntervalSeconds = 30.0;
    silent.SetBehaviour("/slow", stalled);
    struct Case {
        std::string url;
        double timeout;
        int32_t code;
    };
    // The codes are curl's own error numbers, which URLError is expected to pass on unchanged. The
    // two cases with 60 seconds should fail at once, one for lack of a listener and one for its
    // scheme.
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
    // Sending on the main queue only schedules: no completion has run, and the host has not even
    // seen a request until the loop turns.
    EXPECT_EQ(completion.calls, 0);
    EXPECT_TRUE(server.GetRequests().empty());
    loop.RunUntilIdle();
    ASSERT_EQ(completion.calls, 1);
    // The loop runs on the test's thread, so the completion must arrive there as well.
    EXPECT_EQ(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(completion.data, "main");
}

// What a streaming connection told its delegate, in order.
class RecordingDelegate : public URLConnectionDelegate {
public:
    void DidReceiveResponse(URLConnection&, const URLResponse& response) override {
        events.push_back("response " + std::to_string(response.statusCode));
        // Noted for the response alone, so one entry also means that one response was reported.
        threads.push_back(std::this_thread::get_id());
    }
    void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override {
        data.append(reinterpret_cast<const char*>(bytes), length);
        // Consecutive chunks are folded into one event, because how a body is split is not fixed.
        // "ab", "cd", "ef" give a single "data" while the text still grows to "abcdef".
        if (events.empty() || events.back() != "data")
            events.push_back("data");
        // Destroys the connection that is making this very call, so the reference passed in is
        // dead afterwards; the else keeps Cancel from being called on it.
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
    // Filled only by the test that cancels or destroys from inside a callback; other tests keep
    // the connection as a local.
    std::unique_ptr<URLConnection> owned;
};

// Turns the loop for a fixed time instead of stopping at an expected event, so that events which
// should not come have time to show up. The clock is read between turns, so the last turn may run
// a little past the end.
void RunFor(RunLoop& loop, std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        loop.RunOneTurn(10);
}

TEST(URLConnection, StreamingReportsTheFinalAnswerOnTheRunLoopsThread) {
    AssetHost server("");
    AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, "abcdef");
    // Six bytes at two per 0.02 seconds make three chunks, done well within the 400 milliseconds
    // the loop runs.
    paced.trickleBytes = 2;
    paced.trickleIntervalSeconds = 0.02;
    server.SetBehaviour("/new", paced);
    server.SetBehaviour("/old", AssetHostBehaviour::Answer(302, "", {{"Location", "/new"}}));
    RunLoop loop;
    // Declared before the connection, which holds on to it, so the connection is destroyed first.
    RecordingDelegate delegate;
    URLRequest request;
    request.url = server.GetURL("/old");
    URLConnection connection(request, delegate);
    ASSERT_TRUE(connection.Start(loop));
    // Start itself reports nothing; events come only once the loop turns.
    EXPECT_TRUE(delegate.events.empty());
    RunFor(loop, std::chrono::milliseconds(400));
    // The 302 leaves no event of its own: the first response the delegate hears of is the one from
    // "/new".
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"response 200", "data", "finished"}));
    EXPECT_EQ(delegate.data, "abcdef");
    ASSERT_EQ(delegate.threads.size(), 1u);
    EXPECT_EQ(delegate.threads[0], std::this_thread::get_id());
}

TEST(URLConnection, NothingIsReportedAfterACancelOrTheConnectionsEnd) {
    AssetHost server("");
    AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, "abcdef");
    // One byte every 0.02 seconds brings all six in little more than a tenth of a second, so
    // within 300 milliseconds the rest would show up if the connection were not stopped.
    paced.trickleBytes = 1;
    paced.trickleIntervalSeconds = 0.02;
    server.SetBehaviour("/slow", paced);
    URLRequest request;
    request.url = server.GetURL("/slow");
    for (const bool destroy : {false, true}) {
        RunLoop loop;
        RecordingDelegate delegate;
        // The first round cancels and keeps the connection object, the second destroys it inside
        // the callback; both must look the same to the delegate.
        delegate.cancelOnData = !destroy;
        delegate.destroyOnData = destroy;
        delegate.owned = std::make_unique<URLConnection>(request, delegate);
        ASSERT_TRUE(delegate.owned->Start(loop));
        RunFor(loop, std::chrono::milliseconds(300));
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"response 200", "data"})) << destroy;
        // Only the first byte was taken, and neither "finished" nor a failure may follow it.
        EXPECT_EQ(delegate.data, "a") << destroy;
    }
}

TEST(URLConnection, StreamingTrustsGivenAnchorsBesideTheSystemRoots) {
    AssetHost server("", AssetHost::Scheme::Https);
    server.SetBehaviour("/s", AssetHostBehaviour::Answer(200, "secret"));
    URLRequest request;
    request.url = server.GetURL("/s");
    // The same host is asked twice, and only the certificate given as an anchor differs between
    // the rounds.
    for (const bool anchored : {false, true}) {
        RunLoop loop;
        RecordingDelegate delegate;
        URLConnection connection(request, delegate, anchored ? server.GetCertificatePEM() : "");
        ASSERT_TRUE(connection.Start(loop));
        RunFor(loop, std::chrono::milliseconds(400));
        // Without the anchor, verification of the host's certificate fails before any answer, so
        // the failure is the only event and no response precedes it.
        const std::vector<std::string> expected =
            anchored ? std::vector<std::string>{"response 200", "data", "finished"}
                     : std::vector<std::string>{"failure " + std::to_string(CURLE_PEER_FAILED_VERIFICATION)};
        EXPECT_EQ(delegate.events, expected) << anchored;
    }
}

} // namespace
} // namespace Orvex
