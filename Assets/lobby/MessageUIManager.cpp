// Assets/lobby/MessageUIManager.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/MessageUIManager.h"

#include "Assets/clan/ClanInfoPopupOwner.h"
#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/MessageUIScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/player_message_box_info.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using MailPopup = Common::PopupType;

// Runs the mailbox screen from loading its atlas to leaving for the next menu. Start loads the
// atlas, then subscribes to the message data and the pop-ups and requests the box; the answer
// lands in GetMessageComplete, which counts both tabs and builds the shown one. Picking a row
// sends a read request or asks about a clan invitation, and the pop-up's button later removes the
// message and refreshes the list. Two fields tie these steps together: mIsEnableKey bars new input
// while a step is pending, and mSelectMessageNo names the message that the late answers are about.
constexpr const char* kMessageAtlasTexture = "MessageAtlas";
// Message categories, compared with the kMessageCategory property of a message. The reward and
// exchange categories come from MessageDataManager.
constexpr int32_t kTextMessage = 2;
constexpr int32_t kNoticeMessage = 3;
constexpr int32_t kClanInvitation = 4;
constexpr int32_t kPresentMessage = 21;
constexpr int32_t kReplyRefuse = 1;
// Label colours of the two tabs: full white for the one shown, half brightness at the same alpha
// for the other.
constexpr Orvex::ColorLayout kShownTab{1, 1, 1, 1};
constexpr Orvex::ColorLayout kOtherTab{0.5f, 0.5f, 0.5f, 1};
// Index 0 is the normal tab and 1 the exchange tab. ChangeToggleState relies on this order for its
// counts and for picking the shown tab.
constexpr const char* kTabPaths[MessageUIManager::kTabCount] = {"Panel-Message/Tab_normal", "Panel-Message/Tab_exchange"};

// A null component gives an empty GameObject, so a widget that was not found needs no test of its
// own before this call.
GameObject MailObject(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : GameObject();
}

// Tests the pointer first and then the engine wrapper's own truth value, because a pointer that is
// not null does not by itself show that the component still exists.
template <typename Component>
bool MailAlive(Component* component) {
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

std::string MailText(std::string_view key) {
    return Localization::Localize(key);
}

// The composite format over boxed numbers and texts, as the scripts format them.
Orvex::ManagedObject* MailArg(int32_t value) {
    return Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value);
}
// Goes through c_str, so text after an embedded NUL would be cut off.
Orvex::ManagedObject* MailArg(const std::string& text) {
    return reinterpret_cast<Orvex::ManagedObject*>(Orvex::ManagedStringFromUTF8(text.c_str()));
}
// Needs at least one value after the format, since the argument array below takes its size from
// the pack and cannot be empty. Each value must be an int32_t or convert to std::string to find a
// MailArg.
template <typename... Values>
std::string MailFormat(std::string_view format, const Values&... values) {
    Orvex::ManagedObject* const arguments[] = {MailArg(values)...};
    return Orvex::FormatComposite(format, arguments);
}

// How one reward of a read shows in its summary.
enum class Line { kCount, kTimes, kNamedTimes, kJoker, kCard };
// One table row: the reward's key, the way its line is built, and the localization key of its
// text. What the last two fields mean depends on the kind of line.
struct RewardLine {
    int16_t key;
    Line line;
    const char* text;
    // The number put into the text for a joker line, or for a named line that has no extraText;
    // other lines ignore it.
    int32_t extra;
    // Localization key of a word put into a named line's text. When set, it is used in place of
    // extra.
    const char* extraText;
};

