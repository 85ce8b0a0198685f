// The pause panel, the in-race options and the three-page tutorial that leads into the countdown.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/DataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/startup/AudioHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UICamera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/LayerMask.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Runs what the player can do while the race stands still: pause, resume, leave, retry, change
// options, and step through the opening tutorial. The pause panel and the options replace each
// other on the screen and share one sensitivity slider, whose value is kept per view and scheme in
// GameSettings. Closing the options applies the steering and the flip to the race and saves the
// settings. Volume and mute changes reach the audio objects at once. The tutorial ends by starting
// the countdown.
constexpr int32_t kStatTest = 7;
// Compared with raceMode when the pause panel opens: a race of this mode has its retry button
// disabled.
constexpr int32_t kClanAttack = 12;
// The install-tracking events of the tutorial's three buttons.
constexpr auto kTutorialPage2 = Activity::FIRST_TUTORIAL_STAGE_A_PUSH_TOUCH;
constexpr auto kTutorialPage3 = Activity::FIRST_TUTORIAL_STAGE_A_PUSH_HANDLE;
constexpr auto kTutorialDone = Activity::FIRST_TUTORIAL_STAGE_A_PUSH_COMMENT;

// Any step other than 0 counts as the tutorial, and a missing store counts as none. Besides the
// buttons, OnRaceEnd and OnRaceRetry ask this themselves, so a call that does not come from the
// button is turned away too.
bool InTutorial() {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr && store->tutorial != 0;
}

// The button's collider off and its label grey.
void DisableButton(const OrvexEngine::GameObject& pause, const char* button) {
    // The caller makes sure that the panel exists, as its transform is used unchecked. No method
    // here turns a disabled button on again.
    const OrvexEngine::Transform sprite = pause.transform().Find((std::string(button) + "/Sprite").c_str());
    if (!sprite)
        return;
    if (const OrvexEngine::Collider collider = sprite.gameObject().GetComponent<OrvexEngine::Collider>())
        collider.enabled(false);
    if (const OrvexEngine::Transform label = sprite.Find("Label"))
        if (UILabel* text = label.gameObject().GetComponent<UILabel>())
            text->color = kGrey;
}

// The sensitivity that the view and the scheme keep, with the steering range it spans.
struct Sensitivity {
    // Points into the settings, so a write through it changes the stored value. It is null when
    // the scheme is neither wheel nor arrows, and has to be tested before use.
    float* stored;
    float min;
    float max;
};

Sensitivity SensitivityOf(GameSettings& settings, bool behind, int32_t controlMode) {
    if (controlMode == kWheel)
        return behind ? Sensitivity{&settings.BehindWheelSensitivity, settings.behindWheelSensitivityMin,
                                    settings.behindWheelSensitivityMax}
                      : Sensitivity{&settings.TopWheelSensitivity, settings.topWheelSensitivityMin,
                                    settings.topWheelSensitivityMax};
    if (controlMode == kArrows)
        return behind ? Sensitivity{&settings.BehindArrowSensitivity, settings.behindArrowsensitivityMin,
                                    settings.behindArrowsensitivityMax}
                      : Sensitivity{&settings.TopArrowSensitivity, settings.topArrowSensitivityMin,
                                    settings.topArrowSensitivityMax};
    // An unknown scheme has no value to keep but still gets a range, so that OnOptionClose can
    // work out a steering speed.
    return {nullptr, settings.topWheelSensitivityMin, settings.topWheelSensitivityMax};
}

void LeaveRace(bool toStart) {
    TransitionManager* transitions = TransitionManager::GetInstance();
    if (transitions == nullptr)
        return;
    if (toStart)
        transitions->TransitionRaceToInitial();
    else
        transitions->TransitionRaceToMain();
}

// Every active interface sound player takes the played effect volume again.
void RefreshInterfaceSounds() {
    using VuxSoundEffect::UISoundEffectPlayer;
    auto* players =
        static_cast<ArrayOf<UISoundEffectPlayer*>*>(OrvexEngine::Object::FindObjectsOfType<UISoundEffectPlayer>());
    for (UISoundEffectPlayer* player : *players)
        player->ChangeVolume();
}

// The played effect volume to the interface sounds and every active effect audio handler.
void RefreshEffectVolume(GameSettings& settings) {
    RefreshInterfaceSounds();
    auto* handlers = static_cast<ArrayOf<AudioHandler*>*>(OrvexEngine::Object::FindObjectsOfType<AudioHandler>());
    for (AudioHandler* handler : *handlers)
        handler->changeSoundVolume(settings.GetSoundPlayVol());
}

// The music volume to the audio handler of the main camera.
void SetMusicVolume(float volume) {
    const OrvexEngine::GameObject camera = OrvexEngine::GameObject::FindGameObjectWithTag("MainCamera");
    if (AudioHandler* music = camera ? camera.GetComponent<AudioHandler>() : nullptr)
        music->changeMusicVolume(volume);
}

} // namespace

