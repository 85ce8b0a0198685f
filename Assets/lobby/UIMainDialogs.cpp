// Assets/lobby/UIMainDialogs.cpp
// The review prompt, the event-code window, the account buttons, the invite list's answers and the
// common pop-up's buttons as the main screen hears them.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/UIMain.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/gc_ls_player_coupon_code_ans.h"
#include "Assets/protocol/account/gc_ls_player_coupon_code_req.h"
#include "Assets/protocol/account/gc_ls_player_review_event_ans.h"
#include "Assets/protocol/account/gc_ls_player_review_event_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/Resources.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

using PopupType = Common::PopupType;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// The hub login type whose log-in button opens the hub's log-in guide.
constexpr int32_t kLoginTypeWithGuide = 1;
// Preference key that LoadInviteListFailed sets to 0 when it drops the forced friend mark.
constexpr const char* kFriendNewKey = "FriendNew";

// Pairs one refusal code from the server with the localization key of its message.
struct EventCodeText {
    int32_t result;
    const char* key;
};

// Searched from top to bottom by exact result, so the order carries no meaning and gaps are
// allowed. A result of 23702 gives the text of "EVENT_CODE_ERROR_EXPIRED". A new refusal needs
// only a new row here.
constexpr EventCodeText kEventCodeTexts[] = {
    {23701, "EVENT_CODE_ERROR_NOT_EXISTS"},
    {23702, "EVENT_CODE_ERROR_EXPIRED"},
    {23703, "EVENT_CODE_ERROR_ALREADY_TAKED"},
    {23704, "EVENT_CODE_ERROR_ALREADY_USED"},
    {23705, "EVENT_CODE_ERROR_REACH_MAX_CNT"},
};

std::string Localized(const char* key) {
    return Localization::Localize(key);
}

// A refused code's line; a result the table lacks names its code, so the window never stays on
// "LOADING" with nothing to tell the player.
std::string EventCodeErrorText(int32_t result) {
    for (const EventCodeText& text : kEventCodeTexts) {
        if (text.result == result)
            return Localized(text.key);
    }
    // Reached only when no row matched: 23706, for example, passes all five rows and is shown
    // through "ERROR_CODE" with 23706 as its number.
    return LocalizeWithNumber("ERROR_CODE", result);
}

// A panel is a component, so it is its game object that gets switched on or off. A panel that was
// never bound is skipped.
void ShowPanel(UIPanel* panel, bool on) {
    if (panel != nullptr)
        Show(OrvexEngine::ScriptBehaviour(panel).gameObject(), on);
}

// Looks the badge up by child name at each call. Without the button, or without a child called
// "Sprite_badge", the result is an empty handle, which the callers pass straight on to Show.
OrvexEngine::GameObject FriendBadge(const UIMain& main) {
    if (!main.m_goFriendButton)
        return {};
    const OrvexEngine::Transform badge = main.m_goFriendButton.transform().Find("Sprite_badge");
    return badge ? badge.gameObject() : OrvexEngine::GameObject();
}

// The friend button's news mark is forced while the settings still hold it and the tutorial is done.
bool FriendNewForced() {
    const GameSettings* settings = GameSettings::GetInstance();
    const DataStore* store = DataManager::GetStore();
    return settings != nullptr && settings->isShowFriendNewBtn && store != nullptr && store->tutorial == 0;
}

// The game's store page; a build without the setting opens nothing.
void OpenReviewPage() {
    const std::string address = Common::GameSettings::Get(Common::GameSettings::kStoreReviewUrl);
    if (address.empty()) {
        Tovrel::Logging::Log::Error("UIMain: no store review address is set; the store page stays closed");
        return;
    }
    OrvexEngine::Application::OpenURL(OrvexEngine::String(address.c_str()));
}

// The first flag is true for every caller; only the second tells the answers apart. The OK and
// cancel buttons pass true, the close button passes false.
void MarkEvaluated(bool isDone) {
    if (RankData* rank = RankData::get_instance())
        rank->SetIsEvaluatedValue(true, isDone);
}

// Turns a held handle back into the screen, or null once the handle no longer tests true. The cast
// is unchecked, so the handle must have been made from a UIMain. Completions call this first,
// because the screen may go away while a request is under way.
UIMain* Alive(const OrvexEngine::ScriptBehaviour& self) {
    return self ? static_cast<UIMain*>(self.GetLayout()) : nullptr;
}