// The experience cards run against their numbering: the largest card has the first text.
constexpr RewardLine kRewardLines[] = {
    {314, Line::kCount, "MSG_DESC_TROPHY", 0, nullptr},
    {315, Line::kCount, "MSG_DESC_COIN", 0, nullptr},
    {320, Line::kCount, "MSG_DESC_COUPON", 0, nullptr},
    {321, Line::kCount, "MSG_DESC_CLANKEY", 0, nullptr},
    {626, Line::kTimes, "AUTO_DRIVE_BATTERY", 0, nullptr},
    {725, Line::kCount, "MSG_DESC_GASTANK", 0, nullptr},
    {730, Line::kCount, "MSG_DESC_CLOVER", 0, nullptr},
    {1998, Line::kCount, "MSG_DESC_EXP_4", 0, nullptr},
    {2998, Line::kCount, "MSG_DESC_EXP_3", 0, nullptr},
    {3998, Line::kCount, "MSG_DESC_EXP_2", 0, nullptr},
    {4998, Line::kCount, "MSG_DESC_EXP_1", 0, nullptr},
    {5998, Line::kCount, "MSG_DESC_EXP_5", 0, nullptr},
    {1999, Line::kJoker, "MSG_DESC_JOKER", 1, nullptr},
    {2999, Line::kJoker, "MSG_DESC_JOKER", 2, nullptr},
    {3999, Line::kJoker, "MSG_DESC_JOKER", 3, nullptr},
    {4999, Line::kJoker, "MSG_DESC_JOKER", 4, nullptr},
    {5999, Line::kJoker, "MSG_DESC_JOKER", 5, nullptr},
    {6999, Line::kJoker, "MSG_DESC_JOKER", 6, nullptr},
    {16013, Line::kNamedTimes, "LABEL_EXCHANGE_NORMAL_TICKET", 3, nullptr},
    {16014, Line::kNamedTimes, "LABEL_EXCHANGE_NORMAL_TICKET", 4, nullptr},
    {16015, Line::kNamedTimes, "LABEL_EXCHANGE_NORMAL_TICKET", 5, nullptr},
    {16016, Line::kNamedTimes, "LABEL_EXCHANGE_NORMAL_TICKET", 6, nullptr},
    {16024, Line::kNamedTimes, "LABEL_EXCHANGE_TARVIK_TICKET", 4, nullptr},
    {16025, Line::kNamedTimes, "LABEL_EXCHANGE_TARVIK_TICKET", 5, nullptr},
    {16026, Line::kNamedTimes, "LABEL_EXCHANGE_TARVIK_TICKET", 6, nullptr},
    {16034, Line::kNamedTimes, "LABEL_EXCHANGE_PIPKAR_TICKET", 4, nullptr},
    {16035, Line::kNamedTimes, "LABEL_EXCHANGE_PIPKAR_TICKET", 5, nullptr},
    {16036, Line::kNamedTimes, "LABEL_EXCHANGE_PIPKAR_TICKET", 6, nullptr},
    {22601, Line::kCount, "MSG_DESC_ITEM01", 0, nullptr},
    {22602, Line::kCount, "MSG_DESC_ITEM02", 0, nullptr},
    {22603, Line::kCount, "MSG_DESC_ITEM03", 0, nullptr},
    {22604, Line::kCount, "MSG_DESC_ITEM04", 0, nullptr},
    {22611, Line::kTimes, "LABEL_EVOLVE_ITEM", 0, nullptr},
    {22612, Line::kNamedTimes, "LABEL_GET_ENABLE_PARTS_TYPE", 0, "TITLE_PIPKAR"},
    {22613, Line::kNamedTimes, "LABEL_GET_ENABLE_PARTS_TYPE", 0, "TITLE_TARVIK"},
    {22614, Line::kNamedTimes, "LABEL_GET_ENABLE_PARTS_TYPE", 0, "LABEL_UNIQUE"},
    {22615, Line::kNamedTimes, "LABEL_GET_ENABLE_PARTS_TYPE", 0, "LABEL_SPECIAL"},
};

// Finds the key's row by a linear search and formats the count its way. Key 315 with count 500
// puts 500 into the localized MSG_DESC_COIN text. A key without a row falls through to the card
// text at the end.
std::string RewardText(int16_t key, int32_t count) {
    for (const RewardLine& reward : kRewardLines) {
        if (reward.key != key)
            continue;
        switch (reward.line) {
        case Line::kCount:
            return MailFormat(MailText(reward.text), count);
        case Line::kTimes:
            return MailFormat("{0} X {1}", MailText(reward.text), count);
        // Formats twice: first the name, then the name with its count. Key 16014 with count 2 puts
        // 4 into the ticket text and appends " X 2"; key 22612 puts the localized TITLE_PIPKAR in
        // instead of a number.
        case Line::kNamedTimes: {
            const std::string name = reward.extraText != nullptr ? MailFormat(MailText(reward.text), MailText(reward.extraText))
                                                                 : MailFormat(MailText(reward.text), reward.extra);
            return MailFormat("{0} X {1}", name, count);
        }
        // The text takes two numbers, the row's own first and the count second: key 2999 with
        // count 3 passes 2 and then 3.
        case Line::kJoker:
            return MailFormat(MailText(reward.text), reward.extra, count);
        case Line::kCard:
            break;
        }
    }
    // Any other key is a car number, standing for cards of that car.
    return MailFormat(MailText("MSG_DESC_CARD"), MailText(GarageDataManager::GetCarName(key)), count);
}

