// Assets/league_cup/UICupMain.cpp: the cup screen's start-up, tabs, class choice and joining, its
// buttons, pop-ups, shop events and back key.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/league_cup/UICupMain.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/CupFrame.h"
#include "Assets/league_cup/PanelLoad.h"
#include "Assets/league_cup/CupTexts.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupMainScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/HelpIconEventThrow.h"
#include "Assets/ui_common/HelpTitle.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using Common::PopupType;
using CupTexts::Localize;
using CupWidgets::SetText;
using CupWidgets::Show;
using OrvexEngine::GameObject;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

constexpr const char* kCupAtlasTexture = "UICupAtlas";
// How long a pressed sprite stays up before its button acts. The detail back button waits this
// time twice, so it acts after 0.6 seconds.
constexpr float kPressSeconds = 0.3f;
// The class list sits at this depth while its items are loaded or the detail view is in front.
// OnShowCupClassEnded raises it to kShownClassDepth once the list is the thing to look at.
constexpr int32_t kHiddenClassDepth = -10;
constexpr int32_t kShownClassDepth = 5;
// Result code that the cup requests and the join handle apart from other failures: it leads to
// ShowInvalidCup, whose pop-up goes back to the main menu, and not to the general error pop-up.
constexpr int32_t kExpiredCup = 23204;
// Local position of the help icon in the main state. With a class selected the icon is placed by
// the subtitle instead, see SetHelp.
constexpr float kMainHelpX = -54;
constexpr float kMainHelpY = 312;
// The title stands all but invisible in the main state, where the tabs name the cup.
constexpr float kFaintTitle = 1.0f / 255.0f;

// A request's answer for the screen, dropped when the screen went meanwhile.
template <auto Handler>
ResultCallback Answer(UICupMain* screen) {
    // The callback captures the holder and not the raw pointer, because the answer can come after
    // the screen is destroyed. The cast back is valid since the holder was made from a UICupMain.
    const HeldBehaviour self(screen);
    return [self](int32_t result) {
        if (self)
            (static_cast<UICupMain*>(self.GetLayout())->*Handler)(result);
    };
}

// State of the basic cup, or null while there is no CupManager. The instance is looked up again at
// each call, so no pointer to it is kept in the screen.
CupManagerState* Cups() {
    CupManager* cups = CupManager::get_instance();
    return cups != nullptr ? &cups->State() : nullptr;
}

ExpertCupManager* Expert() {
    return ExpertCupManager::get_instance();
}

// An empty object and an object without the component both give null, so callers need one test for
// the two cases.
CupClassScrollItemTriger* TrigerOf(const GameObject& item) {
    return item ? item.GetComponent<CupClassScrollItemTriger>() : nullptr;
}

UIPanel* PanelOf(const GameObject& object) {
    return object ? object.GetComponent<UIPanel>() : nullptr;
}

void SetDepth(const GameObject& object, int32_t depth) {
    if (UIPanel* panel = PanelOf(object))
        panel->depth = depth;
}

} // namespace

// The screen is not usable when Start returns. LoadAtlas first waits for the texture and then
// calls InitInstance, which finds the views, wires the buttons and sends the first request.
void UICupMain::Start() {
    ReportScreenFaults(kUICupMainScreen, *this);
    Game::StartCoroutine<&UICupMain::LoadAtlas>(*this);
    if (GameManager::isPlayChallenge) {
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
            loader->ShowDarkLoadingProgress();
        // The flag asks for the dark loading display once. It is cleared even when no loader was
        // there, so a later opening of the screen does not show it again.
        GameManager::isPlayChallenge = false;
    }
}

// LoadUI and LoadSelectCarPanel have already unsubscribed when the screen leaves through them, so
// this can be the second removal. It covers the screen being destroyed in another way.
void UICupMain::OnDestroy() {
    RemovePopupDelegate();
}

Orvex::ManagedCoroutine UICupMain::LoadAtlas() {
    // InitInstance has to stay behind this wait: it activates the panels that draw from the atlas
    // and sends the request whose answer fills the class list.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadScreenAtlasTexture(atlasCup, Orvex::ManagedStringFromUTF8(kCupAtlasTexture)));
    InitInstance();
}

// The kind of cup is kept on the expert manager and not in the screen, so it outlives the screen
// until LoadUI resets it. Without that manager the screen works as the basic cup.
bool UICupMain::IsExpert() const {
    const ExpertCupManager* expert = Expert();
    return expert != nullptr && expert->isExpertCup;
}

// A class number of -1 means no selection. The two managers hold their own numbers, and one of
// them being set is enough to put the screen in its detail state: InitButtons, OnShowCupClassEnded
// and OnBackKey decide by this.
bool UICupMain::HasSelection() const {
    const CupManagerState* cups = Cups();
    const ExpertCupManager* expert = Expert();
    return (cups != nullptr && cups->mSelectClassNo != -1) ||
           (expert != nullptr && const_cast<ExpertCupManager*>(expert)->State().mSelectClassNo != -1);
}

// Both numbers are reset whatever the current kind is, because HasSelection looks at both. A
// number left on the other manager would keep the screen in the detail state.
void UICupMain::ClearSelections() {
    if (CupManagerState* cups = Cups())
        cups->mSelectClassNo = -1;
    if (ExpertCupManager* expert = Expert())
        expert->State().mSelectClassNo = -1;
}

UICupClassScrollManager* UICupMain::ClassList() const {
    return CupFrame::ClassListIn(m_goCupClassScrollView);
}

UICupDetailScrollManager* UICupMain::DetailList() const {
    return CupFrame::DetailListIn(m_goCupDetailScrollView);
}

const char* UICupMain::TitleKey() const {
    return IsExpert() ? "CUI_TYPE_EXPERT" : "TITLE_CHALLENGE_CUP";
}

// Sets the help topic and the icon's place. With `place` true the icon goes to the fixed main
// position, here (-54, 312). Otherwise it is aligned to the subtitle, which needs the
// HelpIconEventThrow component; without it the icon stays where it is.
void UICupMain::SetHelp(int32_t topic, bool place) {
    HelpIconEventThrow* help = m_goHelp ? m_goHelp.GetComponent<HelpIconEventThrow>() : nullptr;
    if (help != nullptr)
        help->helpTitle = topic;
    if (place && m_goHelp)
        m_goHelp.transform().localPosition(OrvexEngine::Vector3(kMainHelpX, kMainHelpY, 0));
    else if (help != nullptr)
        help->RefreshIconPosition(m_lbTopSubTitle);
}

