/*
 * Gives its pickup to the entering car and switches its object off, so that one pickup is
 * collected once.
 */
#include "Assets/race/track/PickupTransmitter.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/track/TrackRace.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

void PickupTransmitter::OnTriggerEnter(OrvexEngine::Collider other) {
    CarBaseLogic* car = CarOfCollider(other);
    // The tag is tested on the car found, not on the collider that entered.
    if (car == nullptr || !OrvexEngine::ScriptBehaviour(car).CompareTag("Car"))
        return;
    car->GetPickup(pickupType);
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
}

} // namespace Game
