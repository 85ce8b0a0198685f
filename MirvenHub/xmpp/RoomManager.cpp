// MirvenHub/xmpp/RoomManager.cpp
#include "MirvenHub/xmpp/RoomManager.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "Platform/XMPP/XmppRoom.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include <chrono>

namespace Mirven {

namespace {

// Whole seconds are scaled up, so the last three digits are zero: a clock at 1700000000.9 s gives
// 1700000000000. It has the same unit as a time given by the sender only if that one is in
// milliseconds too.
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
               .count() * 1000;
}

// A key of the wrong type counts as missing: a nickname sent as the number 7 gives the fallback
// and does not throw.
std::string TextOr(const nlohmann::ordered_json& object, const char* key, const char* fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

} // namespace

RoomManager::RoomManager(Scheduler scheduler) : m_Scheduler(std::move(scheduler)) {}

RoomManager::~RoomManager() { *m_Alive = false; }

// While a handler is already kept, replacing it does not join again. The old one is dropped now
// and the new one is stored by the timer, so messages buffered in those two seconds raise no
// notice.
void RoomManager::setNewMessageHandler(Notice handler) {
    if (!handler) {
        *m_NewMessageHandler = nullptr;
        return;
    }
    if (*m_NewMessageHandler)
        *m_NewMessageHandler = nullptr;
    else if (m_Room)
        m_Room->JoinRoomUsingNickname(m_NickName);
    m_DidSetNewMessageHandler = true;
    // The timer holds only a weak reference to the slot. If the manager is gone when it fires, the
    // lock fails and the handler is discarded.
    std::weak_ptr<Notice> slot = m_NewMessageHandler;
    m_Scheduler(2.0, [slot, handler = std::move(handler)] {
        if (std::shared_ptr<Notice> live = slot.lock())
            *live = handler;
    });
}

// An enter-room handler means the player is still in the room, so only the notices stop and the
// room stays joined. Without one nothing needs the room any more, and it is left.
bool RoomManager::unregisterNewMessageHandler() {
    *m_NewMessageHandler = nullptr;
    if (m_EnterRoomHandler)
        return false;
    handleLeaveRoom();
    return true;
}

void RoomManager::setRoom(std::shared_ptr<Orvex::XmppRoom> room) {
    m_Room = std::move(room);
    // The flag is set by enterRoom() when it was called before there was a room object, so that
    // request is carried out here.
    if (!m_DontEnterByDelay)
        return;
    // The flag stays: every later room object is entered a second after it is given too.
    std::weak_ptr<bool> alive = m_Alive;
    // The block uses this, so it first checks m_Alive, whose only strong reference belongs to the
    // manager.
    m_Scheduler(1.0, [this, alive] {
        if (!alive.expired())
            enterRoom();
    });
}

// With a new-message handler kept, the room is taken as joined already: entering then only hands
// over what was buffered, possibly an empty array. Without an incoming-message handler the buffer
// is left as it is.
void RoomManager::enterRoom() {
    if (*m_NewMessageHandler) {
        if (m_IncomingMessageHandler) {
            Json delivered;
            {
                // The lock covers only the swap. The handler runs after it is released, so it may
                // call messageArray() or cause another message to be buffered without deadlocking
                // on this mutex.
                std::lock_guard<std::mutex> lock(m_BufferLock);
                delivered = std::move(m_MessageArray);
                // Moving from a json value leaves it null, so an empty array is put back for
                // messageArray() to return.
                m_MessageArray = Json::array();
            }
            m_IncomingMessageHandler(delivered);
        }
        MirvenLog::log("NewMeessageHandler -> enterRoom");
        // Rearms the notice: the next message buffered after the player goes out again calls the
        // new-message handler once more.
        m_HasNotifyNewMessageCallback = false;
        return;
    }
    if (m_Room) {
        MirvenLog::log("In RoomManager, joinRoomUsingNickName called");
        m_Room->JoinRoomUsingNickname(m_NickName);
    } else {
        MirvenLog::log("In RoomManager, room not found");
        m_DontEnterByDelay = true;
    }
}

void RoomManager::notifyEnterRoomFinishCallback() {
    // The first join to finish after a lost link is the room coming back, not a new entry, so it
    // clears the flag and the enter-room handler is not called.
    if (m_IsXmppDisconnected) {
        m_IsXmppDisconnected = false;
        return;
    }
    // The handler is called at counts 0 and 1; from 2 on, further joins are ignored until
    // handleLeaveRoom() sets the count back to 0.
    if (m_EnterCallbackCount > 1)
        return;
    if (m_EnterRoomHandler) {
        m_EnterRoomHandler(nullptr);
        ++m_EnterCallbackCount;
        if (*m_NewMessageHandler)
            m_HasNotifyNewMessageCallback = false;
    }
    m_IsXmppDisconnected = false;
}

// A loss is reported once. Repeated calls stay silent until notifyEnterRoomFinishCallback() clears
// the flag.
void RoomManager::notifyDisconnectedRoomCallback() {
    if (m_DisconnectedHandler && !m_IsXmppDisconnected)
        m_DisconnectedHandler();
    m_IsXmppDisconnected = true;
}

void RoomManager::Buffer(Json record) {
    std::lock_guard<std::mutex> lock(m_BufferLock);
    // At the limit the oldest record makes room: with 25 held, the 26th message pushes out the
    // first and the size stays 25.
    if (m_MessageArray.size() >= kBufferLimit)
        m_MessageArray.erase(m_MessageArray.begin());
    m_MessageArray.push_back(std::move(record));
}

// Checks the body, turns it into a flat record, then either buffers it or delivers it, depending
// on whether an enter-room handler is set.
void RoomManager::handleIncomingMessage(const std::string& text, const std::optional<std::string>& senderUserId) {
    try {
        const Json body = Orvex::BoundedJsonReader::ParseOrdered(text, "chat message");
        if (!body.is_object() || !body.contains("metadata")) {
            MirvenLog::log("Not conatin metadata in received message");
            return;
        }
        if (!body.contains("userdata")) {
            MirvenLog::log("Not conatin userdata in received message");
            return;
        }
        // The body is const, and operator[] on a const json must not be given a missing key, so
        // the contains() checks above have to come first.
        const Json& metadata = body["metadata"];
        const Json& userdata = body["userdata"];
        const auto timestamp = body.find("timestamp");
        const int64_t time = timestamp != body.end() && timestamp->is_number_integer() ? timestamp->get<int64_t>()
                                                                                       : NowMilliseconds();
        // A missing or non-string message, or one that does not decode, does not drop the record:
        // it goes on with an empty msg.
        const std::optional<std::string> line =
            userdata.is_object() && userdata.contains("message") && userdata["message"].is_string()
                ? MirvenString::base64DecodeString(userdata["message"].get<std::string>())
                : std::nullopt;
        // Metadata that is present but not an object is read as empty, so the record gets the
        // system nickname and counts as visible.
        static const Json kNoMetadata = Json::object();
        const Json& meta = metadata.is_object() ? metadata : kNoMetadata;
        // Only the boolean false hides a message. An absent key or the string "false" lets it
        // through.
        if (meta.contains("visible") && meta["visible"].is_boolean() && !meta["visible"].get<bool>()) {
            MirvenLog::log("visible false skip message");
            return;
        }
        // The user id is the sender's real address's, never what the body claims.
        Json record = {{"msg", line.value_or("")},
                       {"msg_time", time},
                       {"nickname", TextOr(meta, "nickname", kSystemNickname)},
                       {"user_id", senderUserId.value_or(kSystemUserId)}};
        // No enter-room handler means the player is out of the room. The record is buffered, and
        // only the first one since the last rearming raises the notice.
        if (!m_EnterRoomHandler) {
            Buffer(std::move(record));
            if (*m_NewMessageHandler && !m_HasNotifyNewMessageCallback) {
                // Set before the call, so a message handled from inside the notice does not raise
                // a second one.
                m_HasNotifyNewMessageCallback = true;
                (*m_NewMessageHandler)();
            }
            return;
        }
        // The batch is an array of one, the same shape enterRoom() delivers. With an enter-room
        // handler but no incoming handler, the record is dropped.
        if (m_IncomingMessageHandler) {
            // Pushed, not listed: a list's elements are copied.
            Json batch = Json::array();
            batch.push_back(std::move(record));
            m_IncomingMessageHandler(batch);
        }
    } catch (const std::exception& exception) {
        // Unparsable text ends here, and so does a std::exception thrown by one of the handlers
        // called above.
        MirvenLog::log("handleIncommingMessage exception:%s", exception.what());
    }
}

bool RoomManager::leaveRoom() {
    // Clearing the enter-room handler is what sends later messages to the buffer again if the room
    // stays joined.
    m_EnterRoomHandler = nullptr;
    m_IncomingMessageHandler = nullptr;
    m_DisconnectedHandler = nullptr;
    m_ReconnectedHandler = nullptr;
    MirvenLog::log("leaveRoom");
    if (!*m_NewMessageHandler) {
        MirvenLog::log("leaveRoom not exist newMessageHandler");
        handleLeaveRoom();
        return true;
    }
    MirvenLog::log("leaveRoom  exist newMessageHandler");
    return false;
}

// Puts the entry state and all handlers back to their starting values but keeps m_Room; only
// destroyRoom() lets go of the object.
void RoomManager::handleLeaveRoom() {
    if (m_Room) {
        m_Room->LeaveRoom();
        m_Room->Deactivate();
    }
    {
        std::lock_guard<std::mutex> lock(m_BufferLock);
        m_MessageArray = Json::array();
    }
    m_EnterCallbackCount = 0;
    m_HasNotifyNewMessageCallback = false;
    m_DidSetNewMessageHandler = false;
    m_EnterRoomHandler = nullptr;
    *m_NewMessageHandler = nullptr;
    m_IncomingMessageHandler = nullptr;
    m_DisconnectedHandler = nullptr;
    m_ReconnectedHandler = nullptr;
}

void RoomManager::destroyRoom() {
    if (!m_Room)
        return;
    // The delegate goes first, so that leaving and deactivating report nothing back to it.
    // Handlers and buffer are untouched here.
    m_Room->SetDelegate(nullptr);
    m_Room->LeaveRoom();
    m_Room->Deactivate();
    m_Room.reset();
}

RoomManager::Json RoomManager::messageArray() const {
    std::lock_guard<std::mutex> lock(m_BufferLock);
    return m_MessageArray;
}

} // namespace Mirven
