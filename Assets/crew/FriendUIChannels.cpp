// Assets/crew/FriendUIChannels.cpp: the friend screen's channel panel, each channel's flow from its
// button to the hub call that sends the invitation, the address book's contact pages and the
// invitation message pop-up. Every hub answer comes back in a later frame through the friend data's
// events. Contacts and their numbers stay out of the log.
#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/FriendItemTrigger.h"
#include "Assets/crew/FriendUIManager.h"
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/data/FirstTimeData.h"
#include "Assets/hub/KakaoLinkObject.h"
#include "Assets/hub/MirvenFBHelper.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/ui/Localization.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using CrewWidgets::At;
using CrewWidgets::Child;
using CrewWidgets::ChildWidget;
using CrewWidgets::ObjectOf;
using CrewWidgets::SetSprite;
using CrewWidgets::SetText;
using CrewWidgets::Show;

constexpr const char* kInvitationImagePath = "/images/invite/VUX-logo.png";
constexpr int32_t kKakaoImageWidth = 138;
constexpr int32_t kKakaoImageHeight = 81;
// Distance between neighbouring button centres; ChannelRowStart's offsets for two to four buttons
// are worked out from it.
constexpr float kChannelStep = 160.0f;
constexpr float kChannelRowY = 30.0f;

// A null string reads as empty, so a link or address that was never set adds nothing to a message.
std::string FriendText(Orvex::ManagedString* text) {
    return text != nullptr ? Orvex::ManagedStringToUTF8(text) : std::string();
}

// Raises ASCII letters only. Bytes from 0x80 up are parts of longer UTF-8 characters and pass
// unchanged, so "café" becomes "CAFé". The unsigned parameter matters: a negative char handed to
// toupper is undefined.
std::string FriendUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c < 0x80 ? char(std::toupper(c)) : char(c); });
    return text;
}

void SetArrowEnabled(UIButton* button, bool on) {
    if (button != nullptr)
        button->set_isEnabled(on);
}

} // namespace

// The x of the first button, which centres two to four of them on 0. Three start at -160 and, 160
// apart, stand at -160, 0 and 160; a single one takes the default 0.
float FriendUIManager::ChannelRowStart(int32_t count) {
    switch (count) {
    case 2: return -80.0f;
    case 3: return -160.0f;
    case 4: return -240.0f;
    case 5: return -250.0f;
    default: return 0.0f;
    }
}

// Turns a channel id of the server's list into an index of channelButtonObj. An unknown id gives
// -1, which SetChannel skips, so a new channel stays hidden until it has a case here.
int32_t FriendUIManager::ChannelButtonOf(int32_t channelId) {
    switch (channelId) {
    case 891: return SNS_KAKAOTALK;
    case 892: return SNS_FACEBOOK;
    case 893: return SNS_LINE;
    case 894: return SNS_EMAIL;
    case 895: return SNS_SMS;
    case 896: return SNS_WHATSAPP;
    case 897: return SNS_WECHAT;
    default: return -1;
    }
}

// Keeps only the scheme and host (with any port) of the API's base address and puts the image path
// after them. An empty result means that there is no usable origin.
std::string FriendUIManager::InvitationImageUrl(const std::string& apiBaseUrl) {
    // Only an https origin may serve what the messaging apps fetch and show under the game's name.
    constexpr std::string_view kScheme = "https://";
    // The comparison is case-sensitive and also turns down an address shorter than the scheme.
    if (apiBaseUrl.compare(0, kScheme.size(), kScheme) != 0)
        return {};
    // With no path, query or fragment this is npos, and substr then takes the whole address.
    const size_t hostEnd = apiBaseUrl.find_first_of("/?#", kScheme.size());
    const std::string origin = apiBaseUrl.substr(0, hostEnd);
    const std::string host = origin.substr(kScheme.size());
    // Text before an "@" is user information, so the real host would be what follows it; blanks
    // and backslashes have no place in a host name either.
    if (host.empty() || host.find_first_of("@ \\") != std::string::npos)
        return {};
    return origin + kInvitationImagePath;
}

namespace {

std::string FriendInvitationImage() {
    const std::string url = FriendUIManager::InvitationImageUrl(Mirven::MirvenSettings::ApiBaseUrl());
    if (url.empty())
        Tovrel::Logging::Log::Info("FriendUIManager: the hub's API host is no https origin; invitations go without their image");
    return url;
}

} // namespace