void UICupMain::InitInstance() {
    // Taps stay off from here until OnShowCupClassEnded has built the list and decided between the
    // main and the detail state, or until an error pop-up opens the gate.
    enableClick = false;
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(this).transform();
    // The two scroll views are not serialized fields of the prefab, so they are looked up by their
    // paths. This must come before SetDepth, ClassList and DetailList, which work on the found
    // objects.
    m_goCupClassScrollView = UITools::FindChild(OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                UICupMainScreen::kClassView);
    m_goCupDetailScrollView = UITools::FindChild(OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                 UICupMainScreen::kDetailView);
    SetDepth(m_goCupClassScrollView, kHiddenClassDepth);
    if (TweenPosition* tween = m_goCupDetailScrollView ? m_goCupDetailScrollView.GetComponent<TweenPosition>() : nullptr)
        m_acDetailScrollViewOrgCurve = tween->animationCurve;
    CupFrame::FindShared(*this);
    // Panel_mid is left out on purpose of order: OnCupRankSummay activates it when the rank
    // summary has arrived, while the top and bottom bars can show at once.
    for (const char* part : {"Panel_top", "Panel_bot"})
        if (const OrvexEngine::Transform child = self.Find(part))
            child.gameObject().SetActive(true);
    InitPlayerValue();
    InitButtons();
    // The pop-up events are subscribed before the request goes out, since its answer may open an
    // error pop-up whose button has to come back to OnOkBtn.
    AddPopupDelegate();
    if (CupManagerState* cups = Cups())
        cups->RequestGameCup(Answer<&UICupMain::OnCupData>(this));
}

// Fills the three counters of the bars. The trophy count is GetPlayerStar, the same balance
// OnRightBtn holds against a class cost of type 314. Without a player manager the labels keep
// their text. OnJoin refreshes the counters after a paid entry.
void UICupMain::InitPlayerValue() {
    PlayerDataManager* player = playerMgrInstance;
    if (player == nullptr)
        return;
    SetText(m_lbTrophyCnt, CupTexts::Grouped(player->GetPlayerStar()));
    SetText(m_lbCoinCnt, CupTexts::Grouped(player->GetPlayerCoin()));
    SetText(m_lbCouponCnt, CupTexts::Grouped(player->GetPlayerGachaPoint()));
}

// Switches the top bar between the kinds: the expert cup shows trophies and coins, the basic cup
// the battery and the help icon. The coupon box is hidden for both.
void UICupMain::SetTitleForKind(bool expert) {
    Show(m_goTitleCoupon, false);
    Show(m_goTitleTrophy, expert);
    Show(m_goTitleCoin, expert);
    Show(goBattery, !expert);
    Show(m_goHelp, !expert);
    SetText(m_lbTopTitle, Localize(expert ? "CUI_TYPE_EXPERT" : "TITLE_CHALLENGE_CUP"));
}

// A toggle set before its start tells no change, so the labels are recoloured here as well.
void UICupMain::ChooseTab(bool expert) {
    if (m_tgBasic == nullptr || m_tgExpert == nullptr)
        return;
    // Both toggles are set before OnTabChanged is called, because it derives the two label colours
    // from the value of m_tgExpert alone.
    m_tgExpert->set_value(expert);
    m_tgBasic->set_value(!expert);
    OnTabChanged();
}

// Puts the bars in the main or the detail state according to HasSelection. It can run more than
// once: OnShowCupClassEnded calls it again after dropping a selection, so each step sets a full
// state and does not toggle one.
void UICupMain::InitButtons() {
    const bool expert = IsExpert();
    ChooseTab(expert);
    SetTitleForKind(expert);
    const GameObject basicTab = m_tgBasic != nullptr ? OrvexEngine::ScriptBehaviour(m_tgBasic).gameObject() : GameObject();
    const GameObject expertTab =
        m_tgExpert != nullptr ? OrvexEngine::ScriptBehaviour(m_tgExpert).gameObject() : GameObject();
    // With a selection the subtitle, the full title and the detail back button show. Without one
    // the tabs and the main back button take their place.
    const bool selected = HasSelection();
    Show(m_lbTopSubTitle, selected);
    Show(m_lbTopTitle, true);
    if (m_lbTopTitle != nullptr)
        m_lbTopTitle->set_alpha(selected ? 1.0f : kFaintTitle);
    Show(basicTab, !selected);
    Show(expertTab, !selected);
    if (!selected) {
        if (!expert)
            ChooseTab(false);
        SetHelp(static_cast<int32_t>(HELP_TITLE::CUP_MAIN), true);
    } else {
        SetHelp(static_cast<int32_t>(HELP_TITLE::CUP_DETAIL), false);
    }
    Show(m_goTopBackButtonMain, !selected);
    Show(m_goTopBackButtonDetail, selected);
    const struct {
        const GameObject& button;
        const char* method;
    } wired[] = {{m_goTopBackButtonMain, "OnMainBackButtonClicked"},
                 {m_goTopBackButtonDetail, "OnDetailBackButtonClicked"},
                 {m_goLastResultButton, "OnLastResultButtonClicked"},
                 {m_goStartButton, "OnStartButtonClicked"}};
    for (const auto& button : wired) {
        if (!button.button)
            continue;
        // An existing UIButtonMessage is reused, and one is added just when it is missing. Adding
        // one on each run would leave several on the same button, and a tap would then send its
        // message several times.
        UIButtonMessage* message = button.button.GetComponent<UIButtonMessage>();
        if (message == nullptr)
            message = button.button.AddComponent<UIButtonMessage>();
        if (message != nullptr) {
            message->target = OrvexEngine::ScriptBehaviour(this).gameObject();
            // The click is sent by method name, so these strings must match the methods' names.
            // The four are also registered with ORVEX_METHOD at the end of the file; a rename has
            // to change both places.
            message->functionName = Orvex::ManagedStringFromUTF8(button.method);
        }
    }
}

