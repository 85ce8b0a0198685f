// Assets/ui/UIEventTrigger.h
#pragma once
// Runs its click list when its object is clicked.
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIEventTrigger : Orvex::ScriptBehaviourLayout {
    EventDelegate::List* onClick;

    void OnClick();
};

} // namespace Game
