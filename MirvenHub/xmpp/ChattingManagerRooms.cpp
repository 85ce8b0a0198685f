// MirvenHub/xmpp/ChattingManagerRooms.cpp
// Rooms on the chat's stream: entering, leaving and talking in named and public rooms, new-message
// registrations, the messages that come in, and the clan room of the timeline.
#include "MirvenHub/xmpp/ChattingManager.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include <strings.h>

#include <cstdio>
#include <ctime>

namespace Mirven {

namespace {

constexpr long kNotLoggedIn = 910;
constexpr const char* kLegacyDelayNs = "jabber:x:delay";
constexpr const char* kDelayNs = "urn:xmpp:delay";

// "yyyyMMdd'T'HH:mm:ss" in GMT.
std::optional<int64_t> LegacyStamp(const std::string& stamp) {
    std::tm time{};
    char tail = 0;
    if (std::sscanf(stamp.c_str(), "%4d%2d%2dT%2d:%2d:%2d%c", &time.tm_year, &time.tm_mon, &time.tm_mday,
                    &time.tm_hour, &time.tm_min, &time.tm_sec, &tail) != 6)
        return std::nullopt;
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&time));
}

// ISO 8601 as the current delay element writes it: a date, "T", a time with optional fractions,
// and "Z" or an offset.
std::optional<int64_t> IsoStamp(const std::string& stamp) {
    std::tm time{};
    int consumed = 0;
    if (std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &time.tm_year, &time.tm_mon, &time.tm_mday,
                    &time.tm_hour, &time.tm_min, &time.tm_sec, &consumed) != 6)
        return std::nullopt;
    const char* rest = stamp.c_str() + consumed;
    if (*rest == '.')
        for (++rest; *rest >= '0' && *rest <= '9'; ++rest) {
        }
    long offset = 0;
    if (*rest == '+' || *rest == '-') {
        int hours = 0, minutes = 0;
        if (std::sscanf(rest + 1, "%2d:%2d", &hours, &minutes) != 2)
            return std::nullopt;
        offset = (*rest == '+' ? 1 : -1) * (hours * 3600L + minutes * 60L);
    } else if (std::string(rest) != "Z") {
        return std::nullopt;
    }
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&time)) - offset;
}

} // namespace

std::string ChattingManager::client4() const {
    MVAuth* auth = MVAuth::sharedAuth();
    return auth ? auth->clientID().substr(0, 4) : "";
}

std::string ChattingManager::roomKeyFor(const std::optional<std::string>& roomName) const {
    return roomName ? client4() + *roomName : m_PublicRoomKey;
}

std::string ChattingManager::roomJidFor(const std::string& key) const {
    return key + "@" + client4() + "." + m_XmppDomain;
}

std::string ChattingManager::publicServiceName() const { return client4() + "-channel." + m_XmppDomain; }

std::string ChattingManager::clanRoomJidFor(const std::string& clanId) const {
    MVAuth* auth = MVAuth::sharedAuth();
    return (auth ? auth->clientID() : "") + clanId + "@conference." + m_XmppDomain;
}

RoomManager* ChattingManager::roomFor(const std::string& key) const {
    const auto found = m_RoomHash.find(key);
    return found == m_RoomHash.end() ? nullptr : found->second.get();
}

RoomManager* ChattingManager::cachedRoomFor(const std::string& key) const {
    const auto found = m_CachedRoomHash.find(key);
    return found == m_CachedRoomHash.end() ? nullptr : found->second.get();
}

RoomManager& ChattingManager::TakeOrCreateRoom(const std::string& key) {
    std::unique_ptr<RoomManager>& slot = m_RoomHash[key];
    const auto cached = m_CachedRoomHash.find(key);
    if (cached != m_CachedRoomHash.end()) {
        slot = std::move(cached->second);
        m_CachedRoomHash.erase(cached);
    } else if (!slot) {
        slot = std::make_unique<RoomManager>([this](double seconds, std::function<void()> block) {
            After(seconds, std::move(block));
        });
    }
    return *slot;
}

