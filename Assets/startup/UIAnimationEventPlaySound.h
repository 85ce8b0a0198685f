// Assets/startup/UIAnimationEventPlaySound.h
#pragma once
// Sounds its effect when its object is enabled, and when an animation event calls PlaySound.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIAnimationEventPlaySound : Orvex::ScriptBehaviourLayout {
    int32_t effectName;

    void OnEnable();
    void PlaySound();
};

} // namespace Game
