// Assets/ui/UIButtonMessage.h
#pragma once
// Sends a message by name to a target object (its own when none is set) with the pressed object
// as the argument, on a click, a press or a release.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

enum class UIButtonTrigger : int32_t { OnClick = 0, OnPress = 3, OnRelease = 4 };

struct UIButtonMessage : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject target;
    Orvex::ManagedString* functionName;
    int32_t trigger;

    void OnClick();
    void OnPress(bool isPressed);

private:
    void Send();
};

} // namespace Game
