// MirvenHub/MVAuth/MVFriendResponeInfo.cpp
#include "MirvenHub/MVAuth/MVFriendResponeInfo.h"

namespace Mirven {

void MVFriendResponeInfo::Set(bool& flag, const char* key, const std::optional<Json>& list) {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    flag = true;
    m_FriendsDict[key] = list.value_or(Json::array());
    handleResult();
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

void MVFriendResponeInfo::handleResult() {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_IsSetGameFriends && m_IsSetAppFriends && m_IsSetInvitationFriends && m_Delegate)
        m_Delegate->didFinishFriendRequest(m_FriendsDict, nullptr);
}

void MVFriendResponeInfo::handleError(int code, const std::string& errMsg) {
    if (m_Delegate)
        m_Delegate->didFinishFriendRequest(std::nullopt, std::make_shared<MirvenError>(errMsg, code, errMsg));
}

} // namespace Mirven
