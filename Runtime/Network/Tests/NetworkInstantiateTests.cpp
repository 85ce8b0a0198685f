// Instantiation and destruction as they arrive at the server from a player, on loopback.
#include "Runtime/Network/NetworkInstantiate.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The server's prefab table and the bodies built below share this key, so the server can find the
// prefab that a body names.
const NetworkAssetGUID kCarAsset = {{1, 2, 3, 4}};

// A server with two joined bare peers, which get player IDs 1 and 2 in the order they join. With
// batches of 50 view IDs and two batches each, the first peer owns IDs 50 to 149 and the second
// 150 to 249, while 1 to 49 stay with the server. The tests pick their IDs from these ranges.
class NetworkInstantiateTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        m_Server = &MakeManager();
        ASSERT_EQ(m_Server->InitializeServer(4, 0, false), kNetworkNoError);
        m_Player = &MakePeer();
        ASSERT_TRUE(JoinAsBarePeer(*m_Player, *m_Server));
        m_Other = &MakePeer();
        ASSERT_TRUE(JoinAsBarePeer(*m_Other, *m_Server));
        // A peer may hold its welcome before the test has seen both players listed, so the set-up
        // waits for the server's side as well.
        ASSERT_TRUE(PumpUntil([&] { return m_Server->GetPlayers().size() == 2; }));
        // A root with a view, a child without one holding a view, then a second child with one:
        // depth first meets the grandchild before the second child.
        GameObject& root = MakeViewObject("car");
        GameObject& axle = MakeViewObject("axle", false);
        GameObject& wheel = MakeViewObject("wheel");
        GameObject& light = MakeViewObject("light");
        // The order of these calls fixes the order of the children: the axle becomes child 0 of
        // the root and the light child 1, which the numbering test relies on.
        axle.GetTransformComponent()->SetParent(root.GetTransformComponent());
        wheel.GetTransformComponent()->SetParent(axle.GetTransformComponent());
        light.GetTransformComponent()->SetParent(root.GetTransformComponent());
        m_Server->SetPrefabForAsset(kCarAsset, &root);
    }
    // Builds the body of an instantiate call. The announced count is separate from the IDs really
    // written, so that a test can make the two disagree. The first of the seven floats comes back
    // as the clone's local x, 10.
    static BitStream Body(const std::vector<uint32_t>& ids, uint32_t announced) {
        BitStream body;
        body.WriteUInt32(0);
        for (uint32_t word : kCarAsset.data)
            body.WriteUInt32(word);
        body.WriteUInt8(255);
        for (float value : {10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f})
            body.WriteFloat(value);
        body.WriteUInt32(announced);
        for (uint32_t id : ids)
            NetworkViewID::MakeAllocatedID(id).Write(body);
        return body;
    }
    // The sender is the first player in every case, so the server judges the IDs in the body
    // against that player's batches.
    void Send(const BitStream& body) {
        m_Player->RPC("__RPCNetworkInstantiate", body, kHighPriority, kReliableOrdered, 0, m_Server->OwnPublicAddress(),
                      true, 0);
    }
    // Finds the clone through ID 50, the first one in the bodies that succeed, and so the root's.
    // It gives null until the server has handled the call, which lets it serve as a condition to
    // pump for.
    GameObject* FindClone() {
        NetworkView* view = m_Server->FindNetworkView(NetworkViewID::MakeAllocatedID(50));
        return view == nullptr ? nullptr : view->GetGameObject();
    }

    NetworkManager* m_Server = nullptr;
    Peer* m_Player = nullptr;
    Peer* m_Other = nullptr;
};

// The object must carry a view, because the result of the query is used directly; the axle has
// none and cannot be passed here.
NetworkViewID IDOf(Transform& transform) {
    return static_cast<NetworkView*>(transform.GetGameObject()->QueryComponentExactType(NetworkView::kClassID))
        ->GetViewID();
}

