// Assets/hub/ChattingMessage.h
#pragma once
// One chat line as the game screens read it: who sent it, under which name, the line and its time
// in milliseconds since 1970.
#include <cstdint>
#include <string>
#include <utility>

namespace Game {

class ChattingMessage {
public:
    ChattingMessage(std::string userId, std::string nickName, std::string message, int64_t timestamp = 0)
        : mUserId(std::move(userId)), mNickName(std::move(nickName)), mMessage(std::move(message)),
          mTimestamp(timestamp) {}

    const std::string& UserId() const { return mUserId; }
    void UserId(std::string value) { mUserId = std::move(value); }
    const std::string& NickName() const { return mNickName; }
    void NickName(std::string value) { mNickName = std::move(value); }
    const std::string& Message() const { return mMessage; }
    void Message(std::string value) { mMessage = std::move(value); }
    int64_t Timestamp() const { return mTimestamp; }
    void Timestamp(int64_t value) { mTimestamp = value; }

    std::string ToString() const {
        return "userId:" + mUserId + " nickName:" + mNickName + " message:" + mMessage +
               " timestamp:" + std::to_string(mTimestamp) + "\r\n";
    }

private:
    std::string mUserId;
    std::string mNickName;
    std::string mMessage;
    int64_t mTimestamp;
};

} // namespace Game
