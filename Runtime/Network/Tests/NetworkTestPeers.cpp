/*
 * Runs managers and bare peers together on loopback, all stepped from the test's own thread.
 * PollAll is the single step: it updates each manager and moves at most one packet per peer into
 * that peer's queue. PumpUntil repeats it until a condition holds, and NextPacket and the two join
 * helpers wait through PumpUntil. Waiting for one peer therefore also moves the others on, and
 * their packets stay queued until asked for.
 */
#include "Runtime/Network/Tests/NetworkTestPeers.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <mutex>

namespace Orvex {
namespace {

// A bound on polls, not on time: a condition that never comes true gives a failed wait instead of
// a hang.
constexpr int kPollLimit = 200000;

void RegisterNetworkTestClasses() {
    static std::once_flag once;
    // The class tables are shared by the whole process, so this runs once however many tests use
    // the fixture. Classes and the network callbacks are registered before the steps that
    // initialize them and run the callbacks.
    std::call_once(once, [] {
        RegisterAllClasses();
        RegisterNetworkManagerClassCallbacks();
        RegisterNetworkViewClassCallbacks();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

} // namespace

void RecordingBroadcaster::SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) {
    // The message is recorded before the reaction runs, so a reaction that calls Count already
    // finds it included.
    heard.push_back({message.GetName(), payload.GetInt()});
    if (reaction)
        reaction(heard.back());
}

int RecordingBroadcaster::Count(const std::string& name) const {
    int count = 0;
    for (const HeardMessage& message : heard)
        count += message.name == name ? 1 : 0;
    return count;
}

void NetworkTest::SetUp() {
    RegisterNetworkTestClasses();
    SetSceneBroadcaster(&m_Broadcaster);
}

void NetworkTest::TearDown() {
    // Objects go first, newest to oldest, while the managers and the broadcaster still exist. The
    // context slot is cleared before the managers are freed so that it never points at a dead one.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroyObjectHighLevel(*it, true);
    m_Objects.clear();
    SetManagerInContext(kNetworkManagerSlot, nullptr);
    m_Managers.clear();
    m_Peers.clear();
    SetSceneBroadcaster(nullptr);
}

NetworkManager& NetworkTest::MakeManager() {
    // Each manager is held by its own pointer, so references handed out earlier survive growth of
    // the list.
    m_Managers.push_back(std::make_unique<NetworkManager>(kMemManager, kCreateObjectDefault));
    if (m_Managers.size() == 1)
        SetManagerInContext(kNetworkManagerSlot, m_Managers.back().get());
    return *m_Managers.back();
}

Peer& NetworkTest::MakePeer(uint16_t connections) {
    m_Peers.push_back(std::make_unique<Peer>());
    // A function that returns a value can't use ASSERT_TRUE, so a failed startup is reported and
    // the test goes on.
    EXPECT_TRUE(m_Peers.back()->Startup(connections, 0, "127.0.0.1"));
    return *m_Peers.back();
}

void NetworkTest::PollAll() {
    for (auto& manager : m_Managers)
        manager->PerFrameUpdate();
    for (auto& peer : m_Peers)
        if (Packet* packet = peer->Receive())
            m_Kept[peer.get()].emplace_back(packet);
}

bool NetworkTest::PumpUntil(const std::function<bool()>& condition) {
    for (int poll = 0; poll < kPollLimit; ++poll) {
        if (condition())
            return true;
        PollAll();
    }
    // One last check, since the final poll may have fulfilled the condition.
    return condition();
}

std::unique_ptr<Packet> NetworkTest::NextPacket(Peer& peer) {
    auto& kept = m_Kept[&peer];
    if (!PumpUntil([&] { return !kept.empty(); }))
        return nullptr;
    std::unique_ptr<Packet> packet = std::move(kept.front());
    kept.pop_front();
    return packet;
}

// Returns whatever packet follows the join request without checking its kind, so the caller has
// to. Null means that connecting failed, that the first packet was no acceptance, or that nothing
// came in time.
std::unique_ptr<Packet> NetworkTest::JoinAsBarePeer(Peer& peer, NetworkManager& server) {
    if (!peer.Connect("127.0.0.1", server.OwnPublicAddress().port, "", 0))
        return nullptr;
    std::unique_ptr<Packet> accepted = NextPacket(peer);
    if (!accepted || accepted->data[0] != kIDConnectionRequestAccepted)
        return nullptr;
    BitStream join;
    join.WriteUInt8(kNetMsgJoinRequest);
    join.WriteUInt32(1);
    peer.Send(join, kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    return NextPacket(peer);
}

SystemAddress NetworkTest::ServeAsBarePeer(Peer& server, NetworkManager& client, const std::vector<uint8_t>& welcome) {
    server.SetMaximumIncomingConnections(2);
    if (client.ConnectToSingleIP("127.0.0.1", server.GetExternalID().port, 0, "") != kNetworkNoError)
        return SystemAddress::Unassigned();
    std::unique_ptr<Packet> join;
    // Packets ahead of the join request are discarded. A null packet ends the loop too.
    while ((join = NextPacket(server)) && join->data[0] != kNetMsgJoinRequest) {
    }
    if (!join)
        return SystemAddress::Unassigned();
    server.Send(welcome.data(), welcome.size(), kHighPriority, kReliableOrdered, 0, join->systemAddress);
    // The outcome is not passed on: the address comes back even if the client never took the role,
    // for instance when the test's welcome bytes are refused.
    PumpUntil([&] { return client.GetRole() == kNetworkClient; });
    return join->systemAddress;
}

GameObject& NetworkTest::MakeViewObject(const char* name, bool withView) {
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    std::string error;
    gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
    if (withView)
        gameObject->ProduceAndAttachComponent(NetworkView::kClassID, error)->Reset();
    // Listed for TearDown first, then activated with its components already attached.
    m_Objects.push_back(gameObject);
    gameObject->Activate();
    return *gameObject;
}

// Call it only for an object made with withView set, because the lookup result is dereferenced
// unchecked.
NetworkView& NetworkTest::ViewOf(GameObject& gameObject) {
    return *static_cast<NetworkView*>(gameObject.QueryComponentExactType(NetworkView::kClassID));
}

} // namespace Orvex
