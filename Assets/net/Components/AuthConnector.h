// Assets/net/Components/AuthConnector.h
#pragma once
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Tovrel::Wave {
struct Connector;
}

namespace Game {

struct OnComplete;

class AuthExchange;

// Which exchange the next certification runs.
enum RegisterStatus : int32_t { REGISTER_NONE = 0, VERIFIRED_NICKNAME = 1, REGISTER_PLAYER_INFO = 2 };

// The client of the authentication server, one component kept across scene loads: it owns the
// authentication link (a Connector on its game object), opens it with the time-out, keys it, and
// runs the nickname check, the registration and the login on it. The login answer names the lobby
// and carries the tokens the lobby login sends back. Everything runs on the main thread as
// coroutines but the answer handlers, which run on the socket thread that received the answer.
// Completions (OnComplete) receive (sent, result code).
struct AuthConnector : PersistentSingleton<AuthConnector> {
    static constexpr int16_t kSuccess = 1;
    static constexpr int16_t kConnectTimedOut = 10003;
    static constexpr int16_t kAuthConnectTimeout = 10011;

    // The class-wide player values, which the rest of the game reads and writes.
    static inline int64_t playerID = 0;
    // The client's own platform, not the hub's.
    static inline int16_t platformNo = 11;
    static inline std::string countryCode = "KR";
    static inline std::string mirvenAccessToken;
    static inline std::string deviceUniqueIdentifier;
    // Written by a login's answer handler on the socket thread.
    static inline std::atomic<int32_t> languageCode{15301};
    static inline bool isUnRegisted = false;
    static inline bool isInvitedUser = false;
    static inline RegisterStatus registerMode = REGISTER_NONE;

    Orvex::ManagedString* ip;
    int32_t port;
    Tovrel::Wave::Connector* connector;
    Orvex::ManagedString* registerNickName;
    float TIMEOUT;
    // The exchange in flight.
    uint32_t m_Ticket;
    // Native, created on first use; the answer handlers hold it too.
    NativeHandle<AuthExchange> m_Exchange;

    Orvex::ManagedString* GetAuthIP() { return ip; }
    void SetAuthIP(Orvex::ManagedString* value) { ip = value; }
    void SetAuthPort(int32_t value) { port = value; }
    Orvex::ManagedString* GetCountryCode();
    void SetCountryCode(Orvex::ManagedString* value);
    void SetCrashLog(Orvex::ManagedString* value);

    Orvex::ManagedCoroutine Connect(OnComplete* onComplete);
    void SetRegisterNickName(Orvex::ManagedString* nickName, OnComplete* onComplete);
    void SetRegisterPlayer(OnComplete* onComplete);
    Orvex::ManagedCoroutine ConnectAuth(Orvex::ManagedString* address, int32_t linkPort,
                                        OnComplete* onComplete);
    void Certify(OnComplete* onComplete);
    Orvex::ManagedCoroutine RegisterNickNameAuth(OnComplete* onComplete);
    Orvex::ManagedCoroutine RegisterPlayerAuth(OnComplete* onComplete);
    Orvex::ManagedCoroutine CertificationAuth(OnComplete* onComplete);
    // Polls from at once: with no time left it times out at its first look.
    Orvex::ManagedCoroutine WaitForComplete(float remainTime);
    bool IsConnected();
    void Disconnect();

    void Awake();
    void Start();
    void OnDestroy();
    void ReleaseSelf();

    // The link opening's completion, with the caller's OnComplete its delegate holds.
    void OnAuthLinkOpened(bool ret, int16_t code, OnComplete* onComplete);
    // The answer handlers' side; the lobby connector reads the login values from it.
    AuthExchange& Exchange();

private:
    // Registers the answer handler, sends the request and starts the answer wait; false (and
    // nothing sent) when the link is gone.
    bool SendExchange(int32_t kind);
    Orvex::CoroutineLayout* StartWait();
    void Complete(OnComplete* onComplete, bool ret);
};

} // namespace Game
