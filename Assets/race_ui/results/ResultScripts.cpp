#include "Assets/race_ui/results/ResultScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race_ui/results/ClanAttackResultHandler.h"
#include "Assets/race_ui/results/ClanDefenceResultHandler.h"
#include "Assets/race_ui/results/ClanMissionResultHandler.h"
#include "Assets/race_ui/results/ClanRecordResultHandler.h"
#include "Assets/race_ui/results/CupRankChange.h"
#include "Assets/race_ui/results/CupResultScreen.h"
#include "Assets/race_ui/results/LeagueRaceRankChange.h"
#include "Assets/race_ui/results/LeagueRankChangeScreen.h"
#include "Assets/race_ui/results/LeagueResultScreen.h"
#include "Assets/race_ui/results/LevelupAnimationHandler.h"
#include "Assets/race_ui/results/MissionGainPartsManager.h"
#include "Assets/race_ui/results/MissionResultScreen.h"
#include "Assets/race_ui/results/PopupUIManager.h"
#include "Assets/race_ui/results/PracticeResultHandler.h"
#include "Assets/race_ui/results/RaceResultAnimationHandler.h"
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Assets/race_ui/results/SpecialMissionResultHandler.h"
#include "Assets/race_ui/results/WorldRank.h"
#include "Assets/startup/ScreenControllerLayout.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// An event's add_ and remove_ methods.
constexpr uint32_t kProperty = kScriptMethod | Orvex::kManagedMethodSpecialName;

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
        .SerializedField<&P::goChoosePopup>("goChoosePopup")
        .SerializedField<&P::labelChooseTitle>("labelChooseTitle")
        .SerializedField<&P::labelChooseDesc>("labelChooseDesc")
        .SerializedField<&P::labelChooseLeftButton>("labelChooseLeftButton")
        .SerializedField<&P::labelChooseRightButton>("labelChooseRightButton")
        .Field<&P::pushChoosePopupLeftBtn>("pushChoosePopupLeftBtn")
        .Field<&P::pushChoosePopupRightBtn>("pushChoosePopupRightBtn")
        .Method<&P::PushSinglePopupBtn>("PushSinglePopupBtn")
        .Method<&P::PushPopupCloseBtn>("PushPopupCloseBtn")
        .Method<&P::PushChoosePopupLeftBtn>("PushChoosePopupLeftBtn")
        .Method<&P::PushChoosePopupRightBtn>("PushChoosePopupRightBtn");
}

