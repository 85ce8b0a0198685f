#include "Assets/race_ui/hud/HudScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race_hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/race_ui/results/PopupUIManager.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineGameUIHandler(Orvex::ManagedImage& image) {
    using H = GameUIHandler;
    DefineClass<H, Orvex::ScriptBehaviourLayout>(image, "", "GameUIHandler")
        .Constructor<&H::Construct>()
        .Field<&H::controlWheelAngle>("controlWheelAngle")
        .Field<&H::ui_Root>("ui_Root")
        .SerializedField<&H::ui_display_Flags>("ui_display_Flags")
        .SerializedField<&H::ui_object_Inputs>("ui_object_Inputs")
        .SerializedField<&H::goSliderPanel>("goSliderPanel")
        .SerializedField<&H::ui_object_RaceCountdown>("ui_object_RaceCountdown")
        .SerializedField<&H::ui_object_MiniMap>("ui_object_MiniMap")
        .Field<&H::script_uiRaceCountdownHandler>("script_uiRaceCountdownHandler")
        .Field<&H::script_uiInputHandler>("script_uiInputHandler")
        .Field<&H::isOptionOpen>("isOptionOpen")
        .Field<&H::script_uiMiniMapHandler>("script_uiMiniMapHandler")
        .SerializedField<&H::ui_object_LapCounter>("ui_object_LapCounter")
        .Field<&H::zoomFactor>("zoomFactor")
        .SerializedField<&H::goPause>("goPause")
        .SerializedField<&H::goOption>("goOption")
        .SerializedField<&H::goMessageWindow>("goMessageWindow")
        .SerializedField<&H::trTeamSkill>("trTeamSkill")
        .SerializedField<&H::hudCamera>("hudCamera")
        .Field<&H::playersFinishedLastUpdate>("playersFinishedLastUpdate")
        .Field<&H::racePosition>("racePosition")
        .SerializedField<&H::labelRaceTime>("labelRaceTime")
        .SerializedField<&H::TotalPos>("TotalPos")
        .SerializedField<&H::CurrentPos>("CurrentPos")
        .SerializedField<&H::CurrentSpeed>("CurrentSpeed")
        .SerializedField<&H::sliderNitro>("sliderNitro")
        .SerializedField<&H::nitroForeground>("nitroForeground")
        .SerializedField<&H::nitroPercent>("nitroPercent")
        .SerializedField<&H::remainTimeText>("remainTimeText")
        .SerializedField<&H::labelNitroVol>("labelNitroVol")
        .SerializedField<&H::labelSpeed3>("labelSpeed3")
        .SerializedField<&H::Message>("Message")
        .SerializedField<&H::sliderSensitivity>("sliderSensitivity")
        .Field<&H::messageText>("messageText")
        .Field<&H::totalLap>("totalLap")
        .Field<&H::raceIsFinished>("raceIsFinished")
        .Field<&H::raceMode>("raceMode")
        .SerializedField<&H::goMissionRank>("goMissionRank")
        .SerializedField<&H::goMissionRankList>("goMissionRankList")
        .SerializedField<&H::panelTutorial>("panelTutorial")
        .SerializedField<&H::tutorialStep>("tutorialStep")
        .SerializedField<&H::toggleTop>("toggleTop")
        .SerializedField<&H::toggleBehind>("toggleBehind")
        .SerializedField<&H::toggleFlip>("toggleFlip")
        .SerializedField<&H::toggleMPH>("toggleMPH")
        .SerializedField<&H::trControlNext>("trControlNext")
        .SerializedField<&H::trControlPre>("trControlPre")
        .SerializedField<&H::trToggleBgmMute>("trToggleBgmMute")
        .SerializedField<&H::trToggleSoundMute>("trToggleSoundMute")
        .SerializedField<&H::trControls>("trControls")
        .SerializedField<&H::trSound>("trSound")
        .SerializedField<&H::trQuality>("trQuality")
        .SerializedField<&H::toggleControl>("toggleControl")
        .SerializedField<&H::toggleSound>("toggleSound")
        .SerializedField<&H::toggleQuality>("toggleQuality")
        .SerializedField<&H::toggleEngineSound>("toggleEngineSound")
        .SerializedField<&H::toggleParticle>("toggleParticle")
        .SerializedField<&H::toggleShadow>("toggleShadow")
        .SerializedField<&H::trTopWheelControl>("trTopWheelControl")
        .SerializedField<&H::trTopArrowControl>("trTopArrowControl")
        .SerializedField<&H::trTopSliderControl>("trTopSliderControl")
        .SerializedField<&H::trControlMode>("trControlMode")
        .SerializedField<&H::bgmSlider>("bgmSlider")
        .SerializedField<&H::soundSlider>("soundSlider")
        .SerializedField<&H::m_txViewTopSample>("m_txViewTopSample")
        .SerializedField<&H::m_txViewBackSample>("m_txViewBackSample")
        .Field<&H::waitFrame>("waitFrame")
        .Field<&H::currentCarToRank>("currentCarToRank")
        .Field<&H::orange>("orange")
        .SerializedField<&H::needAddCallBack>("needAddCallBack")
        .Field<&H::shownPlayerTotal>("shownPlayerTotal")
        .Field<&H::m_Calls>("m_Calls")
        .Field<&H::resultGO>("resultGO")
        .Field<&H::popupUIManager>("popupUIManager")
        .Field<&H::m_onMissionRankBackKey>("m_onMissionRankBackKey")
        .Message<&H::Awake>(Messages::Awake)
        .Message<&H::Start>(Messages::Start)
        .Message<&H::Update>(Messages::Update)
        .Message<&H::OnApplicationPause>(Messages::OnApplicationPause)
        .Message<&H::OnDestroy>(Messages::OnDestroy)
        .Method<&H::PrepareManager>("PrepareManager")
        .Method<&H::ChangeLayersRecursively>("ChangeLayersRecursively")
        .Method<&H::RaceFinishHandler>("RaceFinishHandler")
        .Method<&H::RaceFinishHandler2>("RaceFinishHandler2")
        .Method<&H::SpriteChange>("SpriteChange")
        .Method<&H::ChangeTeamSkillSprite>("ChangeTeamSkillSprite")
        .Method<&H::OnTeamSkillTweenFinish>("OnTeamSkillTweenFinish")
        .Method<&H::OnCrewSkip>("OnCrewSkip")
        .Method<&H::ShowMissionRankNextButton>("ShowMissionRankNextButton")
        .Method<&H::OnMissionRankNextButtonClicked>("OnMissionRankNextButtonClicked")
        .Method<&H::OnBackKey>("OnBackKey")
        .Method<&H::OnPause>("OnPause")
        .Method<&H::OnPauseClose>("OnPauseClose")
        .Method<&H::OnRaceEnd>("OnRaceEnd")
        .Method<&H::OnRaceRetry>("OnRaceRetry")
        .Method<&H::OnOptionOpen>("OnOptionOpen")
        .Method<&H::OnOptionClose>("OnOptionClose")
        .Method<&H::OnControlTab>("OnControlTab")
        .Method<&H::OnCamearaTop>("OnCamearaTop")
        .Method<&H::OnCamearaBehind>("OnCamearaBehind")
        .Method<&H::OnControlNext>("OnControlNext")
        .Method<&H::OnControlPre>("OnControlPre")
        .Method<&H::OnSensitivityChange>("OnSensitivityChange")
        .Method<&H::OnSoundTab>("OnSoundTab")
        .Method<&H::OnQualityTab>("OnQualityTab")
        .Method<&H::OnQualityItem>("OnQualityItem")
        .Method<&H::OnBGMMute>("OnBGMMute")
        .Method<&H::OnSoundMute>("OnSoundMute")
        .Method<&H::OnBGMVolumeChange>("OnBGMVolumeChange")
        .Method<&H::OnSoundVolumeChange>("OnSoundVolumeChange")
        .Method<&H::TutorialNext1>("TutorialNext1")
        .Method<&H::TutorialNext2>("TutorialNext2")
        .Method<&H::TutorialComplete>("TutorialComplete")
        .Method<&H::OnReturnToMain>("OnReturnToMain")
        .Method<&H::OnReloadLeagueData>("OnReloadLeagueData")
        .Method<&H::OnRetryRaceFinish>("OnRetryRaceFinish")
        .Method<&H::RemovePopupDelegate>("RemovePopupDelegate");
}

