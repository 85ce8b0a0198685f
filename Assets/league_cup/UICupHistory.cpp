// Assets/league_cup/UICupHistory.cpp
#include "Assets/league_cup/UICupHistory.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupFrame.h"
#include "Assets/league_cup/PanelLoad.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/CupTexts.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupHistoryScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using Common::PopupType;
using CupTexts::Localize;
using CupWidgets::PlayFromStart;
using CupWidgets::SetText;
using CupWidgets::Show;
using OrvexEngine::GameObject;

// How long a pressed sprite stays lit. The back buttons wait the same time again after it goes
// dark, so they act 0.6 seconds after the tap, while the trophy button acts after 0.3.
constexpr float kHistoryPressSeconds = 0.3f;
constexpr float kHistorySlideDelay = 0.3f;
// The one result code with its own way out: its pop-up leads to the main menu instead of back to
// the challenge cup screen.
constexpr int32_t kHistoryExpiredCup = 23204;

// Null when there is no cup manager, which callers check. The pointer reaches into the manager's
// own state, so it is not to be kept or freed.
CupManagerState* HistoryCups() {
    CupManager* cups = CupManager::get_instance();
    return cups != nullptr ? &cups->State() : nullptr;
}

template <typename Tween>
Tween* HistoryTween(const GameObject& object) {
    // A missing object and a missing component both come back as null, so the caller has one thing
    // to test.
    return object ? object.GetComponent<Tween>() : nullptr;
}

void ShowSelectedLine(const GameObject& item, bool on) {
    if (CupClassScrollItemManager* manager = item ? item.GetComponent<CupClassScrollItemManager>() : nullptr)
        Show(manager->m_spSelectedLine, on);
}

} // namespace

// Starts the chain that fills the screen: the atlas is loaded, InitInstance finds the views and
// asks for the history, and LoadAllListItem builds the list from the reply.
void UICupHistory::Start() {
    ReportScreenFaults(kUICupHistoryScreen, *this);
    Game::StartCoroutine<&UICupHistory::LoadAtlas>(*this);
}

// LoadUI may already have removed the subscription on the way out, so the removal can run twice in
// the life of one screen.
void UICupHistory::OnDestroy() {
    RemovePopupDelegate();
}

Orvex::ManagedCoroutine UICupHistory::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadScreenAtlasTexture(atlasCup, Orvex::ManagedStringFromUTF8("UICupAtlas")));
    // Comes after the wait, so the views are set up and the list is requested once the atlas load
    // has finished.
    InitInstance();
    co_yield nullptr;
}

UICupClassScrollManager* UICupHistory::ClassList() const {
    return CupFrame::ClassListIn(m_goCupClassScrollView);
}

UICupDetailScrollManager* UICupHistory::DetailList() const {
    return CupFrame::DetailListIn(m_goCupDetailScrollView);
}

// Prepares whatever needs no cup data first, then asks for the summary. The views must be found
// before the request, since the reply looks up the class list through them.
void UICupHistory::InitInstance() {
    // Taps stay shut until OnShowCupHistoryEnded reports the list complete, or until an error
    // hands them back.
    enableClick = false;
    CupManagerState* cups = HistoryCups();
    // -1 stands for no chosen cup. OnBackKey reads it to decide between closing the detail list
    // and leaving the screen.
    if (cups != nullptr)
        cups->mSelectCupHistoryNo = -1;
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    m_goCupClassScrollView = UITools::FindChild(self, UICupHistoryScreen::kClassView);
    m_goCupDetailScrollView = UITools::FindChild(self, UICupHistoryScreen::kDetailView);
    // The curve is kept before a slide has played, and StartEnterAnimation passes it along on each
    // entry.
    if (TweenPosition* slide = HistoryTween<TweenPosition>(m_goCupDetailScrollView))
        m_acDetailScrollViewOrgCurve = slide->animationCurve;
    CupFrame::FindShared(*this);
    InitPlayerValue();
    InitButtons();
    AddPopupDelegate();
    CupFrame::PlaceSubtitle(m_lbTitle, m_lbSubTitle);
    Show(UITools::FindChild(self, "Panel_top"), true);
    if (cups == nullptr)
        return;
    // The reply can arrive after the screen has been destroyed. The callback therefore holds a
    // handle, which tests false by then, instead of a bare this pointer that would dangle.
    const OrvexEngine::ScriptBehaviour handle(this);
    cups->RequestCupHistoryRankSummary(
        [handle](int32_t result, std::shared_ptr<brask::protocol::player_cup_history_rank_summary_table_info> table) {
            if (handle)
                static_cast<UICupHistory*>(handle.GetLayout())->LoadAllListItem(result, std::move(table));
        });
}

