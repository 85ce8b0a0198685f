// Assets/net/Components/Tests/LobbyPeers.cpp
#include "Assets/net/Components/Tests/LobbyPeers.h"

#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/GameServer/Tests/SignedReceipt.h"

namespace Orvex {
namespace {

using Game::AuthConnector;
using Game::Common::Def;
using Game::Common::GameSettings;

// The listener's player list and Aim share this id, so the connector logs in as a player the
// listener was given.
constexpr int64_t kPlayer = 4242;

} // namespace

LobbyPeers::LobbyPeers(int32_t timeOutMs) {
    // Comes before the listeners, as both read their link keys back from these settings.
    GameSettings::Install({{GameSettings::kAuthLinkKey, "0x0123456789ABCDEF"},
                           {GameSettings::kLobbyLinkKey, "0xFEDCBA9876543210"},
                           {GameSettings::kStoreReceiptKey, Orvex::kTestReceiptKey}});
    // Each listener needs the other: this one asks m_Auth about tokens, and m_Auth is built with
    // this one's port. The lambda looks m_Auth up only when called, so the lobby can be built
    // first, and a listener stored there later is the one asked.
    m_Lobby = std::make_unique<LobbyListener>(
        m_Server, *AuthListener::KeyFromSettings(GameSettings::kLobbyLinkKey),
        [this](uint32_t token, uint32_t session) { return m_Auth->Issued(token, session); });
    m_Auth = NewAuthListener(m_Lobby->GetPort());
    InstallModuleInterface<PlayerPrefs>(&m_Prefs);
    Def::SetTimeOut(timeOutMs);
    // The counter is reached through the registry, not owned here, so counts from an earlier
    // fixture could otherwise carry over.
    GetModuleInterface<Game::INetworkErrorCounter>().Reset();
}

LobbyPeers::~LobbyPeers() {
    // The server's threads answer through the listeners, which go first.
    m_Server.Stop();
    // m_Prefs is destroyed after this body, so the registry must drop its pointer first.
    InstallModuleInterface<PlayerPrefs>(nullptr);
    Def::SetTimeOut(0);
    GameSettings::Clear();
}

std::unique_ptr<AuthListener> LobbyPeers::NewAuthListener(uint16_t lobbyPort) {
    return std::make_unique<AuthListener>(
        m_Server,
        AuthListener::Config{
            *AuthListener::KeyFromSettings(GameSettings::kAuthLinkKey), lobbyPort, {kPlayer}, false});
}

void LobbyPeers::Aim(AuthConnector& auth) const {
    // After the connector's start-up, which loads its own.
    AuthConnector::playerID = kPlayer;
    AuthConnector::registerMode = Game::REGISTER_NONE;
    AuthConnector::mirvenAccessToken = "hub-token";
    auth.SetAuthIP(ManagedStringFromUTF8("127.0.0.1"));
    // The port is read once, so replacing m_Auth calls for another Aim.
    auth.SetAuthPort(m_Auth->GetPort());
}

std::vector<PeerFrame> LobbyPeers::LobbyFrames() {
    return m_Server.GetReceived(m_Lobby->GetPort());
}

} // namespace Orvex
