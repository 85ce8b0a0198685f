// Assets/race/drivers/AITriggerRules.h
#pragma once
// What the track's computer-driver volumes share: the car a collider belongs to (its parent),
// the race's direction, and the player filter, which lets the player's car through only while the
// game drives it.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Collider.h"

#include <cstdint>

namespace Game {

struct CarBaseLogic;
struct CarControllerAI;

class AITriggerRules {
public:
    static bool IsReverseTrack();
    // The player's car while a person drives it.
    static bool IsPlayerFiltered(OrvexEngine::Collider collider);
    static CarBaseLogic* CarOf(OrvexEngine::Collider collider);
    static CarControllerAI* DriverOf(OrvexEngine::Collider collider);
    // Whether the list of ids holds that one.
    static bool Holds(ListOf<int32_t>* ids, int32_t id);
};

} // namespace Game
