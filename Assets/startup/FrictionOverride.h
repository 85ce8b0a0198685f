// Assets/startup/FrictionOverride.h
#pragma once
// A collider's friction changed for a moment after the object starts, then given back, after which
// the component goes.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct FrictionOverride : Orvex::ScriptBehaviourLayout {
    float baseFriction;
    float replacementFriction;
    float frictionDelay;

    void Construct();
    void Start();
    Orvex::ManagedCoroutine OverrideFriction();
};

} // namespace Game