// The link goes on a line of its own after the comment. It is read from mStoreURL, so withLink
// makes sense only once GetStoreURL has stored the answer.
std::string FriendUIManager::InvitationMessage(bool withLink) const {
    const std::string comment = Localization::Localize("LABEL_SENDER_COMMENT");
    return withLink ? comment + "\n" + FriendText(mStoreURL) : comment;
}

// Hands its argument back so that a channel can test and report in one line. The caller has
// already shut input; the pop-up raised here opens it again when the player answers it.
bool FriendUIManager::AppAvailable(bool available) {
    if (!available)
        ShowErrorResult(0, Orvex::ManagedStringFromUTF8(Localization::Localize("LABEL_ERROR_LAUNCHED").c_str()));
    return available;
}

void FriendUIManager::OpenChannel() {
    if (mIsEnableKey)
        SetChannel();
}

// Shows a button for each channel of the server's list that has one, in the list's order. With an
// empty list the player gets a notice and the panel stays closed.
void FriendUIManager::SetChannel() {
    const std::vector<int16_t>& channels = FriendDataManager::instance().inviteChannelList;
    if (channels.empty()) {
        OpenSingle(Localization::Localize("BTN_GAME_INVITE"), Localization::Localize("LABEL_SUPPORT_NOT_YET"),
                   kPopupNotice);
        return;
    }
    PartytrackPlugIn::SendEvent(Activity::INVITE_BUTTON);
    std::vector<GameObject> buttons;
    // The buttons are gathered before any is placed, because the row's start depends on how many
    // there are. Ids without a button drop out here and leave no gap.
    for (const int16_t channel : channels)
        if (const int32_t index = ChannelButtonOf(channel); index >= 0)
            if (const GameObject button = At(channelButtonObj, index))
                buttons.push_back(button);
    const float x0 = ChannelRowStart(int32_t(buttons.size()));
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].transform().localPosition({x0 + kChannelStep * float(i), kChannelRowY, 0});
        buttons[i].SetActive(true);
    }
    Show(panelChannel, true);
}

// The pattern of the channel buttons: shut input so that a second tap does nothing, note the
// channel, then ask the hub for the link. The invitation itself goes out in GetStoreURL.
void FriendUIManager::KakaoInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    if (!AppAvailable(MirvenHubPlugin::IsAvailableKakao()))
        return;
    // Must be set before the request, since GetStoreURL chooses what to send by this value alone.
    // A missing app returns earlier and leaves the former channel in place.
    mSNSStatus = SNS_KAKAOTALK;
    MirvenHubPlugin::StoreLinkUrlForSNS("kakao");
}

// Only raises the warning. The channel is set and the link asked for in PushSinglePopupBtn once
// the player agrees; closing the pop-up just opens input again.
void FriendUIManager::FacebookInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    OpenSingle(Localization::Localize("BTN_GAME_INVITE"), Localization::Localize("POPUP_FACEBOOK_WARNING_DESC"),
               kPopupFacebookWarning);
}

void FriendUIManager::LineInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    if (!AppAvailable(MirvenHubPlugin::IsAvailableLine()))
        return;
    mSNSStatus = SNS_LINE;
    MirvenHubPlugin::StoreLinkUrlForSNS("line");
}

void FriendUIManager::EmailInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mSNSStatus = SNS_EMAIL;
    MirvenHubPlugin::StoreLinkUrlForSNS("email");
}

// SMS takes the contacts first and the link last: SelectFriend asks for the link once a number is
// chosen. iMessage goes the other way round.
void FriendUIManager::SMSInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mSNSStatus = SNS_SMS;
    MirvenHubPlugin::GetInvitationList();
}

// The one channel that sends straight from its button: its message carries no link, so GetStoreURL
// has no part in it.
void FriendUIManager::WechatInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    if (!AppAvailable(MirvenHubPlugin::CanOpenWechat()))
        return;
    mSNSStatus = SNS_WECHAT;
    MirvenHubPlugin::InviteByWechat("", Localization::Localize("LABEL_SENDER_COMMENT"), FriendInvitationImage());
}