void DefineLeagueResultHandler(Orvex::ManagedImage& image) {
    using L = LeagueResultHandler;
    DefineClass<L, ScreenControllerLayout>(image, "", "LeagueResultHandler")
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
        .Field<&L::m_state>("m_state")
        .Field<&L::m_coinValue>("m_coinValue")
        .Field<&L::m_couponValue>("m_couponValue")
        .Field<&L::mIsSuccess>("mIsSuccess")
        .Field<&L::m_coinAniValue>("m_coinAniValue")
        .Field<&L::m_Records>("m_Records")
        .Field<&L::limitShopManager>("limitShopManager")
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

// The fields every clan screen has, after its own, and the frame's operations.
template <typename C, typename Definition>
void DefineClanFrame(Definition& definition) {
    definition.template SerializedField<&C::m_spRetryButton>("m_spRetryButton")
        .template SerializedField<&C::m_spRetryButtonPressed>("m_spRetryButtonPressed")
        .template SerializedField<&C::m_spOkButtonPressed>("m_spOkButtonPressed")
        .template SerializedField<&C::m_goHeaderSuccess>("m_goHeaderSuccess")
        .template SerializedField<&C::m_goHeaderFail>("m_goHeaderFail")
        .template Field<&C::m_coinValue>("m_coinValue")
        .template Field<&C::mIsSuccess>("mIsSuccess")
        .template Field<&C::m_coinAniValue>("m_coinAniValue")
        .template Field<&C::m_onBackKey>("m_onBackKey")
        .template Message<&C::Start>(Messages::Start)
        .template Method<&C::StartShakeAnimation>("StartShakeAnimation")
        .template Method<&C::EndSpriteResultAnimation>("EndSpriteResultAnimation")
        .template Method<&C::StartCoinAnimation>("StartCoinAnimation")
        .template Method<&C::SkipCoinAnimation>("SkipCoinAnimation")
        .template Method<&C::OnOkButtonClicked>("OnOkButtonClicked")
        .template Method<&C::OnRetryButtonClicked>("OnRetryButtonClicked")
        .template Method<&C::OnBackKey>("OnBackKey")
        .template Method<&C::OkButtonEffect>("OkButtonEffect")
        .template Method<&C::RetryButtonEffect>("RetryButtonEffect")
        .template Method<&C::OkButtonAction>("OkButtonAction")
        .template Method<&C::CloseResultUI>("CloseResultUI")
        .template Method<&C::SetResult>("SetResult");
}

void DefineClanResultHandlers(Orvex::ManagedImage& image) {
    {
        using C = ClanAttackResultHandler;
        auto definition = DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "ClanAttackResultHandler");
        definition.SerializedField<&C::m_lbGainCoinValue>("m_lbGainCoinValue")
            .SerializedField<&C::m_lbRaceTime>("m_lbRaceTime")
            .SerializedField<&C::m_lbChanceCount>("m_lbChanceCount")
            .Field<&C::clickEnable>("clickEnable");
        DefineClanFrame<C>(definition);
    }
    {
        using C = ClanDefenceResultHandler;
        auto definition = DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "ClanDefenceResultHandler");
        definition.SerializedField<&C::m_lbGainCoinValue>("m_lbGainCoinValue")
            .SerializedField<&C::m_lbRaceTime>("m_lbRaceTime")
            .Field<&C::clickEnable>("clickEnable");
        DefineClanFrame<C>(definition);
    }
    {
        using C = ClanMissionResultHandler;
        auto definition = DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "ClanMissionResultHandler");
        definition.SerializedField<&C::m_lbGainCoinValue>("m_lbGainCoinValue")
            .SerializedField<&C::m_lbConditionRaceTime>("m_lbConditionRaceTime")
            .SerializedField<&C::m_lbCurrentRaceTime>("m_lbCurrentRaceTime")
            .SerializedField<&C::m_lbDiffRaceTime>("m_lbDiffRaceTime")
            .Field<&C::m_clickEnable>("m_clickEnable");
        DefineClanFrame<C>(definition);
    }
    {
        using C = ClanRecordResultHandler;
        auto definition = DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "ClanRecordResultHandler");
        definition.SerializedField<&C::m_lbGainCoinValue>("m_lbGainCoinValue")
            .SerializedField<&C::m_lbLastRaceTime>("m_lbLastRaceTime")
            .SerializedField<&C::m_lbCurrentRaceTime>("m_lbCurrentRaceTime")
            .SerializedField<&C::m_lbDiffRaceTime>("m_lbDiffRaceTime")
            .Field<&C::clickEnable>("clickEnable");
        DefineClanFrame<C>(definition);
    }
}