// The mailbox told through the clan area's door, which cannot name it.
class MailboxClanInfoOwner final : public ClanInfoPopupOwner {
public:
    // The clan pop-up may close after the mailbox has gone, so the call is dropped unless the
    // owner is still alive.
    void OnClanInfoClose(Orvex::ScriptBehaviourLayout* owner) override {
        if (MessageUIManager* mailbox = Mailbox(owner))
            mailbox->OnClanInfoClose();
    }
    void Destroy(Orvex::ScriptBehaviourLayout* owner) override {
        if (MessageUIManager* mailbox = Mailbox(owner))
            mailbox->Destroy();
    }

private:
    // The cast is unchecked: a living owner passed through this interface must be a
    // MessageUIManager.
    static MessageUIManager* Mailbox(Orvex::ScriptBehaviourLayout* owner) {
        return MailAlive(owner) ? static_cast<MessageUIManager*>(owner) : nullptr;
    }
};

} // namespace

// Puts each reward on its own line under the title, with the line break before the reward. An
// empty item table therefore gives the bare title with no trailing break.
std::string MessageUIManager::RewardSummary(const std::string& title, const brask::protocol::game_item_info& items) {
    std::string lines;
    for (const auto& [key, count] : items.GetItemTable())
        lines += "\n" + RewardText(key, count);
    return title + lines;
}

// Starting values: -1 stands for no message picked yet, the normal tab is shown first, and
// STATE_NONE makes BackEvent do nothing until a list has been shown.
void MessageUIManager::Construct() {
    mSelectMessageNo = -1;
    mIsNormalBox = true;
    mIsEnableKey = true;
    mMsgState = STATE_NONE;
}

void MessageUIManager::InstallClanInfoPopupOwner() {
    // Static because the registry is handed its address, which has to stay valid after this
    // function returns.
    static MailboxClanInfoOwner owner;
    Orvex::InstallModuleInterface<ClanInfoPopupOwner>(&owner);
}

// The box is requested only at the end of the LoadAtlas coroutine, so no row is built before the
// atlas load has finished.
void MessageUIManager::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&MessageUIManager::LoadAtlas>(*this);
}

void MessageUIManager::OnDestroy() {
    RemoveDelegate();
    // The list may be destroyed before this screen, hence the alive test rather than a plain null
    // test. The handler can still be subscribed here if the screen goes while a list is being
    // built.
    if (MailAlive(msgScrollList))
        msgScrollList->remove_scrollListComplete(m_onScrollListComplete);
    ScreenController::OnDestroy();
}

Orvex::ManagedCoroutine MessageUIManager::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasMessage, Orvex::ManagedStringFromUTF8(kMessageAtlasTexture)));
    InitMessageManager();
}

Orvex::ManagedCoroutine MessageUIManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// InitInstance must come first: it subscribes GetMessageComplete, and an answer arriving before
// that would go unheard.
void MessageUIManager::InitMessageManager() {
    InitInstance();
    if (messageDataManager != nullptr)
        messageDataManager->RequestMessageBox();
}

// Looks up only what is still missing, so references already set, such as serialized ones, are
// kept.
void MessageUIManager::InitInstance() {
    if (messageDataManager == nullptr)
        messageDataManager = MessageDataManager::get_instance();
    if (msgScrollList == nullptr)
        msgScrollList = UITools::FindChildComponent<MessageScrollList>(MailObject(panelMessageScrollView), "Grid");
    // Uses the alive test because a pop-up manager found earlier may have been destroyed while the
    // pointer stayed set; it is then looked up again.
    if (!MailAlive(popupUIManager)) {
        const GameObject popup = GameObject::Find("Panel-Popup");
        popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    }
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    if (btnReceiveAll == nullptr)
        btnReceiveAll = UITools::FindChildComponent<UIButton>(self, "Panel-Message/Button_receiveAll");
    // The array is built once and filled in kTabPaths order. An entry may be null if its child is
    // not found, which is why ChangeToggleState tests each toggle.
    if (toggleState == nullptr) {
        toggleState = static_cast<ArrayOf<UIToggle*>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<UIToggle*>(), kTabCount));
        for (int32_t at = 0; at < kTabCount; ++at)
            toggleState->begin()[at] = UITools::FindChildComponent<UIToggle>(self, kTabPaths[at]);
    }
    AddDelegate();
}

