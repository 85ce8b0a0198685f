// Assets/data/FriendDataManager.h
#pragma once
// Where the hub's invitation and contact answers reach the friend and invitation screens: each
// answer becomes an event that a screen subscribes to; an event nobody subscribed to is dropped.
// The lists the screens read stay here.
#include "Assets/kit/Delegate.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class game_invite_gift_reward_table_info;
}

namespace Game {

// The hub's invite list arrived; isNew when it names a player the previous list did not.
struct LoadInvitePlayerMirvenHub : Delegate<void(bool isNew)> {};
// The hub's invite list failed, with the hub's status.
struct FailLoadInvitePlayer : Delegate<void(int32_t statusCode)> {};

struct FriendContact {
    std::string name;
    std::string phone_number;
    std::string email;
};

struct InvitedPlayer {
    std::string user_id;
    std::string channel;
    std::string nick_name;
};

class FriendDataManager {
public:
    static FriendDataManager& instance();

    std::function<void(const std::string& url, const std::string& recommendCode)> onStoreLink;
    std::function<void()> onInvitationSent;
    std::function<void(int64_t statusCode)> onFriendError;
    std::function<void(const std::vector<FriendContact>& contacts)> onContactList;
    std::function<void(const std::vector<InvitedPlayer>& players)> onInvitedPlayers;
    std::function<void(int64_t statusCode)> onInvitedPlayersFail;

    // Screens subscribe with AddHandler and remove exactly what they added.
    LoadInvitePlayerMirvenHub* loadInvitePlayerMirvenHub = nullptr;
    FailLoadInvitePlayer* failLoadInvitePlayer = nullptr;

    std::vector<FriendContact> contactList;
    std::vector<InvitedPlayer> invitedPlayerList;
    // The invitation channels the server has switched on, in the order the friend screen lists them.
    std::vector<int16_t> inviteChannelList;
    // The reward rules of the last successful reward-table answer: the reward per invited friend and
    // the rewards by count of successful invitations; none before the first.
    int32_t rewardPerInviteFriend = 0;
    std::shared_ptr<brask::protocol::game_invite_gift_reward_table_info> inviteGiftDictionary;

    // The reward rules fetched; a failed answer keeps the previous rules. OnComplete always runs,
    // with the answer's result (whether inviting is offered is the start-up's flag, which the crew
    // area's door sets from rewardPerInviteFriend).
    void RequestInviteRewardInfo(std::function<void(int32_t result)> OnComplete);

    void GetStoreLink(const std::string& url, const std::string& recommendCode);
    void SendSmsSuccess();
    void FailFriendError(int64_t statusCode);
    // Entries are read member by member; a member that is missing or not a text reads as empty.
    void LoadContactListComplete(const nlohmann::ordered_json& contacts);
    void LoadInviteListComplete(const nlohmann::ordered_json& friends);
    void LoadFriendListFail(int64_t statusCode);
    // Subscriptions and lists go, for the next screen or test.
    void Reset();
};

} // namespace Game
