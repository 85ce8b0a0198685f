// The engine's web requests over the shell's HTTP connections, against the asset host on loopback.
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Classes/Orvex/WWWConnection.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WWW.h"
#include "Runtime/Web/WWWCoroutineWait.h"
#include "Runtime/Web/iPhoneWWW.h"
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Added during static initialization, so it is in place before the first test runs; the requests
// here go to loopback addresses, where a proxy would get in the way.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new LoopbackWithoutProxy, {"HardwareReportTests.cpp", "WWWConnectionTests.cpp"});

// A null buffer reads as an empty string, so callers can compare without a test of their own. The
// length is passed along, which keeps NUL bytes in the body.
std::string Body(const WWW& request) {
    const uint8_t* data = request.GetData();
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), request.GetSize())
                           : std::string();
}

// Releases the request at the end of the scope.
struct Held {
    // Owns one reference. A copied Held would release the request twice, so Get returns a
    // temporary that initializes the caller's variable directly, and loops over several of them go
    // through pointers.
    WWW* request;
    ~Held() { request->Release(); }
    WWW* operator->() const { return request; }
};

class WebRequest : public testing::Test {
protected:
    void SetUp() override { InstallModuleInterface<WWWConnectionServices>(&m_Services); }
    // The registry holds the address of a fixture member, so it is emptied before the fixture is
    // destroyed.
    void TearDown() override { InstallModuleInterface<WWWConnectionServices>(nullptr); }

    // Without post data the request goes out as a GET.
    Held Get(const std::string& url, const WWWHeaders& headers = {}) {
        return Held{WWW::Create(url.c_str(), nullptr, -1, headers, false, 0, 0)};
    }

    // Turns the run loop until the request is done, for at most a few seconds.
    bool RunUntilDone(const WWW& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsRequestDone() && std::chrono::steady_clock::now() < deadline)
            m_Loop.RunOneTurn(10);
        // Read again after the loop: a request that finished in the last turn counts, and one that
        // ran out of time gives false instead of hanging the test.
        return request.IsRequestDone();
    }

    // Turns the loop for the whole duration whatever the requests do, for checks that nothing more
    // happens.
    void RunFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
            m_Loop.RunOneTurn(10);
    }

    // Declared before m_Services, which takes its address.
    RunLoop m_Loop;
    ShellWWWConnectionServices m_Services{&m_Loop};
    AssetHost m_Host{""};
};

TEST_F(WebRequest, HttpUrlsCarryTheEngineVersionOverTheCallersOwn) {
    m_Host.SetBehaviour("/a", AssetHostBehaviour::Answer(200, "a"));
    const std::string lowerCase = m_Host.GetURL("/a");
    // Dropping the first four characters removes "http" and keeps the rest, so both URLs name the
    // same resource and differ only in the case of the scheme.
    const std::string upperCase = "HTTP" + lowerCase.substr(4);
    for (const std::string& url : {lowerCase, upperCase}) {
        Held request = Get(url, {{"X-Orvex-Version", "caller"}, {"X-Probe", "7"}});
        ASSERT_TRUE(RunUntilDone(*request.request)) << url;
        EXPECT_EQ(request->GetError(), nullptr) << request->GetError();
    }
    const std::vector<AssetHostRequest> requests = m_Host.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    // Each request finishes before the next starts, so index 0 is the lower-case URL, where the
    // engine's version replaces the caller's, and index 1 is the upper-case one, where the
    // caller's header goes through as given.
    EXPECT_EQ(requests[0].GetHeader("X-Orvex-Version"), "4.6.5f1");
    EXPECT_EQ(requests[0].GetHeader("X-Probe"), "7");
    EXPECT_EQ(requests[1].GetHeader("X-Orvex-Version"), "caller");
}