void DefineCupResultHandler(Orvex::ManagedImage& image) {
    using C = CupResultHandler;
    DefineClass<C, ScreenControllerLayout>(image, "", "CupResultHandler")
        .SerializedField<&C::labelGainCoinValue>("labelGainCoinValue")
        .SerializedField<&C::labelRecordAfterValue>("labelRecordAfterValue")
        .SerializedField<&C::labelRecordBeforeValue>("labelRecordBeforeValue")
        .SerializedField<&C::labelRecordDiffValue>("labelRecordDiffValue")
        .SerializedField<&C::labelButtonOk>("labelButtonOk")
        .SerializedField<&C::spriteButtonRetry>("spriteButtonRetry")
        .SerializedField<&C::spriteButtonOK>("spriteButtonOK")
        .SerializedField<&C::spriteButtonOkPressed>("spriteButtonOkPressed")
        .SerializedField<&C::spriteButtonRetryPressed>("spriteButtonRetryPressed")
        .SerializedField<&C::m_goHeaderSuccess>("m_goHeaderSuccess")
        .SerializedField<&C::m_goHeaderFail>("m_goHeaderFail")
        .SerializedField<&C::labelExpDetail>("labelExpDetail")
        .SerializedField<&C::labelLVAfter>("labelLVAfter")
        .SerializedField<&C::labelLVBefore>("labelLVBefore")
        .SerializedField<&C::sliderExpAfter>("sliderExpAfter")
        .SerializedField<&C::sliderExpBefore>("sliderExpBefore")
        .SerializedField<&C::spriteLvUp>("spriteLvUp")
        .Field<&C::mStaticBeforeLvl>("mStaticBeforeLvl")
        .Field<&C::mBeforeLvl>("mBeforeLvl")
        .Field<&C::mAfterLvl>("mAfterLvl")
        .Field<&C::mBeforeTuningSlideValue>("mBeforeTuningSlideValue")
        .Field<&C::mAfterTuningSlideValue>("mAfterTuningSlideValue")
        .Field<&C::mIsSuccess>("mIsSuccess")
        .Field<&C::mIsLvUp>("mIsLvUp")
        .Field<&C::mIsMaxLv>("mIsMaxLv")
        .SerializedField<&C::m_goLevelUpPopup>("m_goLevelUpPopup")
        .SerializedField<&C::m_lbLvPopupLevelValue>("m_lbLvPopupLevelValue")
        .SerializedField<&C::m_lbLvPopupRentalValue>("m_lbLvPopupRentalValue")
        .SerializedField<&C::m_lbLvPopupCoinBonusValue>("m_lbLvPopupCoinBonusValue")
        .SerializedField<&C::m_lbLvPopupUnlockInfo>("m_lbLvPopupUnlockInfo")
        .Field<&C::m_change_rank_condition>("m_change_rank_condition")
        .Field<&C::m_recent_race_time>("m_recent_race_time")
        .Field<&C::m_last_race_time>("m_last_race_time")
        .Field<&C::m_state>("m_state")
        .Field<&C::m_coinValue>("m_coinValue")
        .Field<&C::m_coinAniValue>("m_coinAniValue")
        .Field<&C::m_Records>("m_Records")
        .Field<&C::limitShopManager>("limitShopManager")
        .Message<&C::Start>(Messages::Start)
        .Message<&C::OnDestroy>(Messages::OnDestroy)
        .Method<&C::StartShakeAnimation>("StartShakeAnimation")
        .Method<&C::EndSpriteResultAnimation>("EndSpriteResultAnimation")
        .Method<&C::SkipCoinAnimation>("SkipCoinAnimation")
        .Method<&C::StartExpSlideEffect>("StartExpSlideEffect")
        .Method<&C::RunExpTimer>("RunExpTimer")
        .Method<&C::StartCoinAnimation>("StartCoinAnimation")
        .Method<&C::ShowLevelUpPopup>("ShowLevelUpPopup")
        .Method<&C::CloseLevelUpPopup>("CloseLevelUpPopup")
        .Method<&C::ShowButtons>("ShowButtons")
        .Method<&C::ShowOpenLimitedShopPopup>("ShowOpenLimitedShopPopup")
        .Method<&C::ShowLimiteItemResult>("ShowLimiteItemResult")
        .Method<&C::OnNextButtonClicked>("OnNextButtonClicked")
        .Method<&C::OnRetryButtonClicked>("OnRetryButtonClicked")
        .Method<&C::OnLevelUpPopupOkBtnClicked>("OnLevelUpPopupOkBtnClicked")
        .Method<&C::OnBuyPartsButtonClicked>("OnBuyPartsButtonClicked")
        .Method<&C::OnBackKey>("OnBackKey")
        .Method<&C::NextButtonEffect>("NextButtonEffect")
        .Method<&C::RetryButtonEffect>("RetryButtonEffect")
        .Method<&C::LevelUpPopupOkBtnEffect>("LevelUpPopupOkBtnEffect")
        .Method<&C::NextButtonAction>("NextButtonAction")
        .Method<&C::CloseResultUI>("CloseResultUI");
}

