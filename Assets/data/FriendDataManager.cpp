// Assets/data/FriendDataManager.cpp
#include "Assets/data/FriendDataManager.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/game_invite_gift_reward_table_info.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/protocol/account/gc_ls_player_invite_list_ans.h"
#include "Assets/protocol/account/gc_ls_player_invite_list_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_invite_table_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include "Assets/net/Logging/Log.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <iterator>

namespace Game {
namespace {

// Turns hub JSON and server answers into the lists that the friend screens read, then notifies
// listeners. Data is stored before its event is raised, so a listener already finds the new lists.
// Where a std::function hook and a delegate both exist, the hook runs first. mInviteDic joins the
// invite paths: LoadInviteListComplete fills it, RequestInviteList sends its ids to the server,
// and GetCurPlayerChannel looks up channels in it.
std::string TextOf(const nlohmann::ordered_json& entry, const char* name) {
    if (!entry.is_object())
        return {};
    const auto found = entry.find(name);
    // The type test matters because get<std::string>() throws on a number or null.
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

template <typename Event, typename... Arguments>
void Raise(const Event& event, Arguments&&... arguments) {
    // Calling an empty std::function throws std::bad_function_call, so an unset hook is skipped.
    if (event)
        event(std::forward<Arguments>(arguments)...);
}

// The channel properties in the order the friend screen lists them: WeChat before WhatsApp.
constexpr int16_t kChannelOrder[] = {891, 892, 893, 894, 895, 897, 896};

bool Knows(const std::vector<std::pair<int64_t, std::string>>& invited, int64_t id) {
    for (const auto& [known, channel] : invited)
        if (known == id)
            return true;
    return false;
}

// Either match counts, so a second number under the same name is left out, and two contacts with
// empty names collide too. Only the given page is searched; the same contact can appear again on a
// later page.
bool PageHolds(const FriendDataManager::ContactPage& page, const std::string& key, const std::string& name) {
    for (const auto& [k, v] : page)
        if (k == key || v == name)
            return true;
    return false;
}

// One page walk step: the entry added unless the page holds its key or its name; a full page, or
// the last contact's, closes.
void AddToPage(std::vector<FriendDataManager::ContactPage>& pages, FriendDataManager::ContactPage& open,
               const std::string& key, const std::string& name, bool last) {
    if (!PageHolds(open, key, name))
        open.emplace_back(key, name);
    // Tested even when the entry was a duplicate, so the last contact still closes its page.
    // Twelve distinct contacts give pages of 5, 5 and 2.
    if (int32_t(open.size()) >= FriendDataManager::SMALL_CONTACT_MAX || last) {
        pages.push_back(std::move(open));
        // A moved-from vector has an unspecified content; clearing it makes the next page start
        // empty.
        open.clear();
    }
}

} // namespace

FriendDataManager& FriendDataManager::instance() {
    // Built on first use and kept at one address until exit, which the request callbacks need
    // because they capture this.
    static FriendDataManager manager;
    return manager;
}

void FriendDataManager::RequestInviteRewardInfo(std::function<void(int32_t result)> OnComplete) {
    using namespace brask::protocol;
    RequestClosure<gc_ls_game_invite_gift_reward_table_req, gc_ls_game_invite_gift_reward_table_ans>::SendGameTable(
        [this](const std::shared_ptr<gc_ls_game_invite_gift_reward_table_ans>& ans) {
            const std::shared_ptr<game_answer_info>& info = ans->GetAnswerInfo();
            // Without an info block every property reads 0, which gives a reward of 0 and an empty
            // channel list.
            auto property = [&info](int16_t key) { return info != nullptr ? info->GetPropTable(key) : 0; };
            rewardPerInviteFriend = property(brask::prop::item_count);
            // A copy, or an empty table when the answer has none, so after a successful answer the
            // pointer is not null.
            inviteGiftDictionary = ans->GetGiftRewardTable() != nullptr
                                       ? std::make_shared<game_invite_gift_reward_table_info>(*ans->GetGiftRewardTable())
                                       : std::make_shared<game_invite_gift_reward_table_info>();
            inviteChannelList.clear();
            // Walking the fixed order, not the answer's, sets the list order: with 896 and 897
            // both 1, 897 comes first.
            for (int16_t channel : kChannelOrder)
                if (property(channel) == 1)
                    inviteChannelList.push_back(channel);
        },
        std::move(OnComplete));
}

void FriendDataManager::GetStoreLink(const std::string& url, const std::string& recommendCode) {
    Raise(onStoreLink, url, recommendCode);
    InvokeIfSet(getStoreURLSuccess, Orvex::ManagedStringFromUTF8(url.c_str()),
                Orvex::ManagedStringFromUTF8(recommendCode.c_str()));
}

void FriendDataManager::SendSmsSuccess() {
    Raise(onInvitationSent);
    InvokeIfSet(inviteSMSSuccess);
}

void FriendDataManager::FailFriendError(int64_t statusCode) {
    Raise(onFriendError, statusCode);
    InvokeIfSet(errorResult, static_cast<int32_t>(statusCode), static_cast<Orvex::ManagedString*>(nullptr));
}

std::optional<int64_t> FriendDataManager::ParseUserId(const std::string& text) {
    // 19 digits is the length of INT64_MAX, and any 19-digit number fits in uint64_t, so the loop
    // below cannot wrap. Leading zeros count towards the length.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    // Catches the 19-digit values above the signed range: 9223372036854775808 passes the loop and
    // is refused here.
    if (value > uint64_t(INT64_MAX))
        return std::nullopt;
    return static_cast<int64_t>(value);
}

int32_t FriendDataManager::GetCurPlayerChannel(int64_t playerNo) const {
    static const char* const kChannels[] = {"sh_sms",   "sh_kakao",   "sh_line",   "sh_imessage",
                                            "sh_email", "sh_facebook", "sh_wechat", "sh_whatsapp"};
    for (const auto& [id, channel] : mInviteDic) {
        if (id != playerNo)
            continue;
        // Codes are the array position plus one, so "sh_line" at index 2 gives 3; reordering
        // kChannels would change the codes.
        for (int32_t code = 1; code <= int32_t(std::size(kChannels)); ++code)
            if (channel == kChannels[code - 1])
                return code;
        // A known player whose channel key is not in the table reads 0, the same as an unknown
        // player.
        return 0;
    }
    return 0;
}

void FriendDataManager::RequestInviteList() {
    using namespace brask::protocol;
    NetSender<gc_ls_player_invite_list_req, gc_ls_player_invite_list_ans> sender;
    gc_ls_player_invite_list_req& request = *sender.GetReq();
    request.SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    // Only the ids go out; the channels stay local. With no known players the request is still
    // sent, with an empty list.
    for (const auto& [id, channel] : mInviteDic)
        request.AddPlayerNoList(id);
    request.SetRequestInfo(player_request_info::New());
    request.GetRequestInfo()->SetPropTable(brask::prop::compressing, 1);
    sender.Send([this](const std::shared_ptr<gc_ls_player_invite_list_ans>& ans) {
        // A failed answer leaves the previous inviteDictionary and curCountryGroup in place and
        // reports the result code.
        if (ans->GetResult() != 1) {
            InvokeIfSet(errorResult, int32_t(ans->GetResult()), static_cast<Orvex::ManagedString*>(nullptr));
            return;
        }
        const std::shared_ptr<player_answer_info>& info = ans->GetAnswerInfo();
        const int32_t inviteCount = info != nullptr ? info->GetPropTable(brask::prop::invite_count) : 0;
        curCountryGroup = info != nullptr ? info->GetPropTable(brask::prop::branch_no) : 0;
        if (DataManager* data = DataManager::get_instance())
            if (ans->GetMoneyInfo() != nullptr)
                data->Store().UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
        // Replaced before the event below, so its listeners read the new table; an answer without
        // one gives an empty table, not null.
        inviteDictionary = ans->GetInviteTableInfo() != nullptr
                               ? std::make_shared<player_invite_table_info>(*ans->GetInviteTableInfo())
                               : std::make_shared<player_invite_table_info>();
        // The gift count is passed as a constant 0; only the invite count comes from the answer.
        InvokeIfSet(loadFriendListSuccess, inviteCount, 0);
    });
}

void FriendDataManager::LoadContactListComplete(const nlohmann::ordered_json& contacts) {
    // Anything but an array keeps the previous lists, yet the delegate still fires so that a
    // waiting screen continues. The onContactList hook is not raised in this case.
    if (!contacts.is_array()) {
        InvokeIfSet(loadContactListSuccess);
        return;
    }
    contactList.clear();
    phoneNumberList.clear();
    iMessageList.clear();
    ContactPage sms, message;
    const size_t count = contacts.size();
    for (size_t at = 0; at < count; ++at) {
        const nlohmann::ordered_json& entry = contacts[at];
        const bool last = at + 1 == count;
        const std::string name = TextOf(entry, "name");
        const std::string phone = TextOf(entry, "phone_number");
        const std::string email = TextOf(entry, "email");
        contactList.push_back({name, phone, email});
        if (!phone.empty())
            AddToPage(phoneNumberList, sms, phone, name, last);
        // The phone number wins, and the e-mail address serves only contacts without one. Given A
        // with a phone and then B with only an e-mail address, the message page holds A and B and
        // closes on B, while the SMS page holds A and is closed after the loop.
        const std::string key = !phone.empty() ? phone : email;
        if (!key.empty())
            AddToPage(iMessageList, message, key, name, last);
    }
    // A page left open by contacts the last one did not reach.
    if (!sms.empty())
        phoneNumberList.push_back(std::move(sms));
    if (!message.empty())
        iMessageList.push_back(std::move(message));
    Raise(onContactList, contactList);
    InvokeIfSet(loadContactListSuccess);
}

void FriendDataManager::LoadInviteListComplete(const nlohmann::ordered_json& friends) {
    // Emptied before the input is checked, so a non-array answer reports an empty list; mInviteDic
    // keeps its players.
    invitedPlayerList.clear();
    bool isNew = false;
    if (friends.is_array())
        for (const nlohmann::ordered_json& entry : friends) {
            if (!entry.is_object())
                continue;
            InvitedPlayer player{TextOf(entry, "user_id"), TextOf(entry, "channel"), TextOf(entry, "nick_name")};
            // An id that is not decimal digits within 64 bits names no player.
            const std::optional<int64_t> id = ParseUserId(player.user_id);
            if (!id) {
                Tovrel::Logging::Log::Info("FriendDataManager: an inflow friend's user id is not a number; skipped");
                continue;
            }
            // Ids are compared as numbers, so "007" and "7" are one player, and a known player
            // keeps the channel first recorded. An entry whose nickname equals its id stays out of
            // mInviteDic and does not set isNew, but is still listed below.
            if (!Knows(mInviteDic, *id) && player.user_id != player.nick_name) {
                mInviteDic.emplace_back(*id, player.channel);
                isNew = true;
            }
            // The move empties player, so it has to follow the reads above. Repeated ids are
            // listed each time.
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

// Assigning a fresh object clears every field at once, mInviteDic included, while the instance
// keeps its address, so references and captured this pointers stay valid.
void FriendDataManager::Reset() {
    *this = FriendDataManager();
}

} // namespace Game
