/*
 * Both handlers act only on colliders that resolve to a car, setting the car's dustEmitter on
 * entry and emptying it on exit.
 */
#include "Assets/race/track/TerrainTransmitterCustomEmitter.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/track/TrackRace.h"

namespace Game {

void TerrainTransmitterCustomEmitter::OnTriggerEnter(OrvexEngine::Collider other) {
    CarBaseLogic* car = CarOfCollider(other);
    if (car == nullptr)
        return;
    carBaseLogic = car;
    car->dustEmitter = emitter;
    // A zone without an emitter leaves the car's dustEmitter empty and its previous transform
    // untouched.
    if (emitter)
        car->dustEmitterTransform = emitter.transform();
}

void TerrainTransmitterCustomEmitter::OnTriggerExit(OrvexEngine::Collider other) {
    CarBaseLogic* car = CarOfCollider(other);
    if (car == nullptr)
        return;
    carBaseLogic = car;
    car->dustEmitter = OrvexEngine::Component();
}

} // namespace Game