void UICupMain::OnCupData(int32_t result) {
    // The expired code is tested before the general failure, because it also differs from
    // kResultSuccess and would otherwise open the wrong pop-up.
    if (result == kExpiredCup) {
        ShowInvalidCup();
        return;
    }
    if (result != kResultSuccess) {
        ShowErrorResult(result, true);
        return;
    }
    CupManagerState* cups = Cups();
    const int32_t playerLv = playerMgrInstance != nullptr ? playerMgrInstance->GetPlayerLevel() : 0;
    if (cups->m_CupClassInfo != nullptr)
        for (const auto& [classNo, cupClass] : cups->m_CupClassInfo->GetClassTable()) {
            if (cupClass == nullptr)
                continue;
            // A class without an entry in dicLimitLv counts as limit 0 and is open to every level.
            // With a limit of 10, a player of level 9 gets no recent cup number for that class,
            // and one of level 10 does. A missing player manager counts as level 0.
            const int32_t* limit = cups->dicLimitLv.Find(classNo);
            for (const auto& [cupNo, cup] : cupClass->GetCupTable())
                if (playerLv >= (limit != nullptr ? *limit : 0))
                    RankData::get_instance()->SetRecentCupNo(classNo, cupNo);
        }
    // Second step of the loading chain: cup data, then rank summary, then the class list, then
    // OnShowCupClassEnded. Both kinds of cup go through these same two requests.
    cups->RequestCupRankSummary(Answer<&UICupMain::OnCupRankSummay>(this));
}

void UICupMain::OnCupRankSummay(int32_t result) {
    if (result == kExpiredCup) {
        ShowInvalidCup();
        return;
    }
    if (result != kResultSuccess) {
        ShowErrorResult(result, true);
        // The other call of DestroyBeforeMenu is in OnShowCupClassEnded, which is not reached when
        // the summary fails, so it is made here too.
        CupFrame::DestroyBeforeMenu(atlasCup);
        return;
    }
    InitPointGroup();
    if (const OrvexEngine::Transform mid = OrvexEngine::ScriptBehaviour(this).transform().Find("Panel_mid"))
        mid.gameObject().SetActive(true);
    RankData* marks = RankData::get_instance();
    // Opens the help by itself on the first visit. The mark is set even if no UIHelp was found, so
    // the attempt is made once and not at each entry.
    if (marks != nullptr && !marks->IsToolTipShow(CHALLENGE)) {
        const GameObject root = GameObject::Find("UI Root");
        MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
        UIHelp* help = menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
        if (help != nullptr)
            help->Show(HELP_TITLE::CUP_MAIN, OrvexEngine::ScriptBehaviour(this).gameObject());
        marks->SetToolTipShow(CHALLENGE);
    }
    PartytrackPlugIn::SendEvent(Activity::FIRST_CUP_ENTER);
    UICupClassScrollManager* list = ClassList();
    if (list == nullptr)
        return;
    // The handler is added before the list is told to build, so that the end event cannot come
    // before someone listens. The list then carries on in OnShowCupClassEnded.
    list->add_onShowCupClassEnd(MakeDelegate<OnShowCupClassEnd>(this, &UICupMain::OnShowCupClassEnded));
    if (IsExpert())
        list->ShowExpertCupClass();
    else
        list->ShowCupClass();
}

// Decides what the screen shows once the class items exist. A selection kept on a manager leads
// straight into that class, or to a pop-up if it is no longer joined. Otherwise the list opens for
// tapping, with the T1 notice or the point effect on top where they apply.
void UICupMain::OnShowCupClassEnded() {
    const UICupClassScrollManager* list = ClassList();
    bool closedT1 = false;
    Show(m_goLastResultButton, false);
    GameObject selected;
    const CupManagerState* cups = Cups();
    const ExpertCupManager* expert = Expert();
    const int32_t basicNo = cups != nullptr ? cups->mSelectClassNo : -1;
    const int32_t expertNo = expert != nullptr ? const_cast<ExpertCupManager*>(expert)->State().mSelectClassNo : -1;
    bool entered = false;
    if (HasSelection() && list != nullptr) {
        const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(const_cast<UICupClassScrollManager*>(list)).transform();
        // Looks for the item of the remembered class and stops at the first match. The selection
        // can come from an earlier screen, so its class may be missing from the new list;
        // `selected` then stays empty and TrigerOf gives null.
        for (int32_t at = 0; at < grid.childCount() && !selected; ++at) {
            const GameObject child = grid.GetChild(at).gameObject();
            const CupClassScrollItemTriger* triger = TrigerOf(child);
            if (triger != nullptr && (triger->m_classNum == basicNo || triger->m_classNum == expertNo))
                selected = child;
        }
        const CupClassScrollItemTriger* triger = TrigerOf(selected);
        // A selection whose class is gone or locked returns to the main state, taps on.
        if (triger != nullptr && triger->m_state != CupClassScrollItemTriger::LOCKED) {
            Show(m_goCupClassScrollView, false);
            SetDepth(m_goCupClassScrollView, kHiddenClassDepth);
            entered = true;
            // Tested before ClassSelectedAction, which would offer a join for an unjoined class. A
            // remembered class that is not joined is taken for a cup that has ended, and the
            // pop-up's OK goes to the main menu.
            if (triger->m_state == CupClassScrollItemTriger::NOT_JOINED) {
                enableClick = false;
                if (popupUIManager != nullptr)
                    popupUIManager->OpenSinglePopup(Localize(TitleKey()),
                                                    Localize("CUI_POPUP_INVALID_CUP_NO"), Localize("OK"),
                                                    PopupType::POPUP_INVALID_CUP_NO, this);
            } else {
                // ClassSelectedAction is called directly and not through OnClassSelected, which
                // would return at once because the gate is still closed here. For a joined class
                // it asks for the rank list.
                ClassSelectedAction(selected);
            }
        } else {
            ClearSelections();
            // InitButtons must follow ClearSelections: it reads HasSelection to bring back the
            // tabs and the main back button. `entered` stays false, so the next block shows the
            // list and opens the gate.
            InitButtons();
        }
    }
    if (!entered) {
        Show(m_goCupClassScrollView, true);
        SetDepth(m_goCupClassScrollView, kShownClassDepth);
        enableClick = true;
        if (m_goHelp)
            m_goHelp.transform().localPosition(OrvexEngine::Vector3(kMainHelpX, kMainHelpY, 0));
        if (!IsExpert() && list != nullptr) {
            // Assumes class 1 is gone until an item with that number turns up. A basic list with
            // classes 2 and 3 leaves closedT1 true, one with 1 and 2 makes it false. The expert
            // list is not looked at.
            closedT1 = true;
            const OrvexEngine::Transform grid =
                OrvexEngine::ScriptBehaviour(const_cast<UICupClassScrollManager*>(list)).transform();
            for (int32_t at = 0; at < grid.childCount(); ++at) {
                const CupClassScrollItemTriger* triger = TrigerOf(grid.GetChild(at).gameObject());
                if (triger != nullptr && triger->m_classNum == 1)
                    closedT1 = false;
            }
        }
    }
    CupFrame::DestroyBeforeMenu(atlasCup);
    if (closedT1 && RankData::get_instance() != nullptr && !RankData::get_instance()->IsT1ClosedPopupShown()) {
        // The gate is closed again under the notice. OnOkBtn reopens it, and the POPUP_DEFAULT
        // type has no further effect there.
        enableClick = false;
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localize("TITLE_CHALLENGE_CUP"), Localize("CUI_T1_CLOSED"),
                                            Localize("OK"), PopupType::POPUP_DEFAULT, this);
    }
    CupManagerState* state = Cups();
    // enableClick is true here just when the plain list is showing, with no pop-up and no class
    // being entered. The point effect is limited to that case, and m_goSkipper appears with it.
    if (enableClick && state != nullptr && state->IsPointChanged()) {
        Show(m_goSkipper, true);
        StartPointGainEffect();
    } else {
        Show(m_goSkipper, false);
    }
}

