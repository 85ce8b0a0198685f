// Platform/PeerNetwork/PacketTypes.h
#pragma once
// What the kit delivers and how it sends: the identifiers of its own events (the first byte of a
// delivered packet), send priorities and reliabilities, and a delivered packet.
#include "Platform/PeerNetwork/SystemAddress.h"

#include <cstdint>
#include <vector>

namespace Orvex {

enum PeerMessageID : uint8_t {
    kIDRemoteProcedureCall = 11,
    kIDConnectionRequestAccepted = 14,
    kIDConnectionAttemptFailed = 15,
    kIDAlreadyConnected = 16,
    kIDNewIncomingConnection = 17,
    kIDNoFreeIncomingConnections = 18,
    kIDDisconnectionNotification = 19,
    kIDConnectionLost = 20,
    kIDRSAPublicKeyMismatch = 21,
    kIDConnectionBanned = 22,
    kIDInvalidPassword = 23,
    kIDModifiedPacket = 26,
    kIDTimestamp = 27,
    kIDPong = 28,
    // The punch-through plug-in: a request to the facilitator names the target's identifier; the
    // facilitator answers 69 when the target is not linked to it, else tells both sides where the
    // other is (70), which the peer delivers as 74 from the other side.
    kIDNatPunchthroughRequest = 68,
    kIDNatTargetNotConnected = 69,
    kIDNatConnectAtAddress = 70,
    kIDNatTargetConnectionLost = 71,
    kIDNatPunchthroughFailed = 73,
    kIDNatPunchthroughSucceeded = 74,
    // The lightweight-database plug-in: a client's table query, row update and row removal, and
    // the server's reply (the serialized table), unknown table and wrong password.
    kIDDatabaseQueryRequest = 75,
    kIDDatabaseUpdateRow = 76,
    kIDDatabaseRemoveRow = 77,
    kIDDatabaseQueryReply = 78,
    kIDDatabaseUnknownTable = 79,
    kIDDatabaseIncorrectPassword = 80,
    // The NAT-type test plug-in: a request to the tester, and its answer with the type in byte 1.
    kIDNatTypeDetectionRequest = 107,
    kIDNatTypeDetectionResult = 108,
    kIDUserPacketEnum = 127,
};

enum PacketPriority : int32_t { kSystemPriority = 0, kHighPriority = 1, kMediumPriority = 2, kLowPriority = 3 };

enum PacketReliability : int32_t {
    kUnreliable = 0,
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
};

struct Packet {
    SystemAddress systemAddress;
    // The identifier the other side claimed in its handshake: anyone may claim any.
    uint64_t guid = 0;
    std::vector<uint8_t> data;
    // This peer's own number for the connection, never given twice by one peer: what a server
    // keys ownership on. 0 for packets of no connection (pongs, punch-through words).
    uint64_t connectionID = 0;
};

} // namespace Orvex
