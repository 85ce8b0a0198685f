// Assets/ui/LanguageSelection.h
#pragma once
// Beside a popup list: offers the downloaded languages by name, starting at the current one, and
// switches the language to the one the player picks.
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIPopupList;

struct LanguageSelection : Orvex::ScriptBehaviourLayout {
    UIPopupList* mList;

    void Start();
    void OnChange();
};

} // namespace Game