// An empty remaining time means there is nothing to wait for: the full icon replaces the timer,
// and the time label keeps its old text because it is hidden. The count reads as remaining over
// maximum, for example "3/5".
void UICupMain::CheckBatteryState() {
    BatteryManager* battery = BatteryManager::get_instance();
    if (battery == nullptr)
        return;
    const std::string remain = battery->GetRemainTimeString();
    Show(goBatteryTimer, !remain.empty());
    Show(goBatteryFullIcon, remain.empty());
    if (!remain.empty())
        SetText(lbBatteryTime, remain);
    SetText(lbBatteryCnt, std::to_string(battery->get_remainCnt()) + "/" + std::to_string(battery->get_maxCnt()));
}

// Tabs.

namespace {

// Reloads the class list for the other kind without leaving the screen. The gate closes first and
// opens again at the end of the loading chain in OnShowCupClassEnded or in an error pop-up.
void SwitchKind(UICupMain& screen, bool expert) {
    if (!screen.enableClick)
        return;
    screen.enableClick = false;
    // The kind is set before the request, because OnCupRankSummay asks IsExpert which list to
    // build when the answer comes.
    if (ExpertCupManager* manager = Expert())
        manager->isExpertCup = expert;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->ShowLoadingProgress();
    screen.ChooseTab(expert);
    screen.SetTitleForKind(expert);
    // The old items go before the new ones arrive, and the list is lowered until it is filled
    // again. Otherwise items of both kinds could stand in one grid, and OnShowCupClassEnded
    // searches the whole grid.
    screen.DestroyClassItem();
    SetDepth(screen.m_goCupClassScrollView, kHiddenClassDepth);
    if (CupManagerState* cups = Cups())
        cups->RequestGameCup(Answer<&UICupMain::OnCupData>(&screen));
}

} // namespace

void UICupMain::OnToggleBasicClick() {
    SwitchKind(*this, false);
}

void UICupMain::OnToggleExpertClick() {
    SwitchKind(*this, true);
}

void UICupMain::OnTabChanged() {
    if (m_tgBasic == nullptr || m_tgExpert == nullptr)
        return;
    // Both colours follow from the expert toggle, so one label is white and the other gray even if
    // the two toggles disagree for a moment.
    const bool expert = m_tgExpert->get_value();
    const Orvex::ColorLayout white{1, 1, 1, 1};
    const Orvex::ColorLayout gray{0.5f, 0.5f, 0.5f, 1};
    UILabel* expertLabel =
        UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(m_tgExpert).gameObject(), "Label");
    UILabel* basicLabel =
        UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(m_tgBasic).gameObject(), "Label");
    if (expertLabel != nullptr)
        expertLabel->color = expert ? white : gray;
    if (basicLabel != nullptr)
        basicLabel->color = expert ? gray : white;
}

void UICupMain::DestroyClassItem() {
    const GameObject grid = UITools::FindChild(m_goCupClassScrollView, "Grid");
    if (!grid)
        return;
    const OrvexEngine::Transform at = grid.transform();
    // Takes child 0 as often as there were children at the start. This relies on UITools::Destroy
    // removing the child from the grid at once; if it stayed until the end of the frame, the same
    // child would be hit each time.
    for (int32_t count = at.childCount(); count > 0; --count) {
        UITools::Destroy(at.GetChild(0).gameObject());
    }
}

// Classes and joining.

void UICupMain::OnClassSelected(GameObject item) {
    // A second tap while the first is being handled is dropped here. The gate stays closed through
    // the requests that follow and opens again through a pop-up's button or on a failure.
    if (!enableClick)
        return;
    enableClick = false;
    ClassSelectedAction(item);
}

// A locked class is not selected, so neither manager's number changes. The pop-up names the level
// needed, and its OK arrives as POPUP_ERROR in OnOkBtn, which opens the gate again.
void UICupMain::OnLockedClassClicked(GameObject item) {
    if (!enableClick)
        return;
    enableClick = false;
    const CupClassScrollItemTriger* triger = TrigerOf(item);
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(
            Localize(TitleKey()),
            CupTexts::Format("CUI_POPUP_NOT_ENOUGH_USER_LV",
                             {std::to_string(triger != nullptr ? triger->m_joinLimitLevel : 0)}),
            Localize("OK"), PopupType::POPUP_ERROR, this);
}

void UICupMain::ClassSelectedEffect() {
    CupClassScrollItemManager* item =
        m_goDummyClassTarget ? m_goDummyClassTarget.GetComponent<CupClassScrollItemManager>() : nullptr;
    if (item != nullptr)
        Show(item->m_spSelectedLine, true);
}

// More than the reverse of the highlight: it also clears the selection on both managers, so the
// screen counts as being in its main state again. m_goDummyClassTarget itself is kept.
void UICupMain::ClassSelectedDeEffect() {
    CupClassScrollItemManager* item =
        m_goDummyClassTarget ? m_goDummyClassTarget.GetComponent<CupClassScrollItemManager>() : nullptr;
    if (item != nullptr)
        Show(item->m_spSelectedLine, false);
    ClearSelections();
}

