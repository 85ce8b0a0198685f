/*
 * Answers the questions that the trigger volumes share: race direction, player filter, and which
 * car or driver owns a collider. Nothing is cached, so each call reads the current race data, flag
 * or hierarchy.
 */
#include "Assets/race/drivers/AITriggerRules.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UIList.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>

namespace Game {

bool AITriggerRules::IsReverseTrack() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // Without race data the track counts as forward.
    return race != nullptr && race->isReverseTrack;
}

bool AITriggerRules::IsPlayerFiltered(OrvexEngine::Collider collider) {
    // The tag is read from the collider's own object, whereas CarOf and DriverOf look at its
    // parent.
    return !GameManager::isAutoDrive && collider.CompareTag("PlayerCar");
}

CarBaseLogic* AITriggerRules::CarOf(OrvexEngine::Collider collider) {
    const OrvexEngine::Transform car = collider.transform().parent();
    // A collider without a parent gives null, which callers must test for.
    return car ? car.GetComponent<CarBaseLogic>() : nullptr;
}

CarControllerAI* AITriggerRules::DriverOf(OrvexEngine::Collider collider) {
    const OrvexEngine::Transform car = collider.transform().parent();
    return car ? car.GetComponent<CarControllerAI>() : nullptr;
}

bool AITriggerRules::Holds(ListOf<int32_t>* ids, int32_t id) {
    for (int32_t at = 0; at < UIList::Count(ids); ++at) {
        if (UIList::At(ids, at) == id)
            return true;
    }
    return false;
}

} // namespace Game
