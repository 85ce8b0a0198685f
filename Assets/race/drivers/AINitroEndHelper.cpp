/*
 * Stays enabled only when the race runs in its own direction, and hands each entering driver to
 * ConsumeAllNitro, which itself checks for the final lap.
 */
#include "Assets/race/drivers/AINitroEndHelper.h"

#include "Assets/race/drivers/AITriggerRules.h"
#include "Assets/race/drivers/CarControllerAI.h"

namespace Game {

void AINitroEndHelper::Start() {
    // Equal flags mean opposite directions: forward true on a reverse track switches it off.
    if (forward == AITriggerRules::IsReverseTrack())
        OrvexEngine::ScriptBehaviour(this).enabled(false);
}

void AINitroEndHelper::OnTriggerEnter(OrvexEngine::Collider other) {
    if (!OrvexEngine::ScriptBehaviour(this).enabled() || AITriggerRules::IsPlayerFiltered(other))
        return;
    if (CarControllerAI* driver = AITriggerRules::DriverOf(other))
        driver->ConsumeAllNitro();
}

} // namespace Game
