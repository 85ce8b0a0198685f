/*
 * Runs the race display from set-up to tear-down: Update handles Escape, the pause and the race
 * clock, while the short forwarders pass countdown, mini-map and control calls to the handlers
 * that InitialiseUI looks up. Pause state and start time come from RaceControl, finish times and
 * mission limits from the shared race record. InitialiseUI has to run first, because a forwarder
 * does nothing while its handler is null. The end of a race goes from RaceFinished through
 * HUDRaceFinish and two chained coroutines to HUDKill, then to the mission ranking or the result
 * request.
 */
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/Utils.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/LayerMask.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedDecimal.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdio>
#include <memory>

namespace Game {
namespace {

constexpr int32_t kEscape = 27;
constexpr Orvex::ColorLayout kRed{1, 0, 0, 1};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};


// The final time: the float as a decimal of its 7 significant digits, times 1000, cut to whole
// milliseconds.
int32_t FinalMilliseconds(float seconds) {
    // Most decimal fractions have no exact float, so scaling and cutting the float directly could
    // lose a millisecond. Rounded to seven digits first, 83.4567 seconds becomes 83456.7 and is
    // then cut to 83456.
    const std::optional<Orvex::ManagedDecimal> decimal = Orvex::ManagedDecimal::FromSingle(seconds);
    if (!decimal)
        return 0;
    const std::optional<Orvex::ManagedDecimal> product =
        Orvex::ManagedDecimal::Multiply(*decimal, Orvex::ManagedDecimal(1000));
    // A product that fails or does not fit 32 bits ends as 0, the same answer as a float without a
    // decimal form.
    return product ? product->Truncate().ToInt32().value_or(0) : 0;
}

} // namespace

void GameUIHandler::Construct() {
    zoomFactor = 1.0f;
    waitFrame = 10;
    orange = {1.0f, 0.7372549f, 0.0f, 1.0f};
}

// Hides the panels that must start closed and works out the wheel's starting angle, which Start
// then passes to the controls.
void GameUIHandler::Awake() {
    SetActive(goPause, false);
    SetActive(goOption, false);
    zoomFactor = 1.0f;
    ui_Root = OrvexEngine::ScriptBehaviour(this).transform();
    // The zoom applies to x and y only; the root keeps its own z scale.
    const OrvexEngine::Vector3 scale = ui_Root.localScale();
    ui_Root.localScale({zoomFactor, zoomFactor, scale.z});

    const std::shared_ptr<RaceData> race = RaceRecord();
    // The start point for the driving direction gives the track's heading. Without a race record
    // the forward one is used, and when the object is not found controlWheelAngle keeps the value
    // it had.
    const OrvexEngine::GameObject spawn = OrvexEngine::GameObject::Find(
        race != nullptr && race->isReverseTrack ? "RaceSpawn_Reverse1" : "RaceSpawn1");
    if (spawn) {
        // A missing ancestor counts as 0 degrees, so a spawn point with fewer than two parents
        // goes through the same sum.
        const auto y = [](const OrvexEngine::Transform& transform) {
            return transform ? transform.localEulerAngles().y : 0.0f;
        };
        const OrvexEngine::Transform at = spawn.transform();
        const OrvexEngine::Transform parent = at.parent();
        const OrvexEngine::Transform grandparent = parent ? parent.parent() : OrvexEngine::Transform();
        // The local y angles of the spawn point and two levels of parents add up to its heading,
        // and the quarter turn is added to that. With the camera at 200, the spawn at 90 and
        // unturned parents, the result is -(200 - 180) = -20.
        controlWheelAngle = -(RaceControl().mainCameraAngleY() - (y(at) + 90.0f) - y(parent) - y(grandparent));
    }
    if (Message) {
        messageText = Message.GetComponent<UILabel>();
        // A message may carry a server nickname: its text is shown as it stands, the colour is the
        // caller's.
        if (messageText != nullptr)
            messageText->markup = false;
        Message.SetActive(false);
    }
    // Brings the angle into -180 to 180 with a single turn, which is enough for sums between -540
    // and 540: -270 becomes 90 and 200 becomes -160.
    if (controlWheelAngle > 180.0f)
        controlWheelAngle -= 360.0f;
    else if (controlWheelAngle < -180.0f)
        controlWheelAngle += 360.0f;
    GameSettings* settings = GameSettings::GetInstance();
    // This comes after the wrap so that it has the last word: in view mode 1 the wheel starts
    // centred whatever the spawn point gave.
    if (settings != nullptr && settings->viewMode == 1)
        controlWheelAngle = 0.0f;
    if (sliderNitro != nullptr) {
        const OrvexEngine::Transform nitro = OrvexEngine::ScriptBehaviour(sliderNitro).transform();
        const OrvexEngine::Transform parent = nitro.parent();
        const OrvexEngine::Transform grandparent = parent ? parent.parent() : OrvexEngine::Transform();
        // The slider takes its width factor from two levels up, while y and z are reset to 1. With
        // fewer than two parents its scale is left alone.
        if (grandparent)
            nitro.localScale({grandparent.localScale().x, 1.0f, 1.0f});
    }
}

