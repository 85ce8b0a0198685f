// Assets/net/Components/LobbyConnector.cpp
#include "Assets/net/Components/LobbyConnector.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/ConnectorEvents.h"
#include "Assets/net/Components/ExchangeAnswerHandler.h"
#include "Assets/net/Components/LobbyExchange.h"
#include "Assets/net/Components/LobbyLinkWait.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "Assets/protocol/account/gc_ls_player_login_req.h"
#include "Assets/protocol/account/gc_ls_player_unregister_req.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using namespace brask::protocol;
using namespace Tovrel::Components;
using Kind = LobbyExchange::Kind;
using Orvex::ManagedString;

// Player preferences key of the table version that a login sends when it is not the first.
constexpr const char* kConstTableVersion = "game_const_table_ver";

using Step = void (LobbyConnector::*)(bool, int16_t, OnComplete*);

// A step's completion calls its member with the caller's OnComplete; the link opening's is a
// ConnectResult, the others are OnComplete.
template <class D>
D* NewStep(LobbyConnector& owner, OnComplete* onComplete, Step step) {
    // D only selects the delegate type, since both kinds pass a bool and a code. The closure keeps
    // a plain pointer to the owner and passes the caller's callback on to the step.
    return MakeDelegate<D>(
        [owner = &owner, onComplete, step](bool ret, int16_t code) { (owner->*step)(ret, code, onComplete); });
}

int32_t ConstTableVersion() {
    return OrvexEngine::PlayerPrefs::GetInt(kConstTableVersion);
}

bool IsOpen(Tovrel::Wave::Connector* connector) {
    return connector != nullptr && connector->GetConnected() && connector->GetLink() != nullptr;
}

// Tokens to send back, and a link to send them on.
bool CanExchange(Tovrel::Wave::Connector* connector) {
    return IsOpen(connector) && AuthConnector::GetInstance() != nullptr;
}

// The tokens of the last authentication login, as the lobby requests send them back.
const AuthExchange* AuthValues() {
    AuthConnector* auth = AuthConnector::GetInstance();
    // Points into the authentication connector and is not a copy. It is null when there is no such
    // connector, which callers must rule out before they dereference it.
    return auth != nullptr ? &auth->Exchange() : nullptr;
}

std::shared_ptr<gc_ls_player_login_req> LoginRequest(const AuthExchange& auth) {
    auto request = gc_ls_player_login_req::New();
    player_request_info& header = *request->GetRequestInfo();
    header.SetPropTable(brask::prop::access_token, static_cast<int32_t>(auth.accessToken));
    header.SetPropTable(brask::prop::as_session_id, static_cast<int32_t>(auth.asSessionID));
    // The first login announces a start-up and sends no table version; later ones send the saved
    // version. The flag drops when the request is built, not when it is answered, so a repeated
    // login already counts as a later one.
    if (LobbyConnector::m_isFirstLogin == 1) {
        header.SetPropTable(brask::prop::startup, 1);
        LobbyConnector::m_isFirstLogin = 0;
    } else {
        header.SetPropTable(brask::prop::game_const_table_ver, ConstTableVersion());
    }
    return request;
}

std::shared_ptr<gc_ls_player_unregister_req> UnregisterRequest(const AuthExchange& auth,
                                                               uint32_t lsSessionID) {
    auto request = gc_ls_player_unregister_req::New();
    player_request_info& header = *request->GetRequestInfo();
    header.SetPropTable(brask::prop::access_token, static_cast<int32_t>(auth.accessToken));
    // The property table takes signed values, so the cast keeps the bits and not the number:
    // session 4294967295 travels as -1.
    header.SetPropTable(brask::prop::ls_session_id, static_cast<int32_t>(lsSessionID));
    request->SetTextTable(brask::prop::access_token, ToUTF16(AuthConnector::mirvenAccessToken));
    return request;
}

} // namespace

// Coroutine frames are collected without destruction: native values with destructors never live
// across a yield here.
Orvex::ManagedCoroutine LobbyConnector::Connect(OnComplete* onComplete) {
    co_yield WaitForEndOfFrame();
    // This check also acts: when the link is not open, IsConnected replaces the connector, so the
    // login below goes on with a new one.
    if (IsConnected()) {
        Report(onComplete, true, kSuccess);
        co_return;
    }
    if (AuthConnector* auth = AuthConnector::GetInstance())
        auth->Disconnect();
    // The login runs as a chain: OnAuthLoggedIn, StartLobbyLogin, ConnectLobby, OnLobbyLinkOpened
    // and Certify, each starting the next or reporting a failure. This coroutine yields only on
    // the authentication part, so it can end before onComplete is called.
    if (Orvex::CoroutineLayout* login = StartAuthLogin(NewStep<OnComplete>(*this, onComplete, &LobbyConnector::OnAuthLoggedIn)))
        co_yield login;
}

