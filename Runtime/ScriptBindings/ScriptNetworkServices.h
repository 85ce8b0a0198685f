// Runtime/ScriptBindings/ScriptNetworkServices.h
#pragma once
// The script host's side of remote calls: the method is found by name on the game object's script
// components and must carry the RPC attribute; the script's arguments are written, and arriving
// ones read back, by the method's declared parameter types.
#include "Runtime/Network/NetworkScriptServices.h"

namespace Orvex {

class ScriptNetworkServices : public NetworkScriptServices {
public:
    // arguments is the script's object array (a ManagedArray), null for none.
    bool PackRPCParameters(GameObject& gameObject, const char* name, BitStream& stream, const void* arguments,
                           NetworkView& view) override;
    bool InvokeRPC(GameObject& gameObject, const char* name, BitStream& stream, const SystemAddress& sender,
                   const NetworkViewID& viewID, uint64_t timestamp, NetworkView& view) override;
    // Every script of the hierarchy with the callback, which may take the message information; a
    // component whose script is missing is reported.
    void SendOnNetworkInstantiate(GameObject& root, const SystemAddress& sender, uint64_t timestamp) override;
    // Only for an active script with an instance and the callback; the stream it is given loses
    // its serializer when the callback returns.
    bool SerializeScriptState(Component& script, NetworkStreamSerializer& serializer,
                              const NetworkMessageInfo& info) override;
};

} // namespace Orvex