TEST_F(NetworkInstantiateTest, AThreeViewPrefabIsNumberedDepthFirstAndRelayedAndBuffered) {
    const BitStream body = Body({50, 51, 52}, 3);
    Send(body);
    ConsoleCapture console;
    GameObject* clone = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (clone = FindClone()) != nullptr; }));
    Transform& root = *clone->GetTransformComponent();
    EXPECT_EQ(root.GetLocalPosition().x, 10.0f);
    ASSERT_EQ(root.GetChildrenCount(), 2u);
    // The root took 50, the wheel below the axle takes 51 and the light 52. Going breadth first
    // would have given 51 to the light. The axle has no view and uses up no ID.
    EXPECT_EQ(IDOf(*root.GetChild(0)->GetChild(0)), NetworkViewID::MakeAllocatedID(51));
    EXPECT_EQ(IDOf(*root.GetChild(1)), NetworkViewID::MakeAllocatedID(52));
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(m_Server->GetBufferedRPCs()[0].playerID, 1);

    std::vector<uint8_t> relayed;
    // The handler is registered only now, which is early enough because the second peer's packets
    // are not processed before the loop below. Bits are rounded up to whole bytes, so 9 bits take
    // 2.
    m_Other->RegisterRPC("__RPCNetworkInstantiate", [&](const RPCParameters& call) {
        relayed.assign(call.input, call.input + (call.numberOfBitsOfData + 7) / 8);
    });
    std::unique_ptr<Packet> packet;
    std::string error;
    while (relayed.empty() && (packet = NextPacket(*m_Other)))
        m_Other->ProcessRPC(*packet, error);
    // The relay must match what the player sent byte for byte, with the IDs and the announced
    // count unchanged.
    EXPECT_EQ(relayed, std::vector<uint8_t>(body.GetData(), body.GetData() + body.GetNumberOfBytesUsed()));
    EXPECT_EQ(console.GetText().find("non-matching"), std::string::npos);
}

TEST_F(NetworkInstantiateTest, TooFewIDsNumberWhatTheyCanAndSaySo) {
    ConsoleCapture console;
    // Two IDs reach a prefab with three views. The clone is still made, its root holding ID 50,
    // and the mismatch shows only in the log.
    Send(Body({50, 51}, 2));
    ASSERT_TRUE(PumpUntil([&] { return FindClone() != nullptr; }));
    EXPECT_NE(console.GetText().find("Network.Instantiate received non-matching number of view id's"),
              std::string::npos);
}

TEST_F(NetworkInstantiateTest, TheServerRefusesViewsTheSenderDoesNotOwnAndCountsBeyondTheBody) {
    ConsoleCapture console;
    // IDs 1 to 3 come from the server's own range, so the first call fails on ownership. The
    // second names owned IDs but announces 1000 where three follow. Both travel reliably and in
    // order, so waiting for the second complaint covers the first.
    Send(Body({1, 2, 3}, 3));
    Send(Body({50, 51, 52}, 1000));
    ASSERT_TRUE(PumpUntil([&] { return console.GetText().find("does not hold what it announces") != std::string::npos; }));
    EXPECT_NE(console.GetText().find("names views the sender does not own"), std::string::npos);
    // A refused call must not be buffered either, or players who join later would receive it.
    EXPECT_TRUE(m_Server->GetBufferedRPCs().empty());
}

TEST_F(NetworkInstantiateTest, ADestroyFromTheOwnerRemovesTheObjectAndOnlyThen) {
    Send(Body({50, 51, 52}, 3));
    ASSERT_TRUE(PumpUntil([&] { return FindClone() != nullptr; }));
    // The second player first names ID 1, then the clone's ID 50, and owns neither. The calls are
    // handled in order, so once the complaint about 50 appears the one naming ID 1 has been dealt
    // with too, and the clone must still be there.
    BitStream foreign;
    NetworkViewID::MakeAllocatedID(1).Write(foreign);
    ConsoleCapture console;
    m_Other->RPC("__RPCNetworkDestroy", foreign, kHighPriority, kReliableOrdered, 0, m_Server->OwnPublicAddress(), true,
                 0);
    BitStream own;
    NetworkViewID::MakeAllocatedID(50).Write(own);
    m_Other->RPC("__RPCNetworkDestroy", own, kHighPriority, kReliableOrdered, 0, m_Server->OwnPublicAddress(), true, 0);
    ASSERT_TRUE(PumpUntil([&] { return console.GetText().find("does not own view 'AllocatedID: 50'") != std::string::npos; }));
    EXPECT_NE(FindClone(), nullptr);
    // The same body now comes from the player whose batches include 50, so the sender alone makes
    // the difference.
    m_Player->RPC("__RPCNetworkDestroy", own, kHighPriority, kReliableOrdered, 0, m_Server->OwnPublicAddress(), true, 0);
    EXPECT_TRUE(PumpUntil([&] { return m_Server->FindNetworkView(NetworkViewID::MakeAllocatedID(50)) == nullptr; }));
}

} // namespace
} // namespace Orvex