// Idempotent: each handler is subscribed only while its slot is empty.
void MessageUIManager::AddDelegate() {
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &MessageUIManager::OnBackKey));
    // m_onMessageBox stands for all four message handlers, since they are set and cleared
    // together. Adding a fifth means extending this block and RemoveDelegate alike.
    if (messageDataManager != nullptr && m_onMessageBox == nullptr) {
        // The delegates are kept in fields because RemoveDelegate has to hand the same ones back
        // to unsubscribe.
        m_onMessageBox = MakeDelegate<MessageBoxInfoResultSuccess>(this, &MessageUIManager::GetMessageComplete);
        m_onReadAll = MakeDelegate<MessageBoxReadAllResultSuccess>(this, &MessageUIManager::ShowReadAllMessageResult);
        m_onRead = MakeDelegate<MessageBoxReadResultSuccess>(this, &MessageUIManager::ShowMessageResult);
        m_onError = MakeDelegate<ErrorResult>(this, &MessageUIManager::ShowErrorResult);
        messageDataManager->add_messageBoxInfoResultSuccess(m_onMessageBox);
        messageDataManager->add_messageBoxReadAllResultSuccess(m_onReadAll);
        messageDataManager->add_messageBoxReadResultSuccess(m_onRead);
        messageDataManager->add_errorResult(m_onError);
    }
    if (MailAlive(popupUIManager))
        m_popupSubscription.Subscribe(popupUIManager, this, &MessageUIManager::PushSinglePopupBtn,
                                      &MessageUIManager::PushClosePopupBtn, &MessageUIManager::PushChoosePopupLeftBtn,
                                      &MessageUIManager::PushChoosePopupRightBtn);
}

// The counterpart of AddDelegate, run when the screen closes, is destroyed or gives way to the car
// animation.
void MessageUIManager::RemoveDelegate() {
    RemoveBackKey();
    if (messageDataManager != nullptr) {
        messageDataManager->remove_messageBoxInfoResultSuccess(m_onMessageBox);
        messageDataManager->remove_messageBoxReadAllResultSuccess(m_onReadAll);
        messageDataManager->remove_messageBoxReadResultSuccess(m_onRead);
        messageDataManager->remove_errorResult(m_onError);
    }
    m_popupSubscription.Unsubscribe();
    // The slots are emptied only after the removals above have used them. Left set, m_onMessageBox
    // would keep the next AddDelegate from subscribing, and the mailbox would come back from the
    // car animation deaf to server answers.
    m_onMessageBox = nullptr;
    m_onReadAll = nullptr;
    m_onRead = nullptr;
    m_onError = nullptr;
}

// The box of the tab now shown. The pointer inside may be null when there is no box, so callers
// test it before use; messageDataManager itself must be set.
const std::shared_ptr<MessageDic>& MessageUIManager::ShownBox() {
    return mIsNormalBox ? messageDataManager->messageInfoDic() : messageDataManager->messageExchangeInfoDic();
}

// Refreshes the whole screen from the boxes held by the data manager. It runs on the server's
// answer, but also after a local removal and on return from the car animation, so it must not
// assume that a request came before it.
void MessageUIManager::GetMessageComplete() {
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasMessage != nullptr)
        loader->DestroyBeforeMenu(MailObject(atlasMessage).name());
    Show(MailObject(panelMessage), true);
    const std::shared_ptr<MessageDic>& normal = messageDataManager->messageInfoDic();
    const std::shared_ptr<MessageDic>& exchange = messageDataManager->messageExchangeInfoDic();
    // A box that is not there counts as empty.
    msgCount = normal != nullptr ? static_cast<int32_t>(normal->Count()) : 0;
    msgExchangeCount = exchange != nullptr ? static_cast<int32_t>(exchange->Count()) : 0;
    // The total of both tabs, with group separators and no decimals: 1200 and 34 show as 1,234
    // where the culture groups with commas.
    SetLabel(labelMsgCount, MailFormat("{0:n0}", msgCount + msgExchangeCount));
    // Reads the two counts just set, so it has to follow them.
    ChangeToggleState();
    // Looks at the total, not at the shown tab: with 0 normal and 3 exchange messages the normal
    // tab simply shows an empty list and the player can still switch.
    if (msgCount + msgExchangeCount == 0) {
        OpenEmptyPopup();
        return;
    }
    // Input stays barred while the rows are built; MessageScrollListComplete gives it back.
    mIsEnableKey = false;
    ShowMessageBox();
}

void MessageUIManager::ShowMessageBox() {
    mMsgState = STATE_MSG_MAIN;
    if (msgScrollList == nullptr)
        return;
    // Subscribed before the build starts, so that a build ending within the call is still heard.
    // The subscription serves one build only.
    m_onScrollListComplete = MakeDelegate<ScrollListComplete>(this, &MessageUIManager::MessageScrollListComplete);
    msgScrollList->add_scrollListComplete(m_onScrollListComplete);
    const std::shared_ptr<MessageDic>& box = ShownBox();
    // Both arms yield a temporary box, which lasts until the call returns; with no box the list is
    // built from an empty one.
    msgScrollList->ShowMessageScrollList(box != nullptr ? *box : MessageDic());
}

void MessageUIManager::MessageScrollListComplete() {
    // Each ShowMessageBox subscribes anew, so without this removal the handlers would pile up by
    // one per build.
    if (msgScrollList != nullptr)
        msgScrollList->remove_scrollListComplete(m_onScrollListComplete);
    mIsEnableKey = true;
}

