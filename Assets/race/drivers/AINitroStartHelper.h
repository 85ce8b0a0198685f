// Assets/race/drivers/AINitroStartHelper.h
#pragma once
// The track volume at the start that gives each computer car one start nitro of the race's
// direction's modifier (below 1 only), noting the player's car without serving it; once four cars
// are served it switches itself off.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct AINitroStartHelper : Orvex::ScriptBehaviourLayout {
    float forwardNitroModifier;
    float reverseNitroModifier;
    float nitroModifier;
    ListOf<int32_t>* listTriggerdCar;

    void Start();
    void OnTriggerEnter(OrvexEngine::Collider other);
    void OnTriggerStay(OrvexEngine::Collider other);

private:
    float DirectionModifier() const;
    void Serve(OrvexEngine::Collider other);
    void NotePlayer();
};

} // namespace Game
