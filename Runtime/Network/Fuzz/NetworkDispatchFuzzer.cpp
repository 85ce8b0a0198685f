// Sends arbitrary bytes, as a connected peer would, to a network manager playing the server (the
// first byte even) or one playing a client (odd), and lets it take them through its per-frame
// dispatch: join requests, welcomes, view state, dropped calls, relayed and proxy messages, calls and
// every other identifier. A marker call after each input, on the same ordered channel, shows the
// input was dispatched. Every outcome must be values, a refusal or a dropped link, never a read
// outside the bytes.
#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Orvex;

// A sound loopback link delivers well within this; a link the input broke never does.
constexpr int kPollLimit = 20000;
constexpr const char* kMarker = "FuzzInputTaken";

// The manager logs every refusal; a run of thousands of inputs a second would drown in them.
int DiscardConsoleText(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

// One manager and the bare peer at the other end of its link.
struct Side {
    std::unique_ptr<NetworkManager> manager = std::make_unique<NetworkManager>(kMemManager, kCreateObjectDefault);
    std::unique_ptr<Peer> other = std::make_unique<Peer>();
    SystemAddress managerAddress;
    bool marked = false;
};

struct Link {
    Side server;
    Side client;

    void Poll() {
        server.manager->PerFrameUpdate();
        client.manager->PerFrameUpdate();
    }

    // The next packet the side's bare peer got, polling both managers meanwhile.
    std::unique_ptr<Packet> Next(Side& side) {
        for (int poll = 0; poll < kPollLimit; ++poll) {
            if (Packet* packet = side.other->Receive())
                return std::unique_ptr<Packet>(packet);
            Poll();
        }
        return nullptr;
    }

    bool Until(const std::function<bool()>& condition) {
        for (int poll = 0; poll < kPollLimit && !condition(); ++poll) {
            Poll();
            while (Packet* packet = server.other->Receive())
                server.other->DeallocatePacket(packet);
            while (Packet* packet = client.other->Receive())
                client.other->DeallocatePacket(packet);
        }
        return condition();
    }

    // A bare client joins the server manager as the game's own client would.
    bool JoinServer() {
        Side& side = server;
        side.managerAddress = side.manager->OwnPublicAddress();
        if (!side.other->Connect("127.0.0.1", side.managerAddress.port, "", 0))
            return false;
        std::unique_ptr<Packet> accepted;
        while ((accepted = Next(side)) && accepted->data[0] != kIDConnectionRequestAccepted) {
        }
        if (!accepted)
            return false;
        BitStream join;
        join.WriteUInt8(kNetMsgJoinRequest);
        join.WriteUInt32(1);
        side.other->Send(join, kHighPriority, kReliableOrdered, 0, side.managerAddress);
        return Until([&] { return !side.manager->GetPlayers().empty(); });
    }

    // The client manager joins a bare server, which welcomes it as player 1.
    bool JoinClient() {
        Side& side = client;
        side.other->SetMaximumIncomingConnections(2);
        if (side.manager->ConnectToSingleIP("127.0.0.1", side.other->GetExternalID().port, 0, "") != kNetworkNoError)
            return false;
        std::unique_ptr<Packet> join;
        while ((join = Next(side)) && join->data[0] != kNetMsgJoinRequest) {
        }
        if (!join)
            return false;
        side.managerAddress = join->systemAddress;
        BitStream welcome;
        welcome.WriteUInt8(kNetMsgWelcome);
        for (uint32_t word : {1u, 0u, 1u, 50u, 2u, 1u, 2u})
            welcome.WriteUInt32(word);
        side.other->Send(welcome, kHighPriority, kReliableOrdered, 0, side.managerAddress);
        return Until([&] { return side.manager->GetRole() == kNetworkClient; });
    }

    void Start() {
        if (server.manager->InitializeServer(4, 0, false) != kNetworkNoError || !server.other->Startup(4, 0, "127.0.0.1") ||
            !client.other->Startup(4, 0, "127.0.0.1") || !JoinServer() || !JoinClient())
            std::abort();
        server.manager->GetPeer().RegisterRPC(kMarker, [this](const RPCParameters&) { server.marked = true; });
        client.manager->GetPeer().RegisterRPC(kMarker, [this](const RPCParameters&) { client.marked = true; });
    }

    // The input, then the marker; false when the marker never came (the input dropped the link).
    bool Deliver(Side& side, const uint8_t* data, size_t size) {
        side.marked = false;
        side.other->Send(data, size, kHighPriority, kReliableOrdered, 0, side.managerAddress);
        side.other->RPC(kMarker, BitStream(), kHighPriority, kReliableOrdered, 0, side.managerAddress, false, 0);
        return Until([&] { return side.marked; });
    }
};

// The server manager sits in the manager slot, as the game's one manager does.
Link* StartLink() {
    auto* link = new Link();
    SetManagerInContext(kNetworkManagerSlot, link->server.manager.get());
    link->Start();
    return link;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RuntimeInitialize(false);
    SetLogConsoleHook(&DiscardConsoleText);
    RegisterAllClasses();
    RegisterNetworkManagerClassCallbacks();
    RegisterNetworkViewClassCallbacks();
    Object::InitializeAllClasses();
    CreateMessageHandlerTable();
    Object::CallInitializeClassCallbacks();
    FinalizeMessageHandlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    static Link* link = StartLink();
    const bool toServer = data[0] % 2 == 0;
    if (link->Deliver(toServer ? link->server : link->client, data + 1, size - 1))
        return 0;
    // The input closed the link: the next input starts on a fresh one.
    SetManagerInContext(kNetworkManagerSlot, nullptr);
    delete link;
    link = StartLink();
    return 0;
}
