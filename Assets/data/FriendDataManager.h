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
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brask::protocol {
class game_invite_gift_reward_table_info;
class player_invite_table_info;
} // namespace brask::protocol

namespace Orvex {
struct ManagedString;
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
    // The server's list of invited players arrived.
    struct LoadFriendListSuccess : Delegate<void(int32_t inviteCount, int32_t enableGiftCount)> {};
    // The address book's pages are ready.
    struct LoadContactListSuccess : Delegate<void()> {};
    // The hub's store link for an invitation.
    struct GetStoreURLSuccess : Delegate<void(Orvex::ManagedString* url, Orvex::ManagedString* recommendCode)> {};
    // The hub sent an SMS or iMessage invitation.
    struct InviteSMSSuccess : Delegate<void()> {};
    // A failed invitation call or invite-list answer, with its code; the description may be null.
    struct ErrorResult : Delegate<void(int32_t errorCode, Orvex::ManagedString* desc)> {};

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
    LoadFriendListSuccess* loadFriendListSuccess = nullptr;
    LoadContactListSuccess* loadContactListSuccess = nullptr;
    GetStoreURLSuccess* getStoreURLSuccess = nullptr;
    InviteSMSSuccess* inviteSMSSuccess = nullptr;
    ErrorResult* errorResult = nullptr;

    // Entries of a contact page.
    static constexpr int32_t SMALL_CONTACT_MAX = 5;
    // A contact page: phone number (or e-mail address) to display name, in insertion order.
    using ContactPage = std::vector<std::pair<std::string, std::string>>;
    // Players who came through the player's invitations, hub user id to channel key; it only grows.
    std::vector<std::pair<int64_t, std::string>> mInviteDic;
    std::vector<ContactPage> phoneNumberList;
    std::vector<ContactPage> iMessageList;
    // The server's invited players of the last invite-list answer, and its country group.
    std::shared_ptr<brask::protocol::player_invite_table_info> inviteDictionary;
    int32_t curCountryGroup = 0;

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
    // The server's list of the invited players of mInviteDic; answers through loadFriendListSuccess
    // or errorResult.
    void RequestInviteList();
    // The inflow channel code of a hub user (1 SMS to 8 WhatsApp); 0 for one never reported.
    int32_t GetCurPlayerChannel(int64_t playerNo) const;
    // A hub user id as the hub writes it: decimal digits within 64 bits; nothing for another text.
    static std::optional<int64_t> ParseUserId(const std::string& text);
    // Subscriptions and lists go, for the next screen or test.
    void Reset();
};

} // namespace Game
