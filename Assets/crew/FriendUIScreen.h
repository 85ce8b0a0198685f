// Assets/crew/FriendUIScreen.h
#pragma once
// The friend screen's prefab "UIFriend"/"Friend": the main panel with the back and invite buttons,
// the invitation count, the reward per friend, the two empty-list notices and the reward table; the
// clipped scroll view whose grid builds the invited list from its row "FriendItem"; the channel
// panel with a button per channel; the contact page with its title icon, arrows, close button and
// five contact rows; and the invitation message pop-up with its sender and comment inputs. The
// reward rows are three prefabs of their own, one per reward kind.
#include "Assets/crew/FriendItemTrigger.h"
#include "Assets/crew/FriendScrollList.h"
#include "Assets/crew/FriendUIManager.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace FriendUIScreen {
using C = FriendUIManager;
inline constexpr const char* kChannelPanel = "Panel_channel";
// The channel buttons by SNSState value 0 to 6, then the iMessage button.
inline constexpr const char* kChannelButtons[] = {
    "Panel_channel/Button_kakao",  "Panel_channel/Button_facebook", "Panel_channel/Button_line",
    "Panel_channel/Button_email",  "Panel_channel/Button_sms",      "Panel_channel/Button_wechat",
    "Panel_channel/Button_whatsapp"};
inline constexpr const char* kIMessageButton = "Panel_channel/Button_imessage";
inline constexpr const char* kEmptyNotices[] = {"Panel_friend/EmptyList_1", "Panel_friend/EmptyList_2"};
inline constexpr const char* kArrows[] = {"Panel_content/Button_prev", "Panel_content/Button_next"};
inline constexpr const char* kContentRows[] = {"Panel_content/List/Content1", "Panel_content/List/Content2",
                                               "Panel_content/List/Content3", "Panel_content/List/Content4",
                                               "Panel_content/List/Content5"};
inline constexpr const char* kPopup = "Panel_invite_popup/Popup-Single";

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panelFriend>("Panel_friend", kHidden),
    Bind<&C::labelSuccessInviteCount>("Panel_friend/Label_success_count"),
    Bind<&C::labelRewardPerInvite>("Panel_friend/Label_reward_per_invite"),
    Part<UISprite>("Panel_friend/EmptyList_1", kHidden),
    Part<UISprite>("Panel_friend/EmptyList_2", kHidden),
    Bind<&C::tableItemList>("Panel_friend/Table"),
    Bind<&C::panelFriendScrollView>("Panel_scroll_view"),
    Part<UIScrollView>("Panel_scroll_view"),
    Part<UIGrid>("Panel_scroll_view/Grid"),
    Bind<&C::friendScrollList>("Panel_scroll_view/Grid"),
    Bind<&C::panelChannel>("Panel_channel", kModal),
    Bind<&C::panelContent>("Panel_content", kModal),
    Bind<&C::contentTitleIcon>("Panel_content/Sprite_title_icon"),
    Part("Panel_content/List"),
    Part<FriendItemTrigger>("Panel_content/List/Content1", kHidden),
    Part<UILabel>("Panel_content/List/Content1/Label-Name"),
    Part<FriendItemTrigger>("Panel_content/List/Content2", kHidden),
    Part<UILabel>("Panel_content/List/Content2/Label-Name"),
    Part<FriendItemTrigger>("Panel_content/List/Content3", kHidden),
    Part<UILabel>("Panel_content/List/Content3/Label-Name"),
    Part<FriendItemTrigger>("Panel_content/List/Content4", kHidden),
    Part<UILabel>("Panel_content/List/Content4/Label-Name"),
    Part<FriendItemTrigger>("Panel_content/List/Content5", kHidden),
    Part<UILabel>("Panel_content/List/Content5/Label-Name"),
    Bind<&C::panelInvitePopup>("Panel_invite_popup", kModal),
    Part("Panel_invite_popup/Popup-Single"),
    Part<UISprite>("Panel_invite_popup/Popup-Single/Icon"),
    Bind<&C::inputNickName>("Panel_invite_popup/Popup-Single/Input_nickname"),
    Bind<&C::labelSender>("Panel_invite_popup/Popup-Single/Input_nickname/Label"),
    Bind<&C::inputComment>("Panel_invite_popup/Popup-Single/Input_comment"),
    Bind<&C::labelSendComment>("Panel_invite_popup/Popup-Single/Input_comment/Label"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::BackEvent>("Panel_friend/Button_back"),
    Click<&C::OpenChannel>("Panel_friend/Button_invite"),
    Click<&C::KakaoInvite>("Panel_channel/Button_kakao"),
    Click<&C::FacebookInvite>("Panel_channel/Button_facebook"),
    Click<&C::LineInvite>("Panel_channel/Button_line"),
    Click<&C::EmailInvite>("Panel_channel/Button_email"),
    Click<&C::SMSInvite>("Panel_channel/Button_sms"),
    Click<&C::WechatInvite>("Panel_channel/Button_wechat"),
    Click<&C::WhatsappInvite>("Panel_channel/Button_whatsapp"),
    Click<&C::iMessageInvite>("Panel_channel/Button_imessage"),
    Click<&C::CloseChannel>("Panel_channel/Button_close"),
    Click<&C::PrevContent>("Panel_content/Button_prev"),
    Click<&C::NextContent>("Panel_content/Button_next"),
    Click<&C::CloseContent>("Panel_content/Button_close"),
    Click<&C::SendInviteComment>("Panel_invite_popup/Popup-Single/Button_send"),
    Click<&C::CloseInvitePopup>("Panel_invite_popup/Popup-Single/Button_close"),
};
} // namespace FriendUIScreen