Orvex::CoroutineLayout* LobbyConnector::StartAuthLogin(OnComplete* step) {
    AuthConnector* auth = AuthConnector::GetInstance();
    if (auth == nullptr) {
        // No authentication connector to log in through: as a link that cannot open.
        Report(step, false, kNetworkDisabled);
        // Null tells the caller there is nothing to yield on; the step has already been called
        // with the failure.
        return nullptr;
    }
    return StartCoroutine(auth->Connect(step).ToManagedObject());
}

Orvex::CoroutineLayout* LobbyConnector::StartLobbyLogin(OnComplete* onComplete) {
    const AuthExchange* auth = AuthValues();
    // The native string lives in this plain function and is turned into a managed one before the
    // coroutine starts, because a coroutine frame would be collected without running its
    // destructor. Without authentication values the address is empty and the port 0.
    const std::string address = auth != nullptr ? auth->lobbyIp.value_or("") : "";
    ManagedString* ip = Orvex::ManagedStringFromUTF8(address.data(), address.size());
    return StartCoroutine(
        ConnectLobby(ip, auth != nullptr ? auth->lobbyPort : 0, onComplete).ToManagedObject());
}

void LobbyConnector::OnAuthLoggedIn(bool ret, int16_t code, OnComplete* onComplete) {
    // A failed authentication ends the chain here, and its flag and code reach the caller
    // unchanged.
    if (ret && code == kSuccess)
        StartLobbyLogin(onComplete);
    else
        Report(onComplete, ret, code);
}

Orvex::ManagedCoroutine LobbyConnector::ConnectLobby(ManagedString* ip, int32_t port,
                                                     OnComplete* onComplete) {
    // A link that is already open received its key when it opened, so only the login exchange is
    // left to do.
    if (connector != nullptr && connector->GetConnected()) {
        Certify(onComplete);
        co_return;
    }
    if (connector == nullptr) {
        Report(onComplete, false, kNetworkDisabled);
        co_return;
    }
    Orvex::ManagedObject* opening =
        connector
            ->Connect(ip, port, Common::Def::TIME_OUT, NewStep<Tovrel::Wave::ConnectResult>(*this, onComplete, &LobbyConnector::OnLobbyLinkOpened))
            .ToManagedObject();
    if (Orvex::CoroutineLayout* running = StartCoroutine(opening))
        co_yield running;
}

void LobbyConnector::OnLobbyLinkOpened(bool ret, int16_t code, OnComplete* onComplete) {
    if (ret && code == kSuccess) {
        const uint64_t value = Common::Def::BRASK_LOBBY_CRYPTO_SEED();
        Tovrel::Wave::Link::Key key{};
        // The key takes the seed's bytes with the highest first: for 0x0102030405060708, key[0] is
        // the value shifted right by 56, which is 0x01, and key[7] is shifted by 0, which is 0x08.
        for (size_t i = 0; i < key.size(); ++i)
            key[i] = static_cast<uint8_t>(value >> (8 * (7 - i)));
        // The key must be on the link before Certify, which sends the login request over it.
        if (const std::shared_ptr<Tovrel::Wave::Link> link = connector->GetLink())
            link->SetCryptoKey(key);
        Certify(onComplete);
        return;
    }
    // A timeout gets a code of its own here, so the caller can tell a lobby that did not answer
    // from an authentication timeout. Other codes pass unchanged.
    Report(onComplete, ret, code == kConnectTimedOut ? kLobbyConnectTimeout : code);
}

void LobbyConnector::Certify(OnComplete* onComplete) {
    // Started without being yielded on, so Certify returns to its caller while the exchange is
    // still running.
    StartCoroutine(CertificationLobby(onComplete).ToManagedObject());
}

Orvex::ManagedCoroutine LobbyConnector::CertificationLobby(OnComplete* onComplete) {
    if (!CanExchange(connector)) {
        Report(onComplete, false, kNetworkDisabled);
        co_return;
    }
    const bool ret = SendExchange(static_cast<int32_t>(Kind::kLogin));
    if (Orvex::CoroutineLayout* wait = StartWait())
        co_yield wait;
    // The flag says only whether the request was sent. The server's verdict is in the code, so a
    // caller has to look at both.
    Report(onComplete, ret, Exchange().serverResult);
}

Orvex::ManagedCoroutine LobbyConnector::Unregister(OnComplete* onComplete) {
    if (IsConnected()) {
        if (Orvex::CoroutineLayout* running = StartCoroutine(UnregisterLobby(onComplete).ToManagedObject()))
            co_yield running;
        co_return;
    }
    // With no open link, the whole login chain runs first, with steps of its own that lead to
    // UnregisterLobby in place of the final report.
    if (Orvex::CoroutineLayout* login =
            StartAuthLogin(NewStep<OnComplete>(*this, onComplete, &LobbyConnector::OnAuthLoggedInForUnregister)))
        co_yield login;
}