void ChattingManager::enterRoomWithRoomName(const std::optional<std::string>& roomName, ErrorHandler enterHandler,
                                            MessagesHandler incomingMessageHandler, Notice disconnectedHandler,
                                            Notice reconnectedHandler) {
    MirvenLog::log("enterRoomWithRoomName:%s", roomName.value_or("(null)").c_str());
    if (!m_IsXmppConnected) {
        if (enterHandler)
            enterHandler(std::make_shared<MirvenError>("xmpp not logged in", kNotLoggedIn, "xmpp not logged in"));
        return;
    }
    const std::string key = roomKeyFor(roomName);
    auto giveHandlers = [&](RoomManager& manager) {
        manager.setEnterRoomHandler(std::move(enterHandler));
        manager.setIncomingMessageHandler(std::move(incomingMessageHandler));
        manager.setReconnectedHandler(std::move(reconnectedHandler));
        manager.setDisconnectedHandler(std::move(disconnectedHandler));
    };
    if (RoomManager* manager = roomFor(key)) {
        if (!manager->didSetNewMessageHandler()) {
            if (enterHandler)
                enterHandler(nullptr);
            return;
        }
        giveHandlers(*manager);
        if (manager->room()) {
            manager->enterRoom();
        } else {
            std::lock_guard<std::mutex> lock(m_XmppMUC->GetMonitor());
            enterPublicRoomUsingRoomInfoQueryResult();
        }
        return;
    }
    if (!roomName) {
        MirvenLog::log("privateRoomName is nil. enter publicRoom process");
        giveHandlers(TakeOrCreateRoom(key));
        StartPublicDiscovery();
        return;
    }
    const std::string roomJid = roomJidFor(key);
    MirvenLog::log("private room enter process. roomId:%s", roomJid.c_str());
    giveHandlers(TakeOrCreateRoom(key));
    enterRoomWithRoomJID(roomJid, key);
}

void ChattingManager::enterRoomWithRoomJID(const std::string& roomJid, const std::string& key) {
    Orvex::DispatchQueue::GetMainQueue().Async([this, roomJid, key] {
        RoomManager* manager = roomFor(key);
        if (!manager || !m_XmppStream) {
            MirvenLog::log("In enterRoomWithRoomJID, room not found.");
            return;
        }
        manager->destroyRoom();
        auto room = std::make_shared<Orvex::XmppRoom>(Orvex::XmppJid::Parse(roomJid));
        room->Activate(m_XmppStream);
        room->SetDelegate(this);
        manager->setRoom(room);
        manager->setNickName(hubText(&MVAuth::userId));
        manager->enterRoom();
    });
}

RoomManager* ChattingManager::FindRoomForJoin(const std::string& roomUser) {
    if (RoomManager* manager = roomFor(roomUser))
        return manager;
    return roomFor(m_PublicRoomKey);
}

void ChattingManager::xmppRoomDidJoin(Orvex::XmppRoom& room) {
    const Orvex::XmppJid& jid = room.GetRoomJid();
    MirvenLog::log("xmppRoomDidJoin user:%s domain:%s", jid.user.c_str(), jid.domain.c_str());
    room.FetchConfigurationForm();
    room.FetchBanList();
    room.FetchMembersList();
    room.FetchModeratorsList();
    // The clan room finds no manager of its own, so its join reaches the public room's manager.
    RoomManager* manager = FindRoomForJoin(jid.user);
    if (!manager) {
        MirvenLog::log("roomInfo not found roomName:%s perhaps clanRoom..", jid.user.c_str());
        return;
    }
    manager->notifyEnterRoomFinishCallback();
}

std::optional<std::string> ChattingManager::UserIdOfSender(const std::string& senderRealJid) const {
    const Orvex::XmppJid sender = Orvex::XmppJid::Parse(senderRealJid);
    MVAuth* auth = MVAuth::sharedAuth();
    const std::string prefix = "i" + (auth ? auth->clientID() : "");
    if (sender.user.size() <= prefix.size() || strncasecmp(sender.user.c_str(), prefix.c_str(), prefix.size()) != 0 ||
        strcasecmp(sender.domain.c_str(), m_XmppDomain.c_str()) != 0)
        return std::nullopt;
    return sender.user.substr(prefix.size());
}

std::string ChattingManager::AddDelayStamp(const Orvex::XmlElement& message, const std::string& body) const {
    std::optional<int64_t> seconds;
    if (const Orvex::XmlElement* legacy = message.Child("x", kLegacyDelayNs))
        seconds = LegacyStamp(legacy->Attribute("stamp"));
    else if (const Orvex::XmlElement* delay = message.Child("delay", kDelayNs))
        seconds = IsoStamp(delay->Attribute("stamp"));
    else {
        MirvenLog::log("delay element nil");
        return body;
    }
    Json parsed = Orvex::BoundedJsonReader::ParseOrdered(body, "delayed chat message");
    if (!seconds || parsed.is_discarded()) {
        MirvenLog::log("received message parsing error:%s", "the delayed message cannot be read");
        return {};
    }
    if (!parsed.is_object())
        parsed = Json::object();
    parsed["timestamp"] = *seconds * 1000;
    const std::string made = parsed.dump();
    MirvenLog::log("make new message:%s", made.c_str());
    return made;
}