void DefineUIUserInputs(Orvex::ManagedImage& image) {
    using U = UIUserInputs;
    DefineClass<U, Orvex::ScriptBehaviourLayout>(image, "", "UIUserInputs")
        .Constructor<&U::Construct>()
        .SerializedField<&U::go_uiButtonBreak>("go_uiButtonBreak")
        .SerializedField<&U::go_uiButtonDirectionalWheel>("go_uiButtonDirectionalWheel")
        .SerializedField<&U::go_uiHudNitroBoltsRight>("go_uiHudNitroBoltsRight")
        .SerializedField<&U::slider>("slider")
        .SerializedField<&U::goArrow>("goArrow")
        .SerializedField<&U::goAuto>("goAuto")
        .Field<&U::nitrosMax>("nitrosMax")
        .Field<&U::isDisabled>("isDisabled")
        .Field<&U::iPadVersion>("iPadVersion")
        .Field<&U::controlPos>("controlPos")
        .Message<&U::Awake>(Messages::Awake)
        .Message<&U::Update>(Messages::Update)
        .Message<&U::OnDestroy>(Messages::OnDestroy)
        .Method<&U::ChangeSliderSize>("ChangeSliderSize")
        .Method<&U::ChangeWheelPos>("ChangeWheelPos")
        .Finalizer<&U::Finalize>();
}

void DefineRaceHudScripts(Orvex::ManagedImage& image) {
    // The controls first: the display holds a reference typed by their class.
    DefineUIUserInputs(image);
    DefineGameUIHandler(image);
}

} // namespace

void RegisterRaceHudScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kRaceHudAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    RegisterRaceHudDisplayScripts();
    RegisterRaceResultScripts();
    domain->RegisterImage("Assembly-RaceHud", kRaceHudAssemblyName, &DefineRaceHudScripts);
}

} // namespace Game
