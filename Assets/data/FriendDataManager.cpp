// Assets/data/FriendDataManager.cpp
#include "Assets/data/FriendDataManager.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/game_invite_gift_reward_table_info.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/protocol/vocabulary/prop.h"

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

// The channel properties in the order the friend screen lists them: WeChat before WhatsApp.
constexpr int16_t kChannelOrder[] = {891, 892, 893, 894, 895, 897, 896};

bool Lists(const std::vector<InvitedPlayer>& players, const std::string& userId) {
    for (const InvitedPlayer& player : players)
        if (player.user_id == userId)
            return true;
    return false;
}

} // namespace

FriendDataManager& FriendDataManager::instance() {
    static FriendDataManager manager;
    return manager;
}

void FriendDataManager::RequestInviteRewardInfo(std::function<void(int32_t result)> OnComplete) {
    using namespace brask::protocol;
    RequestClosure<gc_ls_game_invite_gift_reward_table_req, gc_ls_game_invite_gift_reward_table_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_invite_gift_reward_table_ans>& ans) {
            const std::shared_ptr<game_answer_info>& info = ans->GetAnswerInfo();
            auto property = [&info](int16_t key) { return info != nullptr ? info->GetPropTable(key) : 0; };
            rewardPerInviteFriend = property(brask::prop::item_count);
            inviteGiftDictionary = ans->GetGiftRewardTable() != nullptr
                                       ? std::make_shared<game_invite_gift_reward_table_info>(*ans->GetGiftRewardTable())
                                       : std::make_shared<game_invite_gift_reward_table_info>();
            inviteChannelList.clear();
            for (int16_t channel : kChannelOrder)
                if (property(channel) == 1)
                    inviteChannelList.push_back(channel);
        },
        std::move(OnComplete));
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
    const std::vector<InvitedPlayer> previous = std::move(invitedPlayerList);
    invitedPlayerList.clear();
    bool isNew = false;
    for (const nlohmann::ordered_json& entry : friends) {
        InvitedPlayer player{TextOf(entry, "user_id"), TextOf(entry, "channel"), TextOf(entry, "nick_name")};
        isNew = isNew || (player.user_id != player.nick_name && !Lists(previous, player.user_id));
        invitedPlayerList.push_back(std::move(player));
    }
    Raise(onInvitedPlayers, invitedPlayerList);
    InvokeIfSet(loadInvitePlayerMirvenHub, isNew);
}

void FriendDataManager::LoadFriendListFail(int64_t statusCode) {
    Raise(onInvitedPlayersFail, statusCode);
    // The hub's status is narrowed to its low 32 bits.
    InvokeIfSet(failLoadInvitePlayer, static_cast<int32_t>(statusCode));
}

void FriendDataManager::Reset() {
    *this = FriendDataManager();
}

} // namespace Game