void GameUIHandler::PauseUI() {
    GameSettings* settings = GameSettings::GetInstance();
    // The slider is set from the stored view and scheme, since the option toggles may not have
    // been filled yet.
    if (settings != nullptr && sliderSensitivity != nullptr) {
        const Sensitivity sensitivity = SensitivityOf(*settings, settings->viewMode == kBehindView, settings->controlMode);
        if (sensitivity.stored != nullptr)
            sliderSensitivity->set_value(*sensitivity.stored);
    }
    SetActive(goPause, true);
    // Comes after the panel is switched on, because only active sound players are found and those
    // on the panel have to be among them.
    RefreshInterfaceSounds();
    if (!goPause)
        return;
    // The tutorial can be neither retried nor left. A Bluetooth race or a clan attack loses only
    // the retry.
    if (InTutorial()) {
        DisableButton(goPause, "Retry");
        DisableButton(goPause, "RaceEnd");
    } else if (GameManager::isPlayBlueToothRace || raceMode == kClanAttack) {
        DisableButton(goPause, "Retry");
    }
}

void GameUIHandler::UnpauseUI() {
    SetActive(goPause, false);
}

void GameUIHandler::OnPause() {
    const OrvexEngine::GameObject loading = OrvexEngine::GameObject::Find("Loading");
    // No pause while the loading screen is up, after the finish, or before the race control is
    // ready for one.
    if ((loading && loading.activeSelf()) || raceIsFinished || !RaceControl().pauseReady())
        return;
    RaceControl().PauseGame(true);
    RaceControl().pauseStartSound();
}

void GameUIHandler::OnPauseClose() {
    RaceControl().ChangeStartSoundVolume();
    RaceControl().PauseGame(false);
}

void GameUIHandler::OnRaceEnd() {
    if (InTutorial())
        return;
    // The pause is lifted and the flags cleared before the transition starts. The flags are static
    // and outlast this handler, so a mission animation left pending would still be set after the
    // race.
    RaceControl().PauseGame(false);
    GameManager::needMissionAnimation = false;
    GameManager::needSpecialMissionAnimation = false;
    // Only the stat test goes back to the initial scene; every other mode goes to the main one.
    LeaveRace(raceMode == kStatTest);
}

void GameUIHandler::OnRaceRetry(OrvexEngine::GameObject) {
    if (InTutorial() || GameManager::isPlayBlueToothRace)
        return;
    RaceControl().PauseGame(false);
    GameManager::needMissionAnimation = false;
    GameManager::needSpecialMissionAnimation = false;
    // A retry leaves by the same transition to the main scene as an ordinary end; this flag is
    // what marks it as a retry.
    GameManager::isRaceRetry = true;
    LeaveRace(false);
}

void GameUIHandler::OnOptionOpen(OrvexEngine::GameObject) {
    SetActive(goPause, false);
    SetActive(goOption, true);
    isOptionOpen = true;
    // They open on their controls page, filled from the settings: their close stores what that
    // page shows, the flip and the speed unit among it.
    if (toggleControl != nullptr)
        toggleControl->set_value(true);
    // The toggle has to be on before this call, as OnControlTab returns at once while it is off.
    OnControlTab();
}

void GameUIHandler::OnRetryButtonClicked() {
    OnRaceRetry({});
}

void GameUIHandler::OnOptionButtonClicked() {
    OnOptionOpen({});
}

void GameUIHandler::OnOptionClose() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr) {
        float value = sliderSensitivity != nullptr ? sliderSensitivity->get_value() : 0.0f;
        // The view is read from the toggles, not from the settings. With neither on, the slider's
        // value still sets the steering speed but is not stored.
        const bool behind = IsOn(toggleBehind);
        const bool top = IsOn(toggleTop);
        const Sensitivity sensitivity = SensitivityOf(*settings, behind, settings->controlMode);
        if (sensitivity.stored == nullptr)
            value = 0.5f;
        else if (behind || top)
            *sensitivity.stored = value;
        settings->flip = IsOn(toggleFlip);
        settings->MPH = IsOn(toggleMPH);
        SetFlip(settings->flip);
        // The slider's value is spread over the range: with a minimum of 1, a maximum of 3 and the
        // slider at 0.25, the speed is 1 + 0.25 * 2 = 1.5.
        RaceControl().SetCarSteerSpeed(sensitivity.min + value * (sensitivity.max - sensitivity.min));
        // This also writes out what other handlers only put into the settings, such as the effect
        // volume, its mute and the option switches.
        settings->SavePrefs();
    }
    SetActive(goPause, true);
    SetActive(goOption, false);
    isOptionOpen = false;
    // Run after the panels are swapped, so that the pause panel's sound players are active and get
    // the volume.
    RefreshInterfaceSounds();
}

