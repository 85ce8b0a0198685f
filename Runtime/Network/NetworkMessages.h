// Runtime/Network/NetworkMessages.h
#pragma once
// The engine's message identifiers, the first byte of its packets after the kit's own, and the
// codes scripts receive with a failed connection.
#include <cstdint>

namespace Orvex {

enum NetworkMessageID : uint8_t {
    kNetMsgViewState = 127,
    kNetMsgViewStateInitial = 128,
    kNetMsgWelcome = 129,
    kNetMsgDropBufferedCalls = 130,
    kNetMsgJoinRequest = 131,
    kNetMsgProxiedJoinRequest = 132,
    kNetMsgToServerViaProxy = 133,
    kNetMsgToClientViaProxy = 134,
    kNetMsgFromClientViaProxy = 135,
    kNetMsgProxyRelaySetup = 136,
    // The connection tester: this peer's external port to try, and the tester's word that it got in.
    kNetMsgTesterProbe = 253,
    kNetMsgTesterReachable = 254,
};

enum NetworkConnectionError : int32_t {
    kNetworkNoError = 0,
    kNetworkCreateSocketOrThreadFailure = -2,
    kNetworkIncorrectParameters = -3,
    kNetworkInternalDirectConnectFailed = -5,
};

enum NetworkPeerType : int32_t { kNetworkDisconnected = 0, kNetworkServer = 1, kNetworkClient = 2 };

// Bits 0 and 1 choose the receivers, bit 2 buffers the call on the server.
enum RPCMode : uint8_t {
    kRPCServer = 0,
    kRPCOthers = 1,
    kRPCAll = 2,
    kRPCTarget = 3,
    kRPCBuffered = 4,
};

} // namespace Orvex
