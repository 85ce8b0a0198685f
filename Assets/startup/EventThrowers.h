// Assets/startup/EventThrowers.h
#pragma once
// The widget forwarders: a click of a button or a check box, or a slider's change, goes on to a
// listener object as a message carrying the forwarder's parameter. Three tiny components of one
// pattern, kept together.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct ButtonEventThrower : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject listener;
    bool repeatable;
    float repeatDelay;
    int32_t param;

    // "OnClick" with param; a repeatable button comes back repeatDelay seconds later.
    void OnClick();
    Orvex::ManagedCoroutine ActiveAgain();
};

struct CheckEventThrower : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject listener;
    int32_t param;

    // "OnChecked" with param.
    void OnClick();
};

struct SliderEventThrower : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject listener;
    int32_t param;

    // "OnSliderChange" with param.
    void OnSliderChange();
};

} // namespace Game
