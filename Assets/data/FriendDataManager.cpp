// Assets/data/FriendDataManager.cpp
#include "Assets/data/FriendDataManager.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

std::string TextOf(const nlohmann::ordered_json& entry, const char* name) {
    if (!entry.is_object())
        return {};
    const auto found = entry.find(name);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

template <typename Event, typename... Arguments>
void Raise(const Event& event, Arguments&&... arguments) {
    if (event)
        event(std::forward<Arguments>(arguments)...);
}

} // namespace

FriendDataManager& FriendDataManager::instance() {
    static FriendDataManager manager;
    return manager;
}

void FriendDataManager::GetStoreLink(const std::string& url, const std::string& recommendCode) {
    Raise(onStoreLink, url, recommendCode);
}

void FriendDataManager::SendSmsSuccess() {
    Raise(onInvitationSent);
}

void FriendDataManager::FailFriendError(int64_t statusCode) {
    Raise(onFriendError, statusCode);
}

void FriendDataManager::LoadContactListComplete(const nlohmann::ordered_json& contacts) {
    contactList.clear();
    for (const nlohmann::ordered_json& entry : contacts)
        contactList.push_back({TextOf(entry, "name"), TextOf(entry, "phone_number"), TextOf(entry, "email")});
    Raise(onContactList, contactList);
}

void FriendDataManager::LoadInviteListComplete(const nlohmann::ordered_json& friends) {
    invitedPlayerList.clear();
    for (const nlohmann::ordered_json& entry : friends)
        invitedPlayerList.push_back(
            {TextOf(entry, "user_id"), TextOf(entry, "channel"), TextOf(entry, "nick_name")});
    Raise(onInvitedPlayers, invitedPlayerList);
}

void FriendDataManager::LoadFriendListFail(int64_t statusCode) {
    Raise(onInvitedPlayersFail, statusCode);
}

void FriendDataManager::Reset() {
    *this = FriendDataManager();
}

} // namespace Game