inline constexpr ScreenDescription kFriendUIScreen{"UIFriend/Friend", FriendUIScreen::kWidgets,
                                                   FriendUIScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const FriendUIManager*) {
    return kFriendUIScreen;
}

// A row of the invited list, "FriendItem": the player's nickname and the channel's icon.
namespace FriendItemScreen {
inline constexpr ScreenWidget kWidgets[] = {
    Part<UILabel>("Label-Name"),
    Part<UISprite>("SNSIcon"),
};
} // namespace FriendItemScreen

inline constexpr ScreenDescription kFriendItemScreen{"UIFriend/FriendItem", FriendItemScreen::kWidgets};

// A reward row of a currency or an experience card: the invitations it needs with its tick, and
// the reward's icon and amount.
namespace FriendRewardItemScreen {
inline constexpr ScreenWidget kWidgets[] = {
    Part("CountBG"),
    Part("RewardBG"),
    Part<UILabel>("CountBG/Label-UserCount"),
    Part<UISprite>("CountBG/CheckIcon"),
    Part<UISprite>("RewardBG/Icon"),
    Part<UILabel>("RewardBG/Label-Count"),
};
} // namespace FriendRewardItemScreen

inline constexpr ScreenDescription kFriendRewardItemScreen{"UIFriend/RewardItem", FriendRewardItemScreen::kWidgets};

// A reward row of a car card: the grade mark, the unique mark and the car's picture once loaded.
namespace FriendRewardCardScreen {
inline constexpr ScreenWidget kWidgets[] = {
    Part("CountBG"),
    Part("RewardBG"),
    Part<UILabel>("CountBG/Label-UserCount"),
    Part<UISprite>("CountBG/CheckIcon"),
    Part<UISprite>("RewardBG/Icon"),
    Part<UISprite>("RewardBG/Unique", kHidden),
    Part<UITexture>("RewardBG/CarIcon", kHidden),
};
} // namespace FriendRewardCardScreen

inline constexpr ScreenDescription kFriendRewardCardScreen{"UIFriend/RewardCard", FriendRewardCardScreen::kWidgets};

} // namespace Game
