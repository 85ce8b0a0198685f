// MirvenHub/xmpp/RoomManager.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
class XmppRoom;
}

namespace Mirven {

// One chat room of the player's: the caller's handlers for its entry, messages and connection,
// the room object, and the buffer of messages that arrived while the player was out of a room
// kept for new-message notices. Runs on the main queue; the buffer has its own lock.
class RoomManager {
public:
    using Json = nlohmann::ordered_json;
    using ErrorHandler = std::function<void(MirvenError::Ptr error)>;
    using MessagesHandler = std::function<void(const Json& messages)>;
    using Notice = std::function<void()>;
    using Scheduler = std::function<void(double seconds, std::function<void()> block)>;

    static constexpr size_t kBufferLimit = 25;
    static constexpr const char* kSystemNickname = "system";
    static constexpr const char* kSystemUserId = "000000000";

    explicit RoomManager(Scheduler scheduler);
    ~RoomManager();
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    void setEnterRoomHandler(ErrorHandler handler) { m_EnterRoomHandler = std::move(handler); }
    void setIncomingMessageHandler(MessagesHandler handler) { m_IncomingMessageHandler = std::move(handler); }
    void setDisconnectedHandler(Notice handler) { m_DisconnectedHandler = std::move(handler); }
    void setReconnectedHandler(Notice handler) { m_ReconnectedHandler = std::move(handler); }
    // A handler joins the room at once (unless one was set) and is kept two seconds later, so a
    // new room's own join comes first; null releases it.
    void setNewMessageHandler(Notice handler);
    // Answers whether the room was left (no entry holds it).
    bool unregisterNewMessageHandler();
    void setRoom(std::shared_ptr<Orvex::XmppRoom> room);
    void setNickName(const std::string& nickName) { m_NickName = nickName; }

    void enterRoom();
    void notifyEnterRoomFinishCallback();
    void notifyDisconnectedRoomCallback();
    // A message body as received; the sender's user id is the one its real address gave, or none.
    void handleIncomingMessage(const std::string& text, const std::optional<std::string>& senderUserId);
    // Answers whether the room was left; a room with a new-message registration stays joined.
    bool leaveRoom();
    void handleLeaveRoom();
    void destroyRoom();

    const std::shared_ptr<Orvex::XmppRoom>& room() const { return m_Room; }
    const ErrorHandler& enterRoomHandler() const { return m_EnterRoomHandler; }
    const Notice& reconnectedHandler() const { return m_ReconnectedHandler; }
    bool hasNewMessageHandler() const { return static_cast<bool>(*m_NewMessageHandler); }
    bool didSetNewMessageHandler() const { return m_DidSetNewMessageHandler; }
    int32_t enterCallbackCount() const { return m_EnterCallbackCount; }
    // A copy of the buffer of unseen messages.
    Json messageArray() const;

private:
    void Buffer(Json record);

    Scheduler m_Scheduler;
    ErrorHandler m_EnterRoomHandler;
    // Shared with the delayed store, which must not outlive this manager's handler slot.
    std::shared_ptr<Notice> m_NewMessageHandler = std::make_shared<Notice>();
    MessagesHandler m_IncomingMessageHandler;
    Notice m_DisconnectedHandler;
    Notice m_ReconnectedHandler;
    std::shared_ptr<Orvex::XmppRoom> m_Room;
    std::string m_NickName;
    mutable std::mutex m_BufferLock;
    Json m_MessageArray = Json::array();
    int32_t m_EnterCallbackCount = 0;
    bool m_IsXmppDisconnected = false;
    bool m_DidSetNewMessageHandler = false;
    bool m_HasNotifyNewMessageCallback = false;
    bool m_DontEnterByDelay = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Mirven