void GameUIHandler::Start() {
    ReportScreenFaults(kHudScreen, *this);
    // Dividing by -180 turns the angle into a wheel value from 1 to -1 with the sign reversed: 90
    // degrees gives -0.5.
    UpdateControlsUI(controlWheelAngle / -180.0f, false, false);
}

void GameUIHandler::Update() {
    // The count goes down only while needAddCallBack is set, so from 10 the callbacks are added on
    // the tenth such frame. Clearing the flag afterwards keeps them from being added again, and a
    // slider that is absent by then is passed over.
    if (needAddCallBack && --waitFrame <= 0) {
        if (bgmSlider != nullptr)
            EventDelegate::Add(bgmSlider->onChange, OrvexEngine::ScriptBehaviour(this),
                               ScriptMethodName<&GameUIHandler::OnBGMVolumeChange>());
        if (soundSlider != nullptr)
            EventDelegate::Add(soundSlider->onChange, OrvexEngine::ScriptBehaviour(this),
                               ScriptMethodName<&GameUIHandler::OnSoundVolumeChange>());
        needAddCallBack = false;
    }
    IRaceControl& race = RaceControl();
    // GetKeyDown is true only in the frame the key goes down, so holding Escape does not switch
    // the pause on and off.
    const bool escape = OrvexEngine::Input::GetKeyDown(static_cast<OrvexEngine::KeyCode>(kEscape));
    if (!race.isGamePaused()) {
        // A race the others ended before the player finished leaves the pause allowed; once it is
        // over the pause panel is gone, and a pause would only stop its end's panels and buttons.
        if (escape && race.pauseReady() && !raceIsFinished) {
            race.PauseGame(true);
            race.pauseStartSound();
            return;
        }
    } else {
        if (escape && race.pauseReady()) {
            // Escape backs out one level at a time: with the options open it closes them and the
            // race stays paused, and it takes another press to resume.
            if (isOptionOpen) {
                OnOptionClose();
            } else {
                race.ChangeStartSoundVolume();
                race.PauseGame(false);
            }
        } else {
            // Runs on each paused frame in which Escape is not acted on, not just once when the
            // pause begins.
            race.InitSteerIndex(OrvexEngine::ScriptBehaviour(this).gameObject());
        }
        // Leaving here while paused keeps the clock label at the text it had when the pause began.
        return;
    }
    if (raceIsFinished) {
        const std::shared_ptr<RaceData> record = RaceRecord();
        // The label changes from the running clock to the recorded time. Until the record holds a
        // time, the last running value stays on screen.
        if (record != nullptr && !record->raceTime.empty())
            SetText(labelRaceTime, Common::Util::RaceTimeToString(FinalMilliseconds(record->raceTime[0])));
        UpdateResultsList();
    } else if (race.raceStartTime() > 0.0f) {
        // A start time of 0 or less means the race has not begun, and the label is not touched
        // until it has.
        SetText(labelRaceTime, Utils::ReturnTimeFloatAsFormattedString(OrvexEngine::Time::time() -
                                                                       race.raceStartTime()));
    }
}

void GameUIHandler::OnApplicationPause(bool pause) {
    // The engine calls this on leaving and on returning. Only leaving acts, so the race is still
    // paused when the player comes back, and a finished race is not paused at all.
    if (!raceIsFinished && RaceControl().pauseReady() && pause)
        RaceControl().PauseGame(true);
}