// Without a player manager the labels keep the text they had.
void UICupHistory::InitPlayerValue() {
    if (playerMgrInstance == nullptr)
        return;
    // The trophy box of this screen counts the coupons.
    SetText(m_lbTrophyCnt, CupTexts::Grouped(playerMgrInstance->GetPlayerGachaPoint()));
    SetText(m_lbCoinCnt, CupTexts::Grouped(playerMgrInstance->GetPlayerCoin()));
}

void UICupHistory::InitButtons() {
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    const struct {
        const GameObject& button;
        const char* method;
        bool shown;
    } wired[] = {{m_goTopBackButtonMain, "OnMainBackButtonClicked", true},
                 {m_goTopBackButtonDetail, "OnDetailBackButtonClicked", false}};
    // An existing message component is reused and one is added only where it is missing, so
    // running this again does not make a button send its message twice.
    for (const auto& button : wired) {
        if (!button.button)
            continue;
        UIButtonMessage* message = button.button.GetComponent<UIButtonMessage>();
        if (message == nullptr)
            message = button.button.AddComponent<UIButtonMessage>();
        if (message != nullptr) {
            message->target = self;
            // The handler is found by name at run time, so the strings in the table must match
            // methods registered at the end of this file. A renamed method would still compile,
            // but the button would no longer reach it.
            message->functionName = Orvex::ManagedStringFromUTF8(button.method);
        }
        // The screen opens on the class list, so the main back button is shown and the detail one
        // waits hidden. ShowCupHistoryDetail and DetailBackButtonAction swap them later.
        Show(button.button, button.shown);
    }
}

// Three ways out: an expired cup gets its own pop-up, a success with a list component present
// builds the items, and whatever remains ends in the general error pop-up.
void UICupHistory::LoadAllListItem(int32_t result,
                                   std::shared_ptr<brask::protocol::player_cup_history_rank_summary_table_info> rankTable) {
    if (result == kHistoryExpiredCup) {
        // The gate stays shut behind this pop-up. OnOkBtn opens it again and leaves for the main
        // menu.
        enableClick = false;
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localize("TITLE_CHALLENGE_CUP"),
                                            Localize("CUI_POPUP_INVALID_CUP_NO"), Localize("OK"),
                                            PopupType::POPUP_INVALID_CUP_NO, this);
        return;
    }
    UICupClassScrollManager* list = ClassList();
    if (result == kResultSuccess && list != nullptr) {
        // The handler goes on before the build starts, because items that are ready at once let
        // the end event fire before ShowCupHistory returns. Added afterwards, it could miss the
        // event and leave the taps shut.
        list->add_onShowCupClassEnd(MakeDelegate<OnShowCupClassEnd>(this, &UICupHistory::OnShowCupHistoryEnded));
        list->ShowCupHistory(rankTable);
        return;
    }
    // With true the error counts as one to go back from, as there is no list to return to on this
    // screen.
    ShowErrorResult(result, true);
    CupFrame::DestroyBeforeMenu(atlasCup);
}

// On the successful path this is where the screen first accepts taps, once the items have reported
// ready.
void UICupHistory::OnShowCupHistoryEnded() {
    enableClick = true;
    CupFrame::DestroyBeforeMenu(atlasCup);
}

