// Assets/net/Components/LobbyConnector.h
#pragma once
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Tovrel::Wave {
struct Connector;
}

namespace Game {

struct OnComplete;

class LobbyExchange;

// The client of the lobby server, one component kept across scene loads: it owns the lobby link (a
// Connector on its game object). Connect runs the whole login road: a fresh authentication connect
// and login, which names the lobby and carries the tokens, then the lobby link, its key and the
// lobby login. It also withdraws the account. Everything runs on the main thread as coroutines but
// the answer handlers, which run on the socket thread. Completions (OnComplete) receive (sent,
// result code); this connector counts no network error, the lobby sender does.
struct LobbyConnector : PersistentSingleton<LobbyConnector> {
    static constexpr int16_t kSuccess = 1;
    static constexpr int16_t kNetworkDisabled = 10002;
    static constexpr int16_t kConnectTimedOut = 10003;
    static constexpr int16_t kLobbyConnectTimeout = 10021;

    // 1 until the run's first lobby login request has been built; the authentication login reads it.
    static inline int32_t m_isFirstLogin = 1;

    // The lobby link; the lobby sender sends on it.
    Tovrel::Wave::Connector* connector;
    float TIMEOUT;
    // The exchange in flight.
    uint32_t m_Ticket;
    // Native, created on first use; the answer handlers hold it too.
    NativeHandle<LobbyExchange> m_Exchange;

    Orvex::ManagedCoroutine Connect(OnComplete* onComplete);
    Orvex::ManagedCoroutine ConnectLobby(Orvex::ManagedString* ip, int32_t port,
                                         OnComplete* onComplete);
    void Certify(OnComplete* onComplete);
    Orvex::ManagedCoroutine CertificationLobby(OnComplete* onComplete);
    Orvex::ManagedCoroutine Unregister(OnComplete* onComplete);
    Orvex::ManagedCoroutine UnregisterLobby(OnComplete* onComplete);
    // Sleeps a poll before it looks, then polls until the answer is in or the time is used up.
    Orvex::ManagedCoroutine WaitForComplete(float remainTime);
    bool IsConnected();
    void Disconnect();

    void Awake();
    void Start();
    void OnDestroy();
    void ReleaseSelf();

    // The steps' completions, with the caller's OnComplete their delegates hold.
    void OnAuthLoggedIn(bool ret, int16_t code, OnComplete* onComplete);
    void OnAuthLoggedInForUnregister(bool ret, int16_t code, OnComplete* onComplete);
    void OnLobbyLoggedInForUnregister(bool ret, int16_t code, OnComplete* onComplete);
    void OnLobbyLinkOpened(bool ret, int16_t code, OnComplete* onComplete);
    // The answer handlers' side: the last result and the lobby session id.
    LobbyExchange& Exchange();

private:
    // Registers the answer handler, sends the request and starts the answer wait; false (and
    // nothing sent) when the link is gone.
    bool SendExchange(int32_t kind);
    Orvex::CoroutineLayout* StartWait();
    // Starts the authentication connector's login with the step as its completion; false when
    // there is no authentication connector.
    Orvex::CoroutineLayout* StartAuthLogin(OnComplete* step);
    Orvex::CoroutineLayout* StartLobbyLogin(OnComplete* onComplete);
};

} // namespace Game