// Its button and its closing both arrive as POPUP_MESSAGE_NONE, which leaves the mailbox through
// CloseMessageManager.
void MessageUIManager::OpenEmptyPopup() {
    mIsEnableKey = false;
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(MailText("POPUP_MESSAGE_TITLE"),
                                        MailText("POPUP_MESSAGE_NONE_ERROR_DESC"), MailText("OK"),
                                        MailPopup::POPUP_MESSAGE_NONE, this);
}

// Switches tabs only when input is open and the other tab is showing. Otherwise nothing is
// rebuilt, and ChangeToggleState sets the toggles back to the tab that mIsNormalBox names.
void MessageUIManager::OpenNormalMessage() {
    if (mIsEnableKey && !mIsNormalBox) {
        mIsNormalBox = true;
        mIsEnableKey = false;
        ChangeToggleState();
        ShowMessageBox();
        return;
    }
    ChangeToggleState();
}

// The mirror of OpenNormalMessage for the exchange tab.
void MessageUIManager::OpenExchangeMessage() {
    if (mIsEnableKey && mIsNormalBox) {
        mIsNormalBox = false;
        mIsEnableKey = false;
        ChangeToggleState();
        ShowMessageBox();
        return;
    }
    ChangeToggleState();
}

void MessageUIManager::ChangeToggleState() {
    // Receiving all at once is offered on the normal tab only, and its button is enabled from one
    // reward message upwards.
    Show(MailObject(btnReceiveAll), mIsNormalBox);
    if (mIsNormalBox && btnReceiveAll != nullptr)
        btnReceiveAll->set_isEnabled(messageDataManager->GetRewardMessageCount() >= 1);
    // Same order as kTabPaths, since both are read with the same index.
    const int32_t counts[kTabCount] = {msgCount, msgExchangeCount};
    for (int32_t at = 0; at < kTabCount; ++at) {
        UIToggle* toggle = toggleState->begin()[at];
        const GameObject tab = MailObject(toggle);
        Show(UITools::FindChild(tab, "Icon"), counts[at] > 0);
        // True for index 0 on the normal tab and for index 1 on the exchange tab. With
        // mIsNormalBox false, index 0 gives true == false, so it is dimmed, and index 1 gives
        // false == false, so it is lit.
        const bool shown = (at == 0) == mIsNormalBox;
        if (toggle != nullptr)
            toggle->set_value(shown);
        if (UILabel* label = UITools::FindChildComponent<UILabel>(tab, "Label"))
            label->color = shown ? kShownTab : kOtherTab;
    }
}

// Bars input from here until the message's pop-up has been answered, so a second row cannot
// replace mSelectMessageNo while an answer is pending.
void MessageUIManager::SelectMessage(int32_t msgNo) {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mSelectMessageNo = msgNo;
    const std::shared_ptr<MessageDic>& box = ShownBox();
    const auto* message = box != nullptr ? box->Find(msgNo) : nullptr;
    // The number is no longer in the shown box: no request goes out and no answer will come, so
    // input must be given back here.
    if (message == nullptr) {
        mIsEnableKey = true;
        return;
    }
    mMessageType = (*message)->GetPropTable(MessageDataManager::kMessageCategory);
    // An invitation is not read at once. The player chooses first, and the left and right button
    // handlers send the matching clan request.
    if (mMessageType == kClanInvitation) {
        const std::string title = ToUTF8((*message)->GetTextTable(MessageScrollList::kMessageTitle));
        if (popupUIManager != nullptr)
            popupUIManager->OpenChoosePopup(MailText("CLAN_INVITEMESSAGE_DESC"),
                                            title + MailText("CLAN_INVITEMESSAGE_POPUP_DESC"),
                                            MailText("CLAN_INVITEMESSAGE_REJECT"), MailText("OK"),
                                            MailPopup::POPUP_CLAN_INVITE_MESSAGE, this);
        return;
    }
    // The answer arrives in ShowMessageResult, or in ShowErrorResult if it fails.
    messageDataManager->RequestMessageRead(msgNo, mIsNormalBox);
}

