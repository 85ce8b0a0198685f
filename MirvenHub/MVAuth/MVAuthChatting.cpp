// MirvenHub/MVAuth/MVAuthChatting.cpp
// The chat's part of the hub client: the metadata every chat line carries, and the five room
// operations handed on to the chat the process installed.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVStatistics.h"

#include <chrono>

namespace Mirven {

namespace {

std::mutex g_RoomsMutex;
ChattingRooms g_NoRooms;
ChattingRooms* g_Rooms = &g_NoRooms;

ChattingRooms& Rooms() {
    std::lock_guard<std::mutex> lock(g_RoomsMutex);
    return *g_Rooms;
}

} // namespace

void MVAuth::setChattingRooms(ChattingRooms* rooms) {
    std::lock_guard<std::mutex> lock(g_RoomsMutex);
    g_Rooms = rooms ? rooms : &g_NoRooms;
}

MVAuth::Json MVAuth::getChattingMetaData() const {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count() * 1000;
    // In this order; the list ends at the first value that is absent.
    const std::optional<Json> values[] = {
        Json(now),
        Json(clientID()),
        getUserId() ? std::optional<Json>(*getUserId()) : std::nullopt,
        MVStatistics::statistics().getVersion() ? std::optional<Json>(*MVStatistics::statistics().getVersion())
                                                : std::nullopt,
        Json(MVDeviceUtils::os()),
        Json(MVDeviceUtils::country()),
        Json(MVDeviceUtils::language()),
        Json("1.4.0.5778"),
        Json(MVUtil::packageName()),
        Json(MVDeviceUtils::deviceModel()),
        Json(true),
        getGuestNickName() ? std::optional<Json>(*getGuestNickName()) : std::nullopt,
    };
    const char* keys[] = {"localtime", "client_id", "user_id", "version", "os", "country",
                          "language", "sdk_version", "package_name", "device", "visible", "nickname"};
    Json metadata = Json::object();
    for (size_t i = 0; i < std::size(keys); ++i) {
        if (!values[i])
            break;
        metadata[keys[i]] = *values[i];
    }
    return metadata;
}

void MVAuth::enterChattingRoomWithRoomName(const std::optional<std::string>& roomName,
                                           ChattingRooms::ErrorHandler enterHandler,
                                           ChattingRooms::MessagesHandler onIncomingMessageHandler,
                                           ChattingRooms::Notice onDisconnectedHandler,
                                           ChattingRooms::Notice onReconnectedHandler) {
    Rooms().enterRoomWithRoomName(roomName, std::move(enterHandler), std::move(onIncomingMessageHandler),
                                  std::move(onDisconnectedHandler), std::move(onReconnectedHandler));
}

void MVAuth::leaveChattingRoomWithRoomName(const std::optional<std::string>& roomName,
                                           ChattingRooms::ErrorHandler handler) {
    Rooms().leaveRoomWithRoomName(roomName, std::move(handler));
}

void MVAuth::sendChattingMessage(const std::string& message, const std::optional<std::string>& roomName) {
    Rooms().sendMessage(message, roomName);
}

void MVAuth::registerNewChattingMessageHandler(const std::optional<std::string>& roomName,
                                               ChattingRooms::Notice handler) {
    Rooms().registerNewMessageHandler(roomName, std::move(handler));
}

void MVAuth::unregisterNewChattingMessageHandler(const std::optional<std::string>& roomName) {
    Rooms().unregisterNewMessageHandler(roomName);
}

} // namespace Mirven
