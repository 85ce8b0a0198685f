// MirvenHub/MVAuth/MVFriendResponeInfo.cpp
#include "MirvenHub/MVAuth/MVFriendResponeInfo.h"

namespace Mirven {

void MVFriendResponeInfo::Set(bool& flag, const char* key, const std::optional<Json>& list) {
    std::optional<Json> complete;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        flag = true;
        m_FriendsDict[key] = list.value_or(Json::array());
        complete = CompleteLists();
    }
    Report(complete);
}

void MVFriendResponeInfo::setGameFriends(const std::optional<Json>& list) {
    Set(m_IsSetGameFriends, "game_friends", list);
}

void MVFriendResponeInfo::setAppFriends(const std::optional<Json>& list) {
    Set(m_IsSetAppFriends, "friends", list);
}

void MVFriendResponeInfo::setInvitationFriends(const std::optional<Json>& list) {
    Set(m_IsSetInvitationFriends, "contact_list", list);
}

std::optional<MVFriendResponeInfo::Json> MVFriendResponeInfo::CompleteLists() const {
    if (m_IsSetGameFriends && m_IsSetAppFriends && m_IsSetInvitationFriends)
        return m_FriendsDict;
    return std::nullopt;
}

// Outside the lock: the delegate's completion may hand this join to another thread and wait.
void MVFriendResponeInfo::Report(const std::optional<Json>& complete) {
    if (complete && m_Delegate)
        m_Delegate->didFinishFriendRequest(*complete, nullptr);
}

void MVFriendResponeInfo::handleResult() {
    std::optional<Json> complete;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        complete = CompleteLists();
    }
    Report(complete);
}

void MVFriendResponeInfo::handleError(int code, const std::string& errMsg) {
    if (m_Delegate)
        m_Delegate->didFinishFriendRequest(std::nullopt, std::make_shared<MirvenError>(errMsg, code, errMsg));
}

} // namespace Mirven
