#include "Assets/race_ui/results/ResultScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race_ui/results/LeagueResultHandler.h"
#include "Assets/race_ui/results/PopupUIManager.h"
#include "Assets/race_ui/results/PracticeResultHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefinePopupUIManager(Orvex::ManagedImage& image) {
    using P = PopupUIManager;
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "PopupUIManager")
        .SerializedField<&P::goSinglePopup>("goSinglePopup")
        .SerializedField<&P::labelSingleTitle>("labelSingleTitle")
        .SerializedField<&P::labelSingleDesc>("labelSingleDesc")
        .SerializedField<&P::labelSingleButton>("labelSingleButton")
        .Field<&P::popupType>("popupType")
        .Field<&P::pushSinglePopupBtn>("pushSinglePopupBtn")
        .Field<&P::pushPopupCloseBtn>("pushPopupCloseBtn")
        .Method<&P::PushSinglePopupBtn>("PushSinglePopupBtn")
        .Method<&P::PushPopupCloseBtn>("PushPopupCloseBtn");
}

void DefineLeagueResultHandler(Orvex::ManagedImage& image) {
    using L = LeagueResultHandler;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LeagueResultHandler")
        .SerializedField<&L::labelGainCoinValue>("labelGainCoinValue")
        .SerializedField<&L::labelGainCouponValue>("labelGainCouponValue")
        .SerializedField<&L::labelRecordAfterValue>("labelRecordAfterValue")
        .SerializedField<&L::labelRecordBeforeValue>("labelRecordBeforeValue")
        .SerializedField<&L::labelRecordDiffValue>("labelRecordDiffValue")
        .SerializedField<&L::labelButtonOk>("labelButtonOk")
        .SerializedField<&L::spriteButtonRetry>("spriteButtonRetry")
        .SerializedField<&L::spriteButtonOK>("spriteButtonOK")
        .SerializedField<&L::spriteButtonOkPressed>("spriteButtonOkPressed")
        .SerializedField<&L::spriteButtonRetryPressed>("spriteButtonRetryPressed")
        .SerializedField<&L::m_goHeaderSuccess>("m_goHeaderSuccess")
        .SerializedField<&L::m_goHeaderFail>("m_goHeaderFail")
        .Field<&L::m_change_rank_condition>("m_change_rank_condition")
        .Field<&L::m_recent_race_time>("m_recent_race_time")
        .Field<&L::m_last_race_time>("m_last_race_time")
        .Field<&L::m_clickEnable>("m_clickEnable")
        .Field<&L::m_state>("m_state")
        .Field<&L::m_coinValue>("m_coinValue")
        .Field<&L::m_couponValue>("m_couponValue")
        .Field<&L::mIsSuccess>("mIsSuccess")
        .Field<&L::m_coinAniValue>("m_coinAniValue")
        .Field<&L::m_onBackKey>("m_onBackKey")
        .Field<&L::m_Records>("m_Records")
        .Message<&L::Start>(Messages::Start)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::StartShakeAnimation>("StartShakeAnimation")
        .Method<&L::EndSpriteResultAnimation>("EndSpriteResultAnimation")
        .Method<&L::SkipCoinAnimation>("SkipCoinAnimation")
        .Method<&L::StartCoinAnimation>("StartCoinAnimation")
        .Method<&L::OnOKButtonClicked>("OnOKButtonClicked")
        .Method<&L::OnRetryButtonClicked>("OnRetryButtonClicked")
        .Method<&L::OnBuyPartsButtonClicked>("OnBuyPartsButtonClicked")
        .Method<&L::OnBackKey>("OnBackKey")
        .Method<&L::OkButtonEffect>("OkButtonEffect")
        .Method<&L::RetryButtonEffect>("RetryButtonEffect")
        .Method<&L::OkButtonAction>("OkButtonAction")
        .Method<&L::CloseResultUI>("CloseResultUI");
}

void DefinePracticeResultHandler(Orvex::ManagedImage& image) {
    using P = PracticeResultHandler;
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, "", "PracticeResultHandler")
        .SerializedField<&P::m_lbGainCoinValue>("m_lbGainCoinValue")
        .SerializedField<&P::m_lbLastRaceTime>("m_lbLastRaceTime")
        .SerializedField<&P::m_lbCurrentRaceTime>("m_lbCurrentRaceTime")
        .SerializedField<&P::m_lbDiffRaceTime>("m_lbDiffRaceTime")
        .SerializedField<&P::m_spRetryButton>("m_spRetryButton")
        .SerializedField<&P::m_goHeaderSuccess>("m_goHeaderSuccess")
        .SerializedField<&P::m_goHeaderFail>("m_goHeaderFail")
        .Field<&P::clickEnable>("clickEnable")
        .Field<&P::m_coinValue>("m_coinValue")
        .Field<&P::mIsSuccess>("mIsSuccess")
        .Field<&P::m_coinAniValue>("m_coinAniValue")
        .Field<&P::m_onBackKey>("m_onBackKey")
        .Message<&P::Start>(Messages::Start)
        .Method<&P::StartShakeAnimation>("StartShakeAnimation")
        .Method<&P::EndSpriteResultAnimation>("EndSpriteResultAnimation")
        .Method<&P::SkipCoinAnimation>("SkipCoinAnimation")
        .Method<&P::OnOkButtonClicked>("OnOkButtonClicked")
        .Method<&P::OnRetryButtonClicked>("OnRetryButtonClicked")
        .Method<&P::OnBackKey>("OnBackKey")
        .Method<&P::OkButtonEffect>("OkButtonEffect")
        .Method<&P::RetryButtonEffect>("RetryButtonEffect")
        .Method<&P::OkButtonAction>("OkButtonAction")
        .Method<&P::CloseResultUI>("CloseResultUI");
}

void DefineRaceResultScripts(Orvex::ManagedImage& image) {
    DefinePopupUIManager(image);
    DefineLeagueResultHandler(image);
    DefinePracticeResultHandler(image);
}

} // namespace

void RegisterRaceResultScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceResultsAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    if (domain->OpenAssembly(kStartupAssemblyName) == nullptr)
        RegisterStartupScripts();
    domain->RegisterImage("Assembly-RaceResults", kRaceResultsAssemblyName, &DefineRaceResultScripts);
}

} // namespace Game
