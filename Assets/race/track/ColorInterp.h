// Assets/race/track/ColorInterp.h
#pragma once
// Scenery that fades while the player's car is inside the zone, so that it does not hide the car:
// entering fades the target to its entry alpha, leaving back to its exit alpha, where an opaque
// target gets its default shader back. Computer cars fade nothing. For its first 3.5 s a trigger
// takes effect only 5 s later. Entry and exit share one fade: a new one restarts it, and the first
// to finish stops every routine of the zone. Zones named "Reverse" belong to reverse tracks.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct ColorInterp : Orvex::ScriptBehaviourLayout {
    float interpolationTime;
    float targetAlpha;
    OrvexEngine::GameObject targetObject;
    float twoWay_EntryTargetAlpha;
    float twoWay_ExitTargetAlpha;
    bool haltTrigger;
    float _timeLeft;
    Orvex::ColorLayout _startColor;
    OrvexEngine::Shader _shaderDefault;
    OrvexEngine::Shader _shaderTriggered;

    void Construct();
    void Awake();
    void OnTriggerEnter(OrvexEngine::Collider other);
    void OnTriggerExit(OrvexEngine::Collider other);
    void allowTrigger();

private:
    Orvex::ManagedCoroutine TriggerRoutine(OrvexEngine::Collider other, bool entry);
    void StartFade(bool entry);
    Orvex::ManagedCoroutine Interpolate();
};

} // namespace Game
