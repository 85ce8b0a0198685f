// Assets/shop/GachaAnimationHandler.h
#pragma once
// On the animated objects of the card draw and the cars' shine and compound effects: their clips
// call these operations by name as animation events, and the screens attach handlers to the two
// events, which run in the order they were attached.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct GachaAnimationHandler : Orvex::ScriptBehaviourLayout {
    struct StopAnimation : Delegate<void()> {};
    struct StopParticle : Delegate<void()> {};

    StopAnimation* stopAnimation;
    StopParticle* stopParticle;

    void add_stopAnimation(StopAnimation* value) { AddHandler(stopAnimation, value); }
    void remove_stopAnimation(StopAnimation* value) { RemoveHandler(stopAnimation, value); }
    void add_stopParticle(StopParticle* value) { AddHandler(stopParticle, value); }
    void remove_stopParticle(StopParticle* value) { RemoveHandler(stopParticle, value); }

    void OnStartAnimation() {}
    void OnStopParticle() { InvokeIfSet(stopParticle); }
    void OnStopAnimation() { InvokeIfSet(stopAnimation); }
};

} // namespace Game