void DefineCupRankChange(Orvex::ManagedImage& image) {
    using C = CupRankChange;
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "CupRankChange")
        .SerializedField<&C::labelClass>("labelClass")
        .SerializedField<&C::labelNotEnough>("labelNotEnough")
        .SerializedField<&C::goRankAbove>("goRankAbove")
        .SerializedField<&C::goRankUnder>("goRankUnder")
        .SerializedField<&C::aniRankChangeEnd>("aniRankChangeEnd")
        .SerializedField<&C::spriteButtonOk>("spriteButtonOk")
        .SerializedField<&C::spriteButtonRetry>("spriteButtonRetry")
        .SerializedField<&C::spriteButtonOkPressed>("spriteButtonOkPressed")
        .SerializedField<&C::spriteButtonRetryPressed>("spriteButtonRetryPressed")
        .Field<&C::m_changeCondition>("m_changeCondition")
        .Field<&C::m_goTimeAnimationTarget>("m_goTimeAnimationTarget")
        .Field<&C::m_recentRaceTime>("m_recentRaceTime")
        .Field<&C::m_lastRaceTime>("m_lastRaceTime")
        .Field<&C::enableClick>("enableClick")
        .Field<&C::m_onBackKey>("m_onBackKey")
        .Message<&C::Start>(Messages::Start)
        .Method<&C::StartDisappearTimeAnimation>("StartDisappearTimeAnimation")
        .Method<&C::StartAppearTimeAnimation>("StartAppearTimeAnimation")
        .Method<&C::OnTeenColorFinished>("OnTeenColorFinished")
        .Method<&C::OnTweenPosFinished>("OnTweenPosFinished")
        .Method<&C::OnNextButtonClicked>("OnNextButtonClicked")
        .Method<&C::OnRetryButtonClicked>("OnRetryButtonClicked")
        .Method<&C::OnBackKey>("OnBackKey")
        .Method<&C::NextButtonEffect>("NextButtonEffect")
        .Method<&C::RetryButtonEffect>("RetryButtonEffect")
        .Method<&C::NextButtonAction>("NextButtonAction")
        .Method<&C::CloseResultUI>("CloseResultUI");
}

// Before the screens whose fields refer to them.
void DefineResultAnimationHandlers(Orvex::ManagedImage& image) {
    using R = RankChangeAnimationHandler;
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "RankChangeAnimationHandler")
        .SerializedField<&R::thisAnimator>("thisAnimator")
        .Method<&R::Play>("Play")
        .Method<&R::Stop>("Stop");
    using H = RaceResultAnimationHandler;
    DefineDelegate<H::OnStopAnimation>(image, "", "RaceResultAnimationHandlerOnStopAnimation");
    DefineDelegate<H::PlayShakeAnimation>(image, "", "RaceResultAnimationHandlerPlayShakeAnimation");
    DefineClass<H, Orvex::ScriptBehaviourLayout>(image, "", "RaceResultAnimationHandler")
        .SerializedField<&H::thisAnimator>("thisAnimator")
        .SerializedField<&H::psSuccessLeft>("psSuccessLeft")
        .SerializedField<&H::psSuccessRight>("psSuccessRight")
        .SerializedField<&H::psFail>("psFail")
        .Field<&H::playShakeAnimation>("playShakeAnimation")
        .Field<&H::onStopAnimation>("onStopAnimation")
        .Method<&H::Play>("Play")
        .Method<&H::Stop>("Stop")
        .Method<&H::PlayShake>("PlayShake")
        .Method<&H::PlaySuccessParticle>("PlaySuccessParticle")
        .Method<&H::PlayFailParticle>("PlayFailParticle")
        .Method<&H::OnBadgeStrike>("OnBadgeStrike")
        .Method<&H::OnBadgeBroken>("OnBadgeBroken")
        .Method<&H::add_playShakeAnimation>("add_playShakeAnimation", kProperty)
        .Method<&H::remove_playShakeAnimation>("remove_playShakeAnimation", kProperty)
        .Method<&H::add_onStopAnimation>("add_onStopAnimation", kProperty)
        .Method<&H::remove_onStopAnimation>("remove_onStopAnimation", kProperty);
    using L = LevelupAnimationHandler;
    DefineDelegate<L::OnStopAnimation>(image, "", "LevelupAnimationHandlerOnStopAnimation");
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LevelupAnimationHandler")
        .SerializedField<&L::thisAnimator>("thisAnimator")
        .SerializedField<&L::psRed>("psRed")
        .SerializedField<&L::psGreen>("psGreen")
        .SerializedField<&L::psBlue>("psBlue")
        .Field<&L::onStopAnimation>("onStopAnimation")
        .Method<&L::Play>("Play")
        .Method<&L::Play2>("Play2")
        .Method<&L::Stop>("Stop")
        .Method<&L::PlayParticles>("PlayParticles")
        .Method<&L::PlayParticleSound>("PlayParticleSound")
        .Method<&L::PlayGasolineSound>("PlayGasolineSound")
        .Method<&L::add_onStopAnimation>("add_onStopAnimation", kProperty)
        .Method<&L::remove_onStopAnimation>("remove_onStopAnimation", kProperty);
}

