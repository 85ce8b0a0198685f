// Remote calls on network views: the body a view writes, what the server runs, relays and
// buffers, with a stand-in script host that packs and reads parameters of fixed kinds.
#include "Runtime/Network/NetworkView.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkScriptServices.h"
#include "Runtime/Network/RPCParameter.h"
#include "Runtime/Network/RPCReceiveHandler.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Every method takes a bool and a Vector3; its arguments come as a vector of parameters.
class StandInScripts : public NetworkScriptServices {
public:
    // The arguments pointer must be a vector of RPCParameter, as Arguments builds it; a pointer to
    // anything else makes the cast undefined.
    bool PackRPCParameters(GameObject&, const char*, BitStream& stream, const void* arguments, NetworkView&) override {
        for (const RPCParameter& parameter : *static_cast<const std::vector<RPCParameter>*>(arguments))
            parameter.Write(stream);
        return true;
    }
    bool InvokeRPC(GameObject& gameObject, const char* name, BitStream& stream, const SystemAddress& sender,
                   const NetworkViewID&, uint64_t, NetworkView&) override {
        // The stream does not name its types, so the kinds must be set before reading, in the
        // order in which Arguments wrote them.
        RPCParameter flag, where;
        flag.kind = RPCParameterKind::kBool;
        where.kind = RPCParameterKind::kVector3;
        if (!flag.Read(stream) || !where.Read(stream))
            return false;
        invoked.push_back(std::string(gameObject.GetName()) + "." + name + (flag.boolValue ? " yes " : " no ") +
                          std::to_string(where.vector.x) + " from " + sender.ToString());
        return true;
    }
    std::vector<std::string> invoked;
};

// Kept in one place so that a call packed by the view and one built by ClientBody carry the same
// parameters.
std::vector<RPCParameter> Arguments(bool flag, float x) {
    RPCParameter first, second;
    first.kind = RPCParameterKind::kBool;
    first.boolValue = flag;
    second.kind = RPCParameterKind::kVector3;
    second.vector = Vector3f(x, 0.0f, 0.0f);
    return {first, second};
}

// Each test starts with a server manager, two joined bare peers and one car view whose ID comes
// from the server. The peers join one after the other, so m_First is player 1 and m_Second player
// 2, the numbers the tests use for owners and targets.
class NetworkViewRPCTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        InstallModuleInterface<NetworkScriptServices>(&m_Scripts);
        m_Server = &MakeManager();
        ASSERT_EQ(m_Server->InitializeServer(4, 0, false), kNetworkNoError);
        RegisterRPCName("Boost");
        for (Peer** player : {&m_First, &m_Second}) {
            *player = &MakePeer();
            // ASSERT leaves only SetUp, but gtest then skips the test body, so the tests may use
            // these pointers unchecked.
            ASSERT_TRUE(JoinAsBarePeer(**player, *m_Server));
            (*player)->RegisterRPC("Boost", [this, player](const RPCParameters& call) {
                // The loop variable is captured by value, as the handler runs long after the loop
                // has ended. It points at the member m_First or m_Second, which tells the tests
                // who heard the call.
                m_Heard.push_back({*player, BitStream::FromBits(call.input, call.numberOfBitsOfData)});
            });
        }
        ASSERT_TRUE(PumpUntil([&] { return m_Server->GetPlayers().size() == 2; }));
        m_Car = &MakeViewObject("car");
        ViewOf(*m_Car).SetViewID(m_Server->AllocateViewID());
    }
    void TearDown() override {
        // The installed pointer leads to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        InstallModuleInterface<NetworkScriptServices>(nullptr);
        NetworkTest::TearDown();
    }
    // Waits for the next call a bare peer is sent and runs its handler.
    bool ReceiveCall(Peer& peer) {
        // Packets of other kinds are taken and dropped on the way, so a test cannot look for them
        // afterwards. When NextPacket gives up, the result is false.
        std::unique_ptr<Packet> packet;
        while ((packet = NextPacket(peer))) {
            std::string error;
            // Byte 9 is the message identifier: one marker byte and eight bytes of time stamp come
            // before it. The size check keeps a shorter packet from being read past its end.
            if (packet->data.size() > 9 && packet->data[9] == kIDRemoteProcedureCall)
                return peer.ProcessRPC(*packet, error);
        }
        return false;
    }
    // A call body as a client's view writes it.
    BitStream ClientBody(uint8_t mode, bool flag, float x, int32_t target = -1) {
        // The order is view ID, 3-bit mode, then for a targeted call a 1 bit and the 32-bit player
        // number, then the parameters. With no target nothing is written in its place, not even a
        // 0 bit.
        BitStream body;
        ViewOf(*m_Car).GetViewID().Write(body);
        body.WriteBits(&mode, 3);
        if (target >= 0) {
            body.Write1();
            body.WriteUInt32(static_cast<uint32_t>(target));
        }
        for (const RPCParameter& parameter : Arguments(flag, x))
            parameter.Write(body);
        return body;
    }

    StandInScripts m_Scripts;
    NetworkManager* m_Server = nullptr;
    Peer* m_First = nullptr;
    Peer* m_Second = nullptr;
    GameObject* m_Car = nullptr;
    struct Heard {
        Peer* peer;
        BitStream body;
    };
    // Filled by the Boost handlers when ReceiveCall processes a packet, so the entries follow the
    // order of the ReceiveCall calls.
    std::vector<Heard> m_Heard;
};

