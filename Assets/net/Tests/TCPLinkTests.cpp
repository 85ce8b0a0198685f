// Assets/net/Tests/TCPLinkTests.cpp
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/TCP/AsyncResult.h"
#include "Assets/net/Network/TCP/AsyncResultConnect.h"
#include "Assets/net/Network/TCP/IOEngine.h"
#include "Assets/net/Network/TCP/IOHandler.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Assets/net/Tests/ScriptedSocket.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace Tovrel::Tests {
namespace TCPLinkTesting {

using Network::TCP::IOEngine;
using Network::TCP::TCPLink;
using Bytes = std::vector<uint8_t>;

std::atomic<int> g_Collections{0};
void CountCollection() {
    ++g_Collections;
}

// Records the events; on each receive it keeps the unread bytes and consumes `consume` of them.
class RecordingHandler : public Network::TCP::IOHandler {
public:
    void OnOpened(const std::shared_ptr<TCPLink>& link) override {
        ++opened;
        lastLink = link;
    }
    void OnClosed(const std::shared_ptr<TCPLink>&) override { ++closed; }
    void OnSent(const std::shared_ptr<TCPLink>&) override { ++sent; }
    void OnReceived(const std::shared_ptr<TCPLink>& link) override {
        if (failOnReceive)
            Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreException, "handler broke"));
        Network::MemStream& stream = link->LockReadStream();
        const int64_t position = stream.GetPosition();
        const uint8_t* bytes = stream.GetBuffer();
        received.emplace_back(bytes + position, bytes + stream.Length());
        stream.SetPosition(std::min<int64_t>(stream.Length(), position + consume));
    }

    std::atomic<int> opened{0}, closed{0}, sent{0};
    std::vector<Bytes> received;
    int64_t consume = 0;
    bool failOnReceive = false;
    std::shared_ptr<TCPLink> lastLink;
};

class TCPLinkTest : public testing::Test {
protected:
    void SetUp() override {
        g_Collections = 0;
        IOEngine::SetCollector(&CountCollection);
        Logging::Log::AddError([this](std::string_view message, auto) { errors.emplace_back(message); });
        engine->SetHandler(handler);
        link = TCPLink::Create(socket, engine);
    }
    // A link with a receive posted lives until its socket closes.
    void TearDown() override {
        link->Close();
        Logging::Log::RemoveAll();
        IOEngine::SetCollector(nullptr);
        handler->lastLink.reset();
    }
    void PostReceives(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(link->Recv(16));
    }

    std::shared_ptr<ScriptedSocket> socket = std::make_shared<ScriptedSocket>();
    std::shared_ptr<IOEngine> engine = std::make_shared<IOEngine>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<TCPLink> link;
    std::vector<std::string> errors;
};

TEST_F(TCPLinkTest, DeliversReceivesInTheOrderTheyWerePosted) {
    PostReceives(4);
    socket->CompleteReceive(1, {'b'});
    socket->CompleteReceive(3, {'d'});
    EXPECT_TRUE(handler->received.empty());

    socket->CompleteReceive(0, {'a'});
    ASSERT_EQ(handler->received.size(), 2u) << "3 waits behind the gap at 2";
    EXPECT_EQ(handler->received[0], Bytes({'a'}));
    EXPECT_EQ(handler->received[1], Bytes({'a', 'b'}));

    socket->CompleteReceive(2, {'c'});
    ASSERT_EQ(handler->received.size(), 4u);
    EXPECT_EQ(handler->received[3], Bytes({'a', 'b', 'c', 'd'}));
}

TEST_F(TCPLinkTest, CompactsTheReadStreamToItsUnreadBytesAfterEachPass) {
    handler->consume = 3;
    PostReceives(2);
    socket->CompleteReceive(0, {1, 2, 3, 4, 5});
    Network::MemStream& stream = link->LockReadStream();
    EXPECT_EQ(stream.Length(), 2);
    EXPECT_EQ(stream.GetPosition(), 0);

    socket->CompleteReceive(1, {6});
    EXPECT_EQ(handler->received[1], Bytes({4, 5, 6}));
    EXPECT_EQ(stream.Length(), 0);
}

TEST_F(TCPLinkTest, ClosesOnceWhateverClosesItAndDropsLaterCompletions) {
    PostReceives(2);
    socket->CompleteReceive(1, {0});
    socket->CompleteReceive(0, {});
    EXPECT_EQ(handler->closed, 1);
    EXPECT_EQ(g_Collections, 1);
    EXPECT_EQ(socket->GetCloseCount(), 1);
    EXPECT_TRUE(handler->received.empty()) << "the waiting completion is not delivered once closed";

    link->Close();
    EXPECT_EQ(handler->closed, 1);
    EXPECT_EQ(g_Collections, 1);
    EXPECT_EQ(socket->GetCloseCount(), 1);

    EXPECT_FALSE(link->Recv(16));
    EXPECT_EQ(socket->GetReceiveCount(), 2u);
}

