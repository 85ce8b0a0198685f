// Assets/crew/FriendUIManager.cpp: the friend screen's life, its reward table, its back key and
// close, and the pop-ups it raises or answers. The channels and contact pages are in
// FriendUIChannels.cpp.
#include "Assets/crew/FriendUIManager.h"

#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/account/game_invite_gift_reward_info.h"
#include "Assets/protocol/account/game_invite_gift_reward_table_info.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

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

// Colours of a reward row's invitation count: the first while the player is still short of it, the
// second once it is reached.
constexpr Orvex::ColorLayout kFriendCountAhead{1, 0.81f, 0.29f, 1};
constexpr Orvex::ColorLayout kFriendCountReached{0.49f, 0.49f, 0.49f, 1};

// Boxes the number, as the composite formatter takes managed objects. "{0}" prints plain digits,
// while "{0:n0}" groups them, so 1500 reads like 1,500.
std::string FriendNumberText(const char* format, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(format, arguments);
}

std::string FriendLocalized(const char* key) {
    return Localization::Localize(key);
}

// The sprite of a currency or experience-card reward; null keeps the row's own.
const char* FriendRewardIcon(int32_t itemKey) {
    // Key 5998 has no case although RewardKindOf counts it among the cards, so its row keeps the
    // prefab's sprite.
    switch (itemKey) {
    case 315: return "comm_class_coin";
    case 314: return "comm_class_cup";
    case 1998: return "comm_class_c3";
    case 2998: return "comm_class_c2";
    case 3998: return "comm_class_c1";
    case 4998: return "comm_class_c0";
    default: return nullptr;
    }
}

bool FriendIsLineBreak(char32_t ch) {
    return ch == U'\n' || ch == U'\r' || ch == U'\v' || ch == U'\f' || ch == 0x85 || ch == 0x2028 || ch == 0x2029;
}

// The white space of the filter's class: tab and the space separators.
bool FriendIsFilterSpace(char32_t ch) {
    // The run from 0x2000 ends at 0x200A, which leaves out the zero-width characters that follow
    // it.
    return ch == U'\t' || ch == U' ' || ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) ||
           ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

} // namespace

// Decides whether one character may be typed. The refusals come first because the table would let
// some of them through: 0x7F and 0x85 both lie within 0x75 to 0xF1.
bool FriendUIManager::NameFilterAdmits(char32_t ch) {
    // The accented range u..ñ takes in DEL and the C1 controls, and white space the line breaks:
    // neither belongs in a name or a one-line comment.
    if (ch == 0x7F || (ch >= 0x80 && ch <= 0x9F) || FriendIsLineBreak(ch))
        return false;
    struct Range {
        char32_t first, last;
    };
    // Both ends of a range count, and a single character is a range with equal ends. Ranges may
    // overlap, as the first match decides: "u" is already found in a to z. A hyphen is in no range
    // and is no white space, so it is refused.
    static constexpr Range kRanges[] = {
        {U'0', U'9'},   {U'a', U'z'},   {U'A', U'Z'},   {0x1100, 0x11F8}, {0x3131, 0x318D}, {0xAC00, 0xD7A3},
        {0x4E00, 0x9FA5}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFF9D}, {0x3041, 0x3094}, {0x30A1, 0x30F4},
        {0x30FC, 0x30FC}, {0x3005, 0x3006}, {0x3024, 0x3024}, {0xC1, 0xC1},     {0xC9, 0xC9},     {0xCD, 0xCD},
        {0xD3, 0xD3},     {0xDA, 0xE1},     {0xE9, 0xE9},     {0xED, 0xED},     {0xF3, 0xF3},     {0x75, 0xF1},
        {0xD1, 0xD1},     {0xE0, 0xE0},     {0xE2, 0xE2},     {0xE7, 0xE7},     {0xE8, 0xE8},     {0xEA, 0xEB},
        {0xEE, 0xEF},     {0xF4, 0xF4},     {0xFB, 0xFB},     {0xF9, 0xF9},     {0xFC, 0xFC},     {0xFF, 0xFF},
        {0xE6, 0xE6},     {0x153, 0x153},
    };
    for (const Range& range : kRanges)
        if (ch >= range.first && ch <= range.last)
            return true;
    return FriendIsFilterSpace(ch);
}