// Takes one selection at a time: the gate closes here and ShowCupHistoryDetail opens it again when
// the reply is in, whatever the result.
void UICupHistory::OnClassSelected(GameObject targetClass) {
    if (!enableClick)
        return;
    enableClick = false;
    // Remembered for later steps: the reply clones this item over the detail list, and going back
    // clears its selected line.
    m_goDummyClassTarget = targetClass;
    ShowSelectedLine(targetClass, true);
    CupManagerState* cups = HistoryCups();
    const CupClassScrollItemTriger* triger = targetClass ? targetClass.GetComponent<CupClassScrollItemTriger>() : nullptr;
    // No request goes out in this case, so no reply would open the gate, and it has to be opened
    // here.
    if (cups == nullptr || triger == nullptr) {
        enableClick = true;
        return;
    }
    // The number must be stored before the request, which is passed only a callback and no cup
    // number. From here on OnBackKey also treats the detail list as the thing to close.
    cups->mSelectCupHistoryNo = triger->m_historyNum;
    const OrvexEngine::ScriptBehaviour handle(this);
    // A number the summary lacks is answered at once with no table: the error pop-up gives the
    // taps back.
    cups->RequestCupHistoryRank(
        [handle](int32_t result, std::shared_ptr<brask::protocol::player_cup_history_rank_table_info> table) {
            if (handle)
                static_cast<UICupHistory*>(handle.GetLayout())->ShowCupHistoryDetail(result, std::move(table));
        });
}

void UICupHistory::ShowCupHistoryDetail(int32_t result,
                                        std::shared_ptr<brask::protocol::player_cup_history_rank_table_info> rankTable) {
    if (result == kResultSuccess) {
        // The list is about to be hidden, so a copy of the tapped item is put under the dummy
        // parent to keep the chosen cup in view above its ranks.
        m_goDummyClassClone = UITools::AddChild(m_goDummyParent, m_goDummyClassTarget);
        Show(m_goCupClassScrollView, false);
        if (CupClassScrollItemManager* clone =
                m_goDummyClassClone ? m_goDummyClassClone.GetComponent<CupClassScrollItemManager>() : nullptr)
            clone->SetSelectedHistoryState();
        Show(m_goTopBackButtonMain, false);
        Show(m_goTopBackButtonDetail, true);
        if (UICupDetailScrollManager* list = DetailList()) {
            // Added before the rows are built, for the same reason as with the class list: the
            // ready event can fire inside the call below.
            list->add_onListReady(MakeDelegate<OnListReady>(this, &UICupHistory::StartEnterAnimation));
            list->ShowHistoryDetailRankList(rankTable);
        }
    } else {
        // With false the player stays where they are, as the class list is still on screen behind
        // the pop-up.
        ShowErrorResult(result, false);
    }
    enableClick = true;
}

// Runs when the rank rows have reported ready, so the panel slides in already filled.
void UICupHistory::StartEnterAnimation() {
    TweenPosition* slide =
        CupFrame::SlideDetailIn(m_goDummyParent, m_goCupDetailScrollView, m_acDetailScrollViewOrgCurve, kHistorySlideDelay);
    // ShowStartButton is called by name when the slide ends, so it must stay in the method
    // registration below.
    if (slide != nullptr)
        EventDelegate::Add(slide->onFinished, OrvexEngine::ScriptBehaviour(this), "ShowStartButton", true);
}

void UICupHistory::StartExitAnimation() {
    // When no slide can be started there is no end to wait for, so the clean-up runs at once.
    // Otherwise the class list would stay hidden and, after a button press, touch would stay off.
    if (!CupFrame::SlideDetailOut(*this, m_goDummyParent, m_goCupDetailScrollView, kHistorySlideDelay))
        DestroyDummyAndDetailItem();
}

// Undoes both ShowCupHistoryDetail and the touch lock of DetailBackButtonEffect. The clone goes
// before the class list returns, so the chosen cup is not shown twice.
void UICupHistory::DestroyDummyAndDetailItem() {
    enableClick = true;
    MainMenuManager::EnableTouch(true);
    CupFrame::DropClone(m_goDummyClassClone);
    Show(m_goCupClassScrollView, true);
    CupFrame::ClearDetailList(m_goCupDetailScrollView);
}