TEST_F(TCPLinkTest, RefusedStartsCloseTheLink) {
    socket->SetRefuseReceive(true);
    EXPECT_FALSE(link->Recv(16));
    EXPECT_EQ(handler->closed, 1);

    auto refusing = std::make_shared<ScriptedSocket>();
    refusing->SetRefuseSend(true);
    const std::shared_ptr<TCPLink> sender = TCPLink::Create(refusing, engine);
    EXPECT_TRUE(sender->Send(Bytes{1}));
    EXPECT_EQ(handler->closed, 2);
    EXPECT_EQ(g_Collections, 2);
}

TEST_F(TCPLinkTest, SendsOneBlockAtATimeAndResumesAPartialSend) {
    ASSERT_TRUE(link->Send(Bytes{1, 2, 3, 4, 5}));
    ASSERT_TRUE(link->Send(Bytes{6, 7}));
    EXPECT_EQ(socket->GetOpenSendCount(), 1u);

    socket->CompleteSend(2);
    socket->CompleteSend(3);
    socket->CompleteSend(2);
    const std::vector<Bytes> expected = {{1, 2, 3, 4, 5}, {3, 4, 5}, {6, 7}};
    EXPECT_EQ(socket->GetSends(), expected);
    EXPECT_EQ(socket->GetOpenSendCount(), 0u);
    EXPECT_EQ(handler->sent, 3);
}

TEST_F(TCPLinkTest, RefusesMissingEmptyAndClosedSends) {
    const uint8_t byte = 1;
    EXPECT_FALSE(link->Send({}));
    EXPECT_FALSE(link->Send(std::span<const uint8_t>(&byte, 0)));
    EXPECT_EQ(errors, std::vector<std::string>({"[TCP.Link.Send()] data == null.", "[TCP.Link.Send()] data.Length == 0."}));
    link->Close();
    EXPECT_FALSE(link->Send(Bytes{1})) << "a closed link never sends it";
    EXPECT_TRUE(socket->GetSends().empty());
}

TEST_F(TCPLinkTest, FailedSendCompletionClosesTheLink) {
    ASSERT_TRUE(link->Send(Bytes{1, 2}));
    ASSERT_TRUE(link->Send(Bytes{3}));
    socket->FailSend();
    EXPECT_EQ(handler->closed, 1);
    EXPECT_EQ(socket->GetSends().size(), 1u);
    EXPECT_FALSE(link->Send(Bytes{4}));
}

TEST_F(TCPLinkTest, HandlerFailureIsLoggedAndLaterCompletionsStillRun) {
    handler->failOnReceive = true;
    PostReceives(2);
    socket->CompleteReceive(0, {1});
    EXPECT_EQ(errors, std::vector<std::string>({"handler broke"}));
    handler->failOnReceive = false;
    socket->CompleteReceive(1, {2});
    ASSERT_EQ(handler->received.size(), 1u);
    EXPECT_EQ(handler->received[0], Bytes({1, 2}));
}

TEST_F(TCPLinkTest, ProbeTellsAnIdleLinkFromAPeerClose) {
    struct Case { bool readable; int32_t available; bool connected; };
    const Case cases[] = {{false, 0, true}, {true, 3, true}, {true, 0, false}};
    for (const Case& c : cases) {
        socket->SetProbe(c.readable, c.available);
        EXPECT_EQ(link->IsConnected(), c.connected) << c.readable << " " << c.available;
    }
    link->Close();
    EXPECT_FALSE(link->IsConnected());
}

TEST_F(TCPLinkTest, ConnectRecordOpensANewLinkOnTheCallingThread) {
    const auto record = std::make_shared<Network::TCP::AsyncResultConnect>(socket, engine);
    EXPECT_TRUE(IOEngine::PostStatus(0, record));
    EXPECT_EQ(handler->opened, 1);
    ASSERT_TRUE(handler->lastLink);
    EXPECT_EQ(handler->lastLink->GetRemoteEndPoint().port, 7001);

    const auto broken = std::make_shared<Network::TCP::AsyncResultConnect>(socket, nullptr);
    EXPECT_TRUE(IOEngine::PostStatus(0, broken));
    EXPECT_EQ(errors.front(), "[Link::Link()] engine_ == null");
    EXPECT_EQ(handler->opened, 1);
}

TEST_F(TCPLinkTest, ClosedEventWithoutHandlerStillCollects) {
    engine->SetHandler(nullptr);
    link->Close();
    EXPECT_EQ(handler->closed, 0);
    EXPECT_EQ(g_Collections, 1);
}

// Completions race on several threads while the owner sends: order and byte counts hold.
TEST_F(TCPLinkTest, ConcurrentCompletionsKeepReceiveOrder) {
    constexpr int kReceives = 64;
    PostReceives(kReceives);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = kReceives - 1 - t; i >= 0; i -= 4)
                socket->CompleteReceive(static_cast<size_t>(i), {static_cast<uint8_t>(i)});
        });
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(link->Send(Bytes{1}));
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(handler->received.size(), static_cast<size_t>(kReceives));
    const Bytes& all = handler->received.back();
    ASSERT_EQ(all.size(), static_cast<size_t>(kReceives));
    for (int i = 0; i < kReceives; ++i)
        EXPECT_EQ(all[i], i);
}

} // namespace TCPLinkTesting
} // namespace Tovrel::Tests
