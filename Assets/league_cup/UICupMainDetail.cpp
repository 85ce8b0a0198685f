// Assets/league_cup/UICupMainDetail.cpp: the cup screen's detail of a joined class: the header
// clone, the rank list sliding in and out, the start button, and the retry of the class's chances.
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/CupFrame.h"
#include "Assets/league_cup/CupTexts.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupMain.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/HelpTitle.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {
namespace {

using Common::PopupType;
using CupTexts::Localize;
using CupWidgets::Show;
using OrvexEngine::GameObject;

// Kept apart from the other failures: on this result the pop-up is of type POPUP_INVALID_CUP_NO
// and the tap gate stays shut while it is up.
constexpr int32_t kDetailExpiredCup = 23204;
constexpr float kSlideDelay = 0.3f;

void ShowTabs(UICupMain& screen, bool on) {
    if (screen.m_tgBasic != nullptr)
        Show(OrvexEngine::ScriptBehaviour(screen.m_tgBasic).gameObject(), on);
    if (screen.m_tgExpert != nullptr)
        Show(OrvexEngine::ScriptBehaviour(screen.m_tgExpert).gameObject(), on);
}

// Used as a pair: EnterDetail lowers the class list to -10 and DestroyDummyAndDetailItem raises it
// to 5 again, so a change of one depth has to consider the other.
void SetClassDepth(UICupMain& screen, int32_t depth) {
    if (UIPanel* panel = screen.m_goCupClassScrollView ? screen.m_goCupClassScrollView.GetComponent<UIPanel>() : nullptr)
        panel->depth = depth;
}

// Gives null both for an empty object and for one without the component, so callers test just the
// result.
CupClassScrollItemTriger* TrigerOn(const GameObject& item) {
    return item ? item.GetComponent<CupClassScrollItemTriger>() : nullptr;
}

} // namespace

// Shared entry of both cup kinds. Build is the member of UICupDetailScrollManager that fills the
// list from the given table type. The body lives in this .cpp, so every instantiation has to be
// made here as well; a use from another source file would not link.
template <typename Table, auto Build>
void UICupMain::EnterDetail(int32_t result, const std::shared_ptr<Table>& rankTable, const char* titleKey) {
    if (result == kDetailExpiredCup) {
        enableClick = false;
        ClassSelectedDeEffect();
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localize(titleKey), Localize("CUI_POPUP_INVALID_CUP_NO"),
                                            Localize("OK"), PopupType::POPUP_INVALID_CUP_NO, this);
        return;
    }
    // The selection effect is taken back before the error shows. Returning here leaves the class
    // list in place, as nothing of the detail has been built yet.
    if (result != kResultSuccess) {
        ClassSelectedDeEffect();
        ShowErrorResult(result, false);
        return;
    }
    Show(m_goCupClassScrollView, false);
    SetClassDepth(*this, -10);
    // The header of the detail is a copy of the tapped class item. It stays hidden until its
    // trigger values and selected state are set, so that a half-filled copy is not seen.
    m_goDummyClassClone = UITools::AddChild(m_goDummyParent, m_goDummyClassTarget);
    Show(m_goDummyClassClone, false);
    // The copy needs trigger values of its own: OnRetryButtonClicked later reads the retry cost
    // and count from the clone, not from the list item.
    if (CupClassScrollItemTriger* clone = TrigerOn(m_goDummyClassClone))
        clone->CopyTriggerValue(TrigerOn(m_goDummyClassTarget));
    const CupClassScrollItemTriger* target = TrigerOn(m_goDummyClassTarget);
    if (CupClassScrollItemManager* item =
            m_goDummyClassClone ? m_goDummyClassClone.GetComponent<CupClassScrollItemManager>() : nullptr)
        item->SetSelectedState(target != nullptr ? target->m_classCloseTime : 0);
    Show(m_goDummyClassClone, true);

    Show(m_goTopBackButtonMain, false);
    Show(m_goTopBackButtonDetail, true);
    CupWidgets::SetText(m_lbTopTitle, Localize(titleKey));
    Show(m_lbTopTitle, true);
    if (m_lbTopTitle != nullptr)
        m_lbTopTitle->set_alpha(1.0f);
    // The placement is handed the title label, so it runs after that label has its new text.
    CupFrame::PlaceSubtitle(m_lbTopTitle, m_lbTopSubTitle);
    Show(m_lbTopSubTitle, true);
    SetHelp(static_cast<int32_t>(HELP_TITLE::CUP_DETAIL), false);
    ShowTabs(*this, false);
    if (UICupDetailScrollManager* list = DetailList()) {
        // The listener goes on before the list is built, so that a ready signal raised during the
        // build is not missed. StartEnterAnimation then continues the entry.
        list->add_onListReady(MakeDelegate<OnListReady>(this, &UICupMain::StartEnterAnimation));
        (list->*Build)(rankTable);
    }
    Show(m_goLastResultButton, false);
    PartytrackPlugIn::SendEvent(Activity::FIRST_CUP_JOIN);
}

void UICupMain::ShowCupDetail(int32_t result, std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> rankTable) {
    EnterDetail<brask::protocol::player_cup_class_rank_table_info, &UICupDetailScrollManager::ShowDetailRankList>(
        result, rankTable, "TITLE_CHALLENGE_CUP");
}

void UICupMain::ShowExpertCupDetail(
    int32_t result, std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> rankTable) {
    EnterDetail<brask::protocol::player_expert_cup_class_rank_table_info,
                &UICupDetailScrollManager::ShowDetailExpertRankList>(result, rankTable, "CUI_TYPE_EXPERT");
}