TEST_F(NetworkViewRPCTest, ACallToAllRunsHereAndReachesEveryPlayerIn116Bits) {
    const std::vector<RPCParameter> arguments = Arguments(true, 3.0f);
    ViewOf(*m_Car).SendRPC("Boost", kRPCAll, &arguments);
    // Checked before anything is polled: the local run happens inside SendRPC.
    ASSERT_EQ(m_Scripts.invoked.size(), 1u);
    EXPECT_EQ(m_Scripts.invoked[0], "car.Boost yes 3.000000 from " + m_Server->OwnPublicAddress().ToString());
    ASSERT_TRUE(ReceiveCall(*m_First));
    ASSERT_TRUE(ReceiveCall(*m_Second));
    ASSERT_EQ(m_Heard.size(), 2u);
    // 16 bits of short view ID, 3 of mode, 1 for the bool and 96 for the three floats.
    EXPECT_EQ(m_Heard[0].body.GetNumberOfBitsUsed(), 116u);
    EXPECT_TRUE(m_Server->GetBufferedRPCs().empty());
}

TEST_F(NetworkViewRPCTest, TheServerRunsAClientsCallRelaysItToTheOthersAndBuffersIt) {
    m_First->RPC("Boost", ClientBody(kRPCOthers | kRPCBuffered, false, 5.0f), kHighPriority, kReliableOrdered, 0,
                 m_Server->OwnPublicAddress(), true, 0);
    ASSERT_TRUE(ReceiveCall(*m_Second));
    ASSERT_EQ(m_Scripts.invoked.size(), 1u);
    EXPECT_EQ(m_Scripts.invoked[0], "car.Boost no 5.000000 from " + m_First->GetExternalID().ToString());
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);
    // The buffered call is kept under the player who made it, not under the server that relayed
    // it.
    EXPECT_EQ(m_Server->GetBufferedRPCs()[0].playerID, 1);
    ASSERT_EQ(m_Heard.size(), 1u);
    EXPECT_EQ(m_Heard[0].peer, m_Second);
}