// The kind is the index of the row's prefab in rewardTable, and it also picks how InitRewardTable
// fills the row: 0 a plain amount, 1 an amount after an "X", 2 a car. Unlisted keys count as cars,
// so a new currency or card needs a case here, and one in FriendRewardIcon for its sprite.
int32_t FriendUIManager::RewardKindOf(int32_t itemKey) {
    switch (itemKey) {
    case 315:
    case 314: return 0;
    case 5998:
    case 1998:
    case 2998:
    case 3998:
    case 4998: return 1;
    default: return 2;
    }
}

// No channel is chosen yet; the button handlers and PushSinglePopupBtn set one later.
void FriendUIManager::Construct() {
    mSNSStatus = SNS_NONE;
}

// The base class starts first. One delegate serves both input fields, and the rest of the setup
// waits in LoadAtlas for the atlas.
void FriendUIManager::Start() {
    ScreenController::Start();
    m_onValidate = MakeDelegate<UIInput::OnValidate>(this, &FriendUIManager::NameValidate);
    if (inputNickName != nullptr)
        inputNickName->onValidate = m_onValidate;
    if (inputComment != nullptr)
        inputComment->onValidate = m_onValidate;
    Game::StartCoroutine<&FriendUIManager::LoadAtlas>(*this);
}

// The friend data does not belong to this screen, so its events must let go of the handlers before
// the screen is gone. After CloseUI this is a second removal, with the fields already null.
void FriendUIManager::OnDestroy() {
    RemoveAllDelegate();
    ScreenController::OnDestroy();
}

// Loads the atlas, then sets up, then asks for the list, each step needing the one before.
Orvex::ManagedCoroutine FriendUIManager::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasFriends, Orvex::ManagedStringFromUTF8("FriendAtlas")));
    InitInstance();
    // Comes after InitInstance, which adds the handlers; otherwise the answer could find nobody
    // listening and the screen would stay covered.
    FriendDataManager::instance().RequestInviteList();
    co_yield nullptr;
}

Orvex::ManagedCoroutine FriendUIManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// Looks up the scroll list and the pop-up manager only where they are not already set. Both must
// be in place before AddDelegate, which subscribes to the pop-up manager.
void FriendUIManager::InitInstance() {
    mRewardTableList = UIList::New<GameObject>();
    if (friendScrollList == nullptr && panelFriendScrollView != nullptr)
        friendScrollList = ChildWidget<FriendScrollList>(ObjectOf(panelFriendScrollView), "Grid");
    if (popupUIManager == nullptr)
        if (const GameObject popup = GameObject::Find("Panel-Popup"))
            popupUIManager = popup.GetComponent<PopupUIManager>();
    AddDelegate();
}

