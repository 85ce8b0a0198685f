/*
 * Runs two peers against each other over the loopback within one thread, and checks the text
 * coding on its own. PeerPair starts a server on a port the system picks and a client beside it;
 * Pump then polls both in turn until the awaited packet turns up. A connection attempt shows its
 * outcome as the first byte of a packet, so the tests read those bytes before sending data,
 * closing or calling by name.
 */
#include "Platform/PeerNetwork/Peer.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/StringCompressor.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

using PacketRef = std::unique_ptr<Packet>;

// Polls both peers until the waiting one has a packet; what the other delivers meanwhile is kept
// for its own turn. The kit has no thread, so nothing moves between polls; bounded by a count of
// polls, not by time.
struct Pump {
    // Packets delivered to a peer while the other one was being waited for, oldest first, owned
    // here until handed out.
    std::map<Peer*, std::deque<PacketRef>> kept;

    // Kept packets go out before new ones are received, so each peer's packets keep their order of
    // arrival. Returns null when the polls run out, which callers must expect.
    PacketRef Next(Peer& waiting, Peer& other) {
        for (int poll = 0; poll < 200000; ++poll) {
            if (!kept[&waiting].empty()) {
                PacketRef packet = std::move(kept[&waiting].front());
                kept[&waiting].pop_front();
                return packet;
            }
            if (Packet* packet = waiting.Receive())
                return PacketRef(packet);
            if (Packet* packet = other.Receive())
                kept[&other].emplace_back(packet);
        }
        return nullptr;
    }
};

// Gives 0 for a missing or empty packet, so a timeout fails the comparison instead of crashing the
// test.
uint8_t FirstByteOf(const PacketRef& packet) {
    return packet && !packet->data.empty() ? packet->data[0] : 0;
}

// The pump is declared after the peers, so the packets it still holds are destroyed before them.
struct PeerPair {
    Peer server, client;
    Pump pump;
    uint16_t port = 0;

    bool Start(uint16_t incoming, const char* password = "") {
        if (!server.Startup(4, 0, kLoopback) || !client.Startup(2, 0, kLoopback))
            return false;
        server.SetMaximumIncomingConnections(incoming);
        server.SetIncomingPassword(password, static_cast<uint32_t>(std::string(password).size()));
        // The port is known only after Startup, since port 0 leaves the choice to the system;
        // Connect relies on it.
        port = server.GetExternalID().port;
        return true;
    }
    PacketRef ForClient() { return pump.Next(client, server); }
    PacketRef ForServer() { return pump.Next(server, client); }
    // Only begins the attempt; acceptance or refusal arrives later as a packet. A failed assertion
    // here returns from this helper alone, and the calling test carries on.
    void Connect(const char* password = "") {
        ASSERT_TRUE(client.Connect(kLoopback, port, password, static_cast<uint32_t>(std::string(password).size())));
    }
};

TEST(Peer, ConnectsOnLoopbackAndReportsBothSides) {
    PeerPair pair;
    ASSERT_TRUE(pair.Start(1));
    pair.Connect();
    auto accepted = pair.ForClient();
    ASSERT_EQ(FirstByteOf(accepted), kIDConnectionRequestAccepted);
    EXPECT_EQ(accepted->guid, pair.server.GetGuid());
    EXPECT_EQ(accepted->systemAddress, pair.server.GetExternalID());
    // The server may well have had this packet during the client's wait above; the pump then hands
    // out the kept one.
    auto incoming = pair.ForServer();
    ASSERT_EQ(FirstByteOf(incoming), kIDNewIncomingConnection);
    EXPECT_EQ(incoming->guid, pair.client.GetGuid());
    EXPECT_EQ(incoming->systemAddress, pair.client.GetExternalID());

    BitStream message;
    message.WriteUInt8(kIDUserPacketEnum + 2);
    message.WriteUInt32(0xDEADBEEF);
    ASSERT_TRUE(pair.client.Send(message, kHighPriority, kReliableOrdered, 0, pair.server.GetExternalID()));
    auto data = pair.ForServer();
    ASSERT_TRUE(data);
    // The first byte, 129, is the message number written above, and the 32-bit value follows with
    // its highest byte first.
    EXPECT_EQ(data->data, (std::vector<uint8_t>{129, 0xDE, 0xAD, 0xBE, 0xEF}));

    pair.client.CloseConnection(pair.server.GetExternalID(), true);
    EXPECT_EQ(FirstByteOf(pair.ForServer()), kIDDisconnectionNotification);
}