TEST_F(NetworkViewRPCTest, ATargetedCallIsPassedOnWithoutItsTarget) {
    m_First->RPC("Boost", ClientBody(kRPCTarget, true, 1.0f, 2), kHighPriority, kReliableOrdered, 0,
                 m_Server->OwnPublicAddress(), true, 0);
    ASSERT_TRUE(ReceiveCall(*m_Second));
    // The second peer has its call by now, so the server has already handled the packet and an
    // invocation would show here.
    EXPECT_TRUE(m_Scripts.invoked.empty());
    // A reference, because reading moves the position that the unread count below depends on.
    BitStream& body = m_Heard[0].body;
    NetworkViewID id;
    uint8_t mode = 0;
    // Starts true, so only a 0 bit read from the stream can make the check below pass.
    bool flag = true;
    ASSERT_TRUE(id.Read(body));
    body.ReadBits(&mode, 3);
    body.ReadBit(flag);
    EXPECT_EQ(id, ViewOf(*m_Car).GetViewID());
    EXPECT_EQ(mode, kRPCTarget);
    EXPECT_FALSE(flag);
    // The 1 bit and player number became a single 0 bit, leaving 1 bit of bool and 96 of vector.
    EXPECT_EQ(body.GetNumberOfUnreadBits(), 97u);
}

TEST_F(NetworkViewRPCTest, ACallForAViewThatDoesNotExistRunsNothing) {
    BitStream body;
    NetworkViewID::MakeAllocatedID(4000).Write(body);
    const uint8_t mode = kRPCServer;
    body.WriteBits(&mode, 3);
    // Must exist before the call is sent, or the message the pump waits for could be missed.
    ConsoleCapture console;
    m_First->RPC("Boost", body, kHighPriority, kReliableOrdered, 0, m_Server->OwnPublicAddress(), true, 0);
    ASSERT_TRUE(PumpUntil([&] { return console.GetText().find("doesn't exist") != std::string::npos; }));
    EXPECT_TRUE(m_Scripts.invoked.empty());
}

// Uses the plain fixture, since the manager under test has to be a client while the bare peer acts
// as its server.
TEST_F(NetworkTest, AClientRefusesToRelayATargetedCall) {
    NetworkManager& client = MakeManager();
    Peer& server = MakePeer();
    const std::vector<uint8_t> welcome = {kNetMsgWelcome, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0, 0, 0};
    const SystemAddress clientAddress = ServeAsBarePeer(server, client, welcome);
    ASSERT_EQ(client.GetRole(), kNetworkClient);
    RegisterRPCName("Boost");
    BitStream body;
    NetworkViewID::MakeAllocatedID(1).Write(body);
    const uint8_t mode = kRPCTarget;
    body.WriteBits(&mode, 3);
    // Target bit and player 2, laid out as in ClientBody. No parameters follow, since the call is
    // expected to be refused.
    body.Write1();
    body.WriteUInt32(2);
    ConsoleCapture console;
    server.RPC("Boost", body, kHighPriority, kReliableOrdered, 0, clientAddress, true, 0);
    EXPECT_TRUE(PumpUntil(
        [&] { return console.GetText().find("only the server relays targeted calls") != std::string::npos; }));
}

TEST(RPCParameter, AnArrayCountBeyondTheBytesLeftReadsNothing) {
    BitStream stream;
    // A million elements of 4 bytes are claimed, but only 4 bytes follow. Read must compare the
    // two before it sizes the array, and put the read position back before the count.
    stream.WriteUInt32(1000000);
    stream.WriteUInt32(7);
    RPCParameter array;
    array.kind = RPCParameterKind::kArray;
    array.elementSize = 4;
    EXPECT_FALSE(array.Read(stream));
    EXPECT_TRUE(array.elements.empty());
    EXPECT_EQ(stream.GetReadOffset(), 0u);

    BitStream fits;
    // The boundary case: one element of 4 bytes with exactly 4 bytes left. The same parameter
    // object is used again, so a failed read must not spoil it.
    fits.WriteUInt32(1);
    fits.WriteUInt32(0x01020304);
    ASSERT_TRUE(array.Read(fits));
    EXPECT_EQ(array.elements, (std::vector<uint8_t>{1, 2, 3, 4}));
}

} // namespace
} // namespace Orvex