TEST_F(WebRequest, EmptyPostIsAGetAndAPostCarriesItsLength) {
    m_Host.SetBehaviour("/form", AssetHostBehaviour::Answer(200, "taken"));
    const std::string url = m_Host.GetURL("/form");
    const std::string form = "a=1&b=2";
    // Two ways to have no body: a buffer with length 0, and a null buffer with length 5. Both must
    // go out as a GET.
    Held empty{WWW::Create(url.c_str(), form.data(), 0, {}, false, 0, 0)};
    Held none{WWW::Create(url.c_str(), nullptr, 5, {}, false, 0, 0)};
    Held post{WWW::Create(url.c_str(), form.data(), static_cast<int32_t>(form.size()), {}, false, 0, 0)};
    for (const Held* request : {&empty, &none, &post})
        ASSERT_TRUE(RunUntilDone(*request->request));
    EXPECT_EQ(Body(*post.request), "taken");
    EXPECT_FLOAT_EQ(post->GetUploadProgress(), 1.0f);
    std::vector<AssetHostRequest> requests = m_Host.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    // The three requests are under way together, so the host may list them in any order; they are
    // told apart by method and not by index. The form "a=1&b=2" has 7 characters, hence the length
    // expected below.
    int gets = 0;
    for (const AssetHostRequest& request : requests) {
        if (request.method == "GET") {
            ++gets;
            continue;
        }
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, form);
        EXPECT_EQ(request.GetHeader("Content-Length"), "7");
    }
    EXPECT_EQ(gets, 2);
}

TEST_F(WebRequest, StatusOutsideTheTwoHundredsEndsTheRequestWithItsText) {
    // A null error means the request should succeed and keep its body.
    struct Case {
        int status;
        const char* error;
        const char* body;
    };
    // 299 and 300 sit on either side of the limit. The host sends "body" every time, but a failed
    // request must not keep it.
    const Case cases[] = {
        {200, nullptr, "body"},
        {299, nullptr, "body"},
        {300, "300: Multiple Choices", ""},
        {404, "404: Not Found", ""},
    };
    for (const Case& c : cases) {
        const std::string path = "/status" + std::to_string(c.status);
        m_Host.SetBehaviour(path, AssetHostBehaviour::Answer(c.status, "body"));
        Held request = Get(m_Host.GetURL(path));
        ASSERT_TRUE(RunUntilDone(*request.request)) << c.status;
        // Turning on after the end gives late data a chance to arrive, so the empty body of a
        // failed request is a real result and not just an early look.
        RunFor(std::chrono::milliseconds(50));
        EXPECT_TRUE(request->IsDone()) << c.status;
        if (c.error == nullptr)
            EXPECT_EQ(request->GetError(), nullptr) << c.status;
        else
            EXPECT_STREQ(request->GetError(), c.error);
        EXPECT_EQ(Body(*request.request), c.body) << c.status;
    }
}

TEST_F(WebRequest, ResponseHeadersComeInArrivalOrderWithRepeatsJoined) {
    m_Host.SetBehaviour(
        "/h", AssetHostBehaviour::Answer(200, "", {{"X-Hop", "one"}, {"X-Other", "x"}, {"X-Hop", "two"}}));
    Held request = Get(m_Host.GetURL("/h"));
    ASSERT_TRUE(RunUntilDone(*request.request));
    const std::string headers = request->GetResponseHeaders();
    // The second X-Hop arrives after X-Other, but its value joins the first one's line, so that
    // line keeps its earlier place.
    const size_t hop = headers.find("X-Hop: one, two\n");
    const size_t other = headers.find("X-Other: x\n");
    EXPECT_NE(hop, std::string::npos) << headers;
    EXPECT_NE(other, std::string::npos) << headers;
    EXPECT_LT(hop, other) << headers;
}

TEST_F(WebRequest, ProgressIsZeroWithoutALengthAndOneWhenDone) {
    for (const bool noLength : {true, false}) {
        // Four bytes sent one every 0.2 seconds leave enough time to catch the request partly
        // done.
        AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, std::string(4, 'x'));
        paced.noLength = noLength;
        paced.trickleBytes = 1;
        paced.trickleIntervalSeconds = 0.2;
        const std::string path = noLength ? "/unsized" : "/sized";
        m_Host.SetBehaviour(path, paced);
        Held request = Get(m_Host.GetURL(path));
        // Stops at the first data. If the deadline passes instead, the checks below run on a
        // request that has received nothing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (request->GetSize() == 0 && std::chrono::steady_clock::now() < deadline)
            m_Loop.RunOneTurn(10);
        ASSERT_FALSE(request->IsRequestDone());
        if (noLength) {
            // Data has come, but without an announced length there is no proportion to give.
            EXPECT_FLOAT_EQ(request->GetProgress(), 0.0f);
        } else {
            // With one byte of four this is 0.25. The loop is not turned between the two calls, so
            // the size cannot move in between.
            EXPECT_FLOAT_EQ(request->GetProgress(), static_cast<float>(request->GetSize()) / 4.0f);
            EXPECT_GT(request->GetETA(), 0.0);
        }
        ASSERT_TRUE(RunUntilDone(*request.request));
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        EXPECT_EQ(request->GetETA(), 0.0);
        EXPECT_EQ(Body(*request.request), "xxxx");
    }
}

