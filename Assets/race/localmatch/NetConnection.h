// Assets/race/localmatch/NetConnection.h
#pragma once
// The session's transport as the session layer sees it: the role this device plays and whether
// the handshake with the peer completed. Every connection mode gets the one connection over the
// engine's networking, NetConnectionOrvexNetwork, which carries the operations.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

enum class ConnectionMode : int32_t { TCP = 0, GameKit = 1, OnlineAutoMatch = 2, OnlineInvite = 3 };
enum class SessionMode : int32_t { Client = 0, Server = 1, OnlineAutoMatch = 2, OnlineInvite = 3 };

struct NetConnection : Orvex::ScriptBehaviourLayout {
    // A SessionMode.
    int32_t _sessionMode;
    bool _isConnected;

    bool isConnected() const { return _isConnected; }
    bool isServer() const { return _sessionMode == int32_t(SessionMode::Server); }
    SessionMode sessionMode() const { return static_cast<SessionMode>(_sessionMode); }
};

} // namespace Game
