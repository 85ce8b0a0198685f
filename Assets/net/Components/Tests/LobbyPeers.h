// Assets/net/Components/Tests/LobbyPeers.h
#pragma once
// The loopback authentication and lobby listeners that the lobby connector's and the lobby
// sender's tests log in against: a base of their fixtures.
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/GameServer.h"
#include "Tools/GameServer/LobbyListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game {
struct AuthConnector;
}

namespace Orvex {

// Installs the game's link keys, a preferences store and the waits' time-out, and counts no network
// error yet; the lobby listener accepts only the tokens the authentication listener issued.
class LobbyPeers {
protected:
    explicit LobbyPeers(int32_t timeOutMs);
    ~LobbyPeers();

    std::unique_ptr<AuthListener> NewAuthListener(uint16_t lobbyPort);
    // The authentication connector logs in at the authentication listener, as its known player
    // with a hub token.
    void Aim(Game::AuthConnector& auth) const;
    std::vector<PeerFrame> LobbyFrames();

    TemporaryFolder m_Folder;
    PlayerPrefsStore m_Prefs{m_Folder.Path("prefs.plist")};
    GameServer m_Server;
    std::unique_ptr<LobbyListener> m_Lobby;
    std::unique_ptr<AuthListener> m_Auth;
};

} // namespace Orvex
