// Assets/race/drivers/AINitroPointTransmitter.h
#pragma once
// A track volume where a computer car may fire nitro, by chance, in forward races, reverse
// races or both.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct AINitroPointTransmitter : Orvex::ScriptBehaviourLayout {
    float nitroModifier;
    float nitroChance;
    bool forwardRaceOnly;
    bool reverseRaceOnly;

    void Awake();
    void OnTriggerEnter(OrvexEngine::Collider other);
};

} // namespace Game
