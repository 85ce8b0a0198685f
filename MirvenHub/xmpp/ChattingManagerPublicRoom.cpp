// MirvenHub/xmpp/ChattingManagerPublicRoom.cpp
// The public room's choice: the public service's rooms for the player's country (else the global
// ones), each asked for its information, closed ones dropped, the emptiest entered.
#include "MirvenHub/xmpp/ChattingManager.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/DispatchQueue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Mirven {

namespace {

constexpr long kPublicRoomNotFound = 909;
constexpr const char* kDataFormNs = "jabber:x:data";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int32_t Occupants(const nlohmann::ordered_json& record) {
    const auto found = record.find("numberOfOccupants");
    return found != record.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

} // namespace

void ChattingManager::StartPublicDiscovery() {
    {
        std::lock_guard<std::mutex> lock(m_XmppMUC->GetMonitor());
        m_RoomInfoQueryCount = 0;
        m_RoomListForEnter = Json::array();
        m_ChoiceService = publicServiceName();
    }
    m_XmppMUC->DiscoverRoomsForServiceNamed(publicServiceName());
}

void ChattingManager::FailPublicEntry(long code, const std::string& domain) {
    const auto found = m_RoomHash.find(m_PublicRoomKey);
    if (found == m_RoomHash.end() || !found->second->enterRoomHandler())
        return;
    const ErrorHandler handler = found->second->enterRoomHandler();
    m_RoomHash.erase(found);
    handler(std::make_shared<MirvenError>(domain, code, domain));
}

void ChattingManager::xmppMUCDidDiscoverRooms(Orvex::XmppMUC&, const std::vector<Orvex::XmlElement::Ptr>& items,
                                              const std::string& service) {
    MirvenLog::log("xmppMUC didDiscoverRooms:%zu forServiceNamed:%s", items.size(), service.c_str());
    if (items.empty()) {
        FailPublicEntry(kPublicRoomNotFound, "public chatting room not found");
        return;
    }
    MVAuth* auth = MVAuth::sharedAuth();
    const std::string countryPrefix = Lower(auth ? auth->getCountry() : "") + "_";
    std::vector<std::string> globalRooms;
    std::vector<std::string> countryRooms;
    for (const Orvex::XmlElement::Ptr& item : items) {
        const std::string jid = item->Attribute("jid");
        if (jid.find("00_") != std::string::npos)
            globalRooms.push_back(jid);
        if (jid.find(countryPrefix) != std::string::npos)
            countryRooms.push_back(jid);
    }
    if (globalRooms.empty() && countryRooms.empty()) {
        FailPublicEntry(kPublicRoomNotFound, "public chatting room not found");
        return;
    }
    const bool country = !countryRooms.empty();
    const std::vector<std::string>& rooms = country ? countryRooms : globalRooms;
    if (rooms.size() == 1) {
        MirvenLog::log("found room 1");
        if (rooms.front().find('@') == std::string::npos) {
            MirvenLog::log("xmppRoomInfo invalid roomJid:%s roomInfos:%s ", rooms.front().c_str(), "");
            return;
        }
        enterRoomWithRoomJID(rooms.front(), m_PublicRoomKey);
        return;
    }
    std::lock_guard<std::mutex> lock(m_XmppMUC->GetMonitor());
    // Two characters of a country room's name, three of a global one's.
    if (rooms.front().size() >= 4)
        m_DefaultEnterRoomName = Lower(rooms.front().substr(0, country ? 2 : 3)) + "_0000001";
    for (const std::string& room : rooms) {
        m_XmppMUC->QueryRoomInfo(room);
        ++m_RoomInfoQueryCount;
    }
}

void ChattingManager::xmppMUCFailedToDiscoverRooms(Orvex::XmppMUC&, const std::string& service, const std::string& error) {
    MirvenLog::log("xmppMUC failedToDiscoverRoomsForServiceNamed:%s withError:%s", service.c_str(), error.c_str());
    FailPublicEntry(kPublicRoomNotFound, "public chatting room not found");
}

ChattingManager::Json ChattingManager::parseRoomInfoIqToDictionary(const Orvex::XmlElement& iq) {
    Json record = {{"roomJid", iq.Attribute("from")}};
    const Orvex::XmlElement* query = iq.Child("query", Orvex::XmppMUC::kDiscoInfoNs);
    const Orvex::XmlElement* form = query ? query->Child("x", kDataFormNs) : nullptr;
    if (!form)
        return record;
    for (const Orvex::XmlElement* field : form->Children("field")) {
        const Orvex::XmlElement* value = field->Child("value");
        const std::string text = value ? value->GetText() : "";
        if (field->Attribute("var") == "muc#roominfo_subject")
            record["subject"] = text;
        else if (field->Attribute("var") == "muc#roominfo_occupants")
            record["numberOfOccupants"] = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    }
    return record;
}

void ChattingManager::xmppMUCDidQueryRoomInfo(Orvex::XmppMUC& muc, Orvex::XmlElement::Ptr answer, const std::string&) {
    std::shared_ptr<std::mutex> monitor = muc.GetSharedMonitor();
    Orvex::DispatchQueue::GetGlobalQueue(Orvex::DispatchQueue::Priority::Default).Async([this, monitor, answer] {
        std::lock_guard<std::mutex> lock(*monitor);
        --m_RoomInfoQueryCount;
        // A query that had no answer counts down like one, so the choice still comes.
        if (answer) {
            Json record = parseRoomInfoIqToDictionary(*answer);
            if (record.value("subject", "") == "close") {
                MirvenLog::log("roomInfoQueryCount not print. room close state");
            } else {
                m_RoomListForEnter.push_back(std::move(record));
                MirvenLog::log("roomInfoQueryCount:%d", m_RoomInfoQueryCount);
            }
        }
        if (m_RoomInfoQueryCount == 0) {
            MirvenLog::log("In didQueryRoomInfo, roomQueryCount 0");
            enterPublicRoomUsingRoomInfoQueryResult();
        }
    });
}

void ChattingManager::enterPublicRoomUsingRoomInfoQueryResult() {
    // Always under the module's lock: when the last answer came, or from an entry on the main queue.
    std::vector<Json> sorted(m_RoomListForEnter.begin(), m_RoomListForEnter.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json& a, const Json& b) {
        if (Occupants(a) != Occupants(b))
            return Occupants(a) < Occupants(b);
        return a.value("roomJid", "") < b.value("roomJid", "");
    });
    std::string roomJid;
    if (!sorted.empty()) {
        MirvenLog::log("sortedArray:%zu", sorted.size());
        roomJid = sorted.front().value("roomJid", "");
        if (roomJid.find('@') == std::string::npos) {
            MirvenLog::log("xmppRoomInfo invalid roomJid:%s roomInfos:%s ", roomJid.c_str(), "");
            return;
        }
    } else {
        MirvenLog::log("sortedArray empty:%s", "");
        if (m_DefaultEnterRoomName.empty()) {
            // The room maps belong to the main queue, so the failure is told from there.
            Orvex::DispatchQueue::GetMainQueue().Async(
                [this] { FailPublicEntry(kPublicRoomNotFound, "public chatting room not found"); });
            return;
        }
        roomJid = m_DefaultEnterRoomName + "@" + m_ChoiceService;
    }
    enterRoomWithRoomJID(roomJid, m_PublicRoomKey);
}

} // namespace Mirven