// The message is still in the local box at this point, so its title and contents are taken from
// there; only the rewards come with the answer. It is removed when the pop-up is answered.
void MessageUIManager::ShowMessageResult(MessageItemInfo* itemInfo) {
    const std::shared_ptr<MessageDic>& box = ShownBox();
    const auto* message = box != nullptr ? box->Find(mSelectMessageNo) : nullptr;
    if (message == nullptr || popupUIManager == nullptr)
        return;
    mMessageType = (*message)->GetPropTable(MessageDataManager::kMessageCategory);
    const std::string title = ToUTF8((*message)->GetTextTable(MessageScrollList::kMessageTitle));
    switch (mMessageType) {
    case kTextMessage:
    case kNoticeMessage:
        popupUIManager->OpenSinglePopup(
            MailText("POPUP_MESSAGE_TITLE"),
            title + "\n" + ToUTF8((*message)->GetTextTable(MessageScrollList::kMessageContents)), MailText("OK"),
            MailPopup::POPUP_READ_MESSAGE, OrvexEngine::ScriptBehaviour(this).gameObject());
        return;
    case MessageDataManager::kRewardMessage:
    case MessageDataManager::kExchangeMessage:
    case kPresentMessage: {
        // Without item data the pop-up shows the title alone.
        const brask::protocol::game_item_info* items = itemInfo != nullptr ? itemInfo->Get() : nullptr;
        popupUIManager->OpenSinglePopup(MailText("POPUP_MESSAGE_TITLE"),
                                        items != nullptr ? RewardSummary(title, *items) : title, MailText("OK"),
                                        MailPopup::POPUP_READ_MESSAGE, OrvexEngine::ScriptBehaviour(this).gameObject());
        return;
    }
    default:
        // Nothing to show for a kind the mailbox does not know: it is read, so it goes.
        RemoveSelectedMessage();
    }
}

void MessageUIManager::RemoveSelectedMessage() {
    messageDataManager->RemoveMessage(mSelectMessageNo);
    // Opened before the refresh, which bars input again for the list build or the empty pop-up.
    // The other way round, input would be open while rows are still being built.
    mIsEnableKey = true;
    GetMessageComplete();
}

void MessageUIManager::PushSinglePopupBtn(int32_t popupType) {
    switch (popupType) {
    case MailPopup::POPUP_READ_MESSAGE:
        // On the normal tab the message goes and the list is refreshed at once. On the exchange
        // tab the car animation comes first, and the refresh waits for CloseCarEffect.
        if (mIsNormalBox) {
            RemoveSelectedMessage();
            return;
        }
        // Removed before the animation, so the list built on return no longer has it.
        messageDataManager->RemoveMessage(mSelectMessageNo);
        GarageDataManager::carAnimationEffectType = 1;
        Game::StartCoroutine<&MessageUIManager::SuspendUI>(*this);
        return;
    // Empties only the normal box and then requests the box again, so the new list comes from the
    // server's answer through GetMessageComplete.
    case MailPopup::POPUP_READ_ALL_MESSAGE:
        if (const std::shared_ptr<MessageDic>& normal = messageDataManager->messageInfoDic())
            normal->Clear();
        messageDataManager->RequestMessageBox();
        return;
    // Other pop-ups, errors among them, just give the input back; the one for an empty mailbox
    // also closes the screen.
    default:
        mIsEnableKey = true;
        if (popupType == MailPopup::POPUP_MESSAGE_NONE)
            CloseMessageManager();
    }
}

void MessageUIManager::PushClosePopupBtn(int32_t popupType) {
    if (popupType == MailPopup::POPUP_READ_MESSAGE) {
        RemoveSelectedMessage();
        return;
    }
    // Closing an invitation without a choice ends here too: input returns and the invitation stays
    // in the box.
    mIsEnableKey = true;
    if (popupType == MailPopup::POPUP_MESSAGE_NONE)
        CloseMessageManager();
}

// Refuses the invitation. Other choice pop-ups are ignored.
void MessageUIManager::PushChoosePopupLeftBtn(int32_t popupType) {
    if (popupType != MailPopup::POPUP_CLAN_INVITE_MESSAGE)
        return;
    // The callback holds this guard instead of a bare pointer, because the reply may come after
    // the screen has been destroyed; it is then dropped. The same holds for the right button.
    const HeldBehaviour self(this);
    ClanManager::get_instance()->State().RequestPlayerClanInviteReply(
        [self](int32_t result, int32_t remainTime, bool joinRequested) {
            if (self)
                static_cast<MessageUIManager*>(self.GetLayout())
                    ->OnClanInviteReplyDenyComplete(result, remainTime, joinRequested);
        },
        mSelectMessageNo, kReplyRefuse);
}

// Does not join yet: it requests the inviting clan's data, which OnClanInviteMessage shows in a
// pop-up of its own.
void MessageUIManager::PushChoosePopupRightBtn(int32_t popupType) {
    if (popupType != MailPopup::POPUP_CLAN_INVITE_MESSAGE)
        return;
    const HeldBehaviour self(this);
    ClanManager::get_instance()->State().RequestPlayerClanInviteMessage(
        [self](int32_t result, std::shared_ptr<brask::protocol::clan_info> clan) {
            if (self)
                static_cast<MessageUIManager*>(self.GetLayout())->OnClanInviteMessage(result, clan);
        },
        mSelectMessageNo);
}