void FriendUIManager::WhatsappInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    if (!AppAvailable(MirvenHubPlugin::CanOpenWhatsapp()))
        return;
    mSNSStatus = SNS_WHATSAPP;
    MirvenHubPlugin::StoreLinkUrlForSNS("whatsapp");
}

// The link is fetched first; GetStoreURL then asks for the contacts, and SendInviteComment later
// uses the stored link.
void FriendUIManager::iMessageInvite() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mSNSStatus = SNS_IMESSAGE;
    MirvenHubPlugin::StoreLinkUrlForSNS("imessage");
}

// Handler of the link's arrival, and the point where most channels send. It goes by mSNSStatus,
// the channel noted when the link was asked for.
void FriendUIManager::GetStoreURL(Orvex::ManagedString* url, Orvex::ManagedString*) {
    // Stored before the switch because InvitationMessage(true) reads it below, and
    // SendInviteComment in a later frame.
    mStoreURL = url;
    switch (mSNSStatus) {
    case SNS_KAKAOTALK: {
        KakaoLinkObject link;
        link.ButtonText(Localization::Localize("BTN_VUX_START"));
        // The text goes without the link here; the Kakao message has a button and an image
        // instead.
        link.LabelText(InvitationMessage(false));
        link.ImageUrl(FriendInvitationImage());
        link.ImageWidth(kKakaoImageWidth);
        link.ImageHeight(kKakaoImageHeight);
        MirvenHubPlugin::SendKakaoLink(&link);
        break;
    }
    case SNS_FACEBOOK: {
        // The answer may come after the screen is gone. The lambda holds its own copy of this
        // handle and tests it before it touches the screen.
        const HeldBehaviour self(this);
        if (MirvenFBHelper* facebook = MirvenFBHelper::Instance())
            facebook->InviteFriends(InvitationMessage(true), [self](const std::string& msg) {
                if (self)
                    static_cast<FriendUIManager*>(self.GetLayout())
                        ->InviteFBCallBack(Orvex::ManagedStringFromUTF8(msg.c_str()));
            });
        break;
    }
    case SNS_LINE: MirvenHubPlugin::InviteByLine(InvitationMessage(true)); break;
    case SNS_EMAIL:
        MirvenHubPlugin::SendEmail("", Localization::Localize("LABEL_INVITE_TITLE"), InvitationMessage(true));
        break;
    // The address is the one SelectFriend stored just before it asked for this link.
    case SNS_SMS: MirvenHubPlugin::SendSms(FriendText(mSelectAddress), InvitationMessage(true)); break;
    case SNS_WHATSAPP: MirvenHubPlugin::InviteByWhatsapp(InvitationMessage(true)); break;
    case SNS_IMESSAGE: MirvenHubPlugin::GetInvitationList(); break;
    default:
        // Nothing goes out on this channel, so nothing would open input again.
        mIsEnableKey = true;
        break;
    }
}

// Input opens whatever the answer holds, as FacebookInvite shut it and no pop-up follows here.
void FriendUIManager::InviteFBCallBack(Orvex::ManagedString* msg) {
    // A running request's "error_message" is not the player's to read.
    (void)Orvex::BoundedJsonReader::ParseOrdered(FriendText(msg), "facebook invitation");
    mIsEnableKey = true;
}

// Runs when the contacts have arrived, for SMS and iMessage alike, and starts at the first page.
void FriendUIManager::OpenContent() {
    if (mSNSStatus == SNS_IMESSAGE)
        SetSprite(contentTitleIcon, "iMessage");
    else if (mSNSStatus == SNS_SMS)
        SetSprite(contentTitleIcon, "sms");
    contentIndex = 0;
    RefreshContentList();
}