void DefineMissionGainPartsManager(Orvex::ManagedImage& image) {
    using G = MissionGainPartsManager;
    DefineClass<G, Orvex::ScriptBehaviourLayout>(image, "", "MissionGainPartsManager")
        .SerializedField<&G::goMissionResultOKButton>("goMissionResultOKButton")
        .Message<&G::Start>(Messages::Start)
        .Method<&G::OnTweenScaleFinished>("OnTweenScaleFinished")
        .Method<&G::OnClick>("OnClick")
        .Method<&G::ShowTouchMe>("ShowTouchMe");
}

void DefineLeagueRaceRankChange(Orvex::ManagedImage& image) {
    using L = LeagueRaceRankChange;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LeagueRaceRankChange")
        .SerializedField<&L::labelNotEnough>("labelNotEnough")
        .SerializedField<&L::labelSubTitle>("labelSubTitle")
        .SerializedField<&L::spriteNextButtonPressed>("spriteNextButtonPressed")
        .SerializedField<&L::spriteButtonRetry>("spriteButtonRetry")
        .SerializedField<&L::spriteButtonRetryPressed>("spriteButtonRetryPressed")
        .SerializedField<&L::aniRankChangeEnd>("aniRankChangeEnd")
        .Field<&L::m_rankTable>("m_rankTable")
        .Field<&L::m_ChangeRankCondition>("m_ChangeRankCondition")
        .Field<&L::m_raceTimeArray>("m_raceTimeArray")
        .Field<&L::m_RowTable>("m_RowTable")
        .Field<&L::m_playerCurRaceRank>("m_playerCurRaceRank")
        .Field<&L::m_playerLastRaceRank>("m_playerLastRaceRank")
        .Field<&L::m_playerLastRaceTime>("m_playerLastRaceTime")
        .Field<&L::m_playerCurRaceTime>("m_playerCurRaceTime")
        .Field<&L::m_rivalRowNum>("m_rivalRowNum")
        .Field<&L::m_notEnoughValue>("m_notEnoughValue")
        .Field<&L::m_row_Y_Value>("m_row_Y_Value")
        .Field<&L::clickEnable>("clickEnable")
        .Field<&L::m_onBackKey>("m_onBackKey")
        .Constructor<&L::Construct>()
        .Message<&L::Start>(Messages::Start)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::StartDisappearTimeAnimation>("StartDisappearTimeAnimation")
        .Method<&L::StartAppearTimeAnimation>("StartAppearTimeAnimation")
        .Method<&L::OnTeenColorFinished>("OnTeenColorFinished")
        .Method<&L::TurnOnLabelNotEnough>("TurnOnLabelNotEnough")
        .Method<&L::StartChangePosAnimation>("StartChangePosAnimation")
        .Method<&L::PlaySound>("PlaySound")
        .Method<&L::OnTweenPosEnded>("OnTweenPosEnded")
        .Method<&L::OnNextButtonClicked>("OnNextButtonClicked")
        .Method<&L::OnRetryButtonClicked>("OnRetryButtonClicked")
        .Method<&L::OnBackKey>("OnBackKey")
        .Method<&L::NextButtonEffect>("NextButtonEffect")
        .Method<&L::RetryButtonEffect>("RetryButtonEffect")
        .Method<&L::NextButtonAction>("NextButtonAction")
        .Method<&L::CloseResultUI>("CloseResultUI");
}