void ChattingManager::xmppRoomDidReceiveMessage(Orvex::XmppRoom& room, const Orvex::XmlElement& message,
                                                const std::string& senderRealJid) {
    const std::string& received = message.Child("body")->GetText();
    if (received.size() > MirvenSettings::ChatStanzaCapBytes()) {
        MirvenLog::log("xmmpRoom didReceivedMessage. message over the cap dropped");
        return;
    }
    const Orvex::XmppJid& jid = room.GetRoomJid();
    if (jid.domain.rfind("conference", 0) == 0) {
        if (m_TimelineDelegate)
            m_TimelineDelegate->onIncommingMessage(received);
        return;
    }
    const std::string body = AddDelayStamp(message, received);
    RoomManager* manager = FindRoomForJoin(jid.user);
    if (!manager) {
        MirvenLog::log("xmmpRoom didReceivedMessage. but RoomManager not found");
        return;
    }
    if (body.empty()) {
        MirvenLog::log("xmmpRoom didReceivedMessage. but message not found message");
        return;
    }
    manager->handleIncomingMessage(body, UserIdOfSender(senderRealJid));
}

void ChattingManager::leaveRoomWithRoomName(const std::optional<std::string>& roomName, ErrorHandler handler) {
    const std::string key = roomKeyFor(roomName);
    const auto found = m_RoomHash.find(key);
    if (found != m_RoomHash.end() && found->second->leaveRoom()) {
        m_CachedRoomHash[key] = std::move(found->second);
        m_RoomHash.erase(found);
    }
    if (handler)
        handler(nullptr);
}

void ChattingManager::registerNewMessageHandler(const std::optional<std::string>& roomName, Notice handler) {
    const std::string key = roomKeyFor(roomName);
    if (RoomManager* manager = roomFor(key)) {
        if (handler)
            manager->setNewMessageHandler(std::move(handler));
        return;
    }
    RoomManager& manager = TakeOrCreateRoom(key);
    manager.setNewMessageHandler(std::move(handler));
    if (roomName)
        enterRoomWithRoomJID(roomJidFor(key), key);
    else
        StartPublicDiscovery();
}

void ChattingManager::unregisterNewMessageHandler(const std::optional<std::string>& roomName) {
    const std::string key = roomKeyFor(roomName);
    const auto found = m_RoomHash.find(key);
    if (found == m_RoomHash.end()) {
        MirvenLog::log("unregisterNewMessage failed. not found room.");
        return;
    }
    if (found->second->unregisterNewMessageHandler()) {
        m_CachedRoomHash[key] = std::move(found->second);
        m_RoomHash.erase(found);
    }
}

void ChattingManager::sendMessage(const std::string& message, const std::optional<std::string>& roomName) {
    RoomManager* manager = roomFor(roomKeyFor(roomName));
    if (!manager || !manager->room()) {
        MirvenLog::log("send message failed not enter the room :%s", roomName.value_or("(null)").c_str());
        return;
    }
    MVAuth* auth = MVAuth::sharedAuth();
    const Json body = {{"metadata", auth ? auth->getChattingMetaData() : Json::object()},
                       {"userdata", {{"message", MirvenString::base64String(message)}}}};
    manager->room()->SendMessageWithBody(body.dump());
}

void ChattingManager::setNewMessageInterval(double, const std::optional<std::string>&) {}

void ChattingManager::enterClanRoomWithClanId(const std::string& clanId, RoomHandler handler) {
    if (!m_IsXmppConnected) {
        MirvenLog::log("not logged in. Be retry after 2 second");
        if (m_EnterClanRoomRetryCount != kClanRoomRetries) {
            ++m_EnterClanRoomRetryCount;
            After(2.0, [this, clanId, handler] { enterClanRoomWithClanId(clanId, handler); });
            return;
        }
        // Five tries and still signed out: the entry failed, and says so.
        m_EnterClanRoomRetryCount = 0;
        if (handler)
            handler(std::make_shared<MirvenError>("xmpp not logged in", kNotLoggedIn, "xmpp not logged in"));
        return;
    }
    if (m_ClanXmppRoom) {
        if (handler)
            handler(nullptr);
        return;
    }
    m_ClanId = clanId;
    if (handler)
        handler(nullptr);
    m_ClanXmppRoom = std::make_shared<Orvex::XmppRoom>(Orvex::XmppJid::Parse(clanRoomJidFor(clanId)));
    m_ClanXmppRoom->SetDelegate(this);
    m_ClanXmppRoom->Activate(m_XmppStream);
    m_ClanXmppRoom->JoinRoomUsingNickname(hubText(&MVAuth::getUserId));
}

void ChattingManager::leaveClanRoomWithHandler(RoomHandler handler) {
    if (m_ClanXmppRoom) {
        m_ClanXmppRoom->SetDelegate(nullptr);
        m_ClanXmppRoom->LeaveRoom();
        m_ClanXmppRoom->Deactivate();
        m_ClanXmppRoom.reset();
    }
    After(1.0, [handler] {
        if (handler)
            handler(nullptr);
    });
}

void ChattingManager::sendClanMessage(const std::string& message) {
    if (!m_ClanXmppRoom) {
        MirvenLog::log("not entered clanRoom");
        return;
    }
    m_ClanXmppRoom->SendMessageWithBody(message);
}

} // namespace Mirven
