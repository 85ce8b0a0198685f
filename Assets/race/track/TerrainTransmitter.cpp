/*
 * Both handlers resolve the collider to its car and ignore one that yields none; the car is
 * remembered in carBaseLogic, then given the zone's surface settings or told to revert.
 */
#include "Assets/race/track/TerrainTransmitter.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/track/TrackRace.h"

namespace Game {

void TerrainTransmitter::OnTriggerEnter(OrvexEngine::Collider other) {
    CarBaseLogic* car = CarOfCollider(other);
    if (car == nullptr)
        return;
    carBaseLogic = car;
    car->SetTerrainType(terrainType, isBase, emitOnly, unPaved);
}

void TerrainTransmitter::OnTriggerExit(OrvexEngine::Collider other) {
    CarBaseLogic* car = CarOfCollider(other);
    if (car == nullptr)
        return;
    carBaseLogic = car;
    car->RevertTerrainType();
}

} // namespace Game