TEST_F(WebRequest, CancelStopsTheRequestAtItsNextData) {
    AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, "abcdef");
    paced.trickleBytes = 1;
    paced.trickleIntervalSeconds = 0.1;
    m_Host.SetBehaviour("/slow", paced);
    Held request = Get(m_Host.GetURL("/slow"));
    // Cancelled before the loop has turned, so no data has come yet. The first byte is still
    // taken, and the request stops there.
    request->Cancel();
    // Six bytes at 0.1 seconds take about 0.6 seconds, so 0.8 would be enough for the full body if
    // the cancel had no effect. A cancelled request never reports itself done, which rules out
    // RunUntilDone here.
    RunFor(std::chrono::milliseconds(800));
    EXPECT_FALSE(request->IsRequestDone());
    EXPECT_EQ(Body(*request.request), "a");
    EXPECT_EQ(request->GetError(), nullptr);
}

TEST_F(WebRequest, UrlCredentialsAnswerOneChallenge) {
    AssetHostBehaviour locked = AssetHostBehaviour::Answer(200, "inside");
    locked.user = "ann";
    locked.password = "p&ss";
    m_Host.SetBehaviour("/locked", locked);
    const std::string hostPart = m_Host.GetURL("/locked").substr(7);
    struct Case {
        std::string userInfo;
        const char* error;
        size_t requests;
    };
    // The first attempt goes out without credentials. A name with a password answers the 401 once,
    // which makes two requests, and a second refusal is final. Without a password there is nothing
    // to answer with, so one request is made. The %26 in the URL has to be decoded to & to match.
    const Case cases[] = {
        {"ann:p%26ss@", nullptr, 2},
        {"ann:wrong@", "401: Unauthorized", 2},
        {"ann@", "401: Unauthorized", 1},
        {"", "401: Unauthorized", 1},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        Held request = Get("http://" + c.userInfo + hostPart + "?x=1");
        ASSERT_TRUE(RunUntilDone(*request.request)) << c.userInfo;
        // The reported URL has lost the user information but keeps the query.
        EXPECT_EQ(request->GetUrl(), "http://" + hostPart + "?x=1");
        if (c.error == nullptr) {
            EXPECT_EQ(request->GetError(), nullptr) << request->GetError();
            EXPECT_EQ(Body(*request.request), "inside");
        } else {
            EXPECT_STREQ(request->GetError(), c.error) << c.userInfo;
        }
        const std::vector<AssetHostRequest> requests = m_Host.GetRequests();
        // The host's list grows across the cases, so seen marks where this case's requests begin.
        ASSERT_EQ(requests.size() - seen, c.requests) << c.userInfo;
        EXPECT_FALSE(requests[seen].HasHeader("Authorization")) << c.userInfo;
        EXPECT_EQ(requests[seen].target, "/locked?x=1");
        seen = requests.size();
    }
}

TEST_F(WebRequest, OverTlsOnlyTheSelfSignedDelegateTrustsTheHost) {
    AssetHost secure("", AssetHost::Scheme::Https);
    secure.SetBehaviour("/s", AssetHostBehaviour::Answer(200, "secret"));
    // The anchor is set before the first request, so the plain delegate's refusal shows that it
    // does not use it.
    OrvexWWWConnectionSelfSignedCertDelegate::SetAnchorCertificatesPEM(secure.GetCertificatePEM());
    const std::string url = secure.GetURL("/s");
    Held plain = Get(url);
    ASSERT_TRUE(RunUntilDone(*plain.request));
    EXPECT_NE(plain->GetError(), nullptr);
    EXPECT_EQ(Body(*plain.request), "");

    // The class name counts when the request is created, so it can be switched for this one Get
    // and put back before the loop turns.
    WWWConnectionDelegateClassName = "OrvexWWWConnectionSelfSignedCertDelegate";
    Held trusting = Get(url);
    WWWConnectionDelegateClassName = "OrvexWWWConnectionDelegate";
    ASSERT_TRUE(RunUntilDone(*trusting.request));
    EXPECT_EQ(trusting->GetError(), nullptr) << trusting->GetError();
    EXPECT_EQ(Body(*trusting.request), "secret");
    // The roots alone still refuse the host once a store with its anchor exists.
    Held plainAgain = Get(url);
    ASSERT_TRUE(RunUntilDone(*plainAgain.request));
    EXPECT_NE(plainAgain->GetError(), nullptr);
    // The anchors are static and would otherwise carry over into later tests.
    OrvexWWWConnectionSelfSignedCertDelegate::SetAnchorCertificatesPEM("");
}