// Runs once the rank list reports ready. The taps come back at the end of the slide through
// ShowStartButton; if there is no tween to wait for, that step is called directly, or the gate
// would stay shut.
void UICupMain::StartEnterAnimation() {
    TweenPosition* slide =
        CupFrame::SlideDetailIn(m_goDummyParent, m_goCupDetailScrollView, m_acDetailScrollViewOrgCurve, kSlideDelay);
    Show(m_goCupPointGroup, false);
    // The handler is given by name, so renaming ShowStartButton means changing this string too;
    // the compiler will not notice a mismatch.
    if (slide != nullptr)
        EventDelegate::Add(slide->onFinished, OrvexEngine::ScriptBehaviour(this), "ShowStartButton", true);
    else
        ShowStartButton();
}

void UICupMain::ShowStartButton() {
    enableClick = true;
    Show(m_goStartButton, true);
}

void UICupMain::DetailBackButtonAction() {
    Show(m_goTopBackButtonMain, true);
    Show(m_goTopBackButtonDetail, false);
    Show(m_lbTopSubTitle, false);
    // One step of an 8-bit alpha: the title is next to invisible while its object stays active.
    // EnterDetail sets it back to 1.
    if (m_lbTopTitle != nullptr)
        m_lbTopTitle->set_alpha(1.0f / 255.0f);
    ShowTabs(*this, true);
    // The managers keep the selected class for the next opening of the screen. Without clearing
    // it, leaving by the back button would still lead into this detail the next time.
    ClearSelections();
    StartExitAnimation();
    ClassSelectedDeEffect();
    Show(m_goStartButton, false);
    SetHelp(static_cast<int32_t>(HELP_TITLE::CUP_MAIN), true);
    const bool basic = !IsExpert();
    Show(m_goHelp, basic);
    Show(m_goCupPointGroup, basic);
}

// A false return means that no slide is under way, so the cleanup that reopens the gate and shows
// the class list has to run right here.
void UICupMain::StartExitAnimation() {
    if (!CupFrame::SlideDetailOut(*this, m_goDummyParent, m_goCupDetailScrollView, kSlideDelay))
        DestroyDummyAndDetailItem();
}

// Undoes what EnterDetail set up: the clone goes, the class list is shown at its front depth and
// the rank rows are cleared.
void UICupMain::DestroyDummyAndDetailItem() {
    enableClick = true;
    Show(m_goLastResultButton, false);
    CupFrame::DropClone(m_goDummyClassClone);
    Show(m_goCupClassScrollView, true);
    SetClassDepth(*this, 5);
    CupFrame::ClearDetailList(m_goCupDetailScrollView);
}

void UICupMain::OnRetryButtonClicked(GameObject) {
    // A retry press while another answer or pop-up holds the gate does nothing.
    if (!enableClick)
        return;
    const CupClassScrollItemTriger* triger = TrigerOn(m_goDummyClassClone);
    enableClick = false;
    // No pop-up can open in this case, so no button would give the taps back; the gate is reopened
    // at once.
    if (triger == nullptr || popupUIManager == nullptr) {
        enableClick = true;
        return;
    }
    const int32_t stars = playerMgrInstance != nullptr ? playerMgrInstance->GetPlayerStar() : 0;
    // Having exactly the cost is enough: with a cost of 5, 4 stars lead to the notice and 5 to the
    // question. Nothing is spent here; the choice comes back through the pop-up handlers under
    // POPUP_CUP_RETRY.
    if (stars < triger->m_retryItemCnt) {
        popupUIManager->OpenSinglePopup(
            Localize("CUI_RETRY_TITLE"),
            CupTexts::Format("CUI_RETRY_NEED_TROPHY",
                             {Localize("TROPHY"), std::to_string(triger->m_retryItemCnt)}),
            Localize("OK"), PopupType::POPUP_DEFAULT, this);
        return;
    }
    popupUIManager->OpenChoosePopup(
        Localize("CUI_RETRY_TITLE"),
        CupTexts::Format("CUI_RETRY_DETAIL", {Localize("TROPHY"), std::to_string(triger->m_retryItemCnt),
                                              std::to_string(triger->m_retryCnt)}),
        Localize("CANCEL"), Localize("OK"), PopupType::POPUP_CUP_RETRY, this);
}

void UICupMain::UpdateChanceInfo(int32_t result, int32_t remainChance) {
    if (result == kDetailExpiredCup) {
        enableClick = false;
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localize("CUI_TYPE_EXPERT"), Localize("CUI_POPUP_INVALID_CUP_NO"),
                                            Localize("OK"), PopupType::POPUP_INVALID_CUP_NO, this);
        return;
    }
    if (result != kResultSuccess) {
        // Any other failure is reported, and its OK gives the taps back; the detail stays open.
        enableClick = true;
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localize("ERROR_POPUP_TITLE"),
                                            CupTexts::Format("ERROR_CODE", {std::to_string(result)}),
                                            Localize("OK"), PopupType::POPUP_DEFAULT, this);
        return;
    }
    // The clone is what the detail shows, and the target is the item in the class list that
    // reappears after leaving. Both get the new count so that they agree; an empty object is
    // skipped.
    for (const GameObject& item : {m_goDummyClassClone, m_goDummyClassTarget})
        if (CupClassScrollItemManager* manager = item ? item.GetComponent<CupClassScrollItemManager>() : nullptr)
            manager->SetRemainChance(remainChance);
    RefreshPlayerInfo();
    enableClick = true;
}

} // namespace Game
