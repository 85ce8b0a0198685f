// Assets/net/Components/AuthConnector.cpp
#include "Assets/net/Components/AuthConnector.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/ConnectorEvents.h"
#include "Assets/net/Components/ExchangeAnswerHandler.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/protocol/account/gc_as_player_login_req.h"
#include "Assets/protocol/account/gc_as_player_register_req.h"
#include "Assets/protocol/account/gc_as_player_verify_nickname_req.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "OrvexEngine/Api/SystemInfo.h"
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

namespace Game {
namespace {

using namespace brask::protocol;
using namespace Tovrel::Components;
using Game::ToUTF16;
using Kind = AuthExchange::Kind;
using Orvex::ManagedString;

std::u16string ToUTF16(ManagedString* text) {
    if (text == nullptr)
        return {};
    const auto* units = reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(text));
    return std::u16string(units, units + text->m_Length);
}

Tovrel::Wave::ConnectResult* NewLinkRelay(AuthConnector& owner, OnComplete* onComplete) {
    return MakeDelegate<Tovrel::Wave::ConnectResult>([owner = &owner, onComplete](bool ret, int16_t code) {
        owner->OnAuthLinkOpened(ret, code, onComplete);
    });
}

// The device texts every registration and login carries, read as the request is built.
std::u16string DeviceText(Orvex::ManagedString* text) {
    return ToUTF16(OrvexEngine::ToUTF8(text));
}

void SetDeviceTexts(auto& request) {
    request.SetTextTable(brask::prop::device_id, ToUTF16(AuthConnector::deviceUniqueIdentifier));
    request.SetTextTable(brask::prop::device_model, DeviceText(OrvexEngine::SystemInfo::deviceModel()));
    request.SetTextTable(brask::prop::os_ver, DeviceText(OrvexEngine::SystemInfo::operatingSystem()));
}

std::shared_ptr<gc_as_player_verify_nickname_req> NicknameRequest(ManagedString* nickName) {
    auto request = gc_as_player_verify_nickname_req::New();
    request->SetPlayerNo(AuthConnector::playerID);
    request->SetTextTable(brask::prop::nickname, ToUTF16(nickName));
    return request;
}

std::shared_ptr<gc_as_player_register_req> RegisterRequest() {
    auto request = gc_as_player_register_req::New();
    request->SetPlayerNo(AuthConnector::playerID);
    player_request_info& header = *request->GetRequestInfo();
    header.SetPropTable(brask::prop::platform_no, AuthConnector::platformNo);
    header.SetPropTable(brask::prop::client_ver, Common::Def::CLIENT_VER);
    header.SetPropTable(brask::prop::lang_no, AuthConnector::languageCode.load());
    request->SetTextTable(brask::prop::country_code, ToUTF16(AuthConnector::countryCode));
    SetDeviceTexts(*request);
    request->SetTextTable(brask::prop::access_token, ToUTF16(AuthConnector::mirvenAccessToken));
    return request;
}

std::shared_ptr<gc_as_player_login_req> LoginRequest(const AuthExchange& exchange) {
    auto request = gc_as_player_login_req::New();
    request->SetPlayerNo(AuthConnector::playerID);
    request->SetTextTable(brask::prop::access_token, ToUTF16(AuthConnector::mirvenAccessToken));
    player_request_info& header = *request->GetRequestInfo();
    header.SetPropTable(brask::prop::platform_no, AuthConnector::platformNo);
    header.SetPropTable(brask::prop::client_ver, Common::Def::CLIENT_VER);
    header.SetPropTable(brask::prop::session_key, exchange.asSessionKey);
    SetDeviceTexts(*request);
    if (LobbyConnector::m_isFirstLogin == 1)
        header.SetPropTable(brask::prop::startup, 1);
    if (exchange.crashLog)
        request->SetTextTable(brask::prop::crash_log, ToUTF16(*exchange.crashLog));
    return request;
}

// The request of the exchange, and its header for the last property.
std::shared_ptr<Tovrel::Wave::IObjectBase> NewRequest(Kind kind, const AuthExchange& exchange,
                                                      ManagedString* nickName, player_request_info*& header) {
    if (kind == Kind::kNickname) {
        auto nickname = NicknameRequest(nickName);
        header = nickname->GetRequestInfo().get();
        return nickname;
    }
    if (kind == Kind::kRegister) {
        auto registration = RegisterRequest();
        header = registration->GetRequestInfo().get();
        return registration;
    }
    auto login = LoginRequest(exchange);
    header = login->GetRequestInfo().get();
    return login;
}

} // namespace