// Brings contentIndex into range, sets the arrows and fills the rows. PrevContent and NextContent
// may therefore step past either end: with three pages, a step from 2 to 3 comes back as 2.
void FriendUIManager::RefreshContentList() {
    UIButton* previous = At(btnArrow, 0);
    UIButton* next = At(btnArrow, 1);
    if (contentIndex > 0) {
        SetArrowEnabled(previous, true);
    } else {
        contentIndex = 0;
        SetArrowEnabled(previous, false);
    }
    const FriendDataManager& friends = FriendDataManager::instance();
    // Points into the friend data's own lists without a copy. Channels other than SMS and iMessage
    // have no pages and take the branch that hides the rows.
    const std::vector<FriendDataManager::ContactPage>* pages =
        mSNSStatus == SNS_SMS ? &friends.phoneNumberList : mSNSStatus == SNS_IMESSAGE ? &friends.iMessageList : nullptr;
    const int32_t rows = objContentList != nullptr ? int32_t(objContentList->end() - objContentList->begin()) : 0;
    if (pages != nullptr && !pages->empty()) {
        const int32_t count = int32_t(pages->size());
        if (contentIndex < count - 1) {
            SetArrowEnabled(next, true);
        } else {
            contentIndex = count - 1;
            SetArrowEnabled(next, false);
        }
        const FriendDataManager::ContactPage& page = (*pages)[contentIndex];
        for (int32_t row = 0; row < rows; ++row) {
            const GameObject object = At(objContentList, row);
            // The rows are fixed objects that pages reuse: with five rows and a page of three
            // contacts, the last two are hidden. Hiding them keeps the former page's names from
            // showing.
            Show(object, row < int32_t(page.size()));
            if (row >= int32_t(page.size()))
                continue;
            const auto& [address, name] = page[row];
            CrewWidgets::SetPlayerText(ChildWidget<UILabel>(object, "Label-Name"), name);
            // The label shows only the name, so the row's trigger carries the address that goes
            // with it.
            if (FriendItemTrigger* trigger = object ? object.GetComponent<FriendItemTrigger>() : nullptr) {
                trigger->address = Orvex::ManagedStringFromUTF8(address.c_str());
                trigger->nickName = Orvex::ManagedStringFromUTF8(name.c_str());
            }
        }
    } else {
        SetArrowEnabled(previous, false);
        SetArrowEnabled(next, false);
        for (int32_t row = 0; row < rows; ++row)
            Show(At(objContentList, row), false);
    }
    Show(panelContent, true);
    // Opens the input shut by the button or arrow that led here.
    mIsEnableKey = true;
}

void FriendUIManager::PrevContent() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    --contentIndex;
    RefreshContentList();
}

void FriendUIManager::NextContent() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    ++contentIndex;
    RefreshContentList();
}

void FriendUIManager::CloseContent() {
    Show(panelContent, false);
}

// For SMS the choice leads to the link request and on to sending. For iMessage the link is already
// stored, so the comment pop-up opens at once.
void FriendUIManager::SelectFriend(Orvex::ManagedString* address, Orvex::ManagedString*) {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    // Stored before the request, because GetStoreURL reads it when the link arrives.
    mSelectAddress = address;
    if (mSNSStatus == SNS_SMS) {
        MirvenHubPlugin::StoreLinkUrlForSMS(FriendText(address));
        return;
    }
    OpenInvitePopup();
}

void FriendUIManager::OpenInvitePopup() {
    const GameObject popup = ObjectOf(panelInvitePopup);
    UISprite* icon = ChildWidget<UISprite>(popup, "Popup-Single/Icon");
    if (mSNSStatus == SNS_IMESSAGE)
        SetSprite(icon, "iMessage");
    else if (mSNSStatus == SNS_SMS)
        SetSprite(icon, "sms");
    SetText(labelSender, Localization::Localize("LABEL_SENDER_INPUT_NAME"));
    SetText(labelSendComment, Localization::Localize("LABEL_SENDER_COMMENT"));
    Show(popup, true);
    // SelectFriend shut input; without this neither SendInviteComment nor CloseInvitePopup would
    // act.
    mIsEnableKey = true;
}

void FriendUIManager::SendInviteComment() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    if (mSNSStatus != SNS_IMESSAGE) {
        // Only iMessage sends from here; anything else would leave input shut.
        mIsEnableKey = true;
        return;
    }
    // Only the comment is raised to capitals. The link is added afterwards, since the path of an
    // address can be case-sensitive: "Hi" gives "HI", a line break and the link as it came.
    const std::string message = FriendUpper(CrewWidgets::TextOf(labelSendComment)) + "\n" + FriendText(mStoreURL);
    MirvenHubPlugin::InviteByIMessage(FriendText(mSelectAddress), message);
}

} // namespace Game
