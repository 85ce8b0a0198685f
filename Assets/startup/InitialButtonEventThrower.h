// Assets/startup/InitialButtonEventThrower.h
#pragma once
// A button of the title screen's dialog: its click goes to the dialog as the button's answer.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct InitialDialogController;

struct InitialButtonEventThrower : Orvex::ScriptBehaviourLayout {
    // An InitialDialogController::ButtonEventType.
    int32_t type;
    InitialDialogController* listener;

    void OnClick();
};

} // namespace Game