void DefineLeagueRankChange(Orvex::ManagedImage& image) {
    using L = LeagueRankChange;
    DefineClass<L, ScreenControllerLayout>(image, "", "LeagueRankChange")
        .SerializedField<&L::labelSubTitle>("labelSubTitle")
        .SerializedField<&L::spriteNextButtonPressed>("spriteNextButtonPressed")
        .SerializedField<&L::aniRankChangeEnd>("aniRankChangeEnd")
        .Field<&L::m_RowTable>("m_RowTable")
        .Field<&L::m_playerCurrentRank>("m_playerCurrentRank")
        .Field<&L::m_playerLastRank>("m_playerLastRank")
        .Field<&L::m_rivalRowNum>("m_rivalRowNum")
        .Field<&L::m_row_Y_Value>("m_row_Y_Value")
        .Constructor<&L::Construct>()
        .Message<&L::Start>(Messages::Start)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::StartChangeAnimation>("StartChangeAnimation")
        .Method<&L::PlaySound>("PlaySound")
        .Method<&L::OnTweenPosEnded>("OnTweenPosEnded")
        .Method<&L::OnNextButtonClicked>("OnNextButtonClicked")
        .Method<&L::OnBackKey>("OnBackKey")
        .Method<&L::NextButtonEffect>("NextButtonEffect")
        .Method<&L::NextButtonAction>("NextButtonAction")
        .Method<&L::CloseResultUI>("CloseResultUI");
}

void DefineWorldRank(Orvex::ManagedImage& image) {
    using W = WorldRank;
    DefineClass<W, Orvex::ScriptBehaviourLayout>(image, "", "WorldRank")
        .SerializedField<&W::goWorldRankDetail>("goWorldRankDetail")
        .SerializedField<&W::panelWorldRankScrollView>("panelWorldRankScrollView")
        .SerializedField<&W::panelPlayerRankScrollView>("panelPlayerRankScrollView")
        .Field<&W::worldRankingScrollList>("worldRankingScrollList")
        .Field<&W::playerRankingScrollList>("playerRankingScrollList")
        .Field<&W::worldRankPopup>("worldRankPopup")
        .Field<&W::popupUIManager>("popupUIManager")
        .Field<&W::m_stageNo>("m_stageNo")
        .Field<&W::m_raceNo>("m_raceNo")
        .Message<&W::Start>(Messages::Start)
        .Method<&W::Init>("Init")
        .Method<&W::OpenWorldRankPopup>("OpenWorldRankPopup")
        .Method<&W::OnWorldRank>("OnWorldRank")
        .Method<&W::OnWorldRankDetailButtonClicked>("OnWorldRankDetailButtonClicked")
        .Method<&W::CloseWorldRank>("CloseWorldRank")
        .Method<&W::ShowRaceErrorResult>("ShowRaceErrorResult")
        .Method<&W::OnOkBtn>("OnOkBtn")
        .Method<&W::RemovePopupDelegate>("RemovePopupDelegate");
}