TEST(Peer, RefusesAWrongPasswordAndAFullServer) {
    {
        // Each case has its own pair, so a refused attempt leaves no state behind for the next
        // one.
        PeerPair pair;
        ASSERT_TRUE(pair.Start(1, "secret"));
        pair.Connect("wrong");
        EXPECT_EQ(FirstByteOf(pair.ForClient()), kIDInvalidPassword);
    }
    {
        PeerPair pair;
        // With no incoming connections allowed, even the first client finds the server full.
        ASSERT_TRUE(pair.Start(0));
        pair.Connect();
        EXPECT_EQ(FirstByteOf(pair.ForClient()), kIDNoFreeIncomingConnections);
    }
    {
        PeerPair pair;
        ASSERT_TRUE(pair.Start(1, "secret"));
        pair.Connect("secret");
        EXPECT_EQ(FirstByteOf(pair.ForClient()), kIDConnectionRequestAccepted);
    }
}

TEST(Peer, AnOccupiedPortCannotBeBound) {
    Peer first, second;
    ASSERT_TRUE(first.Startup(2, 0, kLoopback));
    EXPECT_FALSE(second.Startup(2, first.GetExternalID().port, kLoopback));
    EXPECT_FALSE(second.IsActive());
}

TEST(Peer, RunsANamedCallWithItsBodyAndTimeStamp) {
    PeerPair pair;
    ASSERT_TRUE(pair.Start(1));
    pair.Connect();
    ASSERT_EQ(FirstByteOf(pair.ForClient()), kIDConnectionRequestAccepted);
    ASSERT_EQ(FirstByteOf(pair.ForServer()), kIDNewIncomingConnection);

    BitStream body;
    body.Write1();
    body.WriteUInt32(77);
    ASSERT_TRUE(pair.client.RPC("Jump", body, kHighPriority, kReliableOrdered, 0, pair.server.GetExternalID(),
                                true, 5000));
    auto call = pair.ForServer();
    ASSERT_TRUE(call);
    ASSERT_EQ(call->data[0], kIDTimestamp);
    // A stamped call starts with the time stamp's ID in byte 0 and the 64-bit stamp in bytes 1 to
    // 8, which puts the call's own ID at byte 9.
    ASSERT_EQ(call->data[9], kIDRemoteProcedureCall);

    uint32_t bits = 0, value = 0;
    bool flag = false;
    uint64_t stamp = 0;
    // Registering this late is enough, because the call arrives as a plain packet and runs only
    // inside ProcessRPC. The handler writes to this test's locals, so it must not run after they
    // are gone.
    pair.server.RegisterRPC("Jump", [&](const RPCParameters& rpc) {
        bits = rpc.numberOfBitsOfData;
        stamp = rpc.remoteTimestamp;
        BitStream in = BitStream::FromBits(rpc.input, rpc.numberOfBitsOfData);
        in.ReadBit(flag);
        in.ReadUInt32(value);
    });
    std::string error;
    ASSERT_TRUE(pair.server.ProcessRPC(*call, error)) << error;
    // One bit for the flag and 32 for the number; the exact bit count survives although the body
    // does not end on a byte boundary.
    EXPECT_EQ(bits, 33u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(value, 77u);
    // Both clocks run in this one process, so converting the stamp keeps it near where it was.
    EXPECT_NEAR(static_cast<double>(stamp), 5000.0, 1000.0);

    Packet unknown = *call;
    // Laid out as the ID, a two-byte name length, the name and a four-byte bit count. This one is
    // well formed but names a call that was never registered.
    unknown.data = {kIDRemoteProcedureCall, 0, 3, 'B', 'a', 'd', 0, 0, 0, 0};
    EXPECT_FALSE(pair.server.ProcessRPC(unknown, error));
    // The count bytes 0, 0, 1, 0 claim 256 bits, which is 32 bytes, and none follow.
    unknown.data = {kIDRemoteProcedureCall, 0, 4, 'J', 'u', 'm', 'p', 0, 0, 1, 0};
    EXPECT_FALSE(pair.server.ProcessRPC(unknown, error)) << "a bit count beyond the packet";
}

TEST(StringCompressor, CutsLongTextsAtACharacterAndRefusesBadCounts) {
    BitStream stream;
    StringCompressor::EncodeString("h\xC3\xA9llo", 3, stream); // two bytes fit: 'h' and half of U+00E9
    std::string text;
    ASSERT_TRUE(StringCompressor::DecodeString(text, 4096, stream));
    EXPECT_EQ(text, "h");

    BitStream lying;
    // The count promises 40 bytes but a single one follows. Decoding has to fail and leave both
    // the output text and the read position as they were.
    lying.WriteUInt16(40);
    lying.WriteUInt8('x');
    std::string untouched = "kept";
    EXPECT_FALSE(StringCompressor::DecodeString(untouched, 4096, lying));
    EXPECT_EQ(untouched, "kept");
    EXPECT_EQ(lying.GetReadOffset(), 0u);
}

} // namespace
} // namespace Orvex
