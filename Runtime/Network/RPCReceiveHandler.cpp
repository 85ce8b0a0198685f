/*
 * An arriving call is decoded in a fixed order: the view's ID, a three-bit mode, then the
 * parameters. A targeted call whose next bit is set ends early, in a relay to one player or in a
 * refusal. Any other call is looked up by its view, checked against that view's group for the
 * sender, handed to the manager for relaying and then invoked on the view's game object. One
 * stream serves both last steps, so its read position is saved before the relay and put back
 * before the invocation.
 */
#include "Runtime/Network/RPCReceiveHandler.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkScriptServices.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <string>

namespace Orvex {
namespace {

constexpr uint32_t kModeBits = 3;

// A call aimed at one player reaches the server with its target; the server passes it on without
// the target and runs nothing itself.
void RelayToTarget(NetworkManager& manager, const RPCParameters& call, const NetworkViewID& viewID, uint8_t mode,
                   BitStream& stream) {
    // The handler has read the view ID, the mode and the relay bit by now, so the stream stands at
    // the target. A body that ends here is logged and goes to nobody.
    uint32_t target = 0;
    if (!stream.ReadUInt32(target)) {
        NetLogError("Malformed targeted RPC '%s' from %s", call.functionName, call.sender.ToString().c_str());
        return;
    }
    NetLogVerbose("Relay RPC to specifc target - player ID %s", std::to_string(static_cast<int32_t>(target)).c_str());
    // The body is rebuilt, not copied: the same view ID and mode, then a zero where the relay bit
    // stood, so that the receiver runs the call instead of relaying it. Only the parameters are
    // still unread once the target is taken, so the last write carries exactly them.
    BitStream relayed;
    viewID.Write(relayed);
    relayed.WriteBits(&mode, kModeBits);
    relayed.Write0();
    relayed.WriteUnreadBitsOf(stream);
    manager.SendRPCToPlayer(call.functionName, relayed, static_cast<int32_t>(target));
}

} // namespace

void RPCReceiveHandler(const RPCParameters& call) {
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    BitStream stream = BitStream::FromBits(call.input, call.numberOfBitsOfData);
    NetworkViewID viewID;
    uint8_t mode = 0;
    if (!viewID.Read(stream) || !stream.ReadBits(&mode, kModeBits)) {
        NetLogError("Malformed RPC '%s' from %s", call.functionName, call.sender.ToString().c_str());
        return;
    }
    NetLogVerbose("Received RPC '%s'- mode %d - sender %s", call.functionName, mode & 3,
                  call.sender.ToString().c_str());
    if ((mode & 3) == kRPCTarget) {
        bool relay = false;
        stream.ReadBit(relay);
        if (relay) {
            // Only the server passes targeted calls on; a client asked to is being used as a relay.
            if (manager->RunsAsServer())
                RelayToTarget(*manager, call, viewID, mode, stream);
            else
                NetLogError("Refused to relay RPC '%s' from %s: only the server relays targeted calls",
                            call.functionName, call.sender.ToString().c_str());
            return;
        }
    }
    NetworkView* view = manager->FindNetworkView(viewID);
    if (view == nullptr) {
        NetReportError("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                       call.functionName, viewID.ToString().c_str());
        return;
    }
    // The group check comes before the relay, so a call ignored here is neither passed on nor run.
    if (!manager->IsReceivingEnabledForPlayer(call.sender, view->GetGroup())) {
        NetLogInfo("RPC %s is ignored since the group of the network view is disabled.", call.functionName);
        return;
    }
    // The relay gets the body from its first bit, view ID and mode included, while the scripts
    // need only the parameters.
    const uint32_t parameters = stream.GetReadOffset();
    stream.ResetReadPointer();
    manager->RelayRPC(call.functionName, mode, viewID, view->GetGroup(), call.remoteTimestamp, call.sender, stream);
    stream.SetReadOffset(parameters);
    GetModuleInterface<NetworkScriptServices>().InvokeRPC(*view->GetGameObject(), call.functionName, stream,
                                                          call.sender, viewID, call.remoteTimestamp, *view);
}

// Every name shares the one handler, which tells calls apart by the function name they carry.
// Without a manager nothing is registered.
void RegisterRPCName(const char* name) {
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RegisterRemoteProcedure(name, &RPCReceiveHandler);
}

} // namespace Orvex