TEST_F(WebRequest, HeadersWithLineBreaksOrNulAreNotSent) {
    m_Host.SetBehaviour("/a", AssetHostBehaviour::Answer(200, "a"));
    // The explicit length of 6 keeps the NUL as part of the second name; a plain literal would end
    // before it. X-Good shows that dropping a bad header leaves the others in place.
    Held request = Get(m_Host.GetURL("/a"),
                       {{"X-Bad", "1\r\nX-Injected: 1"}, {std::string("X-Nul\0", 6), "1"}, {"X-Good", "1"}});
    ASSERT_TRUE(RunUntilDone(*request.request));
    const std::vector<AssetHostRequest> requests = m_Host.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].HasHeader("X-Injected"));
    EXPECT_FALSE(requests[0].HasHeader("X-Bad"));
    EXPECT_EQ(requests[0].GetHeader("X-Good"), "1");
}

TEST_F(WebRequest, StatusTextKeepsEightCharactersOfTheNumberAndAnEmptyEstimateIsNotFinite) {
    m_Host.SetBehaviour("/a", AssetHostBehaviour::Answer(200, "a"));
    Held request = Get(m_Host.GetURL("/a"));
    // Zero of 100 bytes received gives no speed to estimate from, so the result is not a finite
    // number.
    WWWReportDataReceived(request.request, 0, 100);
    EXPECT_FALSE(std::isfinite(request->GetETA()));
    // The nine digits are cut to eight and the text follows directly. The colon and space in "404:
    // Not Found" are thus part of the text handed in, not added here.
    WWWReportStatusError(request.request, 123456789, "Text");
    EXPECT_STREQ(request->GetError(), "12345678Text");
    EXPECT_TRUE(request->IsDone());
}

// The failure happens while the request is created: it is already done although the loop has not
// turned.
TEST_F(WebRequest, WithoutAConnectionTheRequestFailsAtOnce) {
    InstallModuleInterface<WWWConnectionServices>(nullptr);
    Held request = Get("http://127.0.0.1:1/");
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->GetError(), nullptr);
}

TEST_F(WebRequest, AContainerBodyIsStreamedIntoItsFiles) {
    WebContainerWriter writer;
    writer.AddFile("first.bin", std::string(3000, 'a'));
    writer.AddFile("second.bin", "second");
    const std::string container = writer.Write(true);
    ASSERT_FALSE(container.empty());
    AssetHostBehaviour pieces = AssetHostBehaviour::Answer(200, container);
    pieces.noLength = true;
    // Pieces of 7 bytes have no relation to the container's layout, so fields and file contents
    // arrive split and have to be put together across calls.
    pieces.trickleBytes = 7;
    pieces.trickleIntervalSeconds = 0.001;
    m_Host.SetBehaviour("/bundle", pieces);
    m_Host.SetBehaviour("/plain", AssetHostBehaviour::Answer(200, "not a container at all"));

    Held plain = Get(m_Host.GetURL("/plain"));
    Held bundle = Get(m_Host.GetURL("/bundle"));
    ASSERT_TRUE(RunUntilDone(*plain.request));
    // A body that is not a container gets no stream and is no error.
    EXPECT_EQ(plain->GetWebStream(), nullptr);
    ASSERT_TRUE(RunUntilDone(*bundle.request));
    OrvexWebStream* stream = bundle->GetWebStream();
    ASSERT_NE(stream, nullptr);
    // RunUntilDone waits for the transfer only. This call comes before the stream is expected to
    // be finished and IsDone to hold.
    bundle->BlockUntilDone();
    EXPECT_TRUE(stream->IsFinished());
    EXPECT_FALSE(stream->HasFailed()) << stream->GetError();
    EXPECT_TRUE(bundle->IsDone());
    // The host announced no length, yet the expected length ends up as the container's full size.
    EXPECT_EQ(bundle->GetExpectedLength(), container.size());
    ASSERT_NE(stream->GetFileStream(), nullptr);
    std::vector<std::string> names;
    for (const WebFileEntry& file : stream->GetFileStream()->GetFiles())
        names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first.bin", "second.bin"}));
}