// Ties the screen to the back key, the friend data's events and the pop-up buttons. The scroll
// list's handler is not among them: LoadFriendInfo adds it for each build.
void FriendUIManager::AddDelegate() {
    // Taken off first, so that every handler stands once however often the screen sets up.
    RemoveAllDelegate();
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &FriendUIManager::BackEvent), ScreenDescriptionOf(this));
    FriendDataManager& friends = FriendDataManager::instance();
    // The delegates are kept in fields so that RemoveAllDelegate can take off the very ones that
    // were added.
    m_onLoadFriendList = MakeDelegate<FriendDataManager::LoadFriendListSuccess>(this, &FriendUIManager::LoadFriendInfo);
    m_onStoreURL = MakeDelegate<FriendDataManager::GetStoreURLSuccess>(this, &FriendUIManager::GetStoreURL);
    m_onInviteSMS = MakeDelegate<FriendDataManager::InviteSMSSuccess>(this, &FriendUIManager::ShowInviteSuccess);
    m_onContactList = MakeDelegate<FriendDataManager::LoadContactListSuccess>(this, &FriendUIManager::OpenContent);
    m_onErrorResult = MakeDelegate<FriendDataManager::ErrorResult>(this, &FriendUIManager::ShowErrorResult);
    AddHandler(friends.loadFriendListSuccess, m_onLoadFriendList);
    AddHandler(friends.getStoreURLSuccess, m_onStoreURL);
    AddHandler(friends.inviteSMSSuccess, m_onInviteSMS);
    AddHandler(friends.loadContactListSuccess, m_onContactList);
    AddHandler(friends.errorResult, m_onErrorResult);
    m_popupSubscription.Subscribe(popupUIManager, this, &FriendUIManager::PushSinglePopupBtn,
                                  &FriendUIManager::PushPopupCloseBtn, &FriendUIManager::PushChoosePopupLeftBtn,
                                  &FriendUIManager::PushChoosePopupRightBtn);
}

// Undoes AddDelegate, and also the list handler of a build that has not finished. It runs before
// each setup, on closing and on destruction, so it must bear being called again with nothing
// added.
void FriendUIManager::RemoveAllDelegate() {
    RemoveBackKey();
    FriendDataManager& friends = FriendDataManager::instance();
    RemoveHandler(friends.loadFriendListSuccess, m_onLoadFriendList);
    RemoveHandler(friends.getStoreURLSuccess, m_onStoreURL);
    RemoveHandler(friends.inviteSMSSuccess, m_onInviteSMS);
    RemoveHandler(friends.loadContactListSuccess, m_onContactList);
    RemoveHandler(friends.errorResult, m_onErrorResult);
    // Cleared only after the removals above, which need the old values.
    m_onLoadFriendList = nullptr;
    m_onStoreURL = nullptr;
    m_onInviteSMS = nullptr;
    m_onContactList = nullptr;
    m_onErrorResult = nullptr;
    m_popupSubscription.Unsubscribe();
    // Tests the pointer and then the engine object behind it, because the grid may have been
    // destroyed before the screen.
    if (friendScrollList != nullptr && m_onListComplete != nullptr && OrvexEngine::ScriptBehaviour(friendScrollList))
        friendScrollList->remove_scrollListComplete(m_onListComplete);
    m_onListComplete = nullptr;
}

// The input field drops a character for which it gets zero. Text comes one UTF-16 unit at a time,
// and surrogates lie in no admitted range, so characters that need two units, such as most emoji,
// cannot be typed.
char16_t FriendUIManager::NameValidate(Orvex::ManagedString*, int32_t, char16_t ch) {
    return NameFilterAdmits(ch) ? ch : u'\0';
}

// Sending can take the player to another app, and coming back need not bring a hub answer, so the
// return itself opens input. The test relies on the order of the enumeration: a channel value
// outside Kakao to iMessage would not be covered.
void FriendUIManager::OnApplicationPause(bool didPause) {
    if (!didPause && mSNSStatus >= SNS_KAKAOTALK && mSNSStatus <= SNS_IMESSAGE)
        mIsEnableKey = true;
}

// Takes the list's answer: count, reward table and empty notice are set at once, while the rows
// are built by the scroll list. The panel is shown only when that build reports its end to
// ShowInviteList.
void FriendUIManager::LoadFriendInfo(int32_t inviteCount, int32_t) {
    SetText(labelSuccessInviteCount, FriendNumberText("{0}", inviteCount));
    InitRewardTable(inviteCount);
    for (int32_t at = 0; at < 2; ++at)
        Show(At(objEmptyList, at), inviteCount <= 0);
    if (friendScrollList == nullptr)
        return;
    // ShowInviteList takes the handler off and clears the field, so each build adds it anew. If a
    // second answer comes before the first build ends, the field is still set and the handler is
    // not added twice.
    if (m_onListComplete == nullptr) {
        m_onListComplete = MakeDelegate<FriendScrollList::ScrollListComplete>(this, &FriendUIManager::ShowInviteList);
        friendScrollList->add_scrollListComplete(m_onListComplete);
    }
    // Called after the handler is in place, so that the build's end cannot be missed.
    friendScrollList->ShowInviteScrollList();
}