void UICupMain::ClassSelectedAction(GameObject item) {
    // Set before anything else, because ClassSelectedEffect, CheckAndEnter, CheckAndJoin and
    // OnJoin get the item from this field and not as an argument.
    m_goDummyClassTarget = item;
    ClassSelectedEffect();
    const CupClassScrollItemTriger* triger = TrigerOf(item);
    if (triger == nullptr) {
        enableClick = true;
        return;
    }
    // The class number is stored before a request is made: RequestCupClassRank and RequestCupJoin
    // take no class argument here, so the manager's selection is what tells them the class.
    if (IsExpert()) {
        Expert()->State().mSelectClassNo = triger->m_classNum;
    } else {
        Cups()->mSelectClassNo = triger->m_classNum;
        // The car grade is checked for the basic cup alone. The number was stored just before, so
        // a failed check has to undo it with ClassSelectedDeEffect, or the screen would count as
        // being in the detail state behind the pop-up.
        if (!CupManagerState::IsCarGradeLimitPassed(triger->m_limitCarGrade)) {
            enableClick = false;
            ClassSelectedDeEffect();
            if (popupUIManager != nullptr)
                popupUIManager->OpenSinglePopup(
                    Localize("TITLE_CHALLENGE_CUP"),
                    CupTexts::Format("LABEL_EMPTY_CAR", {std::to_string(triger->m_limitCarGrade)}),
                    Localize("OK"), PopupType::POPUP_ERROR, this);
            return;
        }
    }
    // A joined class goes on to its rank list, an unjoined one to the join question. Locked items
    // have their own handler, OnLockedClassClicked.
    if (triger->m_state == CupClassScrollItemTriger::JOINED)
        CheckAndEnter();
    else if (triger->m_state == CupClassScrollItemTriger::NOT_JOINED)
        CheckAndJoin();
}

// Common end for a cup that is over, whether the server answered kExpiredCup or the close time has
// passed. The selection is dropped, and OK on POPUP_INVALID_CUP_NO leads to the main menu. It also
// works before an item was tapped, as the highlight step skips an empty target.
void UICupMain::ShowInvalidCup() {
    enableClick = false;
    ClassSelectedDeEffect();
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localize(TitleKey()), Localize("CUI_POPUP_INVALID_CUP_NO"),
                                        Localize("OK"), PopupType::POPUP_INVALID_CUP_NO, this);
}

// Returns true when the caller may go on. On false the pop-up is already open, so callers just
// return. Without cup state the class counts as open.
bool UICupMain::CheckCloseTime(int32_t closeTime) {
    const CupManagerState* cups = Cups();
    if (cups == nullptr || !cups->IsCupClosed(closeTime))
        return true;
    ShowInvalidCup();
    return false;
}

// Asks before joining and sends nothing yet. The request follows in OnRightBtn when POPUP_CUP_JOIN
// is confirmed; cancel or close undoes the selection in OnLeftBtn.
void UICupMain::CheckAndJoin() {
    const CupClassScrollItemTriger* triger = TrigerOf(m_goDummyClassTarget);
    if (triger == nullptr || !CheckCloseTime(triger->m_classCloseTime))
        return;
    enableClick = false;
    // Cost type 314 is worded as trophies and the rest as coins. The basic text takes the required
    // car grade as a third value, which the expert text does not have.
    const std::string currency = Localize(triger->m_classCostType == 314 ? "TROPHY" : "COIN");
    const bool expert = IsExpert();
    const std::string text =
        expert ? CupTexts::Format("CUI_EXPERT_POPUP_JOIN_EXPLAIN", {currency, std::to_string(triger->m_classCost)})
               : CupTexts::Format("CUI_POPUP_JOIN_EXPLAIN", {currency, std::to_string(triger->m_classCost),
                                                             std::to_string(triger->m_limitCarGrade)});
    if (popupUIManager != nullptr)
        popupUIManager->OpenChoosePopup(Localize(expert ? "CUI_TYPE_EXPERT" : "TITLE_CHALLENGE_CUP"), text,
                                        Localize("CANCEL"), Localize("OK"), PopupType::POPUP_CUP_JOIN, this);
}

namespace {

// The class-rank request of the selected class, on the expert or the basic manager.
void RequestClassRank(UICupMain& screen) {
    // The two managers answer with different table types, so there is a callback for each kind.
    // Both hold the screen through HeldBehaviour and do nothing if it has gone before the answer
    // comes.
    const HeldBehaviour self(&screen);
    if (screen.IsExpert()) {
        Expert()->State().RequestCupClassRank(
            [self](int32_t result, std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> table) {
                if (self)
                    static_cast<UICupMain*>(self.GetLayout())->ShowExpertCupDetail(result, std::move(table));
            });
        return;
    }
    Cups()->RequestCupClassRank(
        [self](int32_t result, std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> table) {
            if (self)
                static_cast<UICupMain*>(self.GetLayout())->ShowCupDetail(result, std::move(table));
        });
}

} // namespace

void UICupMain::CheckAndEnter() {
    const CupClassScrollItemTriger* triger = TrigerOf(m_goDummyClassTarget);
    // The close time is checked at the tap and not when the list was built, since the list may
    // have been open long enough for the cup to end.
    if (triger == nullptr || !CheckCloseTime(triger->m_classCloseTime))
        return;
    RequestClassRank(*this);
}

void UICupMain::OnJoin(int32_t result) {
    if (result == kExpiredCup) {
        ShowInvalidCup();
        return;
    }
    if (result != kResultSuccess) {
        // The class was not joined, so highlight and selection are taken back before the error
        // shows. `isBack` is false because the class list is still good and can be used further.
        ClassSelectedDeEffect();
        ShowErrorResult(result, false);
        return;
    }
    UISoundEffectPlayer::PlayClip(EffectName::PAY);
    RefreshPlayerInfo();
    CupClassScrollItemTriger* triger = TrigerOf(m_goDummyClassTarget);
    if (triger != nullptr && triger->m_state == CupClassScrollItemTriger::NOT_JOINED) {
        // The item is changed in place, so the list need not be loaded again. A later tap on it
        // then goes through CheckAndEnter and does not offer to join a second time.
        triger->m_state = CupClassScrollItemTriger::JOINED;
        if (CupClassScrollItemManager* item = m_goDummyClassTarget.GetComponent<CupClassScrollItemManager>())
            item->SetJoinedState();
    }
    // After joining the player goes straight on to the class's rank list, the same way as for a
    // class joined before.
    RequestClassRank(*this);
}

