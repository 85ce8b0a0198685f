// Assets/clan/UIClanAniEventReceiver.h
#pragma once
// The end of the badge chest's opening clip, by name from its animation event: the tint behind the
// prize ("BG/Tint" beside the receiver) starts taking touches, which marks the prize as shown.
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIClanAniEventReceiver : Orvex::ScriptBehaviourLayout {
    static constexpr const char* kTintPath = "BG/Tint";

    void OnAniEnd();
};

} // namespace Game