// Builds the rows for each number of invitations that earns a reward, one row an item, and marks
// those that inviteCount has reached. Without a gift table only the old rows and the label are
// dealt with.
void FriendUIManager::InitRewardTable(int32_t inviteCount) {
    const FriendDataManager& friends = FriendDataManager::instance();
    SetText(labelRewardPerInvite, FriendNumberText("{0:n0}", friends.rewardPerInviteFriend));
    // A second answer's table replaces the first's.
    for (int32_t at = 0; at < UIList::Count(mRewardTableList); ++at)
        if (const GameObject row = UIList::At(mRewardTableList, at))
            UITools::Destroy(row);
    // The list must not keep rows that were just destroyed.
    UIList::Clear(mRewardTableList);
    const GameObject table = ObjectOf(tableItemList);
    const OrvexEngine::ScriptBehaviour self(this);
    int32_t number = 0;
    if (friends.inviteGiftDictionary != nullptr && table)
        for (const auto& [needed, reward] : friends.inviteGiftDictionary->GetRewardTable()) {
            // Counted before the null test, so numbers follow the place in the table: if the
            // second of three entries has no reward, the rows are named RewardItem1 and
            // RewardItem3. Items of one entry share its name.
            ++number;
            GameObject last;
            if (reward == nullptr)
                continue;
            for (const auto& [itemKey, amount] : reward->GetItemTable()) {
                const int32_t kind = RewardKindOf(itemKey);
                // A kind without a prefab gives no row, and the item is passed over.
                const GameObject prefab = At(rewardTable, kind);
                const GameObject row = prefab ? UITools::AddChild(table, prefab) : GameObject();
                if (!row)
                    continue;
                row.name(FriendNumberText("RewardItem{0}", number));
                row.transform().localScale({1, 1, 1});
                UILabel* count = ChildWidget<UILabel>(row, "CountBG/Label-UserCount");
                SetText(count, FriendNumberText("{0:n0}", needed));
                // Reaching the number exactly is enough: with 10 needed, 10 invitations turn the
                // count grey and show the check mark, while 9 do not.
                const bool reached = needed <= inviteCount;
                if (count != nullptr)
                    count->color = reached ? kFriendCountReached : kFriendCountAhead;
                Show(Child(row, "CountBG/CheckIcon"), reached);
                UISprite* icon = ChildWidget<UISprite>(row, "RewardBG/Icon");
                if (kind == 2) {
                    // The sprite names run one below the grade, so a car of grade 3 takes
                    // "popup_c2".
                    SetSprite(icon, FriendNumberText("popup_c{0}", GarageDataManager::GetCarGrade(itemKey) - 1));
                    Show(Child(row, "RewardBG/Unique"), GarageDataManager::IsUniqueCard(itemKey));
                    // The picture loads in a coroutine of its own, so the table does not wait for
                    // it. A car row shows no amount.
                    self.StartCoroutine(LoadPartsIcon(ChildWidget<UITexture>(row, "RewardBG/CarIcon"),
                                                      Orvex::ManagedStringFromUTF8(
                                                          FriendNumberText("parts_car_{0}", itemKey).c_str()))
                                            .ToManagedObject());
                } else {
                    // An amount of 1500 reads like 1,500 for a currency; two cards read X2.
                    SetText(ChildWidget<UILabel>(row, "RewardBG/Label-Count"),
                            FriendNumberText(kind == 0 ? "{0:n0}" : "X{0:n0}", amount));
                    if (const char* name = FriendRewardIcon(itemKey))
                        SetSprite(icon, name);
                }
                // Turned on only once its texts and sprites are set.
                row.SetActive(true);
                last = row;
            }
            if (last)
                UIList::Add(mRewardTableList, last);
        }
    // Laid out once, after all rows are in.
    if (tableItemList != nullptr)
        tableItemList->Reposition();
}

