/*
 * Answers two questions for the track's behaviours, from a collider's parent and from the race
 * manager's data.
 */
#include "Assets/race/track/TrackRace.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

CarBaseLogic* CarOfCollider(OrvexEngine::Collider collider) {
    if (!collider)
        return nullptr;
    // Looks one level up and no further; a collider at the scene's root has no parent and gives
    // null.
    const OrvexEngine::Transform parent = collider.transform().parent();
    return parent ? parent.gameObject().GetComponent<CarBaseLogic>() : nullptr;
}

bool IsReverseTrack() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    return race != nullptr && race->isReverseTrack;
}

} // namespace Game