void DefineSpecialMissionResultHandler(Orvex::ManagedImage& image) {
    using S = SpecialMissionResultHandler;
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "SpecialMissionResultHandler")
        .SerializedField<&S::labelExpDetail>("labelExpDetail")
        .SerializedField<&S::labelGainCoinValue>("labelGainCoinValue")
        .SerializedField<&S::labelGoalResultValue>("labelGoalResultValue")
        .SerializedField<&S::labelGoalValue>("labelGoalValue")
        .SerializedField<&S::labelLVAfter>("labelLVAfter")
        .SerializedField<&S::labelLVBefore>("labelLVBefore")
        .SerializedField<&S::labelResult>("labelResult")
        .SerializedField<&S::labelButtonOk>("labelButtonOk")
        .SerializedField<&S::labelTouchMe>("labelTouchMe")
        .SerializedField<&S::spriteLVAni>("spriteLVAni")
        .SerializedField<&S::sliderExpAfter>("sliderExpAfter")
        .SerializedField<&S::sliderExpBefore>("sliderExpBefore")
        .Field<&S::popupUIManager>("popupUIManager")
        .SerializedField<&S::spriteButtonBuyParts>("spriteButtonBuyParts")
        .SerializedField<&S::spriteButtonRetry>("spriteButtonRetry")
        .SerializedField<&S::spriteButtonOK>("spriteButtonOK")
        .SerializedField<&S::screenCollider>("screenCollider")
        .Field<&S::mBeforeLvl>("mBeforeLvl")
        .Field<&S::mAfterLvl>("mAfterLvl")
        .Field<&S::mBeforeTuningSlideValue>("mBeforeTuningSlideValue")
        .Field<&S::mAfterTuningSlideValue>("mAfterTuningSlideValue")
        .Field<&S::m_clickEnable>("m_clickEnable")
        .Field<&S::mIsMissionSuccess>("mIsMissionSuccess")
        .Message<&S::Start>(Messages::Start)
        .Method<&S::OnScreenClicked>("OnScreenClicked")
        .Method<&S::StartExpSlideEffect>("StartExpSlideEffect")
        .Method<&S::RunExpTimer>("RunExpTimer")
        .Method<&S::ShowResultButtons>("ShowResultButtons")
        .Method<&S::OnOKButtonClicked>("OnOKButtonClicked")
        .Method<&S::OnBuyPartsButtonClicked>("OnBuyPartsButtonClicked")
        .Method<&S::OnGarageButtonClicked>("OnGarageButtonClicked")
        .Method<&S::AddPopupDelegate>("AddPopupDelegate")
        .Method<&S::RemovePopupDelegate>("RemovePopupDelegate")
        .Method<&S::OnOkBtn>("OnOkBtn")
        .Method<&S::ShowRaceErrorResult>("ShowRaceErrorResult");
}

