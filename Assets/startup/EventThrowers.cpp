// Assets/startup/EventThrowers.cpp
#include "Assets/startup/EventThrowers.h"

#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Component.h"

namespace Game {
namespace {

// The listener must handle the message: a missing receiver is reported by the engine.
void Throw(const OrvexEngine::GameObject& listener, const char* message, int32_t param) {
    if (!listener)
        return;
    listener.SendMessage(message, ScriptArgument(param), OrvexEngine::SendMessageOptions::RequireReceiver);
}

} // namespace

void ButtonEventThrower::OnClick() {
    if (!listener)
        return;
    if (repeatable)
        Game::StartCoroutine<&ButtonEventThrower::ActiveAgain>(*this);
    Throw(listener, "OnClick", param);
}

Orvex::ManagedCoroutine ButtonEventThrower::ActiveAgain() {
    co_yield WaitForSeconds(repeatDelay);
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(true);
}

void CheckEventThrower::OnClick() {
    Throw(listener, "OnChecked", param);
}

void SliderEventThrower::OnSliderChange() {
    Throw(listener, "OnSliderChange", param);
}

} // namespace Game