Orvex::ManagedCoroutine FriendUIManager::LoadPartsIcon(UITexture* carTexture, Orvex::ManagedString* fileName) {
    return CrewWidgets::LoadWidgetTexture(OrvexEngine::ScriptBehaviour(this), carTexture, "PartsCar",
                                          Orvex::ManagedStringToUTF8(fileName), true);
}

// Ends a build of the list: lets go of its completion event, shows the panel, lifts the cover and
// opens input. A later answer passes through here again on a screen already shown.
void FriendUIManager::ShowInviteList() {
    if (friendScrollList != nullptr && m_onListComplete != nullptr)
        friendScrollList->remove_scrollListComplete(m_onListComplete);
    m_onListComplete = nullptr;
    Show(panelFriend, true);
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    // The former menu is removed only the first time the screen appears; RevealEmpty may have done
    // it already.
    if (!mIsShown)
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasFriends != nullptr)
            loader->DestroyBeforeMenu(ObjectOf(atlasFriends).name());
    mIsShown = true;
    mIsEnableKey = true;
}

// A failed list stands for an empty one, so that the screen does not stay covered; the error's
// pop-up then opens input.
void FriendUIManager::RevealEmpty() {
    SetText(labelSuccessInviteCount, "0");
    // With a count of 0, rewards that need at least one invitation show as not reached.
    InitRewardTable(0);
    for (int32_t at = 0; at < 2; ++at)
        Show(At(objEmptyList, at), true);
    Show(panelFriend, true);
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasFriends != nullptr)
        loader->DestroyBeforeMenu(ObjectOf(atlasFriends).name());
    // Keeps a later error from emptying the screen again, and ShowInviteList from removing the
    // former menu a second time.
    mIsShown = true;
}

// Closes one layer a press, the uppermost first: the invitation pop-up, then the channel panel,
// then the screen. While input is shut the key does nothing.
void FriendUIManager::BackEvent() {
    if (!mIsEnableKey)
        return;
    if (panelInvitePopup != nullptr && ObjectOf(panelInvitePopup).activeSelf())
        CloseInvitePopup();
    else if (panelChannel != nullptr && ObjectOf(panelChannel).activeSelf())
        CloseChannel();
    else
        Game::StartCoroutine<&FriendUIManager::CloseUI>(*this);
}

// Does nothing while input is shut, so the pop-up stays up while its message is being sent.
void FriendUIManager::CloseInvitePopup() {
    if (mIsEnableKey)
        Show(panelInvitePopup, false);
}

void FriendUIManager::CloseChannel() {
    if (!mIsEnableKey)
        return;
    // All buttons are hidden, not just the panel, because SetChannel only turns on those in the
    // current list. A channel dropped from the list would otherwise still show next time.
    for (int32_t at = 0; at < kChannelButtons; ++at)
        Show(At(channelButtonObj, at), false);
    Show(panelChannel, false);
}

// Leaves for the main screen. Input is shut first, so that another press of the back key cannot
// start a second swap, and the handlers come off before it, so that late hub answers no longer
// reach the screen.
Orvex::ManagedCoroutine FriendUIManager::CloseUI() {
    mIsEnableKey = false;
    RemoveAllDelegate();
    for (int32_t at = 0; at < UIList::Count(mRewardTableList); ++at)
        if (const GameObject row = UIList::At(mRewardTableList, at))
            UITools::Destroy(row);
    UIList::Clear(mRewardTableList);
    mRewardTableList = nullptr;
    const OrvexEngine::ScriptBehaviour self(this);
    // The swap is given the screen's object and atlas along with the names of what comes next.
    CrewWidgets::StartSwap(self, CrewWidgets::SwapScreen(self.gameObject(), atlasFriends,
                                                         Orvex::ManagedStringFromUTF8("UIMain"),
                                                         Orvex::ManagedStringFromUTF8("Main")));
    // This suspension makes the body a coroutine, which its return type calls for.
    co_yield nullptr;
}