void GameUIHandler::InitialiseUI() {
    SetActive(ui_display_Flags, false);
    // Each handler is looked up on its own object; where the object is missing, the pointer is
    // left as it was.
    if (ui_object_RaceCountdown)
        script_uiRaceCountdownHandler = ui_object_RaceCountdown.GetComponent<UIRaceCountdownHandler>();
    if (ui_object_Inputs)
        script_uiInputHandler = ui_object_Inputs.GetComponent<UIUserInputs>();
    if (ui_object_MiniMap)
        script_uiMiniMapHandler = ui_object_MiniMap.GetComponent<UIMiniMapHandler>();
    raceIsFinished = false;
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->Initialise();
    if (const std::shared_ptr<RaceData> race = RaceRecord())
        raceMode = static_cast<int32_t>(race->raceMode);
    // Must follow the assignment of raceMode, which ApplyGameMode reads to choose the font.
    ApplyGameMode();
}

void GameUIHandler::ApplyGameMode() {
    // The modes with a place warning show it in the game's default font.
    const auto mode = static_cast<RaceMode>(raceMode);
    const GameSettings* settings = GameSettings::GetInstance();
    if (remainTimeText == nullptr || settings == nullptr)
        return;
    // These are the same three modes in which SetRank can write the warning; in the others the
    // label keeps its own font.
    if (mode == RaceMode::Normal || mode == RaceMode::Elimination || mode == RaceMode::Boss)
        remainTimeText->font = settings->defaultFont;
}

void GameUIHandler::ChangeLayersRecursively(OrvexEngine::Transform root, Orvex::ManagedString* layerName) {
    const int32_t layer = OrvexEngine::LayerMask::NameToLayer(layerName);
    // An unknown name leaves every layer as it was.
    if (!root || layer < 0)
        return;
    // The parent is set before its children. A child reached by the recursion goes through the
    // same checks, and a leaf ends it because its child count is 0.
    root.gameObject().layer(layer);
    for (int32_t child = 0; child < root.childCount(); ++child)
        ChangeLayersRecursively(root.GetChild(child), layerName);
}

void GameUIHandler::UpdateRacePosition(int32_t place) {
    // Place 0 is shown as rank 1. The value is stored before SetRank checks it, so racePosition
    // can hold a rank that the label does not show.
    racePosition = place + 1;
    SetRank(racePosition);
}

void GameUIHandler::SetRank(int32_t rank) {
    // A rank outside 1 to 8 changes nothing: the number, the warning and the colours of the
    // previous call remain.
    if (rank < 1 || rank > 8)
        return;
    SetText(CurrentPos, std::to_string(rank));
    const auto mode = static_cast<RaceMode>(raceMode);
    bool warn = false;
    if (mode == RaceMode::Normal || mode == RaceMode::Boss) {
        const std::shared_ptr<RaceData> race = RaceRecord();
        // The first mission parameter is the worst place that still passes: with 3, rank 3 stays
        // white and rank 4 warns. Without a record or parameters there is no warning.
        warn = race != nullptr && !race->missionParams.empty() && race->missionParams[0] < rank;
    } else if (mode == RaceMode::Elimination) {
        // The count label reads "/" and the total, so the last place is the total it was given.
        warn = shownPlayerTotal == rank;
    } else {
        // Other modes get the new number only; the warning label and the colours are not touched.
        return;
    }
    // Both branches set the colour on each call, so the number turns white again as soon as the
    // place is good enough.
    if (warn) {
        if (remainTimeText != nullptr)
            remainTimeText->color = kRed;
        SetText(remainTimeText, Localization::Localize("MIG_ELIMINATION_WARNING"));
        if (CurrentPos != nullptr)
            CurrentPos->color = kRed;
    } else {
        SetText(remainTimeText, "");
        if (CurrentPos != nullptr)
            CurrentPos->color = kWhite;
    }
}

void GameUIHandler::InitialiseLapCounter(int32_t laps) {
    // Kept for LapComplete, which ignores the total passed to it and prints this one. The counter
    // therefore has to be initialised before the first lap is reported.
    totalLap = laps;
    if (ui_object_LapCounter)
        SetText(ui_object_LapCounter.GetComponent<UILabel>(), "1/" + std::to_string(totalLap));
}