ManagedString* AuthConnector::GetCountryCode() {
    return Orvex::ManagedStringFromUTF8(countryCode.data(), countryCode.size());
}

void AuthConnector::SetCountryCode(ManagedString* value) {
    countryCode = Orvex::ManagedStringToUTF8(value);
}

void AuthConnector::SetCrashLog(ManagedString* value) {
    if (value == nullptr)
        Exchange().crashLog.reset();
    else
        Exchange().crashLog = Orvex::ManagedStringToUTF8(value);
}

// Coroutine frames are collected without destruction: native values with destructors never live
// across a yield here.
Orvex::ManagedCoroutine AuthConnector::Connect(OnComplete* onComplete) {
    co_yield WaitForEndOfFrame();
    if (IsConnected()) {
        Report(onComplete, true, kSuccess);
        co_return;
    }
    if (Orvex::CoroutineLayout* opening = StartCoroutine(ConnectAuth(ip, port, onComplete).ToManagedObject()))
        co_yield opening;
}

void AuthConnector::SetRegisterNickName(ManagedString* nickName, OnComplete* onComplete) {
    registerMode = VERIFIRED_NICKNAME;
    registerNickName = nickName;
    StartCoroutine(ConnectAuth(ip, port, onComplete).ToManagedObject());
}

void AuthConnector::SetRegisterPlayer(OnComplete* onComplete) {
    registerMode = REGISTER_PLAYER_INFO;
    StartCoroutine(ConnectAuth(ip, port, onComplete).ToManagedObject());
}

Orvex::ManagedCoroutine AuthConnector::ConnectAuth(ManagedString* address, int32_t linkPort,
                                                   OnComplete* onComplete) {
    co_yield WaitForEndOfFrame();
    if (connector != nullptr && connector->GetConnected()) {
        Certify(onComplete);
        co_return;
    }
    if (connector == nullptr)
        co_return;
    Orvex::ManagedObject* opening =
        connector->Connect(address, linkPort, Common::Def::TIME_OUT, NewLinkRelay(*this, onComplete))
            .ToManagedObject();
    if (Orvex::CoroutineLayout* running = StartCoroutine(opening))
        co_yield running;
}

void AuthConnector::OnAuthLinkOpened(bool ret, int16_t code, OnComplete* onComplete) {
    if (ret && code == kSuccess) {
        const uint64_t value = Common::Def::BRASK_AUTH_CRYPTO_KEY();
        Tovrel::Wave::Link::Key key{};
        for (size_t i = 0; i < key.size(); ++i)
            key[i] = static_cast<uint8_t>(value >> (8 * (7 - i)));
        if (const std::shared_ptr<Tovrel::Wave::Link> link = connector->GetLink())
            link->SetCryptoKey(key);
        Certify(onComplete);
        return;
    }
    const int16_t reported = code == kConnectTimedOut ? kAuthConnectTimeout : code;
    Report(onComplete, ret, reported);
    Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(reported, "", "");
}

void AuthConnector::Certify(OnComplete* onComplete) {
    Orvex::ManagedCoroutine exchange = registerMode == VERIFIRED_NICKNAME ? RegisterNickNameAuth(onComplete)
                                       : registerMode == REGISTER_PLAYER_INFO ? RegisterPlayerAuth(onComplete)
                                                                              : CertificationAuth(onComplete);
    StartCoroutine(exchange.ToManagedObject());
}

Orvex::ManagedCoroutine AuthConnector::RegisterNickNameAuth(OnComplete* onComplete) {
    const bool ret = SendExchange(static_cast<int32_t>(Kind::kNickname));
    if (Orvex::CoroutineLayout* wait = StartWait())
        co_yield wait;
    Complete(onComplete, ret);
}