// Buttons.

void UICupMain::OnMainBackButtonClicked() {
    // The five tap handlers from here to OnTrophyButtonClicked pass the same enableClick to
    // ScreenFlow::Gated, so the buttons share one gate with the class items and tabs.
    ScreenFlow::Gated<&UICupMain::MainBackButtonEffect>(*this, enableClick);
}

void UICupMain::OnDetailBackButtonClicked() {
    ScreenFlow::Gated<&UICupMain::DetailBackButtonEffect>(*this, enableClick);
}

void UICupMain::OnLastResultButtonClicked() {
    ScreenFlow::Gated<&UICupMain::LastResultButtonEffect>(*this, enableClick);
}

void UICupMain::OnStartButtonClicked() {
    ScreenFlow::Gated<&UICupMain::StartButtonEffect>(*this, enableClick);
}

void UICupMain::OnTrophyButtonClicked() {
    ScreenFlow::Gated<&UICupMain::TrophyButtonEffect>(*this, enableClick);
}

void UICupMain::OpenGemShop() {
    CupFrame::OpenGemShop(*this);
}

Orvex::ManagedCoroutine UICupMain::MainBackButtonEffect() {
    Show(m_spTopBackButtonMain_Pressed, true);
    co_yield WaitForSeconds(kPressSeconds);
    Show(m_spTopBackButtonMain_Pressed, false);
    StartLoadUI("UIMain", "Main");
}

Orvex::ManagedCoroutine UICupMain::DetailBackButtonEffect() {
    Show(m_spTopBackButtonDetail_Pressed, true);
    co_yield WaitForSeconds(kPressSeconds);
    Show(m_spTopBackButtonDetail_Pressed, false);
    // A second wait after the sprite is hidden again, so the button is seen released before the
    // detail view leaves. The back key calls DetailBackButtonAction directly and has neither wait.
    co_yield WaitForSeconds(kPressSeconds);
    DetailBackButtonAction();
}

Orvex::ManagedCoroutine UICupMain::LastResultButtonEffect() {
    Show(m_spLastResultButton_Pressed, true);
    co_yield WaitForSeconds(kPressSeconds);
    Show(m_spLastResultButton_Pressed, false);
    StartLoadUI("UICup", "UIChallengeCupHistory");
}

Orvex::ManagedCoroutine UICupMain::StartButtonEffect() {
    Show(m_spStartButton_Pressed, true);
    co_yield WaitForSeconds(kPressSeconds);
    Show(m_spStartButton_Pressed, false);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadSelectCarPanel().ToManagedObject());
}

Orvex::ManagedCoroutine UICupMain::TrophyButtonEffect() {
    co_yield WaitForSeconds(kPressSeconds);
    // The shop opens over this screen, which is not left. Its result and its closing come back
    // through OnShopResult and ShopCloseButtonClicked, and both end in CupFrame::AfterShop.
    if (shopUIManager != nullptr)
        shopUIManager->OpenTrophyShop();
}

Orvex::ManagedCoroutine UICupMain::LoadSelectCarPanel() {
    // The race mode is a static of GameManager and is set before the garage loads. Unlike LoadUI,
    // this path leaves isExpertCup and the selection as they are.
    GameManager::mRaceMode = IsExpert() ? GameManager::RACE_EXPERT_CHALLENGE : GameManager::RACE_CHALLENGE;
    GameManager::isGarageMode = false;
    // Unsubscribed before the load starts, so that pop-ups opened by the next panel do not call
    // the button handlers of this screen.
    RemovePopupDelegate();
    // StartPanelLoad can give null, and then there is nothing to wait for and the coroutine ends.
    if (Orvex::ManagedObject* load = LeagueCupPanels::StartPanelLoad(*this, atlasCup, Orvex::ManagedStringFromUTF8("UIDualGarage"),
                                                              Orvex::ManagedStringFromUTF8("DualGarage")))
        co_yield load;
}

void UICupMain::StartLoadUI(const char* bundleName, const char* assetName) {
    CupFrame::StartLoadUI(*this, bundleName, assetName);
}

Orvex::ManagedCoroutine UICupMain::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // Leaving through here puts the cup kind back to basic, so the cup screen starts on the basic
    // tab when it is opened next.
    if (ExpertCupManager* expert = Expert())
        expert->isExpertCup = false;
    RemovePopupDelegate();
    // Closed for the time of the load, because OnOkBtn opens the gate before it starts one, and a
    // tap in between could start another.
    enableClick = false;
    if (Orvex::ManagedObject* load = LeagueCupPanels::StartPanelLoad(*this, atlasCup, bundleName, assetName))
        co_yield load;
}

// Pop-ups, the shop and the back key.

void UICupMain::AddPopupDelegate() {
    CupFrame::Subscribe(*this);
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    // The null test keeps a repeated call from registering the handler twice; the returned handler
    // is kept because RemovePopupDelegate needs it to take the registration back.
    if (keys != nullptr && m_onOwnPopupsBackKey == nullptr)
        m_onOwnPopupsBackKey = keys->AddOwnPopups(kUICupMainScreen, *this, m_onBackKey);
}

void UICupMain::RemovePopupDelegate() {
    CupFrame::Unsubscribe(*this);
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance())
        keys->remove_onPopupBackKeyEvent(m_onOwnPopupsBackKey);
    // Reset so that a later AddPopupDelegate registers again; with the old pointer left here its
    // null test would skip that.
    m_onOwnPopupsBackKey = nullptr;
}

// The gate opens before the error shows. `isBack` is true for the loading requests, without whose
// data the screen has no list, and false for a failed join.
void UICupMain::ShowErrorResult(int32_t resultCode, bool isBack) {
    enableClick = true;
    CupFrame::ShowError(popupUIManager, resultCode, isBack, this);
}

