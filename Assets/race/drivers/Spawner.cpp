#include "Assets/race/drivers/Spawner.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>
#include <string>

namespace Game {
namespace {

// The scene holds at most this many cars and spawn points.
constexpr int32_t kGridSlots = 8;

void PlaceCar(const RaceData& race, int32_t carNo, OrvexEngine::GameObject car, CarBaseLogic& logic) {
    const int32_t slot = race.startPosition[static_cast<size_t>(carNo)];
    logic.carId = carNo;
    logic.isLocalPlayer = carNo == 0;
    logic.racePosition = slot;
    const std::string spawnName =
        std::string(race.isReverseTrack ? "RaceSpawn_Reverse" : "RaceSpawn") + std::to_string(slot + 1);
    if (const OrvexEngine::GameObject spawn = OrvexEngine::GameObject::Find(spawnName)) {
        car.transform().position(spawn.transform().position());
        car.transform().rotation(spawn.transform().rotation());
    }
}

} // namespace

Orvex::ManagedCoroutine Spawner::SpawnCars() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    spawnedCars = 0;
    for (int32_t carNo = 0; carNo < kGridSlots; ++carNo) {
        OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car" + std::to_string(carNo));
        if (!car)
            continue;
        CarBaseLogic* logic = car.GetComponent<CarBaseLogic>();
        const bool racing = race != nullptr && logic != nullptr && carNo < race->numOfPlayer &&
                            static_cast<size_t>(carNo) < race->startPosition.size();
        if (!racing) {
            car.SetActive(false);
            continue;
        }
        PlaceCar(*race, carNo, car, *logic);
        if (static_cast<size_t>(carNo) < race->raceCarData.size() && race->raceCarData[carNo] != nullptr)
            race->raceCarData[carNo]->carGO.Reset(car);
        ++spawnedCars;
    }
    co_return;
}

Orvex::ManagedCoroutine Spawner::AtlasGameObjectTextures() {
    co_return;
}

} // namespace Game