// Shared by the detail back button, which comes here after its press effect, and by the back key,
// which comes here directly.
void UICupHistory::DetailBackButtonAction() {
    if (CupManagerState* cups = HistoryCups())
        cups->mSelectCupHistoryNo = -1;
    StartExitAnimation();
    // The line is cleared on the original item in the list and not on the clone, so the list comes
    // back without a selection.
    ShowSelectedLine(m_goDummyClassTarget, false);
    Show(m_goTopBackButtonMain, true);
    Show(m_goTopBackButtonDetail, false);
}

void UICupHistory::OnMainBackButtonClicked() {
    ScreenFlow::Gated<&UICupHistory::MainBackButtonEffect>(*this, enableClick);
}

// The effect goes through the enableClick gate, which DestroyDummyAndDetailItem opens again once
// the detail list is gone.
void UICupHistory::OnDetailBackButtonClicked() {
    ScreenFlow::Gated<&UICupHistory::DetailBackButtonEffect>(*this, enableClick);
}

void UICupHistory::OnTrophyButtonClicked() {
    ScreenFlow::Gated<&UICupHistory::TrophyButtonEffect>(*this, enableClick);
}

void UICupHistory::OpenGemShop() {
    CupFrame::OpenGemShop(*this);
}

Orvex::ManagedCoroutine UICupHistory::MainBackButtonEffect() {
    // Touch stays off for the whole 0.6 seconds of the effect. LoadUI turns it back on when the
    // next screen is loaded.
    MainMenuManager::EnableTouch(false);
    Show(m_spTopBackButtonMain_Pressed, true);
    co_yield WaitForSeconds(kHistoryPressSeconds);
    Show(m_spTopBackButtonMain_Pressed, false);
    co_yield WaitForSeconds(kHistoryPressSeconds);
    StartLoadUI("UICup", "UIChallengeCup");
}

Orvex::ManagedCoroutine UICupHistory::DetailBackButtonEffect() {
    // Unlike the main back button, this one stays on the screen, so touch is given back by
    // DestroyDummyAndDetailItem and not by LoadUI.
    MainMenuManager::EnableTouch(false);
    Show(m_spTopBackButtonDetail_Pressed, true);
    co_yield WaitForSeconds(kHistoryPressSeconds);
    Show(m_spTopBackButtonDetail_Pressed, false);
    co_yield WaitForSeconds(kHistoryPressSeconds);
    DetailBackButtonAction();
}

Orvex::ManagedCoroutine UICupHistory::TrophyButtonEffect() {
    Show(m_spTrophyButton_Pressed, true);
    co_yield WaitForSeconds(kHistoryPressSeconds);
    Show(m_spTrophyButton_Pressed, false);
    if (shopUIManager != nullptr)
        shopUIManager->OpenTrophyShop();
}

void UICupHistory::StartLoadUI(const char* bundleName, const char* assetName) {
    CupFrame::StartLoadUI(*this, bundleName, assetName);
}

Orvex::ManagedCoroutine UICupHistory::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // The screen leaves the pop-up events before the next panel starts loading, so it does not
    // answer a button pressed during the load.
    RemovePopupDelegate();
    MainMenuManager::EnableTouch(true);
    // A null result means no load was started, and the coroutine then ends without waiting.
    if (Orvex::ManagedObject* load = LeagueCupPanels::StartPanelLoad(*this, atlasCup, bundleName, assetName))
        co_yield load;
}

void UICupHistory::AddPopupDelegate() {
    CupFrame::Subscribe(*this);
}

void UICupHistory::RemovePopupDelegate() {
    CupFrame::Unsubscribe(*this);
}

void UICupHistory::ShowErrorResult(int32_t resultCode, bool isBack) {
    // Opened before the pop-up appears, so each path that reports an error gives the taps back,
    // including the failed summary that had kept them shut since InitInstance.
    enableClick = true;
    CupFrame::ShowError(popupUIManager, resultCode, isBack, this);
}

// The pop-up type recalls why the pop-up was opened and so decides where OK leads. A type not
// listed here just closes and leaves the player on the screen.
void UICupHistory::OnOkBtn(int32_t popupType) {
    enableClick = true;
    if (popupType == PopupType::POPUP_INSUFFICIENT_GEM)
        OpenGemShop();
    else if (popupType == PopupType::POPUP_INVALID_CUP_NO)
        StartLoadUI("UIMain", "Main");
    else if (popupType == PopupType::POPUP_ERROR_BACK)
        StartLoadUI("UICup", "UIChallengeCup");
}

