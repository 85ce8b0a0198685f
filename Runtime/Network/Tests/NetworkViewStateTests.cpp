// A server's transform view replicating to a bare peer, and state the server takes from players,
// on loopback. The engine clock is stepped so that every frame is a state-send pass.
#include "Runtime/Network/NetworkView.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Tests/BitStreamText.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkStreamSerializer.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Orvex {
namespace {

// Moves only in Frame and is not reset between tests, so it never runs backwards.
double g_StateNow = 1000.0;

double SteppedClock() {
    return g_StateNow;
}

// The 32 bits of a float as the stream writes them, so that the expected strings do not repeat its
// byte order.
std::string FloatBits(float value) {
    BitStream stream;
    stream.WriteFloat(value);
    return BitStreamText(stream);
}

// One server manager and one joined bare peer. State is checked in both directions: Frame and
// NextStatePacket show what the server sends, SendTransformState plays the player's side.
class NetworkViewStateTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // Set before the manager is made, so that all its timing comes from the stepped clock.
        SetMonotonicClockSource(&SteppedClock);
        m_Server = &MakeManager();
        ASSERT_EQ(m_Server->InitializeServer(4, 0, false), kNetworkNoError);
        m_Player = &MakePeer();
        ASSERT_TRUE(JoinAsBarePeer(*m_Player, *m_Server));
        ASSERT_TRUE(PumpUntil([&] { return m_Server->GetPlayers().size() == 1; }));
    }
    void TearDown() override {
        // The managers go first, while the stepped clock is still in place; the real clock returns
        // once nothing from this test is left to read it.
        NetworkTest::TearDown();
        SetMonotonicClockSource(nullptr);
    }
    // One frame of the server a tenth of a second after the last.
    void Frame() {
        g_StateNow += 0.1;
        m_Server->PerFrameUpdate();
    }
    std::unique_ptr<Packet> NextStatePacket() {
        std::unique_ptr<Packet> packet;
        // Skips everything but the two state messages. The loop also ends on null, so callers have
        // to check the result before using it.
        while ((packet = NextPacket(*m_Player)) && IdentifierOf(*packet) != kNetMsgViewState &&
               IdentifierOf(*packet) != kNetMsgViewStateInitial) {
        }
        return packet;
    }
    // The identifier follows one marker byte and eight bytes of time stamp. A packet too short to
    // have one gives 0.
    static uint8_t IdentifierOf(const Packet& packet) { return packet.data.size() > 9 ? packet.data[9] : 0; }
    // A state packet of a transform as the owner of the view would send it.
    void SendTransformState(uint8_t identifier, const NetworkViewID& id, Vector3f position) {
        BitStream packet;
        packet.WriteUInt8(identifier);
        // A failed ASSERT leaves only this helper, not the test; the packet is then not sent and
        // the caller's wait fails.
        ASSERT_TRUE(id.Write(packet));
        // Empty for each packet, so no state from an earlier call influences what is written.
        std::vector<uint8_t> state;
        NetworkStreamSerializer serializer(&packet, &state, nullptr, 0, false);
        Quaternionf rotation = Quaternionf::identity;
        Vector3f scale(1.0f, 1.0f, 1.0f);
        // Position, rotation, scale, in the order in which the server's own transform state is
        // laid out; the reader has no other way to tell the values apart.
        serializer.SerializeVector3(position, 0.00001f);
        serializer.SerializeQuaternion(rotation, 0.0001f);
        serializer.SerializeVector3(scale, 0.00001f);
        // Reliable and ordered on one channel: a test that sends two packets and sees the effect
        // of the second knows that the first was handled.
        m_Player->Send(packet, kHighPriority, kReliableOrdered, 0, m_Server->OwnPublicAddress());
    }

    NetworkManager* m_Server = nullptr;
    Peer* m_Player = nullptr;
};

