// Assets/net/Tests/PeerLinkTests.cpp
// The whole transport over real loopback sockets against the game-server peer.
#include "Assets/net/Network/TCP/AsyncResultConnect.h"
#include "Assets/net/Network/TCP/IOEngine.h"
#include "Assets/net/Tests/FixedRecord.h"
#include "Assets/net/Tests/LinkOwner.h"
#include "Assets/net/Tests/LinkTestData.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"
#include "Tools/GameServer/GameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace Tovrel::Tests {
namespace PeerLinkTesting {

using Bytes = std::vector<uint8_t>;
using Network::TCP::IOEngine;
using Orvex::GameServer;
using Orvex::PeerFrame;

const PeerFrame::Key kKey = kLinkKey;

std::atomic<int> g_Collections{0};
void CountCollection() {
    ++g_Collections;
}

class PeerLinkTest : public testing::Test {
protected:
    void SetUp() override {
        g_Collections = 0;
        IOEngine::SetCollector(&CountCollection);
    }
    void TearDown() override {
        if (owner->GetLink())
            owner->GetLink()->Close();
        engine->SetHandler(nullptr);
        server.Stop();
        IOEngine::SetCollector(nullptr);
    }
    // Connects and opens the link on this thread, as the connector's coroutine does.
    void Connect(uint16_t port) {
        engine->SetHandler(owner);
        const std::shared_ptr<Orvex::ManagedSocket> socket = Orvex::ManagedSocket::CreateTcp();
        std::promise<Orvex::ManagedSocket::Error> connected;
        ASSERT_TRUE(socket->BeginConnect("127.0.0.1", port,
                                         [&](Orvex::ManagedSocket::Error error, size_t) { connected.set_value(error); }));
        ASSERT_EQ(connected.get_future().get(), Orvex::ManagedSocket::kNone);
        IOEngine::PostStatus(0, std::make_shared<Network::TCP::AsyncResultConnect>(socket, engine));
        ASSERT_TRUE(owner->GetLink());
    }

    GameServer server;
    std::shared_ptr<IOEngine> engine = std::make_shared<IOEngine>();
    std::shared_ptr<LinkOwner> owner = std::make_shared<LinkOwner>(kKey);
};

TEST_F(PeerLinkTest, AnswersArriveInOrderFromSplitAndCoalescedWrites) {
    const Bytes first = PeerFrame::Build(kKey, 1, Bytes(3000, 0x5A));
    Bytes coalesced = PeerFrame::Build(kKey, 2, {2});
    const Bytes third = PeerFrame::Build(kKey, 1, {3, 3});
    coalesced.insert(coalesced.end(), third.begin(), third.end());
    GameServer::Script script;
    script.onFrame = [&](const PeerFrame&) {
        return std::vector<GameServer::Write>{{Bytes(first.begin(), first.begin() + 7), 0, false},
                                              {Bytes(first.begin() + 7, first.begin() + 2500), 10, false},
                                              {Bytes(first.begin() + 2500, first.end()), 10, false},
                                              {coalesced, 0, false}};
    };
    const uint16_t port = server.Listen(kKey, script);
    owner->Expect(1);
    owner->Expect(2);
    Connect(port);

    const FixedRecord request(kRequestId, kRequestEncoding);
    ASSERT_TRUE(owner->GetLink()->Send(&request));
    ASSERT_TRUE(server.WaitForReceived(port, 1, 5000));
    const PeerFrame received = server.GetReceived(port)[0];
    EXPECT_EQ(received.id, kRequestId);
    EXPECT_TRUE(received.sumsMatch);
    EXPECT_EQ(received.body, kRequestEncoding);

    ASSERT_TRUE(owner->WaitForDispatched(3, 5000));
    const std::vector<LinkOwner::Dispatched> dispatched = owner->GetDispatched();
    EXPECT_EQ(dispatched[0].body, Bytes(3000, 0x5A));
    EXPECT_EQ(dispatched[1].body, Bytes({2}));
    EXPECT_EQ(dispatched[2].body, Bytes({3, 3}));
}

TEST_F(PeerLinkTest, CloseTwiceGivesOneClosedEventAndOneCollection) {
    const uint16_t port = server.Listen(kKey, {});
    Connect(port);
    EXPECT_TRUE(owner->GetLink()->IsConnected());
    owner->GetLink()->Close();
    owner->GetLink()->Close();
    EXPECT_EQ(owner->GetClosedCount(), 1);
    EXPECT_EQ(g_Collections, 1);
    EXPECT_FALSE(owner->GetLink()->IsConnected());
}

TEST_F(PeerLinkTest, PeerCloseAndWrongVersionCloseTheLink) {
    struct Case { const char* what; Bytes bytes; };
    const Case cases[] = {
        {"peer closes", {}},
        {"version 2", PeerFrame::Build(kKey, 1, {1}, {.version = 2, .badSums = false, .length = std::nullopt})},
    };
    for (const Case& c : cases) {
        owner = std::make_shared<LinkOwner>(kKey);
        GameServer::Script script;
        script.onAccept = {{c.bytes, 0, true}};
        Connect(server.Listen(kKey, script));
        EXPECT_TRUE(owner->WaitForClosed(5000)) << c.what;
    }
}

} // namespace PeerLinkTesting
} // namespace Tovrel::Tests
