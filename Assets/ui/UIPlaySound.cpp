// Assets/ui/UIPlaySound.cpp
#include "Assets/ui/UIPlaySound.h"

#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UISound.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Engages when the object is built, so a component never given its own settings still plays at an
// audible level.
void UIPlaySound::Construct() {
    volume = 1.0f;
    pitch = 1.0f;
}

void UIPlaySound::OnClick() {
    if (trigger == static_cast<int32_t>(UIButtonTrigger::OnClick))
        Play();
}

void UIPlaySound::OnPress(bool isPressed) {
    // One handler serves both edges: each call matches just the trigger for its own edge, so a
    // press-set sound stays silent on release.
    if (trigger == static_cast<int32_t>(isPressed ? UIButtonTrigger::OnPress : UIButtonTrigger::OnRelease))
        Play();
}

void UIPlaySound::Play() {
    // The enabled check sits here so that click and press share it.
    if (OrvexEngine::ScriptBehaviour(this).enabled())
        UISound::PlaySound(audioClip, volume, pitch);
}

} // namespace Game