void GameUIHandler::LapComplete(int32_t lap, int32_t) {
    // The lap is printed as given, without adding one: lap 2 with a stored total of 3 reads "2/3".
    if (ui_object_LapCounter)
        SetText(ui_object_LapCounter.GetComponent<UILabel>(), std::to_string(lap) + "/" + std::to_string(totalLap));
}

void GameUIHandler::UpdateResultsList() {
    const std::shared_ptr<RaceData> race = RaceRecord();
    if (race == nullptr)
        return;
    int32_t finished = 0;
    // Bounded by both the player count and the stored positions, so a list shorter than the field
    // is not read past its end. A negative position means not finished: 0, -1, 1 counts as 2.
    for (int32_t car = 0; car < race->numOfPlayer && car < static_cast<int32_t>(race->finishedPosition.size()); ++car)
        finished += race->finishedPosition[static_cast<size_t>(car)] >= 0 ? 1 : 0;
    playersFinishedLastUpdate = finished;
}

void GameUIHandler::RaceFinished(const std::vector<int32_t>& carToRank) {
    SetActive(OrvexEngine::GameObject::Find("Audio_Ambience"), false);
    // The order is copied into a managed array of the same length, so the field does not depend on
    // the caller's vector after this call.
    currentCarToRank = static_cast<ArrayOf<int32_t>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<int32_t>(), static_cast<int32_t>(carToRank.size())));
    std::copy(carToRank.begin(), carToRank.end(), currentCarToRank->begin());
    // Runs before the coroutine is started, so the race already counts as finished during the
    // whole waiting time.
    HUDRaceFinish();
    Game::StartCoroutine<&GameUIHandler::RaceFinishHandler>(*this);
}

void GameUIHandler::HUDRaceFinish() {
    // From here on neither Escape nor leaving the application can start a pause, and Update shows
    // the recorded time in place of the running clock.
    raceIsFinished = true;
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->Disable();
    SetActive(ui_object_MiniMap, false);
    if (ui_display_Flags) {
        const OrvexEngine::Transform flags = ui_display_Flags.transform();
        // The flags are moved before they are made active, so they do not appear at their old
        // position first; their depth is kept.
        flags.localPosition({0.0f, 4.0f, flags.localPosition().z});
        ui_display_Flags.SetActive(true);
    }
}

Orvex::ManagedCoroutine GameUIHandler::RaceFinishHandler() {
    // The flags set up by HUDRaceFinish stay visible for this second.
    co_yield WaitForSeconds(1.0f);
    SetActive(ui_display_Flags, false);
    RaceControl().postRaceCountdownFinished();
    // The second stage is a coroutine of its own with another second's wait, so the display is
    // torn down about two seconds after RaceFinished.
    Game::StartCoroutine<&GameUIHandler::RaceFinishHandler2>(*this);
}

Orvex::ManagedCoroutine GameUIHandler::RaceFinishHandler2() {
    co_yield WaitForSeconds(1.0f);
    // The tear-down comes before either result path, so the controls and the mini-map are already
    // gone when a result panel opens.
    HUDKill();
    // Both kinds of mission show the ranking first, and the request waits for that panel's next
    // button. Other races send theirs at once.
    if (GameManager::isPlayMission || GameManager::isPlaySpecialMission)
        ShowMissionRankInfo();
    else
        RequestRaceResult();
}

void GameUIHandler::HUDKill() {
    // The driver is disabled before the input object is destroyed below.
    RaceControl().DisablePlayerDriver(OrvexEngine::ScriptBehaviour(this).gameObject());
    // The list holds pointers to the fields and not copies of the handles; an object that is unset
    // or already gone is skipped. The pause, option and message objects are not in the list and
    // survive the tear-down.
    for (OrvexEngine::GameObject* object :
         {&ui_object_Inputs, &ui_object_MiniMap, &ui_display_Flags, &ui_object_RaceCountdown, &goSliderPanel}) {
        if (*object)
            OrvexEngine::Object::Destroy(*object);
    }
    OrvexEngine::Resources::UnloadUnusedAssets();
    Orvex::ManagedHeap::Collect();
}

void GameUIHandler::StartRaceCountdown() {
    if (script_uiRaceCountdownHandler != nullptr)
        script_uiRaceCountdownHandler->StartCountdown();
}