// A container's header damaged at any byte, or cut short, ends the request: with the files, failed
// with an error, or (a damaged signature) as a plain body; never as a plain body once the signature
// is whole.
TEST_F(WebRequest, ADamagedOrShortContainerEndsWithAnError) {
    WebContainerWriter writer;
    writer.AddFile("only.bin", std::string(400, 'o'));
    const std::string container = writer.Write(true);
    const size_t signatureSize = 9;
    const size_t headerSize = 59;
    // Guards the two sizes above: bytes 31 to 34 must hold 59 with the high byte first, and ';' is
    // character 59. A change in the writer's layout then fails here instead of moving the damage
    // to other bytes. The explicit length keeps the leading NULs.
    ASSERT_EQ(container.compare(signatureSize + 22, 4, std::string("\0\0\0;", 4)), 0) << "the header's size";
    std::vector<std::pair<std::string, std::string>> cases;
    // Damages one byte per case, from 0 to 71: the whole header and the 13 bytes after it.
    for (size_t at = 0; at < headerSize + 13; ++at) {
        std::string bytes = container;
        // XOR with a non-zero value changes the byte whatever it was, so no case is accidentally
        // undamaged.
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        cases.emplace_back("byte " + std::to_string(at), bytes);
    }
    // Cuts inside the header at 12 and 40, one byte short of its end at 58, and four bytes past it
    // at 63. Each one keeps the signature whole.
    for (const size_t length : {size_t(12), size_t(40), headerSize - 1, headerSize + 4})
        cases.emplace_back("cut to " + std::to_string(length), container.substr(0, length));
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [what, bytes] = cases[i];
        const std::string path = "/damaged" + std::to_string(i);
        m_Host.SetBehaviour(path, AssetHostBehaviour::Answer(200, bytes));
        Held request = Get(m_Host.GetURL(path));
        ASSERT_TRUE(RunUntilDone(*request.request)) << what;
        request->BlockUntilDone();
        EXPECT_TRUE(request->IsDone()) << what;
        const bool plain = request->GetWebStream() == nullptr && request->GetError() == nullptr;
        // A plain body is expected exactly when the nine signature bytes differ, which is the case
        // for damage at bytes 0 to 8. Damage further on, or a cut, has to show as a stream or an
        // error.
        EXPECT_EQ(plain, bytes.compare(0, signatureSize, container, 0, signatureSize) != 0) << what;
        const OrvexWebStream* stream = request->GetWebStream();
        const bool unharmed = request->GetError() == nullptr && stream != nullptr && stream->GetFileStream() != nullptr;
        EXPECT_TRUE(plain || unharmed || request->GetError() != nullptr) << what;
    }
}

// Completions and cleanups are counted apart because a stopped wait gets the cleanup without the
// completion.
struct WaitRecord {
    WWW* request = nullptr;
    int completions = 0;
    bool doneWhenCalled = false;
    int cleanups = 0;
};

void RecordCompletion(Object*, void* userData) {
    auto* record = static_cast<WaitRecord*>(userData);
    ++record->completions;
    // Taken inside the callback, since a look after the loop could not tell whether the request
    // was already done at the moment of the call.
    record->doneWhenCalled = record->request->IsDone();
}

void RecordCleanup(void* userData) {
    ++static_cast<WaitRecord*>(userData)->cleanups;
}