// The one-button pop-up; the gate closes only when a pop-up is there to open it again.
void OpenNotice(UIMain& main, const char* title, const char* desc, int32_t type) {
    if (main.popupUIManager == nullptr)
        return;
    main.enableClick = false;
    // The screen passes itself as the receiver and the type as a tag; OnOkBtn gets that tag back
    // and decides by it how the gate opens again.
    main.popupUIManager->OpenSinglePopup(Localized(title), Localized(desc), Localized("OK"), type, &main);
}

// The polling with the screen's own completion, which a screen replaced meanwhile does not hear.
void SendPolling(UIMain& main) {
    // The closure keeps this handle by value and not the reference to main, which could dangle by
    // the time the answer arrives.
    const HeldBehaviour self(&main);
    main.RequestMainEventPolling(
        [self](int32_t dailyRewardCnt, const brask::protocol::game_item_info* reward, int32_t result) {
            if (UIMain* screen = Alive(self))
                screen->OnMainEventPolling(dailyRewardCnt, reward, result);
        });
}

// Both outcomes of loading the invite list end here, so the main event polling goes out whether or
// not the list arrived.
void PollAfterInviteList(UIMain& main) {
    SendPolling(main);
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
}

void ShowEventCodeResult(UIMain& main, int32_t result) {
    // This must come before OpenNotice. On success the notice shuts the gate again until its OK is
    // pressed, and opening it afterwards would leave the lobby clickable behind the pop-up. On a
    // refusal the gate stays open and the window stays up with the reason, so the player can try
    // another code.
    main.enableClick = true;
    if (result != kResultSuccess) {
        SetLabel(main.m_lbEventDesc, EventCodeErrorText(result));
        return;
    }
    OpenNotice(main, "EVENT_CODE", "EVENT_CODE_SUCCESS", PopupType::POPUP_DEFAULT);
    ShowPanel(main.m_plEventCodePopup, false);
}

// Expects the store to hold the new balances already, since RefreshPlayerInfo runs here without
// any being passed in; RequestEvaluateReward updates them first. A trophy amount of 0 is treated
// as already rewarded: the notice appears and the store page stays closed.
void ShowReviewReward(UIMain& main, int32_t trophy) {
    Show(main.m_goEvaluationPopup, false);
    if (trophy == 0) {
        OpenNotice(main, "EVALUATE_TITLE", "EVALUATE_ALREADY", PopupType::POPUP_DEFAULT);
        return;
    }
    main.RefreshPlayerInfo();
    OpenReviewPage();
    main.enableClick = true;
}

// Copies the field's text as UTF-16, taking the length from the string itself and not from a
// terminator. A field that is not bound counts as empty text.
std::u16string InputText(UIInput* input) {
    if (input == nullptr)
        return {};
    Orvex::ManagedString* value = input->get_value();
    const auto* chars = reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(value));
    return std::u16string(chars, static_cast<size_t>(value->m_Length));
}

// The "main reload": the screen goes with its atlas's texture and the main menu loads it afresh.
void ReloadMain(UIMain& main) {
    // The menu is told first, while this screen still exists, and the pop-up delegate is removed
    // before the object is destroyed, so that no pop-up button calls into a screen that is gone.
    const OrvexEngine::GameObject root = OrvexEngine::GameObject::Find("UI Root");
    if (MainMenuManager* menu = root ? root.GetComponent<MainMenuManager>() : nullptr)
        menu->OnMainReloading();
    main.RemovePopupDelegate();
    // The lines below still read main, so they count on Destroy not freeing the screen at once.
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(&main).gameObject());
    if (main.atlasMain != nullptr) {
        // The texture is fetched and unloaded before the material's slot is cleared; with the
        // order reversed there would be no handle left to unload.
        if (const OrvexEngine::Texture texture = main.atlasMain->spriteMaterial.mainTexture())
            OrvexEngine::Resources::UnloadAsset(texture);
        main.atlasMain->spriteMaterial.mainTexture(OrvexEngine::Texture());
    }
    OrvexEngine::Resources::UnloadUnusedAssets();
}

} // namespace