void DefineMissionResultHandler(Orvex::ManagedImage& image) {
    using M = MissionResultHandler;
    DefineClass<M, ScreenControllerLayout>(image, "", "MissionResultHandler")
        .SerializedField<&M::labelExpDetail>("labelExpDetail")
        .SerializedField<&M::labelGainCoinValue>("labelGainCoinValue")
        .SerializedField<&M::labelGainExpCardValue>("labelGainExpCardValue")
        .SerializedField<&M::labelGoalResultValue>("labelGoalResultValue")
        .SerializedField<&M::labelGoalValue>("labelGoalValue")
        .SerializedField<&M::labelLVAfter>("labelLVAfter")
        .SerializedField<&M::labelLVBefore>("labelLVBefore")
        .SerializedField<&M::labelResult>("labelResult")
        .SerializedField<&M::labelButtonOk>("labelButtonOk")
        .SerializedField<&M::sliderExpAfter>("sliderExpAfter")
        .SerializedField<&M::sliderExpBefore>("sliderExpBefore")
        .SerializedField<&M::spriteLvUp>("spriteLvUp")
        .SerializedField<&M::spriteOkButtonPressed>("spriteOkButtonPressed")
        .SerializedField<&M::spriteRetryButtonPressed>("spriteRetryButtonPressed")
        .SerializedField<&M::m_goHeaderSuccess>("m_goHeaderSuccess")
        .SerializedField<&M::m_goHeaderFail>("m_goHeaderFail")
        .SerializedField<&M::m_goResultRank_A>("m_goResultRank_A")
        .SerializedField<&M::m_goResultRank_BCD>("m_goResultRank_BCD")
        .SerializedField<&M::m_spBCD>("m_spBCD")
        .SerializedField<&M::m_goResultRank_S>("m_goResultRank_S")
        .SerializedField<&M::goAchieveTimeGap>("goAchieveTimeGap")
        .SerializedField<&M::labelResultTime>("labelResultTime")
        .SerializedField<&M::labelGapTime>("labelGapTime")
        .Field<&M::mStaticBeforeLvl>("mStaticBeforeLvl")
        .Field<&M::mBeforeLvl>("mBeforeLvl")
        .Field<&M::mAfterLvl>("mAfterLvl")
        .Field<&M::mBeforeTuningSlideValue>("mBeforeTuningSlideValue")
        .Field<&M::mAfterTuningSlideValue>("mAfterTuningSlideValue")
        .Field<&M::mIsMissionSuccess>("mIsMissionSuccess")
        .Field<&M::mIsLvUp>("mIsLvUp")
        .Field<&M::mIsMaxLv>("mIsMaxLv")
        .Field<&M::popupUIManager>("popupUIManager")
        .SerializedField<&M::spriteButtonRetry>("spriteButtonRetry")
        .SerializedField<&M::spriteButtonOK>("spriteButtonOK")
        .Field<&M::m_Records>("m_Records")
        .Field<&M::m_coinValue>("m_coinValue")
        .Field<&M::m_expCardValue>("m_expCardValue")
        .Field<&M::m_coinAniValue>("m_coinAniValue")
        .Field<&M::limitShopManager>("limitShopManager")
        .SerializedField<&M::m_goLevelUpPopup>("m_goLevelUpPopup")
        .SerializedField<&M::m_lbLvPopupLevelValue>("m_lbLvPopupLevelValue")
        .SerializedField<&M::m_lbLvPopupRentalValue>("m_lbLvPopupRentalValue")
        .SerializedField<&M::m_lbLvPopupCoinBonusValue>("m_lbLvPopupCoinBonusValue")
        .SerializedField<&M::m_lbLvPopupUnlockInfo>("m_lbLvPopupUnlockInfo")
        .Message<&M::Start>(Messages::Start)
        .Message<&M::OnDestroy>(Messages::OnDestroy)
        .Method<&M::StartShakeAnimation>("StartShakeAnimation")
        .Method<&M::EndSpriteResultAnimation>("EndSpriteResultAnimation")
        .Method<&M::SkipCoinAnimation>("SkipCoinAnimation")
        .Method<&M::StartExpSlideEffect>("StartExpSlideEffect")
        .Method<&M::RunExpTimer>("RunExpTimer")
        .Method<&M::StartCoinAnimation>("StartCoinAnimation")
        .Method<&M::ShowLevelUpPopup>("ShowLevelUpPopup")
        .Method<&M::CloseLevelUpPopup>("CloseLevelUpPopup")
        .Method<&M::ShowButtons>("ShowButtons")
        .Method<&M::ShowLimiteItemResult>("ShowLimiteItemResult")
        .Method<&M::OnOKButtonClicked>("OnOKButtonClicked")
        .Method<&M::OnRetryButtonClicked>("OnRetryButtonClicked")
        .Method<&M::OnLevelUpPopupOkBtnClicked>("OnLevelUpPopupOkBtnClicked")
        .Method<&M::OnBuyPartsButtonClicked>("OnBuyPartsButtonClicked")
        .Method<&M::OnBackKey>("OnBackKey")
        .Method<&M::OkButtonEffect>("OkButtonEffect")
        .Method<&M::RetryButtonEffect>("RetryButtonEffect")
        .Method<&M::LevelUpPopupOkBtnEffect>("LevelUpPopupOkBtnEffect")
        .Method<&M::OkButtonAction>("OkButtonAction")
        .Method<&M::OnReloadLeagueData>("OnReloadLeagueData")
        .Method<&M::OnTutorialSkipComplete>("OnTutorialSkipComplete")
        .Method<&M::OnOkBtn>("OnOkBtn")
        .Method<&M::OnLeftBtn>("OnLeftBtn")
        .Method<&M::OnRightBtn>("OnRightBtn")
        .Method<&M::OnCloseBtn>("OnCloseBtn")
        .Method<&M::CancelTuningTutorial>("CancelTuningTutorial")
        .Method<&M::ShowOpenLimitedShopPopup>("ShowOpenLimitedShopPopup")
        .Method<&M::CloseMissionResultUI>("CloseMissionResultUI");
}

void DefineRaceResultScripts(Orvex::ManagedImage& image) {
    // The classes other classes' fields refer to come first.
    DefinePopupUIManager(image);
    DefineResultAnimationHandlers(image);
    DefineMissionResultHandler(image);
    DefineMissionGainPartsManager(image);
    DefineSpecialMissionResultHandler(image);
    DefineWorldRank(image);
    DefineLeagueRankChange(image);
    DefineLeagueRaceRankChange(image);
    DefineCupRankChange(image);
    DefineCupResultHandler(image);
    DefineLeagueResultHandler(image);
    DefinePracticeResultHandler(image);
    DefineClanResultHandlers(image);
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