// A coroutine's wait, as the script host makes it: the owner is a real object, the frames real passes.
TEST_F(WebRequest, AWaitCallsBackOnceTheRequestIsDoneAndItsEndReleasesTheRequest) {
    // Class registration belongs to the process, so it must happen once even if the test is
    // repeated.
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterEngineClasses();
        Object::InitializeAllClasses();
    });
    TimeManager time(kMemManager, kCreateObjectDefault);
    DelayedCallManager calls(kMemManager, kCreateObjectDefault);
    // The context gets pointers to local objects, so both slots are emptied again at the end,
    // before the managers go out of scope.
    SetManagerInContext(kTimeManagerSlot, &time);
    SetManagerInContext(kDelayedCallManagerSlot, &calls);
    Object* owner = Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    AssetHostBehaviour paced = AssetHostBehaviour::Answer(200, "abc");
    paced.trickleBytes = 1;
    paced.trickleIntervalSeconds = 0.05;
    m_Host.SetBehaviour("/slow", paced);
    AssetHostBehaviour stalled = paced;
    // 30 seconds between bytes is longer than the 10 second deadline below, so this wait is still
    // pending when it is cancelled.
    stalled.trickleIntervalSeconds = 30.0;
    m_Host.SetBehaviour("/stalled", stalled);

    WWWCoroutineWait wait;
    WaitRecord finishing;
    WaitRecord stopped;
    for (auto [record, path] : {std::pair{&finishing, "/slow"}, std::pair{&stopped, "/stalled"}}) {
        record->request = WWW::Create(m_Host.GetURL(path).c_str(), nullptr, -1, {}, false, 0, 0);
        wait.WaitForDownload(record->request, &RecordCompletion, owner->GetInstanceID(), record,
                             &RecordCleanup);
        // The test gives up its own reference at once. RecordCompletion still reads the request
        // later, so the wait has to keep it alive until then.
        record->request->Release();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each pass turns the network, moves the time on and then runs the delayed calls, so a poll
    // sees the data and the time of its own pass.
    while (finishing.cleanups == 0 && std::chrono::steady_clock::now() < deadline) {
        m_Loop.RunOneTurn(10);
        time.Update();
        calls.Update(DelayedCallManager::kRunAfterUpdate);
    }
    EXPECT_EQ(finishing.completions, 1);
    EXPECT_TRUE(finishing.doneWhenCalled);
    EXPECT_EQ(finishing.cleanups, 1);
    EXPECT_EQ(stopped.completions, 0);
    // How the owner's coroutines are stopped.
    calls.CancelCallDelayedEither(PPtr<Object>(owner->GetInstanceID()), &RecordCompletion,
                                  wait.GetDownloadPollCallback());
    // Cancelling runs the cleanup once and leaves the completion out. The empty queue shows that
    // the finished wait left no poll behind either.
    EXPECT_EQ(stopped.cleanups, 1);
    EXPECT_EQ(stopped.completions, 0);
    EXPECT_EQ(calls.GetQueuedCallCount(), 0u);

    DestroySingleObject(owner);
    SetManagerInContext(kDelayedCallManagerSlot, nullptr);
    SetManagerInContext(kTimeManagerSlot, nullptr);
}

TEST(WWWConnectionDelegateClass, AnUnknownClassNameStopsTheProgram) {
    // In this style the child process starts the test program afresh and runs only this test,
    // instead of going on from a fork of a process that may have other threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The bad class name is assigned in the child, so the name used by other tests does not
    // change. The pattern is a regular expression, hence the escaped parenthesis, and it includes
    // the source position the message reports.
    EXPECT_DEATH(
        {
            WWWConnectionDelegateClassName = "NoSuchDelegate";
            OrvexWWWConnectionDelegate::NewDelegateWithCStringURL("http://127.0.0.1/", nullptr);
        },
        "Classes/Orvex/WWWConnection, line 85\\): You MUST subclass OrvexWWWConnectionDelegate");
}

// The length is the server's word; room beyond a mebibyte grows only as data really comes.
TEST_F(WebRequest, FirstDataReservesTheAnnouncedLengthUpToOneMebibyte) {
    // Without services the request has no connection, so the only data the delegates see is what
    // the loop below hands them.
    InstallModuleInterface<WWWConnectionServices>(nullptr);
    Held request = Get("http://127.0.0.1:1/");
    struct Case {
        int64_t announced;
        size_t reservedAtMost;
    };
    // No announced length still leaves room for 1024 bytes, 4096 is taken as announced, and
    // 0xFFFFFFFF, close to 4 GiB, is held to 1 MiB.
    const Case cases[] = {{0, 1024}, {4096, 4096}, {0xFFFFFFFFll, 1024 * 1024}};
    for (const Case& c : cases) {
        OrvexWWWConnectionDelegate delegate;
        delegate.InitWithURL("http://127.0.0.1:1/", request.request);
        URLConnection connection(URLRequest(), delegate);
        URLResponse response;
        response.statusCode = 200;
        response.expectedContentLength = c.announced;
        // The response only announces the length; the single byte that follows makes the delegate
        // reserve, so the capacity is checked after both calls.
        delegate.DidReceiveResponse(connection, response);
        const uint8_t byte = 1;
        delegate.DidReceiveData(connection, &byte, 1);
        // The lower bound comes to 1024 in all three cases, so a buffer that reserved just the one
        // byte received would fail.
        EXPECT_GE(delegate.GetData().capacity(), std::min<size_t>(c.reservedAtMost, 1024)) << c.announced;
        EXPECT_LE(delegate.GetData().capacity(), c.reservedAtMost) << c.announced;
    }
}

} // namespace
} // namespace Orvex