// The player's agreement to the Facebook warning carries on what FacebookInvite began, and input
// stays shut until that flow ends. For other pop-ups the button only opens input.
void FriendUIManager::PushSinglePopupBtn(int32_t popupType) {
    if (popupType == kPopupFacebookWarning) {
        mSNSStatus = SNS_FACEBOOK;
        MirvenHubPlugin::StoreLinkUrlForSNS("facebook");
        return;
    }
    mIsEnableKey = true;
}

void FriendUIManager::PushChoosePopupLeftBtn(int32_t) {
    mIsEnableKey = true;
}

void FriendUIManager::PushChoosePopupRightBtn(int32_t) {
    mIsEnableKey = true;
}

// Closing the Facebook warning also ends here: no channel is set and no link is asked for, so the
// invitation is dropped.
void FriendUIManager::PushPopupCloseBtn(int32_t) {
    mIsEnableKey = true;
}

// The type tells PushSinglePopupBtn which pop-up was answered, so one that needs its own follow-up
// needs its own type.
void FriendUIManager::OpenSingle(const std::string& title, const std::string& text, int32_t type) {
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(title, text, FriendLocalized("OK"), type, this);
}

// Turns a failure into a pop-up. A given text wins over the code, which is how AppAvailable
// reports a missing app with code 0. Some codes have a meaning only on one channel: 900 has its
// own text for SMS, but elsewhere it falls to the general message with the number.
void FriendUIManager::ShowErrorResult(int32_t resultCode, Orvex::ManagedString* desc) {
    // An error before the first list would raise its pop-up over a covered screen, so the screen
    // is revealed first.
    if (!mIsShown)
        RevealEmpty();
    std::string text;
    if (desc != nullptr) {
        text = Orvex::ManagedStringToUTF8(desc);
    } else if (mSNSStatus == SNS_SMS && resultCode == 5101) {
        text = FriendLocalized("LABEL_EXIST_PLAY_USER");
    } else if (mSNSStatus == SNS_SMS && resultCode == 900) {
        text = FriendLocalized("LABEL_ERROR_NOT_SUPPORT_SMS");
    } else if (mSNSStatus == SNS_SMS && resultCode == 202) {
        // The player cancelled the message: nothing to tell.
        mIsEnableKey = true;
        // Leaves without a pop-up, whose button would otherwise have opened input; that is why
        // input is opened here by hand.
        return;
    } else if (mSNSStatus == SNS_FACEBOOK && resultCode == -1000) {
        text = FriendLocalized("ERROR_FACEBOOK_TIMEOUT");
    } else {
        // The localized text serves as the format, and the code goes in where it has "{0}".
        text = FriendNumberText(FriendLocalized("ERROR_CODE").c_str(), resultCode);
    }
    OpenSingle(FriendLocalized("ERROR_POPUP_TITLE"), text, kPopupNotice);
}

// Hides the pop-up directly, because SendInviteComment has shut input and CloseInvitePopup would
// then do nothing. The button of the message raised here opens input again.
void FriendUIManager::ShowInviteSuccess() {
    if (panelInvitePopup != nullptr && ObjectOf(panelInvitePopup).activeSelf())
        Show(panelInvitePopup, false);
    OpenSingle(FriendLocalized("POPUP_TITLE_INVITE_SUCCESS"), FriendLocalized("INVITE_SUCCESS_POPUP_DESC"), kPopupInviteSent);
}