// A refused invitation leaves the box whatever the server answered.
void MessageUIManager::OnClanInviteReplyDenyComplete(int32_t, int32_t, bool) {
    RemoveSelectedMessage();
}

void MessageUIManager::OnClanInviteMessage(int32_t result, const std::shared_ptr<brask::protocol::clan_info>& clanInfo) {
    // The clan was not found, so the invitation is of no more use. Opening the notice as
    // POPUP_READ_MESSAGE makes answering it remove the message, as after an ordinary read.
    if (result == kCannotFindClan) {
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(MailText("CLAN_JOIN_FAIL_POPUP_TITLE"),
                                            MailText("CLAN_INVITEMESSAGE_JOINFAIL_DESC4"), MailText("OK"),
                                            MailPopup::POPUP_READ_MESSAGE, this);
        return;
    }
    if (result == 1) {
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadClanInfo(clanInfo).ToManagedObject());
        return;
    }
    // Any other result shows an error and leaves the invitation in the box, so it can be tried
    // again.
    ShowErrorResult(result);
}

// Takes the shared pointer by value so that the coroutine's own copy keeps the clan data alive
// across the wait; the callback's reference would be gone by then.
Orvex::ManagedCoroutine MessageUIManager::LoadClanInfo(std::shared_ptr<brask::protocol::clan_info> clanInfo) {
    // Shared between this coroutine and the loading callback, which puts the prefab in while this
    // one waits.
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8("UIClan"), Orvex::ManagedStringFromUTF8("ClanInfoPopup"),
                                  AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    // Added under the mailbox's parent, beside the mailbox rather than inside it.
    const GameObject popup = prefab && parent ? UITools::AddChild(parent.gameObject(), prefab) : GameObject();
    UIClanInfoPopup* info = popup ? popup.GetComponent<UIClanInfoPopup>() : nullptr;
    if (info == nullptr) {
        // An instance without the expected component is of no use and would otherwise stay on
        // screen.
        if (popup)
            OrvexEngine::Object::Destroy(popup);
        // Nothing was unsubscribed on this path: the error pop-up's button gives the input back.
        ShowErrorResult(kScreenMissing);
        co_return;
    }
    // The pop-up is given its owner, the clan and the invitation's number. The owner is what comes
    // back through MailboxClanInfoOwner when the pop-up closes.
    info->uiMessageManager = this;
    info->clanInfo = NewNativeBoxAs<ClanInfoBox>(std::move(clanInfo));
    info->messageNo = mSelectMessageNo;
}

// Removes the invitation by mSelectMessageNo, which still names it because no other row has been
// picked since.
void MessageUIManager::OnClanInfoClose() {
    RemoveSelectedMessage();
}

// Serves both server error codes and the local kScreenMissing. Input is barred until the pop-up is
// answered, and the default branch of PushSinglePopupBtn opens it again.
void MessageUIManager::ShowErrorResult(int32_t resultCode) {
    mIsEnableKey = false;
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(MailText("ERROR_POPUP_TITLE"),
                                        LocalizeWithNumber("ERROR_CODE", resultCode), MailText("OK"),
                                        MailPopup::POPUP_ERROR, this);
}

// Input stays barred until the answer's pop-up, or the error pop-up, has been dealt with.
void MessageUIManager::MessageReadAll() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    messageDataManager->RequestMessageReadAll();
}

// Shows one fixed text and ignores the items. The box is emptied only when the button is pressed,
// under POPUP_READ_ALL_MESSAGE.
void MessageUIManager::ShowReadAllMessageResult(MessageItemInfo*) {
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(MailText("POPUP_MESSAGE_TITLE"), MailText("MSG_ALL_RECEIVE"),
                                        MailText("OK"), MailPopup::POPUP_READ_ALL_MESSAGE, this);
}

void MessageUIManager::OpenCarEffect() {
    Game::StartCoroutine<&MessageUIManager::SuspendUI>(*this);
}

Orvex::ManagedCoroutine MessageUIManager::SuspendUI() {
    // Unsubscribed first, so the hidden mailbox does not react to the back key or to pop-ups while
    // the animation has the screen. CloseCarEffect subscribes again.
    RemoveDelegate();
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8("UICarAnimation"),
                                  Orvex::ManagedStringFromUTF8("CarAnimation"), AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    const GameObject camera = GameObject::Find(LoadMenuManager::kCameraPath);
    // Once the animation is in place this coroutine is done, and the mailbox stays unsubscribed
    // until CloseCarEffect is called.
    if (prefab && camera && UITools::AddChild(camera, prefab))
        co_return;
    // The read message is gone already: the list comes back without it as after the animation, and
    // the player is told unless the empty box's pop-up leads out.
    GarageDataManager::carAnimationEffectType = 0;
    // Must come before the error: it subscribes the pop-up buttons again and refreshes the counts
    // tested next. With both counts at 0 the empty pop-up is already open, so no second one is
    // added.
    CloseCarEffect();
    if (msgCount + msgExchangeCount > 0)
        ShowErrorResult(kScreenMissing);
}