void GameUIHandler::InitialiseMiniMap(int32_t map) {
    if (script_uiMiniMapHandler != nullptr)
        script_uiMiniMapHandler->Initialise(map);
}

void GameUIHandler::LinkCarToMiniMap(int32_t car, OrvexEngine::Transform tf, bool local) {
    if (script_uiMiniMapHandler != nullptr)
        script_uiMiniMapHandler->LinkCarToMiniMap(car, tf, local);
}

void GameUIHandler::SetControlScheme() {
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->SetControlScheme();
}

void GameUIHandler::SetFlip(bool flip) {
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->SetFlip(flip);
}

void GameUIHandler::UpdateControlsUI(float wheel, bool, bool) {
    // Only the wheel value is passed on; both button flags reach the input handler as false
    // whatever the caller gave.
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->UpdateControls(wheel, false, false);
}

void GameUIHandler::SetMaxNitros(int32_t maxNitros) {
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->SetMaxNitros(maxNitros);
}

void GameUIHandler::SetAvailableNitros(int32_t nitros) {
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->SetAvailableNitros(nitros);
}

void GameUIHandler::FireNitro() {
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->FireNitro();
}

void GameUIHandler::AddNitro() {
    if (script_uiInputHandler != nullptr)
        script_uiInputHandler->AddNitro();
}

