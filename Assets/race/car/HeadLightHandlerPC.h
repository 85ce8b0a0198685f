// Assets/race/car/HeadLightHandlerPC.h
#pragma once
// A car's real head light, kept only when the settings ask for real head lights: the settings'
// intensity, range and width; the player's car casts shadows by quality, the others reach less far.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct HeadLightHandlerPC : Orvex::ScriptBehaviourLayout {
    void Awake();
    void Start();
};

} // namespace Game