void MessageUIManager::CloseCarEffect() {
    // Comes before the refresh because GetMessageComplete may open the empty pop-up, whose button
    // needs its handler.
    AddDelegate();
    mIsEnableKey = true;
    GetMessageComplete();
}

// The state test also stops a second back press during closing, since CloseMessageManager has by
// then set STATE_NONE.
void MessageUIManager::BackEvent() {
    if (mIsEnableKey && mMsgState == STATE_MSG_MAIN)
        CloseMessageManager();
}

// Leaves the mailbox for another menu: the rows go first, then the handlers, and CloseUI loads the
// next screen.
void MessageUIManager::CloseMessageManager() {
    mMsgState = STATE_NONE;
    if (msgScrollList != nullptr)
        msgScrollList->RemoveScrollList();
    RemoveDelegate();
    Game::StartCoroutine<&MessageUIManager::CloseUI>(*this);
}

Orvex::ManagedCoroutine MessageUIManager::CloseUI() {
    // Returns to the mission screen if that is the default path, and to the main screen otherwise.
    const bool mission = GameManager::mDefaultPath == GameManager::DEFAULT_PATH_MISSION;
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    co_yield WaitForCoroutine(
        OrvexEngine::ScriptBehaviour(this),
        loader->LoadUI(Orvex::ManagedStringFromUTF8(mission ? "UIMission" : "UIMain"),
                       Orvex::ManagedStringFromUTF8(mission ? "Mission" : "Main"),
                       OrvexEngine::ScriptBehaviour(this).gameObject(), atlasMessage, nullptr, true, nullptr));
}

// Unlike CloseMessageManager, this loads no other menu; it clears the rows, unsubscribes, hides
// the panel and destroys the screen's own object.
void MessageUIManager::Destroy() {
    if (msgScrollList != nullptr)
        msgScrollList->RemoveScrollList();
    RemoveDelegate();
    Show(MailObject(panelMessage), false);
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

// Registers the class and its members with the script runtime, with Construct setting the starting
// values. Members are listed by name, so renaming one in the class means changing it here too.
ORVEX_SCRIPT_CLASS(MessageUIManager) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "MessageUIManager")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(atlasMessage)
        ORVEX_SERIALIZED_FIELD(panelMessage)
        ORVEX_SERIALIZED_FIELD(panelMessageScrollView)
        ORVEX_SERIALIZED_FIELD(labelMsgCount)
        ORVEX_FIELD(btnReceiveAll)
        ORVEX_FIELD(toggleState)
        ORVEX_SERIALIZED_FIELD(msgScrollList)
        ORVEX_FIELD(mSelectMessageNo)
        ORVEX_FIELD(mIsNormalBox)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_FIELD(mMsgState)
        ORVEX_FIELD(msgCount)
        ORVEX_FIELD(msgExchangeCount)
        ORVEX_FIELD(mMessageType)
        ORVEX_FIELD(panelEffect)
        ORVEX_FIELD(mSelectCardNo)
        ORVEX_FIELD(m_onMessageBox)
        ORVEX_FIELD(m_onReadAll)
        ORVEX_FIELD(m_onRead)
        ORVEX_FIELD(m_onError)
        ORVEX_FIELD(m_onScrollListComplete)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(OpenNormalMessage)
        ORVEX_METHOD(OpenExchangeMessage)
        ORVEX_METHOD(MessageReadAll)
        ORVEX_METHOD(CloseMessageManager)
        ORVEX_METHOD(SelectMessage)
        ORVEX_METHOD(CloseCarEffect)
        ORVEX_METHOD(OnClanInfoClose)
        ORVEX_METHOD(Destroy)
        ORVEX_METHOD(OpenCarEffect)
        ORVEX_METHOD(ShowGetCardEffect)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(GetMessageComplete)
        ORVEX_METHOD(ShowMessageResult)
        ORVEX_METHOD(ShowReadAllMessageResult)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(MessageScrollListComplete)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushClosePopupBtn)
        ORVEX_METHOD(PushChoosePopupLeftBtn)
        ORVEX_METHOD(PushChoosePopupRightBtn)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(CloseUI)
        ORVEX_METHOD(SuspendUI);
}

} // namespace Game
