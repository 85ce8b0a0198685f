// Assets/lobby/GameOptionsSound.cpp
// The options screen's sound page: the music and effect volumes and their mutes.
#include "Assets/lobby/GameOptionsUIManager.h"

#include "Assets/startup/GameSettings.h"
#include "Assets/startup/UIBGMPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {
namespace {

// Fills the sound page from the settings and records each change to the volumes and mutes.
// OnSoundTab sets the sliders first and binds their handlers 0.3 seconds later through
// SetOnChange. Music changes are saved and passed to the player at once, while effect changes only
// update GameSettings until SaveLocalValue saves and applies them on closing. Each volume handler
// also keeps the matching mute toggle in step with its slider.
UIToggle* MuteToggle(const OrvexEngine::Transform& object) {
    return object ? object.gameObject().GetComponent<UIToggle>() : nullptr;
}

// A missing object or toggle counts as not muted.
bool MuteOn(const OrvexEngine::Transform& object) {
    UIToggle* toggle = MuteToggle(object);
    return toggle != nullptr && toggle->get_value();
}

// A volume of exactly 0 turns the mute on, any other turns it off; a mute never moves the slider.
void KeepMuteInStep(const OrvexEngine::Transform& mute, float volume) {
    // Moving to 0 with the mute off turns it on, and moving to 0.3 with it on turns it off. A
    // toggle already in step is not set again.
    UIToggle* toggle = MuteToggle(mute);
    if (toggle == nullptr)
        return;
    if (volume == 0.0f && !toggle->get_value())
        toggle->set_value(true);
    else if (volume > 0.0f && toggle->get_value())
        toggle->set_value(false);
}

} // namespace

void GameOptionsUIManager::OnSoundTab() {
    const GameSettings* settings = GameSettings::GetInstance();
    if (toggleSound == nullptr || !toggleSound->get_value() || settings == nullptr)
        return;
    ShowPage(trSound);
    if (bgmSlider != nullptr)
        bgmSlider->set_value(settings->user_settings_MusicVolume);
    if (soundSlider != nullptr)
        soundSlider->set_value(settings->user_settings_SoundVolume);
    if (settings->bgmMute)
        if (UIToggle* toggle = MuteToggle(trToggleBgmMute))
            toggle->set_value(true);
    if (settings->soundMute)
        if (UIToggle* toggle = MuteToggle(trToggleSoundMute))
            toggle->set_value(true);
    // Bound only once the sliders hold the settings, so that setting them saves nothing.
    OrvexEngine::ScriptBehaviour(this).Invoke("SetOnChange", 0.3f);
}

// The handlers are found by name, so renaming one means changing its string here too; the same
// goes for this method's name in OnSoundTab.
void GameOptionsUIManager::SetOnChange() {
    const OrvexEngine::ScriptBehaviour self(this);
    if (bgmSlider != nullptr)
        EventDelegate::Add(bgmSlider->onChange, self, "OnBGMVolumeChange");
    if (soundSlider != nullptr)
        EventDelegate::Add(soundSlider->onChange, self, "OnSoundVolumeChange");
}

// A scene without the music player only keeps the setting.
void GameOptionsUIManager::ApplyBGMVolume() {
    const OrvexEngine::GameObject player = OrvexEngine::GameObject::Find("BGMPlayer");
    if (UIBGMPlayer* music = player ? player.GetComponent<UIBGMPlayer>() : nullptr)
        music->ChangeVolume();
}

void GameOptionsUIManager::OnBGMVolumeChange() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || bgmSlider == nullptr)
        return;
    // Stored before ApplyBGMVolume, because ChangeVolume is given no value of its own.
    settings->user_settings_MusicVolume = bgmSlider->get_value();
    settings->SavePrefs();
    ApplyBGMVolume();
    KeepMuteInStep(trToggleBgmMute, bgmSlider->get_value());
}

void GameOptionsUIManager::OnSoundVolumeChange() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || soundSlider == nullptr)
        return;
    KeepMuteInStep(trToggleSoundMute, soundSlider->get_value());
    // Kept in memory only; the effect players hear of it when SaveLocalValue calls their
    // ChangeVolume.
    settings->user_settings_SoundVolume = soundSlider->get_value();
}

void GameOptionsUIManager::OnBGMMute() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr)
        return;
    // Takes the toggle's state rather than flipping the setting, so a repeated call gives the same
    // result.
    settings->bgmMute = MuteOn(trToggleBgmMute);
    settings->SavePrefs();
    ApplyBGMVolume();
}

// Neither saves nor applies anything; both wait until the screen closes.
void GameOptionsUIManager::OnSoundMute() {
    if (GameSettings* settings = GameSettings::GetInstance())
        settings->soundMute = MuteOn(trToggleSoundMute);
}

} // namespace Game