// Lists the screen's fields and methods by name, with Construct as the constructor. Helpers called
// only from C++, such as RevealEmpty, OpenSingle and AppAvailable, have no entry.
ORVEX_SCRIPT_CLASS(FriendUIManager) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "FriendUIManager")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(mSNSStatus)
        ORVEX_SERIALIZED_FIELD(friendScrollList)
        ORVEX_SERIALIZED_FIELD(atlasFriends)
        ORVEX_SERIALIZED_FIELD(panelFriend)
        ORVEX_SERIALIZED_FIELD(panelChannel)
        ORVEX_SERIALIZED_FIELD(panelInvitePopup)
        ORVEX_SERIALIZED_FIELD(channelButtonObj)
        ORVEX_SERIALIZED_FIELD(panelContent)
        ORVEX_SERIALIZED_FIELD(panelFriendScrollView)
        ORVEX_SERIALIZED_FIELD(labelSuccessInviteCount)
        ORVEX_SERIALIZED_FIELD(labelRewardPerInvite)
        ORVEX_SERIALIZED_FIELD(objEmptyList)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_SERIALIZED_FIELD(rewardTable)
        ORVEX_FIELD(mStoreURL)
        ORVEX_FIELD(mRewardTableList)
        ORVEX_SERIALIZED_FIELD(inputNickName)
        ORVEX_SERIALIZED_FIELD(inputComment)
        ORVEX_SERIALIZED_FIELD(labelSender)
        ORVEX_SERIALIZED_FIELD(labelSendComment)
        ORVEX_SERIALIZED_FIELD(tableItemList)
        ORVEX_FIELD(mSelectAddress)
        ORVEX_SERIALIZED_FIELD(contentTitleIcon)
        ORVEX_SERIALIZED_FIELD(btnArrow)
        ORVEX_SERIALIZED_FIELD(objContentList)
        ORVEX_FIELD(contentIndex)
        ORVEX_FIELD(mIsShown)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onLoadFriendList)
        ORVEX_FIELD(m_onStoreURL)
        ORVEX_FIELD(m_onInviteSMS)
        ORVEX_FIELD(m_onContactList)
        ORVEX_FIELD(m_onErrorResult)
        ORVEX_FIELD(m_onValidate)
        ORVEX_FIELD(m_onListComplete)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(AddDelegate)
        ORVEX_METHOD(RemoveAllDelegate)
        ORVEX_METHOD(NameValidate)
        ORVEX_METHOD(LoadFriendInfo)
        ORVEX_METHOD(InitRewardTable)
        ORVEX_METHOD(LoadPartsIcon)
        ORVEX_METHOD(ShowInviteList)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(CloseInvitePopup)
        ORVEX_METHOD(CloseChannel)
        ORVEX_METHOD(CloseUI)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushChoosePopupLeftBtn)
        ORVEX_METHOD(PushChoosePopupRightBtn)
        ORVEX_METHOD(PushPopupCloseBtn)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(ShowInviteSuccess)
        ORVEX_METHOD(OpenChannel)
        ORVEX_METHOD(SetChannel)
        ORVEX_METHOD(KakaoInvite)
        ORVEX_METHOD(FacebookInvite)
        ORVEX_METHOD(LineInvite)
        ORVEX_METHOD(EmailInvite)
        ORVEX_METHOD(SMSInvite)
        ORVEX_METHOD(WechatInvite)
        ORVEX_METHOD(WhatsappInvite)
        ORVEX_METHOD(iMessageInvite)
        ORVEX_METHOD(GetStoreURL)
        ORVEX_METHOD(InviteFBCallBack)
        ORVEX_METHOD(OpenContent)
        ORVEX_METHOD(RefreshContentList)
        ORVEX_METHOD(PrevContent)
        ORVEX_METHOD(NextContent)
        ORVEX_METHOD(CloseContent)
        ORVEX_METHOD(SelectFriend)
        ORVEX_METHOD(OpenInvitePopup)
        ORVEX_METHOD(SendInviteComment);
}

} // namespace Game
