// Runtime/Network/RPCReceiveHandler.h
#pragma once
// Remote calls on network views as they arrive: every method name the script host marks as
// remote-callable is registered with the one handler, which finds the view, lets the server relay
// and buffer the call, and runs it on the view's scripts.

namespace Orvex {

struct RPCParameters;

void RPCReceiveHandler(const RPCParameters& call);
// Registers a remote-callable method name with the network manager's peer.
void RegisterRPCName(const char* name);

} // namespace Orvex
