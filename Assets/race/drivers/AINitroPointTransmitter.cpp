/*
 * Switches itself off in Awake when a flag rules out the race's direction, and otherwise offers
 * entering drivers a nitro chance that AddNitroModifier decides.
 */
#include "Assets/race/drivers/AINitroPointTransmitter.h"

#include "Assets/race/drivers/AITriggerRules.h"
#include "Assets/race/drivers/CarControllerAI.h"

namespace Game {

void AINitroPointTransmitter::Awake() {
    const bool reverse = AITriggerRules::IsReverseTrack();
    // With neither flag set it works in both directions; with both set, in none.
    if ((reverse && forwardRaceOnly) || (!reverse && reverseRaceOnly))
        OrvexEngine::ScriptBehaviour(this).enabled(false);
}

void AINitroPointTransmitter::OnTriggerEnter(OrvexEngine::Collider other) {
    if (!OrvexEngine::ScriptBehaviour(this).enabled() || AITriggerRules::IsPlayerFiltered(other))
        return;
    if (CarControllerAI* driver = AITriggerRules::DriverOf(other))
        driver->AddNitroModifier(nitroModifier, nitroChance);
}

} // namespace Game
