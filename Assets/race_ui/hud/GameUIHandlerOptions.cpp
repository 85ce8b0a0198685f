// The option panel's tabs: the view and steering scheme with its sensitivity, the sound volumes and
// mutes, and the quality page.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/UIPopupList.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/QualitySettings.h"
#include "Platform/ManagedRuntime/ManagedArray.h"

#include <utility>

namespace Game {
namespace {

// Fills the three option pages from GameSettings and writes the player's changes straight back
// into it, without saving here. A tab or view handler acts only while its own toggle is on, then
// shows its page or sample and sets the widgets from the stored values. The view, top or behind,
// and the scheme, wheel or arrows, together pick which of four sensitivities the slider shows.
// Missing widgets are passed over, so a panel that lacks some still works for the rest.
void Show(const OrvexEngine::Transform& transform, bool shown) {
    if (transform)
        transform.gameObject().SetActive(shown);
}

void Show(UITexture* texture, bool shown) {
    if (texture != nullptr)
        OrvexEngine::ScriptBehaviour(texture).gameObject().SetActive(shown);
}

void SetOn(UIToggle* toggle, bool on) {
    if (toggle != nullptr)
        toggle->set_value(on);
}

void ColourArrow(const OrvexEngine::Transform& button, Orvex::ColorLayout colour) {
    // The button, its "Arrow" child and the sprite on it may each be missing; the colour is then
    // left alone.
    if (!button)
        return;
    if (const OrvexEngine::Transform arrow = button.Find("Arrow"))
        if (UISprite* sprite = arrow.gameObject().GetComponent<UISprite>())
            sprite->color = colour;
}

template <typename Widget>
Widget* WidgetBelow(const OrvexEngine::GameObject& root, const char* path) {
    // The root is tested first because its transform is asked for next; a wrong path or a missing
    // widget gives null.
    if (!root)
        return nullptr;
    const OrvexEngine::Transform found = root.transform().Find(path);
    return found ? found.gameObject().GetComponent<Widget>() : nullptr;
}

} // namespace

void GameUIHandler::ShowPage(const OrvexEngine::Transform& page) {
    // Pages are compared by address, not by what they refer to. The argument has to be one of
    // these three members itself: a copy of trSound would match none and hide them all.
    for (const OrvexEngine::Transform* each : {&trControls, &trSound, &trQuality})
        Show(*each, each == &page);
}

void GameUIHandler::ShowScheme(bool top) {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr)
        return;
    // Any scheme other than wheel or arrows leaves the panel as it was.
    const bool wheel = settings->controlMode == kWheel;
    if (!wheel && settings->controlMode != kArrows)
        return;
    Show(trTopWheelControl, wheel);
    Show(trTopArrowControl, !wheel);
    Show(trTopSliderControl, false);
    // In the top view with the wheel the slider shows TopWheelSensitivity, in the behind view with
    // the arrows BehindArrowSensitivity. The view comes from the caller, the scheme from the
    // settings.
    if (sliderSensitivity != nullptr)
        sliderSensitivity->set_value(wheel ? (top ? settings->TopWheelSensitivity : settings->BehindWheelSensitivity)
                                           : (top ? settings->TopArrowSensitivity : settings->BehindArrowSensitivity));
    // Wheel is the first scheme and arrows the last, so the arrow that leads nowhere is grey and
    // the other orange.
    ColourArrow(trControlPre, wheel ? kGrey : orange);
    ColourArrow(trControlNext, wheel ? orange : kGrey);
}

void GameUIHandler::OnControlTab() {
    GameSettings* settings = GameSettings::GetInstance();
    // OnOptionOpen calls this directly as well, after it has turned the toggle on.
    if (!IsOn(toggleControl) || settings == nullptr)
        return;
    ShowPage(trControls);
    const bool top = settings->viewMode == kTopView;
    // A stored view other than the top one is shown as behind.
    SetOn(top ? toggleTop : toggleBehind, true);
    if (settings->controlMode == kWheel || settings->controlMode == kArrows) {
        const bool wheel = settings->controlMode == kWheel;
        if (sliderSensitivity != nullptr)
            sliderSensitivity->set_value(wheel ? (top ? settings->TopWheelSensitivity : settings->BehindWheelSensitivity)
                                               : (top ? settings->TopArrowSensitivity : settings->BehindArrowSensitivity));
        ColourArrow(trControlPre, wheel ? kGrey : orange);
        ColourArrow(trControlNext, wheel ? orange : kGrey);
        Show(wheel ? trTopWheelControl : trTopArrowControl, true);
    }
    SetOn(toggleFlip, settings->flip);
    SetOn(toggleMPH, settings->MPH);
}

void GameUIHandler::OnCamearaTop() {
    GameSettings* settings = GameSettings::GetInstance();
    if (!IsOn(toggleTop) || settings == nullptr)
        return;
    Show(m_txViewTopSample, true);
    Show(m_txViewBackSample, false);
    // The view goes into the settings at once; the file is written when the options close.
    settings->viewMode = kTopView;
    ShowScheme(true);
    Show(trControlMode, true);
}

