// Runtime/Network/NetworkScriptServices.h
#pragma once
// What remote calls and instantiation ask of the script host above: finding the called method on
// a game object's scripts, writing the script's arguments by the method's declaration, and running
// it with arguments read back. This base has no script host: no script has any method.
#include "Platform/PeerNetwork/SystemAddress.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>

namespace Orvex {

class BitStream;
class Component;
class GameObject;
class NetworkStreamSerializer;
class NetworkView;

class NetworkScriptServices {
public:
    NetworkScriptServices() = default;
    NetworkScriptServices(const NetworkScriptServices&) = delete;
    NetworkScriptServices& operator=(const NetworkScriptServices&) = delete;
    virtual ~NetworkScriptServices() = default;

    // Writes the arguments (the script's object array, null for none) as the method declares its
    // parameters; false, with the reason reported, when no script has a matching method.
    virtual bool PackRPCParameters(GameObject& gameObject, const char* name, BitStream& stream,
                                   const void* arguments, NetworkView& view);
    // Runs the method on the first script whose declaration the stream's parameters fit, from the
    // stream's read position; false when none ran.
    virtual bool InvokeRPC(GameObject& gameObject, const char* name, BitStream& stream, const SystemAddress& sender,
                           const NetworkViewID& viewID, uint64_t timestamp, NetworkView& view);
    // Calls "OnNetworkInstantiate" on the scripts of the hierarchy below the game object.
    virtual void SendOnNetworkInstantiate(GameObject& /*root*/, const SystemAddress& /*sender*/,
                                          uint64_t /*timestamp*/) {}
    // Lets the script write or read its own state through a stream over the serializer, in its
    // "OnSerializeNetworkView"; answers whether a value was written.
    virtual bool SerializeScriptState(Component& /*script*/, NetworkStreamSerializer& /*serializer*/,
                                      const NetworkMessageInfo& /*info*/) {
        return false;
    }
};

} // namespace Orvex
