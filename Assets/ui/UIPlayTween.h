// Assets/ui/UIPlayTween.h
#pragma once
// Plays the tweens of a group on a target object (its own when none is set, its children too when
// asked) when its object is clicked, pressed or released, as its trigger says: forwards, back, or
// the other way from each tween's last play, from the start when it resets on play.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIPlayTween : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject tweenTarget;
    int32_t tweenGroup;
    // The trigger numbers of the button message.
    int32_t trigger;
    // The directions of ActiveAnimation.
    int32_t playDirection;
    bool resetOnPlay;
    bool includeChildren;

    void Play(bool forward);

    void OnClick();
    void OnPress(bool isPressed);
};

} // namespace Game