Orvex::ManagedCoroutine AuthConnector::RegisterPlayerAuth(OnComplete* onComplete) {
    const bool ret = SendExchange(static_cast<int32_t>(Kind::kRegister));
    if (Orvex::CoroutineLayout* wait = StartWait())
        co_yield wait;
    if (Exchange().serverResult == kSuccess)
        registerMode = REGISTER_NONE;
    Complete(onComplete, ret);
}

Orvex::ManagedCoroutine AuthConnector::CertificationAuth(OnComplete* onComplete) {
    const bool ret = SendExchange(static_cast<int32_t>(Kind::kLogin));
    if (Orvex::CoroutineLayout* wait = StartWait())
        co_yield wait;
    Complete(onComplete, ret);
}

bool AuthConnector::SendExchange(int32_t kind) {
    AuthExchange& exchange = Exchange();
    player_request_info* header = nullptr;
    const std::shared_ptr<Tovrel::Wave::IObjectBase> request =
        NewRequest(static_cast<Kind>(kind), exchange, registerNickName, header);
    // Pending before the request can be answered, so a quick answer is never overwritten.
    m_Ticket = exchange.Begin();
    if (connector == nullptr)
        return false;
    connector->AddDispatcher(gc_compressed_ans::kMessageId,
                             MakeExchangeAnswerHandler(m_Exchange.Share(), connector->m_Events.Share(),
                                                       m_Ticket, static_cast<Kind>(kind)));
    header->SetPropTable(brask::prop::compressing, 1);
    const std::shared_ptr<Tovrel::Wave::Link> link = connector->GetLink();
    return link != nullptr && link->Send(request.get());
}

Orvex::CoroutineLayout* AuthConnector::StartWait() {
    TIMEOUT = static_cast<float>(Common::Def::TIME_OUT);
    return Game::StartCoroutine<&AuthConnector::WaitForComplete>(*this, TIMEOUT);
}

void AuthConnector::Complete(OnComplete* onComplete, bool ret) {
    Report(onComplete, ret, Exchange().serverResult);
}

Orvex::ManagedCoroutine AuthConnector::WaitForComplete(float remainTime) {
    if (Orvex::ManagedObject* polling =
            WaitForCoroutine(Script(), Poll(Until<&IsAnswered<AuthConnector>>(this), PollTimeOut(remainTime))))
        co_yield polling;
    while (Exchange().IsPending()) {
        if (Exchange().ClaimTimeOut(m_Ticket)) {
            // The link that would have answered is replaced; its late answer finds the ticket taken.
            (IsAlive(GetInstance()) ? GetInstance() : this)->Disconnect();
            co_return;
        }
        // The answer claimed the exchange first and is being taken: look again next frame.
        co_yield nullptr;
    }
}

bool AuthConnector::IsConnected() {
    if (connector != nullptr && connector->GetConnected())
        return true;
    Disconnect();
    return false;
}

void AuthConnector::Disconnect() {
    if (connector != nullptr) {
        connector->Close();
        Destroy(connector);
    }
    connector = GameObjectOf(*this)->AddComponent<Tovrel::Wave::Connector>();
}

void AuthConnector::Awake() {
    if (!ClaimInstance())
        return;
    deviceUniqueIdentifier = OrvexEngine::ToUTF8(OrvexEngine::SystemInfo::deviceUniqueIdentifier());
    playerID = 0;
}

void AuthConnector::Start() {
    connector = GameObjectOf(*this)->AddComponent<Tovrel::Wave::Connector>();
}

void AuthConnector::OnDestroy() {
    if (GetInstance() == this)
        ReleaseSelf();
    m_Exchange.Release();
}

void AuthConnector::ReleaseSelf() {
    if (connector != nullptr) {
        connector->Close();
        connector = nullptr;
    }
    ClearInstance();
    Orvex::ManagedHeap::Collect();
}

AuthExchange& AuthConnector::Exchange() {
    return m_Exchange.Get(languageCode);
}

} // namespace Game