void UICupMain::OnOkBtn(int32_t popupType) {
    // One OK handler serves the pop-ups of this screen, told apart by their type. The gate opens
    // first for them all; cases that load another screen have it closed again in LoadUI.
    enableClick = true;
    switch (popupType) {
    case PopupType::POPUP_ERROR:
    case PopupType::POPUP_INSUFFICIENT_COIN:
        ClearSelections();
        break;
    case PopupType::POPUP_INSUFFICIENT_GEM:
        ClearSelections();
        OpenGemShop();
        break;
    case PopupType::POPUP_ERROR_BACK:
        // The selection lives on the managers and outlives this screen. If it were not cleared
        // before the reload, the new cup screen would find it in OnShowCupClassEnded and try to
        // enter the class again.
        ClearSelections();
        StartLoadUI("UICup", "UIChallengeCup");
        break;
    case PopupType::POPUP_INVALID_CUP_NO:
        // Cleared for the same reason: the next visit to the cup screen should open on the list
        // and not on a cup that is over.
        ClearSelections();
        StartLoadUI("UIMain", "Main");
        break;
    default:
        break;
    }
}

// Cancelling the join question undoes the highlight and selection made by the tap. For the other
// types it is enough to open the gate, for example for missing coins, where the selection was
// dropped before the pop-up opened.
void UICupMain::OnLeftBtn(int32_t popupType) {
    enableClick = true;
    if (popupType == PopupType::POPUP_CUP_JOIN)
        ClassSelectedDeEffect();
}

void UICupMain::OnCloseBtn(int32_t popupType) {
    OnLeftBtn(popupType);
}

void UICupMain::OnRightBtn(int32_t popupType) {
    // Unlike the left and OK buttons, this handler does not open the gate at the start. It stays
    // closed while a join or retry request runs, so the same payment cannot be sent by a second
    // tap.
    if (popupType == PopupType::POPUP_CUP_JOIN) {
        const CupClassScrollItemTriger* triger = TrigerOf(m_goDummyClassTarget);
        PlayerDataManager* player = playerMgrInstance;
        if (triger == nullptr || player == nullptr) {
            enableClick = true;
            return;
        }
        // The balance is compared here before the join is requested. With a cost of 50, a player
        // with 50 trophies passes and one with 49 is sent to the gem pop-up, whose OK opens the
        // gem shop. The same is done below with coins for type 315.
        if (triger->m_classCostType == 314 && player->GetPlayerStar() < triger->m_classCost) {
            enableClick = false;
            ClassSelectedDeEffect();
            if (popupUIManager != nullptr)
                popupUIManager->OpenSinglePopup(
                    Localize("POPUP_INSUFFICIENT_GEM_TITLE"), Localize("POPUP_INSUFFICIENT_GEM_DESC"),
                    Localize("BTN_BUY_GEM"), PopupType::POPUP_INSUFFICIENT_GEM, this);
            return;
        }
        if (triger->m_classCostType == 315 && player->GetPlayerCoin() < triger->m_classCost) {
            enableClick = false;
            ClassSelectedDeEffect();
            // This pop-up has two choices: the left one returns to the list, the right one comes
            // back to this method as POPUP_INSUFFICIENT_COIN and opens the crew screen.
            if (popupUIManager != nullptr)
                popupUIManager->OpenChoosePopup(Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
                                                Localize("POPUP_INSUFFICIENT_COIN_DESC"), Localize("OK"),
                                                Localize("CSUI_TITLE_CREW_SYSTEM"),
                                                PopupType::POPUP_INSUFFICIENT_COIN, this);
            return;
        }
        // The answer comes to OnJoin for both kinds. The class to join is the selection stored in
        // ClassSelectedAction.
        if (IsExpert())
            Expert()->State().RequestCupJoin(Answer<&UICupMain::OnJoin>(this));
        else
            Cups()->RequestCupJoin(Answer<&UICupMain::OnJoin>(this));
        return;
    }
    if (popupType == PopupType::POPUP_CUP_RETRY) {
        // A retry takes its class, cup and price from m_goDummyClassClone, where the join uses
        // m_goDummyClassTarget. If the clone is empty nothing is sent and the gate opens.
        const CupClassScrollItemTriger* triger = TrigerOf(m_goDummyClassClone);
        if (triger == nullptr) {
            enableClick = true;
            return;
        }
        const HeldBehaviour self(this);
        // A retry answers with two values, the result and the remaining count, so the Answer
        // helper for a single result does not fit and the holder is captured by hand.
        auto answered = [self](int32_t result, int32_t remain) {
            if (self)
                static_cast<UICupMain*>(self.GetLayout())->UpdateChanceInfo(result, remain);
        };
        if (IsExpert())
            Expert()->State().RequestRetry(triger->m_classNum, triger->m_cupNum, triger->m_retryItemType,
                                           triger->m_retryItemCnt, answered);
        else
            Cups()->RequestRetry(triger->m_classNum, triger->m_cupNum, triger->m_retryItemType, triger->m_retryItemCnt,
                                 answered);
        return;
    }
    if (popupType == PopupType::POPUP_INSUFFICIENT_COIN) {
        StartLoadUI("UICrewSystem", "CrewSystemMain");
        return;
    }
    // Reached for the types not handled above; without it the gate would stay closed after their
    // pop-up is gone.
    enableClick = true;
}

void UICupMain::OnShopResult() {
    CupFrame::AfterShop(*this);
}

void UICupMain::ShopCloseButtonClicked() {
    CupFrame::AfterShop(*this);
}

void UICupMain::OnBackKey() {
    // TakeBackKey decides first whether the key is for this screen now. After that the innermost
    // open thing is closed: the point reward pop-up, then the detail view, and from the plain
    // class list the key goes to the main menu.
    if (!CupFrame::TakeBackKey(*this))
        return;
    if (m_goCupPointPopup && m_goCupPointPopup.activeInHierarchy()) {
        ClosePointRewardPopup();
        return;
    }
    if (!HasSelection()) {
        StartLoadUI("UIMain", "Main");
        return;
    }
    DetailBackButtonAction();
}