// Offers the review prompt shortly after the lobby opens. The store and the rank data are read
// after the wait, so the checks use the state at that moment and not at the start of the
// coroutine.
Orvex::ManagedCoroutine UIMain::ShowEvaluatePopup(int32_t dailyRewardCnt) {
    co_yield WaitForSeconds(0.1f);
    const DataStore* store = DataManager::GetStore();
    const RankData* rank = RankData::get_instance();
    // A daily reward count above 0 ends the coroutine here, so the prompt does not compete with
    // the reward on the same visit.
    if (dailyRewardCnt > 0 || store == nullptr || rank == nullptr || playerMgrInstance == nullptr)
        co_return;
    bool isEval = false;
    bool isDone = false;
    rank->GetIsEvaluatedValue(isEval, isDone);
    // Either flag alone is enough to hold the prompt back. The level limit is inclusive: with a
    // configured level of 5, a player at 4 is passed over and a player at 5 sees the prompt.
    if (isEval || isDone || playerMgrInstance->GetPlayerLevel() < store->Config(brask::prop::review_page_open_lv))
        co_return;
    Show(m_goEvalAppleOkButton, true);
    Show(m_goEvalGoogleOkButton, false);
    Show(m_goEvaluationPopup, true);
}

void UIMain::OnEvaluateOkButton() {
    if (!enableClick)
        return;
    enableClick = false;
    Show(m_goEvaluationPopup, false);
    OpenReviewPage();
    enableClick = true;
    MarkEvaluated(true);
}

// Declining is recorded exactly as accepting is, with the done flag true; only the store page is
// left out.
void UIMain::OnEvaluateCancelButton() {
    if (!enableClick)
        return;
    Show(m_goEvaluationPopup, false);
    MarkEvaluated(true);
}

// Closing without an answer records the done flag as false, unlike the other two buttons.
void UIMain::OnEvaluateCloseButton() {
    if (!enableClick)
        return;
    Show(m_goEvaluationPopup, false);
    MarkEvaluated(false);
}

void UIMain::RequestEvaluateReward() {
    using Review = RequestClosure<brask::protocol::gc_ls_player_review_event_req,
                                  brask::protocol::gc_ls_player_review_event_ans>;
    // The answer callback captures this handle in place of the raw pointer, so the balances can be
    // stored even if the screen has gone, while the screen itself is touched only if it is still
    // alive.
    const HeldBehaviour self(this);
    Review::SendPlayer(
        {},
        [self](const std::shared_ptr<brask::protocol::gc_ls_player_review_event_ans>& ans) {
            // The reward was paid whatever became of the screen: the store keeps the new balances.
            if (DataStore* store = DataManager::GetStore(); store != nullptr && ans->GetMoneyInfo() != nullptr)
                store->UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
            if (UIMain* screen = Alive(self))
                ShowReviewReward(*screen, ans->GetAnswerInfo()->GetPropTable(brask::prop::trophy));
        },
        [](int32_t) {});
}

void UIMain::OnEventCodeButtonClicked() {
    if (!enableClick)
        return;
    Show(m_goMoreButtonGroup, false);
    SetLabel(m_lbEventDesc, Localized("EVENT_CODE_DESC"));
    for (UIInput* input : {m_ipCodeInput_1, m_ipCodeInput_2, m_ipCodeInput_3, m_ipCodeInput_4}) {
        if (input != nullptr)
            input->set_value(Orvex::ManagedStringFromUTF8(""));
    }
    ShowPanel(m_plEventCodePopup, true);
}

void UIMain::OnEventCodeOkButtonClicked() {
    if (!enableClick)
        return;
    SetLabel(m_lbEventDesc, Localized("LOADING"));
    // Shut from here until ShowEventCodeResult opens it, so a second press cannot send the same
    // code twice.
    enableClick = false;
    const HeldBehaviour self(this);
    RequestEventCode([self](int32_t result) {
        if (UIMain* screen = Alive(self))
            ShowEventCodeResult(*screen, result);
    });
}

void UIMain::OnEventCloseButtonClicked() {
    if (!enableClick)
        return;
    ShowPanel(m_plEventCodePopup, false);
}