ORVEX_SCRIPT_CLASS(GameUIHandler) {
    // Describes the struct to the script runtime: Construct as its constructor, then the fields,
    // then the methods. The entries repeat the member names, so renaming a member means changing
    // its entry too. The two finish coroutines and the slider callbacks added in Update are among
    // the methods listed.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GameUIHandler")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(controlWheelAngle)
        ORVEX_FIELD(ui_Root)
        ORVEX_SERIALIZED_FIELD(ui_display_Flags)
        ORVEX_SERIALIZED_FIELD(ui_object_Inputs)
        ORVEX_SERIALIZED_FIELD(goSliderPanel)
        ORVEX_SERIALIZED_FIELD(ui_object_RaceCountdown)
        ORVEX_SERIALIZED_FIELD(ui_object_MiniMap)
        ORVEX_FIELD(script_uiRaceCountdownHandler)
        ORVEX_FIELD(script_uiInputHandler)
        ORVEX_FIELD(isOptionOpen)
        ORVEX_FIELD(script_uiMiniMapHandler)
        ORVEX_SERIALIZED_FIELD(ui_object_LapCounter)
        ORVEX_FIELD(zoomFactor)
        ORVEX_SERIALIZED_FIELD(goPause)
        ORVEX_SERIALIZED_FIELD(goOption)
        ORVEX_SERIALIZED_FIELD(goMessageWindow)
        ORVEX_SERIALIZED_FIELD(trTeamSkill)
        ORVEX_SERIALIZED_FIELD(hudCamera)
        ORVEX_FIELD(playersFinishedLastUpdate)
        ORVEX_FIELD(racePosition)
        ORVEX_SERIALIZED_FIELD(labelRaceTime)
        ORVEX_SERIALIZED_FIELD(TotalPos)
        ORVEX_SERIALIZED_FIELD(CurrentPos)
        ORVEX_SERIALIZED_FIELD(CurrentSpeed)
        ORVEX_SERIALIZED_FIELD(sliderNitro)
        ORVEX_SERIALIZED_FIELD(nitroForeground)
        ORVEX_SERIALIZED_FIELD(nitroPercent)
        ORVEX_SERIALIZED_FIELD(remainTimeText)
        ORVEX_SERIALIZED_FIELD(labelNitroVol)
        ORVEX_SERIALIZED_FIELD(labelSpeed3)
        ORVEX_SERIALIZED_FIELD(Message)
        ORVEX_SERIALIZED_FIELD(sliderSensitivity)
        ORVEX_FIELD(messageText)
        ORVEX_FIELD(totalLap)
        ORVEX_FIELD(raceIsFinished)
        ORVEX_FIELD(raceMode)
        ORVEX_SERIALIZED_FIELD(goMissionRank)
        ORVEX_SERIALIZED_FIELD(goMissionRankList)
        ORVEX_SERIALIZED_FIELD(panelTutorial)
        ORVEX_SERIALIZED_FIELD(tutorialStep)
        ORVEX_SERIALIZED_FIELD(toggleTop)
        ORVEX_SERIALIZED_FIELD(toggleBehind)
        ORVEX_SERIALIZED_FIELD(toggleFlip)
        ORVEX_SERIALIZED_FIELD(toggleMPH)
        ORVEX_SERIALIZED_FIELD(trControlNext)
        ORVEX_SERIALIZED_FIELD(trControlPre)
        ORVEX_SERIALIZED_FIELD(trToggleBgmMute)
        ORVEX_SERIALIZED_FIELD(trToggleSoundMute)
        ORVEX_SERIALIZED_FIELD(trControls)
        ORVEX_SERIALIZED_FIELD(trSound)
        ORVEX_SERIALIZED_FIELD(trQuality)
        ORVEX_SERIALIZED_FIELD(toggleControl)
        ORVEX_SERIALIZED_FIELD(toggleSound)
        ORVEX_SERIALIZED_FIELD(toggleQuality)
        ORVEX_SERIALIZED_FIELD(toggleEngineSound)
        ORVEX_SERIALIZED_FIELD(toggleParticle)
        ORVEX_SERIALIZED_FIELD(toggleShadow)
        ORVEX_SERIALIZED_FIELD(trTopWheelControl)
        ORVEX_SERIALIZED_FIELD(trTopArrowControl)
        ORVEX_SERIALIZED_FIELD(trTopSliderControl)
        ORVEX_SERIALIZED_FIELD(trControlMode)
        ORVEX_SERIALIZED_FIELD(bgmSlider)
        ORVEX_SERIALIZED_FIELD(soundSlider)
        ORVEX_SERIALIZED_FIELD(m_txViewTopSample)
        ORVEX_SERIALIZED_FIELD(m_txViewBackSample)
        ORVEX_FIELD(waitFrame)
        ORVEX_FIELD(currentCarToRank)
        ORVEX_FIELD(orange)
        ORVEX_SERIALIZED_FIELD(needAddCallBack)
        ORVEX_FIELD(shownPlayerTotal)
        ORVEX_FIELD(resultGO)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(m_onMissionRankBackKey)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(PrepareManager)
        ORVEX_METHOD(ChangeLayersRecursively)
        ORVEX_METHOD(RaceFinishHandler)
        ORVEX_METHOD(RaceFinishHandler2)
        ORVEX_METHOD(SpriteChange)
        ORVEX_METHOD(ChangeTeamSkillSprite)
        ORVEX_METHOD(OnTeamSkillTweenFinish)
        ORVEX_METHOD(OnCrewSkip)
        ORVEX_METHOD(ShowMissionRankNextButton)
        ORVEX_METHOD(OnMissionRankNextButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OnPause)
        ORVEX_METHOD(OnPauseClose)
        ORVEX_METHOD(OnRaceEnd)
        ORVEX_METHOD(OnRaceRetry)
        ORVEX_METHOD(OnOptionOpen)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnOptionButtonClicked)
        ORVEX_METHOD(OnOptionClose)
        ORVEX_METHOD(OnControlTab)
        ORVEX_METHOD(OnCamearaTop)
        ORVEX_METHOD(OnCamearaBehind)
        ORVEX_METHOD(OnControlNext)
        ORVEX_METHOD(OnControlPre)
        ORVEX_METHOD(OnSensitivityChange)
        ORVEX_METHOD(OnSoundTab)
        ORVEX_METHOD(OnQualityTab)
        ORVEX_METHOD(OnQualityItem)
        ORVEX_METHOD(OnOptionSwitch)
        ORVEX_METHOD(OnBGMMute)
        ORVEX_METHOD(OnSoundMute)
        ORVEX_METHOD(OnBGMVolumeChange)
        ORVEX_METHOD(OnSoundVolumeChange)
        ORVEX_METHOD(TutorialNext1)
        ORVEX_METHOD(TutorialNext2)
        ORVEX_METHOD(TutorialComplete)
        ORVEX_METHOD(OnReturnToMain)
        ORVEX_METHOD(OnReloadLeagueData)
        ORVEX_METHOD(OnRetryRaceFinish)
        ORVEX_METHOD(RemovePopupDelegate);
}

} // namespace Game