ORVEX_SCRIPT_CLASS(UICupMain) {
    // Registers the class with the script runtime. Fields filled by the prefab are listed as
    // serialized, and those set while running, such as the scroll views found in InitInstance, as
    // plain fields. A method called by name, like the button handlers wired in InitButtons, needs
    // its entry here.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICupMain")
        ORVEX_FIELD(enableClick)
        ORVEX_SERIALIZED_FIELD(popupUIManager)
        ORVEX_FIELD(m_goCupClassScrollView)
        ORVEX_FIELD(m_goCupDetailScrollView)
        ORVEX_FIELD(m_acDetailScrollViewOrgCurve)
        ORVEX_FIELD(m_goDummyClassTarget)
        ORVEX_FIELD(m_goDummyClassClone)
        ORVEX_SERIALIZED_FIELD(m_goDummyParent)
        ORVEX_SERIALIZED_FIELD(goBattery)
        ORVEX_SERIALIZED_FIELD(goBatteryTimer)
        ORVEX_SERIALIZED_FIELD(goBatteryFullIcon)
        ORVEX_SERIALIZED_FIELD(lbBatteryTime)
        ORVEX_SERIALIZED_FIELD(lbBatteryCnt)
        ORVEX_SERIALIZED_FIELD(atlasCup)
        ORVEX_SERIALIZED_FIELD(m_goHelp)
        ORVEX_SERIALIZED_FIELD(m_goStartButton)
        ORVEX_SERIALIZED_FIELD(m_spStartButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_goLastResultButton)
        ORVEX_SERIALIZED_FIELD(m_spLastResultButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_goTopBackButtonMain)
        ORVEX_SERIALIZED_FIELD(m_spTopBackButtonMain_Pressed)
        ORVEX_SERIALIZED_FIELD(m_goTopBackButtonDetail)
        ORVEX_SERIALIZED_FIELD(m_spTopBackButtonDetail_Pressed)
        ORVEX_SERIALIZED_FIELD(m_lbTrophyCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCoinCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCouponCnt)
        ORVEX_SERIALIZED_FIELD(m_goTitleTrophy)
        ORVEX_SERIALIZED_FIELD(m_goTitleCoupon)
        ORVEX_SERIALIZED_FIELD(m_goTitleCoin)
        ORVEX_SERIALIZED_FIELD(m_lbTopTitle)
        ORVEX_SERIALIZED_FIELD(m_lbTopSubTitle)
        ORVEX_SERIALIZED_FIELD(m_tgBasic)
        ORVEX_SERIALIZED_FIELD(m_tgExpert)
        ORVEX_SERIALIZED_FIELD(m_goCupPointGroup)
        ORVEX_SERIALIZED_FIELD(m_lbPointLv)
        ORVEX_SERIALIZED_FIELD(m_spPointLv)
        ORVEX_SERIALIZED_FIELD(m_lbPointDetail)
        ORVEX_SERIALIZED_FIELD(m_spPoint)
        ORVEX_SERIALIZED_FIELD(m_slPointExp)
        ORVEX_SERIALIZED_FIELD(m_spRewardType)
        ORVEX_SERIALIZED_FIELD(m_spRewardTypeCommon)
        ORVEX_SERIALIZED_FIELD(m_goCupPointPopup)
        ORVEX_SERIALIZED_FIELD(m_goItems)
        ORVEX_SERIALIZED_FIELD(m_goIndexes)
        ORVEX_SERIALIZED_FIELD(m_scmSandClock)
        ORVEX_SERIALIZED_FIELD(m_psPointLvGodRay)
        ORVEX_SERIALIZED_FIELD(m_goSkipper)
        ORVEX_FIELD(mBeforeLvl)
        ORVEX_FIELD(mAfterLvl)
        ORVEX_FIELD(mBeforeTuningSlideValue)
        ORVEX_FIELD(mAfterTuningSlideValue)
        ORVEX_FIELD(mIsLvUp)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_onOwnPopupsBackKey)
        ORVEX_FIELD(m_onShopResult)
        ORVEX_FIELD(m_onShopClose)
        ORVEX_FIELD(m_godRayHandled)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(InitPlayerValue)
        ORVEX_METHOD(RefreshPlayerInfo)
        ORVEX_METHOD(InitButtons)
        ORVEX_METHOD(OnCupData)
        ORVEX_METHOD(OnCupRankSummay)
        ORVEX_METHOD(OnShowCupClassEnded)
        ORVEX_METHOD(CheckBatteryState)
        ORVEX_METHOD(OnToggleBasicClick)
        ORVEX_METHOD(OnToggleExpertClick)
        ORVEX_METHOD(OnTabChanged)
        ORVEX_METHOD(OnClassSelected)
        ORVEX_METHOD(OnLockedClassClicked)
        ORVEX_METHOD(ClassSelectedAction)
        ORVEX_METHOD(OnJoin)
        ORVEX_METHOD(DestroyClassItem)
        ORVEX_METHOD(OnMainBackButtonClicked)
        ORVEX_METHOD(OnDetailBackButtonClicked)
        ORVEX_METHOD(OnLastResultButtonClicked)
        ORVEX_METHOD(OnStartButtonClicked)
        ORVEX_METHOD(OnTrophyButtonClicked)
        ORVEX_METHOD(OpenGemShop)
        ORVEX_METHOD(MainBackButtonEffect)
        ORVEX_METHOD(DetailBackButtonEffect)
        ORVEX_METHOD(LastResultButtonEffect)
        ORVEX_METHOD(StartButtonEffect)
        ORVEX_METHOD(TrophyButtonEffect)
        ORVEX_METHOD(LoadSelectCarPanel)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(AddPopupDelegate)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(OnShopResult)
        ORVEX_METHOD(ShopCloseButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(StartEnterAnimation)
        ORVEX_METHOD(ShowStartButton)
        ORVEX_METHOD(DetailBackButtonAction)
        ORVEX_METHOD(StartExitAnimation)
        ORVEX_METHOD(DestroyDummyAndDetailItem)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(UpdateChanceInfo)
        ORVEX_METHOD(InitPointGroup)
        ORVEX_METHOD(StartPointGainEffect)
        ORVEX_METHOD(RunExpTimer)
        ORVEX_METHOD(OnExpEffectSkip)
        ORVEX_METHOD(OpenPointRewardPopup)
        ORVEX_METHOD(ClosePointRewardPopup)
        ORVEX_METHOD(SetPointRewardPopUpLeftIndexes)
        ORVEX_METHOD(SetPointRewardPopUpItems)
        ORVEX_METHOD(StartPointLvUpEffect)
        ORVEX_METHOD(PlayPointGodLayEffect);
}

} // namespace Game