TEST_F(NetworkViewStateTest, ATransformSendsItsInitialStateThenOnlyChanges) {
    GameObject& object = MakeViewObject("car");
    NetworkView& view = ViewOf(object);
    view.SetViewID(m_Server->AllocateViewID());
    Frame();
    std::unique_ptr<Packet> initial = NextStatePacket();
    ASSERT_TRUE(initial);
    ASSERT_EQ(IdentifierOf(*initial), kNetMsgViewStateInitial);
    const std::string one = "1" + FloatBits(1.0f);
    // The 96-bit header (time stamp marker, time, identifier, view ID 1), then 138 bits of state.
    const std::string state = "000" "000" + one + one + one + one;
    ASSERT_EQ(state.size(), 138u);
    const std::string bits = BitStreamText(BitStream(initial->data.data(), initial->data.size()));
    ASSERT_EQ(bits.size(), 240u);
    EXPECT_EQ(bits.substr(80, 16), "01" "00000001" "000000");
    EXPECT_EQ(bits.substr(96, 138), state);
    // 96 + 138 is 234 bits, padded with zeros to 30 whole bytes.
    EXPECT_EQ(bits.substr(234), "000000");

    Transform& transform = *object.GetTransformComponent();
    Frame();
    Frame();
    // Half the position threshold of 0.00001, so this move must not cause a packet.
    transform.SetLocalPosition(Vector3f(0.000005f, 0.0f, 0.0f));
    Frame();
    transform.SetLocalPosition(Vector3f(2.0f, 0.0f, 0.0f));
    Frame();
    // Reliable and ordered: an update sent while still would have come first.
    std::unique_ptr<Packet> update = NextStatePacket();
    ASSERT_TRUE(update);
    ASSERT_EQ(IdentifierOf(*update), kNetMsgViewState);
    const std::string updateBits = BitStreamText(BitStream(update->data.data(), update->data.size()));
    // Only x is sent: its 1 bit and 32 bits of value, then 0 bits for y and z.
    EXPECT_EQ(updateBits.substr(96, 35), "1" + FloatBits(2.0f) + "00");
}

TEST_F(NetworkViewStateTest, TheServerTakesAViewsStateOnlyFromItsOwner) {
    GameObject& serverObject = MakeViewObject("server's");
    ViewOf(serverObject).SetViewID(m_Server->AllocateViewID());
    GameObject& playerObject = MakeViewObject("player's");
    // With batches of 50, ID 60 lies in batch 1 (60 / 50), the player's; the server's own IDs come
    // from batch 0.
    const NetworkViewID playersID = NetworkViewID::MakeAllocatedID(60);
    ViewOf(playerObject).SetViewID(playersID);
    EXPECT_EQ(ViewOf(playerObject).GetOwnerAddress(), m_Player->GetExternalID());

    ConsoleCapture console;
    // The state to be refused goes first. Once the second packet has moved the player's object,
    // the server's object has had its chance to move, and its x of 0 means something.
    SendTransformState(kNetMsgViewStateInitial, ViewOf(serverObject).GetViewID(), Vector3f(5.0f, 0.0f, 0.0f));
    SendTransformState(kNetMsgViewStateInitial, playersID, Vector3f(7.0f, 0.0f, 0.0f));
    ASSERT_TRUE(PumpUntil([&] { return playerObject.GetTransformComponent()->GetLocalPosition().x == 7.0f; }));
    EXPECT_EQ(serverObject.GetTransformComponent()->GetLocalPosition().x, 0.0f);
    EXPECT_NE(console.GetText().find("who does not own it"), std::string::npos);
}

TEST_F(NetworkViewStateTest, ANonFiniteValueLeavesTheTransformAsItWas) {
    GameObject& playerObject = MakeViewObject("player's");
    const NetworkViewID playersID = NetworkViewID::MakeAllocatedID(60);
    ViewOf(playerObject).SetViewID(playersID);
    // Values other than the defaults, so that a kept component can be told from one reset to zero.
    SendTransformState(kNetMsgViewStateInitial, playersID, Vector3f(7.0f, 1.0f, 0.0f));
    SendTransformState(kNetMsgViewStateInitial, playersID, Vector3f(NAN, INFINITY, 3.0f));
    // Components are judged one by one: z is taken from the same packet whose x and y are
    // rejected, which also proves that the packet arrived.
    ASSERT_TRUE(PumpUntil([&] { return playerObject.GetTransformComponent()->GetLocalPosition().z == 3.0f; }));
    EXPECT_EQ(playerObject.GetTransformComponent()->GetLocalPosition().x, 7.0f);
    EXPECT_EQ(playerObject.GetTransformComponent()->GetLocalPosition().y, 1.0f);
}

TEST_F(NetworkViewStateTest, AFreshViewIsUnassignedAndPutsUnknownSlotsInScope) {
    GameObject& object = MakeViewObject("fresh");
    NetworkView& view = ViewOf(object);
    EXPECT_EQ(view.GetViewID(), NetworkViewID());
    EXPECT_EQ(view.GetStateSynchronization(), 1);
    EXPECT_EQ(view.GetGroup(), 0);
    // Slot 2 is set explicitly and slot 7 never is, so 7 shows the default.
    view.SetScope(2, false);
    EXPECT_FALSE(view.GetScope(2));
    EXPECT_TRUE(view.GetScope(7));
    // The lookup compares IDs, so the unassigned ID finds a view that has none yet, but only while
    // that view is enabled.
    EXPECT_EQ(m_Server->FindNetworkView(NetworkViewID()), &view);
    view.SetEnabled(false);
    ConsoleCapture console;
    EXPECT_EQ(m_Server->FindNetworkView(NetworkViewID()), nullptr);
}

} // namespace
} // namespace Orvex
