// Assets/lobby/GameOptionsControls.cpp
// The options screen's controls page: camera view, control type and its sensitivity, flip and MPH.
#include "Assets/lobby/GameOptionsUIManager.h"

#include "Assets/startup/GameSettings.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"

namespace Game {
namespace {

// Shows the control settings and writes the player's choices of view, control type and sensitivity
// straight into GameSettings; SaveLocalValue stores them when the screen closes. Sensitivity has
// four separate values, one for each pairing of top or behind view with wheel or arrows, and the
// single slider shows the one in use. Flip and MPH are only loaded into their toggles here and are
// read back on closing. The tab and camera handlers act only when their own toggle is on, so the
// one being switched off changes nothing.
constexpr Orvex::ColorLayout kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void ShowOptionObject(const OrvexEngine::Transform& object, bool on) {
    if (object)
        object.gameObject().SetActive(on);
}

// A missing button or one without an "Arrow" child is skipped.
void ColourArrow(const OrvexEngine::Transform& button, const Orvex::ColorLayout& colour) {
    if (UISprite* arrow = button ? UITools::FindChildComponent<UISprite>(button.gameObject(), "Arrow") : nullptr)
        arrow->color = colour;
}

void ShowSample(UITexture* texture, bool on) {
    if (texture != nullptr)
        OrvexEngine::ScriptBehaviour(texture).gameObject().SetActive(on);
}

} // namespace

// Orange marks the direction that still leads somewhere. On the arrows that is back, on the wheel
// it is next, matching what OnControlPre and OnControlNext accept.
void GameOptionsUIManager::ColourArrows(bool backOn) {
    ColourArrow(trControlPre, backOn ? orange : kGrey);
    ColourArrow(trControlNext, backOn ? kGrey : orange);
}

// Loads the slider from one of the four values: the wheel in top view reads TopWheelSensitivity,
// the arrows from behind read BehindArrowSensitivity.
void GameOptionsUIManager::SetSensitivity(bool top) {
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || sensitivitySlider == nullptr)
        return;
    const bool wheel = settings->controlMode == WHEEL;
    if (top)
        sensitivitySlider->set_value(wheel ? settings->TopWheelSensitivity : settings->TopArrowSensitivity);
    else
        sensitivitySlider->set_value(wheel ? settings->BehindWheelSensitivity : settings->BehindArrowSensitivity);
}

// Only the wheel and the arrows are offered: the slider preview never shows.
void GameOptionsUIManager::ShowControlType(bool top) {
    // Any other control mode leaves the page untouched. The argument picks only the sensitivity;
    // the same preview objects serve both views.
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || (settings->controlMode != WHEEL && settings->controlMode != ARROW))
        return;
    const bool wheel = settings->controlMode == WHEEL;
    ShowOptionObject(trTopWheelControl, wheel);
    ShowOptionObject(trTopArrowControl, !wheel);
    ShowOptionObject(trTopSliderControl, false);
    SetSensitivity(top);
    ColourArrows(!wheel);
}

// Called by the tab's toggle and once from Start, and returns unless this tab is the one that is
// on.
void GameOptionsUIManager::OnControlTab() {
    GameSettings* settings = GameSettings::GetInstance();
    if (toggleControl == nullptr || !toggleControl->get_value() || settings == nullptr)
        return;
    ShowPage(trControls);
    if (settings->viewMode == TOP_VIEW) {
        if (toggleTop != nullptr)
            toggleTop->set_value(true);
        // Called directly as well, so the page is filled even when the top toggle was already on.
        ShowControlType(true);
    } else {
        if (toggleBehind != nullptr)
            toggleBehind->set_value(true);
        // The behind view opens on its arrow sensitivity whatever the type; a toggle that changes
        // picks by type through OnCamearaBehind.
        if (sensitivitySlider != nullptr)
            sensitivitySlider->set_value(settings->BehindArrowSensitivity);
    }
    if (toggleFlip != nullptr)
        toggleFlip->set_value(settings->flip);
    if (toggleMPH != nullptr)
        toggleMPH->set_value(settings->MPH);
    // From now on the flip and MPH toggles hold real settings. SaveLocalValue checks this flag,
    // since reading toggles that were never filled would overwrite the stored choices.
    controlChange = true;
}

void GameOptionsUIManager::OnCamearaTop() {
    GameSettings* settings = GameSettings::GetInstance();
    if (toggleTop == nullptr || !toggleTop->get_value() || settings == nullptr)
        return;
    ShowSample(m_txViewTopSample, true);
    ShowSample(m_txViewBackSample, false);
    settings->viewMode = TOP_VIEW;
    ShowControlType(true);
    ShowOptionObject(trControlMode, true);
}

// Mirrors OnCamearaTop, including the early return for the toggle being switched off.
void GameOptionsUIManager::OnCamearaBehind() {
    GameSettings* settings = GameSettings::GetInstance();
    if (toggleBehind == nullptr || !toggleBehind->get_value() || settings == nullptr)
        return;
    ShowSample(m_txViewBackSample, true);
    ShowSample(m_txViewTopSample, false);
    settings->viewMode = BEHIND_VIEW;
    ShowControlType(false);
    ShowOptionObject(trControlMode, true);
}

// Steps from the wheel to the arrows and stops there; there is no wrap-around. The mode is set
// before ShowControlType, which reads it.
void GameOptionsUIManager::OnControlNext() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || settings->controlMode != WHEEL)
        return;
    settings->controlMode = ARROW;
    // Without a top toggle the view counts as behind.
    ShowControlType(toggleTop != nullptr && toggleTop->get_value());
}

void GameOptionsUIManager::OnControlPre() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || settings->controlMode != ARROW)
        return;
    settings->controlMode = WHEEL;
    ShowControlType(toggleTop != nullptr && toggleTop->get_value());
}

void GameOptionsUIManager::OnSensitivityChange() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr || sensitivitySlider == nullptr)
        return;
    const bool top = toggleTop != nullptr && toggleTop->get_value();
    const float value = sensitivitySlider->get_value();
    if (settings->controlMode == WHEEL)
        (top ? settings->TopWheelSensitivity : settings->BehindWheelSensitivity) = value;
    else if (settings->controlMode == ARROW)
        (top ? settings->TopArrowSensitivity : settings->BehindArrowSensitivity) = value;
}

} // namespace Game
