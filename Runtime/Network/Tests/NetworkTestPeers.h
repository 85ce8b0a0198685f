// Runtime/Network/Tests/NetworkTestPeers.h
#pragma once
// What the network tests share: the classes registered once, a broadcaster that records the
// script messages, and a pump that polls managers and bare peers on loopback until a condition
// holds. The kit has no thread, so nothing moves between polls; every wait counts polls.
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class NetworkView;

struct HeardMessage {
    std::string name;
    int32_t argument;
    bool operator==(const HeardMessage&) const = default;
};

class RecordingBroadcaster : public SceneBroadcaster {
public:
    void SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) override;
    std::vector<HeardMessage> heard;
    std::function<void(const HeardMessage&)> reaction;
    int Count(const std::string& name) const;
};

class NetworkTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A manager, bound to loopback; the first one made is the one in the manager slot.
    NetworkManager& MakeManager();
    // A bare peer bound to loopback.
    Peer& MakePeer(uint16_t connections = 4);
    // Polls every manager and peer until the condition holds; false when it never did.
    bool PumpUntil(const std::function<bool()>& condition);
    // The next packet a bare peer delivered, polling everything meanwhile; null when none came.
    std::unique_ptr<Packet> NextPacket(Peer& peer);
    // Connects a bare peer to the manager's server and lets it join; the welcome it got.
    std::unique_ptr<Packet> JoinAsBarePeer(Peer& peer, NetworkManager& server);
    // A bare peer plays the server of a client manager and answers its join request with these
    // bytes; the client's address as the bare server sees it.
    SystemAddress ServeAsBarePeer(Peer& server, NetworkManager& client, const std::vector<uint8_t>& welcome);
    // An active game object with a transform and, unless asked otherwise, a network view.
    GameObject& MakeViewObject(const char* name, bool withView = true);
    static NetworkView& ViewOf(GameObject& gameObject);

    RecordingBroadcaster m_Broadcaster;

private:
    void PollAll();

    std::vector<std::unique_ptr<NetworkManager>> m_Managers;
    std::vector<std::unique_ptr<Peer>> m_Peers;
    std::map<Peer*, std::deque<std::unique_ptr<Packet>>> m_Kept;
    std::vector<GameObject*> m_Objects;
};

} // namespace Orvex