void GameUIHandler::OnSensitivityChange() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || sliderSensitivity == nullptr)
        return;
    // Stores the value as the slider moves; the car's steering speed follows when the options
    // close. Here any view but the top one counts as behind.
    const Sensitivity sensitivity = SensitivityOf(*settings, !IsOn(toggleTop), settings->controlMode);
    if (sensitivity.stored != nullptr)
        *sensitivity.stored = sliderSensitivity->get_value();
}

bool GameUIHandler::IsMuted(const OrvexEngine::Transform& toggleHolder) {
    // A missing holder counts as not muted.
    return toggleHolder && IsOn(toggleHolder.gameObject().GetComponent<UIToggle>());
}

void GameUIHandler::SetMuted(const OrvexEngine::Transform& toggleHolder, bool muted) {
    if (!toggleHolder)
        return;
    if (UIToggle* toggle = toggleHolder.gameObject().GetComponent<UIToggle>())
        toggle->set_value(muted);
}

void GameUIHandler::OnBGMMute() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr)
        return;
    // The flag is stored before the play volume is asked for, so that the settings answer for the
    // new state.
    settings->bgmMute = IsMuted(trToggleBgmMute);
    settings->SavePrefs();
    SetMusicVolume(settings->GetMusicPlayVol());
}

void GameUIHandler::OnSoundMute() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->soundMute = IsMuted(trToggleSoundMute);
    RefreshEffectVolume(*settings);
}

void GameUIHandler::OnBGMVolumeChange() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || bgmSlider == nullptr)
        return;
    const float volume = bgmSlider->get_value();
    settings->user_settings_MusicVolume = volume;
    SetMusicVolume(volume);
    const bool muted = IsMuted(trToggleBgmMute);
    // The mute follows the slider: pulled down to 0 it turns on, and raised from there to 0.2 it
    // turns off again. At 0 with the mute already on, only the volume is saved.
    if (volume == 0.0f && !muted) {
        SetMuted(trToggleBgmMute, true);
        settings->bgmMute = true;
        settings->SavePrefs();
        return;
    }
    if (volume > 0.0f && muted) {
        SetMuted(trToggleBgmMute, false);
        settings->bgmMute = false;
    }
    settings->SavePrefs();
}

void GameUIHandler::OnSoundVolumeChange() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || soundSlider == nullptr)
        return;
    const float volume = soundSlider->get_value();
    const bool muted = IsMuted(trToggleSoundMute);
    // Works like the music slider, but does not save here; the options' close does that.
    if (volume == 0.0f && !muted) {
        SetMuted(trToggleSoundMute, true);
        settings->soundMute = true;
    } else if (volume > 0.0f && muted) {
        SetMuted(trToggleSoundMute, false);
        settings->soundMute = false;
    }
    // The volume and the mute have to be in the settings before the refresh, which takes the play
    // volume from there.
    settings->user_settings_SoundVolume = volume;
    RefreshEffectVolume(*settings);
}

void GameUIHandler::ActiveMessaeWindow(bool active) {
    SetActive(goMessageWindow, active);
}

void GameUIHandler::ShowTutorialPage(int32_t page) {
    if (tutorialStep == nullptr)
        return;
    const int32_t pages = static_cast<int32_t>(tutorialStep->end() - tutorialStep->begin());
    // Pages count from 0, and exactly the one asked for is shown. A shorter array is walked only
    // to its end, and a number that matches no page hides them all.
    for (int32_t index = 0; index < 3 && index < pages; ++index)
        SetActive(tutorialStep->begin()[index], index == page);
}

void GameUIHandler::OpenTutorial1() {
    // The tutorial panel sits on the layer "TUTORIAL", whose touches the event camera takes too.
    const int32_t layer = OrvexEngine::LayerMask::NameToLayer("TUTORIAL");
    // A negative layer means that the name is not known, and it must not be used as a shift. Layer
    // 9 would add bit 1 << 9 = 512 to the mask, and the layers already there stay.
    if (hudCamera && layer >= 0) {
        if (UICamera* events = hudCamera.gameObject().GetComponent<UICamera>())
            events->eventReceiverMask |= 1 << layer;
    }
    if (panelTutorial != nullptr)
        SetActive(OrvexEngine::ScriptBehaviour(panelTutorial).gameObject(), true);
    ShowTutorialPage(0);
}

void GameUIHandler::TutorialNext1() {
    PartytrackPlugIn::SendEvent(kTutorialPage2);
    // Page 1 is the second page, as the first is 0.
    ShowTutorialPage(1);
}

void GameUIHandler::TutorialNext2() {
    PartytrackPlugIn::SendEvent(kTutorialPage3);
    ShowTutorialPage(2);
}

void GameUIHandler::TutorialComplete() {
    PartytrackPlugIn::SendEvent(kTutorialDone);
    // The panel is hidden before the countdown begins, so it does not cover the start.
    if (panelTutorial != nullptr)
        SetActive(OrvexEngine::ScriptBehaviour(panelTutorial).gameObject(), false);
    RaceControl().StartRaceCountDown();
}

} // namespace Game
