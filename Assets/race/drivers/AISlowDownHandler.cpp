/*
 * Disables itself unless its direction matches the race's, then passes speedLimit to SlowDownSpeed
 * on each unfiltered car that enters.
 */
#include "Assets/race/drivers/AISlowDownHandler.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/drivers/AITriggerRules.h"

namespace Game {

void AISlowDownHandler::Start() {
    if (reverse != AITriggerRules::IsReverseTrack())
        OrvexEngine::ScriptBehaviour(this).enabled(false);
}

void AISlowDownHandler::OnTriggerEnter(OrvexEngine::Collider obj) {
    // Testing enabled here keeps a switched-off volume inert even if a contact still arrives.
    if (!OrvexEngine::ScriptBehaviour(this).enabled() || AITriggerRules::IsPlayerFiltered(obj))
        return;
    if (CarBaseLogic* car = AITriggerRules::CarOf(obj))
        car->SlowDownSpeed(speedLimit);
}

} // namespace Game
