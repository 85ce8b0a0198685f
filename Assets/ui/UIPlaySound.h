// Assets/ui/UIPlaySound.h
#pragma once
// Sounds its clip through the kit's interface sound when its object is clicked (or pressed, or
// released, as its trigger says).
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIPlaySound : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Object audioClip;
    // The trigger numbers of the button message.
    int32_t trigger;
    float volume;
    float pitch;

    // The kit's defaults: full volume, natural pitch.
    void Construct();
    void OnClick();
    void OnPress(bool isPressed);

private:
    void Play();
};

} // namespace Game
