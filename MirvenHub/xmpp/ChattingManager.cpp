// MirvenHub/xmpp/ChattingManager.cpp
// The chat's stream: the address from the hub, the account from the hub identity, sign-in with
// registration when the account is missing, reconnection, and teardown.
#include "MirvenHub/xmpp/ChattingManager.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/XMPP/XmppReconnect.h"

#include <mutex>

namespace Mirven {

namespace {

constexpr long kAlreadyLoggedIn = 100;
constexpr long kRegistFailed = -100;
// A stream lost before it signed in: the transport's failure.
constexpr long kStreamFailed = 7;

std::mutex g_SchedulerMutex;
ChattingManager::Scheduler g_Scheduler;

ChattingManager::Scheduler CurrentScheduler() {
    std::lock_guard<std::mutex> lock(g_SchedulerMutex);
    if (g_Scheduler)
        return g_Scheduler;
    return [](double seconds, std::function<void()> block) {
        Orvex::DispatchQueue::GetMainQueue().After(seconds, std::move(block));
    };
}

MirvenError::Ptr ChatError(const std::string& domain, long code) {
    return std::make_shared<MirvenError>(domain, code, domain);
}

} // namespace

ChattingManager& ChattingManager::sharedInstance() {
    static ChattingManager* instance = [] {
        ChattingManager* manager = new ChattingManager();
        manager->initMember();
        MVAuth::setChatDoors(
            [](std::function<void(bool)> done) {
                sharedInstance().loginWithHandler([done](MirvenError::Ptr error) { done(error == nullptr); });
            },
            [](std::function<void(bool)> done) {
                sharedInstance().logoutWithHandler([done](MirvenError::Ptr error) { done(error == nullptr); });
            });
        MVAuth::setTimelineChat(manager);
        MVAuth::setChattingRooms(manager);
        return manager;
    }();
    return *instance;
}

std::string ChattingManager::hubText(std::optional<std::string> (MVAuth::*read)() const) {
    MVAuth* auth = MVAuth::sharedAuth();
    return auth ? (auth->*read)().value_or("") : "";
}

void ChattingManager::setScheduler(Scheduler scheduler) {
    std::lock_guard<std::mutex> lock(g_SchedulerMutex);
    g_Scheduler = std::move(scheduler);
}

ChattingManager::ChattingManager() = default;

ChattingManager::~ChattingManager() = default;

void ChattingManager::initMember() {
    m_RoomHash.clear();
    m_CachedRoomHash.clear();
    m_RoomListForEnter = Json::array();
    m_PublicRoomKey = "public_room_key_for_mirevn_cahtting_room";
    m_EnterClanRoomRetryCount = 0;
}

void ChattingManager::After(double seconds, std::function<void()> block) {
    CurrentScheduler()(seconds, std::move(block));
}

void ChattingManager::CompleteLogin(MirvenError::Ptr error) {
    Handler handler = std::move(m_LoginHandler);
    m_LoginHandler = nullptr;
    if (handler)
        handler(std::move(error));
}

void ChattingManager::loginWithHandler(Handler handler) {
    if (m_IsXmppConnected) {
        if (handler)
            handler(ChatError("already logged in", kAlreadyLoggedIn));
        return;
    }
    m_LoginHandler = std::move(handler);
    MVAuth* auth = MVAuth::sharedAuth();
    auto withAddress = [this](const std::string& domain, int port) {
        Orvex::DispatchQueue::GetMainQueue().Async([this, domain, port] {
            m_XmppDomain = domain;
            m_XmppPort = port;
            setupStream();
            connect();
        });
    };
    if (auth)
        auth->getTimeLineDomainWithHandler(withAddress);
    else
        withAddress("", 5222);
}

void ChattingManager::setupStream() {
    if (m_XmppStream) {
        // A sign-in over a stream that failed replaces it.
        m_XmppStream->RemoveDelegate(this);
        m_XmppStream->Disconnect();
        m_XmppReconnect.reset();
        m_XmppMUC.reset();
        m_XmppStream.reset();
    }
    Orvex::XmppStream::Settings settings;
    settings.hostName = m_XmppDomain;
    settings.hostPort = static_cast<uint16_t>(m_XmppPort);
    settings.peerName = m_XmppDomain;
    settings.extraAnchorsPEM = MirvenSettings::ChatTrustAnchorsPEM();
    settings.stanzaCapBytes = static_cast<size_t>(MirvenSettings::ChatStanzaCapBytes());
    settings.scheduler = CurrentScheduler();
    m_XmppStream = Orvex::XmppStream::Create(std::move(settings));
    m_XmppStream->AddDelegate(this);
    m_XmppReconnect = std::make_unique<Orvex::XmppReconnect>();
    m_XmppReconnect->Activate(m_XmppStream);
    m_XmppMUC = std::make_unique<Orvex::XmppMUC>();
    m_AllowSelfSignedCertificates = false;
    m_AllowSSLHostNameMismatch = false;
}

bool ChattingManager::connect() {
    if (!m_XmppStream->IsDisconnected())
        return true;
    MVAuth* auth = MVAuth::sharedAuth();
    const std::string clientId = auth ? auth->clientID() : "";
    const std::string userId = hubText(&MVAuth::userId);
    m_XmppStream->SetMyJid(Orvex::XmppJid{"i" + clientId + userId, m_XmppDomain, kResource});
    // Only as strong as the constant: both ids are public. Registered accounts depend on the form,
    // so without the constant nothing is signed in (or registered) at all.
    const std::string constant = MirvenSettings::ChatPasswordConstant();
    if (constant.empty()) {
        MirvenLog::log("Error connecting: no chat password constant is set");
        CompleteLogin(ChatError("xmpp password not set", kRegistFailed));
        return false;
    }
    m_Password = constant + clientId + userId;
    MirvenLog::registerSecret(m_Password);
    std::string error;
    int code = 0;
    if (!m_XmppStream->Connect(kConnectTimeoutSeconds, error, code)) {
        MirvenLog::log("Error connecting: %s", error.c_str());
        CompleteLogin(ChatError(error, code));
        return false;
    }
    MirvenLog::log("connected hostName:%s", m_XmppDomain.c_str());
    return true;
}

void ChattingManager::xmppStreamSocketDidConnect(Orvex::XmppStream&) { MirvenLog::log("xmppStream socketDidConnect"); }

void ChattingManager::xmppStreamDidSecure(Orvex::XmppStream&) { MirvenLog::log("xmppStreamDidSecure"); }

void ChattingManager::xmppStreamDidConnect(Orvex::XmppStream&) { Authenticate(false); }

void ChattingManager::Authenticate(bool afterRegistration) {
    std::string error;
    if (m_XmppStream->AuthenticateWithPassword(m_Password, error))
        return;
    MirvenLog::log("Error authenticating: %s", error.c_str());
    CompleteLogin(ChatError(afterRegistration ? "regist xmpp failed" : error, kRegistFailed));
}

void ChattingManager::xmppStreamDidNotAuthenticate(Orvex::XmppStream&, const Orvex::XmlElement& failure) {
    const std::string condition = failure.GetChildren().empty() ? "" : failure.GetChildren().front()->GetName();
    MirvenLog::log("xmppStream disNotAuthenticated :%s", condition.c_str());
    StartRegistration();
}

void ChattingManager::StartRegistration() {
    std::string error;
    if (!m_XmppStream->RegisterWithPassword(m_Password, error)) {
        MirvenLog::log("Sorry the xmpp User registration is failed");
        CompleteLogin(ChatError("regist xmpp failed", kRegistFailed));
    }
}

void ChattingManager::xmppStreamDidRegister(Orvex::XmppStream&) { Authenticate(true); }

void ChattingManager::xmppStreamDidNotRegister(Orvex::XmppStream&, const Orvex::XmlElement&) {
    MirvenLog::log("Sorry the xmpp User registration is failed");
    CompleteLogin(ChatError("regist xmpp failed", kRegistFailed));
}

void ChattingManager::xmppStreamDidAuthenticate(Orvex::XmppStream&) {
    m_IsXmppConnected = true;
    goOnline();
    m_XmppMUC->Activate(m_XmppStream);
    m_XmppMUC->AddDelegate(this);
    if (m_ClanXmppRoom) {
        m_ClanXmppRoom->Activate(m_XmppStream);
        m_ClanXmppRoom->JoinRoomUsingNickname(hubText(&MVAuth::userId));
    }
    for (auto& [key, manager] : m_RoomHash) {
        if (manager->reconnectedHandler())
            manager->reconnectedHandler()();
        manager->enterRoom();
    }
    CompleteLogin(nullptr);
}

void ChattingManager::xmppStreamDidDisconnect(Orvex::XmppStream&, const std::string& reason) {
    m_IsXmppConnected = false;
    for (auto& [key, manager] : m_RoomHash)
        manager->notifyDisconnectedRoomCallback();
    MirvenLog::log("Unable to connect to server. Check xmppStream.hostName");
    // A stream that never signed in (unreachable, TLS refused or unverified) ends the sign-in.
    if (m_LoginHandler)
        CompleteLogin(ChatError(reason.empty() ? "xmpp stream closed" : reason, kStreamFailed));
}

void ChattingManager::goOnline() { m_XmppStream->SendElement(Orvex::XmlElement::Make("presence")); }

void ChattingManager::goOffline() {
    Orvex::XmlElement::Ptr presence = Orvex::XmlElement::Make("presence");
    presence->SetAttribute("type", "unavailable");
    m_XmppStream->SendElement(presence);
}

void ChattingManager::disconnect() {
    if (!m_XmppStream)
        return;
    goOffline();
    m_XmppStream->Disconnect();
}

void ChattingManager::logoutWithHandler(Handler handler) {
    m_LogoutHandler = std::move(handler);
    teardownStream();
}

void ChattingManager::teardownStream() {
    m_IsXmppConnected = false;
    m_RoomHash.clear();
    m_CachedRoomHash.clear();
    if (m_ClanXmppRoom) {
        m_ClanXmppRoom->SetDelegate(nullptr);
        m_ClanXmppRoom->LeaveRoom();
        m_ClanXmppRoom->Deactivate();
        m_ClanXmppRoom.reset();
    }
    if (m_XmppStream) {
        m_XmppStream->RemoveDelegate(this);
        m_XmppStream->Disconnect();
        m_XmppStream.reset();
    }
    m_XmppReconnect.reset();
    m_XmppMUC.reset();
    m_XmppDomain.clear();
    m_Password.clear();
    Handler handler = std::move(m_LogoutHandler);
    m_LogoutHandler = nullptr;
    if (handler)
        handler(nullptr);
}

} // namespace Mirven
