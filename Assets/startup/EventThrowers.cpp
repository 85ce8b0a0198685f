// Assets/startup/EventThrowers.cpp
#include "Assets/startup/EventThrowers.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Component.h"

namespace Game {
namespace {

// Sent with RequireReceiver: the listener must handle it; the engine reports nothing when it does not.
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

ORVEX_SCRIPT_CLASS(ButtonEventThrower) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ButtonEventThrower")
        ORVEX_SERIALIZED_FIELD(listener)
        ORVEX_SERIALIZED_FIELD(repeatable)
        ORVEX_SERIALIZED_FIELD(repeatDelay)
        ORVEX_SERIALIZED_FIELD(param)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(ActiveAgain);
}

ORVEX_SCRIPT_CLASS(CheckEventThrower) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CheckEventThrower")
        ORVEX_SERIALIZED_FIELD(listener)
        ORVEX_SERIALIZED_FIELD(param)
        ORVEX_METHOD(OnClick);
}

ORVEX_SCRIPT_CLASS(SliderEventThrower) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SliderEventThrower")
        ORVEX_SERIALIZED_FIELD(listener)
        ORVEX_SERIALIZED_FIELD(param)
        ORVEX_METHOD(OnSliderChange);
}

} // namespace Game