void GameUIHandler::OnCamearaBehind() {
    GameSettings* settings = GameSettings::GetInstance();
    if (!IsOn(toggleBehind) || settings == nullptr)
        return;
    Show(m_txViewTopSample, false);
    Show(m_txViewBackSample, true);
    settings->viewMode = kBehindView;
    ShowScheme(false);
    Show(trControlMode, true);
}

void GameUIHandler::OnControlNext() {
    GameSettings* settings = GameSettings::GetInstance();
    // Only the wheel has a next scheme; from the arrows the button does nothing, so the choice
    // does not wrap round.
    if (settings == nullptr || settings->controlMode != kWheel)
        return;
    // Stored before ShowScheme, which reads the scheme back from the settings to choose the
    // control, the sensitivity and the arrow colours.
    settings->controlMode = kArrows;
    ShowScheme(IsOn(toggleTop));
}

void GameUIHandler::OnControlPre() {
    GameSettings* settings = GameSettings::GetInstance();
    // The mirror of OnControlNext: only the arrows have a scheme before them.
    if (settings == nullptr || settings->controlMode != kArrows)
        return;
    settings->controlMode = kWheel;
    ShowScheme(IsOn(toggleTop));
}

void GameUIHandler::OnSoundTab() {
    GameSettings* settings = GameSettings::GetInstance();
    if (!IsOn(toggleSound) || settings == nullptr)
        return;
    ShowPage(trSound);
    // The stored volumes are shown even while muted, as the mute is a flag of its own.
    if (bgmSlider != nullptr)
        bgmSlider->set_value(settings->user_settings_MusicVolume);
    if (soundSlider != nullptr)
        soundSlider->set_value(settings->user_settings_SoundVolume);
    if (settings->bgmMute)
        SetMuted(trToggleBgmMute, true);
    if (settings->soundMute)
        SetMuted(trToggleSoundMute, true);
}

void GameUIHandler::OnQualityTab() {
    GameSettings* settings = GameSettings::GetInstance();
    if (!IsOn(toggleQuality) || settings == nullptr)
        return;
    ShowPage(trQuality);
    SetText(WidgetBelow<UILabel>(goOption, "Quality/Input/Value"),
            std::to_string(OrvexEngine::Application::targetFrameRate()));
    if (UIPopupList* levels = WidgetBelow<UIPopupList>(goOption, "Quality/QualityLevel")) {
        // Emptied first, or each visit to the tab would add the level names once more.
        levels->ClearItems();
        auto* names = static_cast<ArrayOf<Orvex::ManagedString*>*>(OrvexEngine::QualitySettings::names());
        if (names != nullptr) {
            for (Orvex::ManagedString* name : *names)
                levels->AddItem(name);
            const int32_t current = OrvexEngine::QualitySettings::GetQualityLevel();
            // The current level indexes the names, so it is checked against their count: with six
            // names, 0 to 5 are accepted, and anything else leaves the list without a new
            // selection.
            if (current >= 0 && current < static_cast<int32_t>(names->end() - names->begin()))
                levels->set_value(names->begin()[current]);
        }
    }
    SetOn(toggleEngineSound, settings->enableEngineSound);
    SetOn(toggleParticle, settings->enableParticle);
    SetOn(toggleShadow, settings->enableShadow);
}

void GameUIHandler::OnQualityItem() {
    UIPopupList* levels = WidgetBelow<UIPopupList>(goOption, "Quality/QualityLevel");
    // The label repeats the text that the list has selected; both widgets have to be there.
    if (UILabel* current = WidgetBelow<UILabel>(goOption, "Quality/QualityLevel/Current"); current != nullptr && levels != nullptr)
        current->text = levels->get_value();
}

// The switches go into the settings as they change, so that the controls tab, which shows the flip
// and the speed unit from the settings, keeps them when the player comes back to it; the options'
// close saves them.
void GameUIHandler::OnOptionSwitch() {
    GameSettings* settings = GameSettings::GetInstance();
    // One handler serves all five switches, and the toggle that is reporting its change is found
    // here. Without one there is nothing to store.
    UIToggle* changed = UIToggle::current;
    if (settings == nullptr || changed == nullptr)
        return;
    // Each toggle is paired with the address of its setting, so the loop can write the right one.
    // A further switch needs only a pair here. A toggle that is missing stays null and cannot
    // match, since the changed one is known not to be.
    const std::pair<UIToggle*, bool*> switches[] = {{toggleFlip, &settings->flip},
                                                    {toggleMPH, &settings->MPH},
                                                    {toggleEngineSound, &settings->enableEngineSound},
                                                    {toggleParticle, &settings->enableParticle},
                                                    {toggleShadow, &settings->enableShadow}};
    for (const auto& [toggle, setting] : switches)
        if (changed == toggle)
            *setting = changed->get_value();
}

} // namespace Game