void UIMain::RequestEventCode(ResultCallback OnComplete) {
    using Coupon = brask::protocol::gc_ls_player_coupon_code_req;
    using CouponAnswer = brask::protocol::gc_ls_player_coupon_code_ans;
    // The four fields are joined with dashes: AB12, CD34, EF56 and GH78 become
    // AB12-CD34-EF56-GH78. The dashes are added even where a field is empty, and the text is sent
    // as typed.
    const std::u16string code = InputText(m_ipCodeInput_1) + u"-" + InputText(m_ipCodeInput_2) + u"-" +
                                InputText(m_ipCodeInput_3) + u"-" + InputText(m_ipCodeInput_4);
    NetSender<Coupon, CouponAnswer> sender;
    const std::shared_ptr<Coupon> req = sender.GetReq();
    req->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    req->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
    req->SetTextTable(brask::prop::coupon_code, code);
    // The callback is moved into the closure because the answer comes after this method has
    // returned. It receives just the result number, so the caller alone decides what success or
    // refusal looks like.
    sender.Send([OnComplete = std::move(OnComplete)](const std::shared_ptr<CouponAnswer>& ans) {
        OnComplete(RequestClosure<Coupon, CouponAnswer>::ResultOf(*ans));
    });
}

void UIMain::OnGoogleLogInButtonClicked() {
    if (!enableClick)
        return;
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::BASIC);
    if (MirvenHubPlugin::GetLoginType() == kLoginTypeWithGuide)
        VUXMirvenHubListener::ShowLogInGuidePage(false);
}

void UIMain::OnGoogleLogOutButtonClicked() {
    // The pop-up manager is tested before the gate shuts; otherwise a missing manager would leave
    // the gate closed with no pop-up to open it. Cancel comes back through OnLeftBtn, OK through
    // OnRightBtn.
    if (!enableClick || popupUIManager == nullptr)
        return;
    enableClick = false;
    popupUIManager->OpenChoosePopup(Localized("MAIN_ACCOUNT_LOGOUT_TITLE"), Localized("MAIN_ACCOUNT_LOGOUT"),
                                    Localized("CANCEL"), Localized("OK"), PopupType::POPUP_GOOGLE_LOGOUT,
                                    this);
}

void UIMain::LoadInviteListComplete(bool isNew) {
    Show(FriendBadge(*this), FriendNewForced() || isNew);
    PollAfterInviteList(*this);
}

void UIMain::LoadInviteListFailed() {
    // Read once and kept, because the flag behind it is cleared below. The badge is therefore
    // still shown this time, and later calls find the mark no longer forced.
    const bool forced = FriendNewForced();
    Show(FriendBadge(*this), forced);
    if (forced) {
        // The instance needs no null test here: FriendNewForced returns true only when it exists.
        // The flag in memory and the stored preference are cleared together so that they agree.
        GameSettings::GetInstance()->isShowFriendNewBtn = false;
        OrvexEngine::PlayerPrefs::SetInt(kFriendNewKey, 0);
    }
    PollAfterInviteList(*this);
}

void UIMain::OnOkBtn(int32_t popupType) {
    switch (popupType) {
    case PopupType::POPUP_ERROR_RETRY_MAIN_EVENT_POLLING:
        // The gate stays shut until the polling's answer opens it.
        SendPolling(*this);
        break;
    case PopupType::POPUP_DAILY_REWARD:
        RefreshPlayerInfo();
        enableClick = true;
        break;
    case PopupType::POPUP_ERROR_BACK:
        // The gate is not reopened in this case, since this screen is being destroyed and a fresh
        // one takes its place.
        ReloadMain(*this);
        break;
    default:
        enableClick = true;
    }
}

void UIMain::OnCloseBtn(int32_t) {
    enableClick = true;
}

void UIMain::OnLeftBtn(int32_t) {
    enableClick = true;
}

// The right button is the confirming one of the two-button pop-ups, so the type decides which
// action was agreed to. Types without an action of their own just open the gate.
void UIMain::OnRightBtn(int32_t popupType) {
    switch (popupType) {
    case PopupType::POPUP_FORCE_QUIT:
        OrvexEngine::Application::Quit();
        break;
    case PopupType::POPUP_GO_AMA_LEAGUE:
        Game::StartCoroutine<&UIMain::LeagueButtonEffect>(*this);
        break;
    case PopupType::POPUP_GOOGLE_LOGOUT:
        enableClick = false;
        MirvenHubPlugin::Logout();
        // This platform's hub never answers a log-out, so the lobby itself goes back to the title,
        // where Start signs in afresh; waiting for the answer would leave the lobby's buttons dead.
        GameManager::isDirectReLogin = false;
        // Cleared together with the flag above before ReLogin is called, so both are in place when
        // it runs.
        AuthConnector::playerID = 0;
        GameManager::ReLogin();
        break;
    default:
        enableClick = true;
    }
}

} // namespace Game