void LobbyConnector::OnAuthLoggedInForUnregister(bool ret, int16_t code, OnComplete* onComplete) {
    // The lobby login gets a further step as its completion, so onComplete is not called for the
    // login's success but only after the unregister exchange, or on a failure along the way.
    if (ret && code == kSuccess)
        StartLobbyLogin(NewStep<OnComplete>(*this, onComplete, &LobbyConnector::OnLobbyLoggedInForUnregister));
    else
        Report(onComplete, ret, code);
}

void LobbyConnector::OnLobbyLoggedInForUnregister(bool ret, int16_t code, OnComplete* onComplete) {
    if (ret && code == kSuccess)
        StartCoroutine(UnregisterLobby(onComplete).ToManagedObject());
    else
        Report(onComplete, ret, code);
}

Orvex::ManagedCoroutine LobbyConnector::UnregisterLobby(OnComplete* onComplete) {
    // Checked again although the callers came from a connected state, because a coroutine may
    // start after the link has gone, and SendExchange relies on this check.
    if (!CanExchange(connector)) {
        Report(onComplete, false, kNetworkDisabled);
        co_return;
    }
    const bool ret = SendExchange(static_cast<int32_t>(Kind::kUnregister));
    if (Orvex::CoroutineLayout* wait = StartWait())
        co_yield wait;
    Report(onComplete, ret, Exchange().serverResult);
}

bool LobbyConnector::SendExchange(int32_t kind) {
    LobbyExchange& exchange = Exchange();
    // Dereferenced without a test: both callers check CanExchange just before, with no yield in
    // between. A new caller must do the same.
    const AuthExchange& auth = *AuthValues();
    // A plain pointer into the message, usable because request keeps the message alive until the
    // end of the function.
    player_request_info* header = nullptr;
    std::shared_ptr<Tovrel::Wave::IObjectBase> request;
    if (static_cast<Kind>(kind) == Kind::kLogin) {
        auto login = LoginRequest(auth);
        header = login->GetRequestInfo().get();
        request = login;
    } else {
        auto unregister = UnregisterRequest(auth, exchange.lsSessionID);
        header = unregister->GetRequestInfo().get();
        request = unregister;
    }
    // Pending before the request can be answered, so a quick answer is never overwritten.
    m_Ticket = exchange.Begin();
    // Both kinds are answered under the same wrapper id, so the kind is bound into the handler.
    // The ticket lets the handler drop an answer whose exchange is no longer open. It is
    // registered before the send, or a quick answer would find no handler.
    connector->AddDispatcher(gc_compressed_ans::kMessageId,
                             MakeExchangeAnswerHandler(m_Exchange.Share(), connector->m_Events.Share(),
                                                       m_Ticket, static_cast<Kind>(kind)));
    // Set here for both kinds of request, as the handler above listens only for the compressed
    // wrapper.
    header->SetPropTable(brask::prop::compressing, 1);
    const std::shared_ptr<Tovrel::Wave::Link> link = connector->GetLink();
    return link != nullptr && link->Send(request.get());
}

Orvex::CoroutineLayout* LobbyConnector::StartWait() {
    // Taken afresh from the current setting for each exchange, so a changed timeout applies from
    // the next wait on.
    TIMEOUT = static_cast<float>(Common::Def::TIME_OUT);
    return Game::StartCoroutine<&LobbyConnector::WaitForComplete>(*this, TIMEOUT);
}

Orvex::ManagedCoroutine LobbyConnector::WaitForComplete(float remainTime) {
    return LobbyLinkWaitOf(this, remainTime);
}

bool LobbyConnector::IsConnected() {
    if (IsOpen(connector))
        return true;
    // Not a plain query: a connector that is not open is closed and replaced, so pointers to it
    // taken before this call must not be used afterwards.
    Disconnect();
    return false;
}

void LobbyConnector::Disconnect() {
    if (connector != nullptr) {
        // Closing first removes the handlers and shuts the socket without relying on when the
        // component is destroyed.
        connector->Close();
        Destroy(connector);
    }
    // A new component is added at once, so the next connect has one to use and does not report a
    // disabled network.
    connector = GameObjectOf(*this)->AddComponent<Tovrel::Wave::Connector>();
}

void LobbyConnector::Awake() {
    ClaimInstance();
}

void LobbyConnector::Start() {
    connector = GameObjectOf(*this)->AddComponent<Tovrel::Wave::Connector>();
}

void LobbyConnector::OnDestroy() {
    // Another connector may hold the instance by now, and destroying this one must not clear it.
    if (GetInstance() == this)
        ReleaseSelf();
    // Released in either case. A registered answer handler holds its own share of the exchange, so
    // an answer being handled on the socket thread still has a valid object.
    m_Exchange.Release();
}

void LobbyConnector::ReleaseSelf() {
    if (connector != nullptr) {
        connector->Close();
        connector = nullptr;
    }
    ClearInstance();
    // The collection comes last, when neither the connector field nor the instance keeps its
    // object reachable any longer.
    Orvex::ManagedHeap::Collect();
}

LobbyExchange& LobbyConnector::Exchange() {
    return m_Exchange.Get();
}

} // namespace Game