// Answers other than OK have no follow-up on this screen and simply give the taps back.
void UICupHistory::OnLeftBtn(int32_t) {
    enableClick = true;
}

void UICupHistory::OnRightBtn(int32_t) {
    enableClick = true;
}

void UICupHistory::OnCloseBtn(int32_t) {
    enableClick = true;
}

void UICupHistory::OnShopResult() {
    CupFrame::AfterShop(*this);
}

void UICupHistory::ShopCloseButtonClicked() {
    CupFrame::AfterShop(*this);
}

void UICupHistory::OnBackKey() {
    // False means the key is not for this screen to act on at the moment, so nothing below may
    // run.
    if (!CupFrame::TakeBackKey(*this))
        return;
    const CupManagerState* cups = HistoryCups();
    // With cup 3 open, for example, the key closes its ranks and the number returns to -1, so the
    // next press leaves for the challenge cup screen. The key skips the lit sprite and the 0.6
    // second wait of the buttons.
    if (cups != nullptr && cups->mSelectCupHistoryNo != -1)
        DetailBackButtonAction();
    else
        StartLoadUI("UICup", "UIChallengeCup");
}

// Makes the members known by name to the script runtime. Serialized fields take their values from
// the prefab, while the plain ones are filled at run time, such as the two scroll views that
// InitInstance looks up. Methods reached through a string, such as the button handlers and
// ShowStartButton, depend on their entry here.
ORVEX_SCRIPT_CLASS(UICupHistory) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICupHistory")
        ORVEX_SERIALIZED_FIELD(popupUIManager)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_goCupClassScrollView)
        ORVEX_FIELD(m_goCupDetailScrollView)
        ORVEX_FIELD(m_acDetailScrollViewOrgCurve)
        ORVEX_FIELD(m_goDummyClassTarget)
        ORVEX_FIELD(m_goDummyClassClone)
        ORVEX_SERIALIZED_FIELD(atlasCup)
        ORVEX_SERIALIZED_FIELD(m_goDummyParent)
        ORVEX_SERIALIZED_FIELD(m_goTopBackButtonMain)
        ORVEX_SERIALIZED_FIELD(m_spTopBackButtonMain_Pressed)
        ORVEX_SERIALIZED_FIELD(m_goTopBackButtonDetail)
        ORVEX_SERIALIZED_FIELD(m_spTopBackButtonDetail_Pressed)
        ORVEX_SERIALIZED_FIELD(m_spTrophyButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_lbTrophyCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCoinCnt)
        ORVEX_SERIALIZED_FIELD(m_lbTitle)
        ORVEX_SERIALIZED_FIELD(m_lbSubTitle)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_onShopResult)
        ORVEX_FIELD(m_onShopClose)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(InitPlayerValue)
        ORVEX_METHOD(RefreshPlayerInfo)
        ORVEX_METHOD(OnShowCupHistoryEnded)
        ORVEX_METHOD(OnClassSelected)
        ORVEX_METHOD(StartEnterAnimation)
        ORVEX_METHOD(ShowStartButton)
        ORVEX_METHOD(StartExitAnimation)
        ORVEX_METHOD(DestroyDummyAndDetailItem)
        ORVEX_METHOD(DetailBackButtonAction)
        ORVEX_METHOD(OnMainBackButtonClicked)
        ORVEX_METHOD(OnDetailBackButtonClicked)
        ORVEX_METHOD(OnTrophyButtonClicked)
        ORVEX_METHOD(OpenGemShop)
        ORVEX_METHOD(MainBackButtonEffect)
        ORVEX_METHOD(DetailBackButtonEffect)
        ORVEX_METHOD(TrophyButtonEffect)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(OnShopResult)
        ORVEX_METHOD(ShopCloseButtonClicked)
        ORVEX_METHOD(OnBackKey);
}

} // namespace Game
