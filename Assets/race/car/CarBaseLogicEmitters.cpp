// Assets/race/car/CarBaseLogicEmitters.cpp
// The car's emitters at its start: the game settings' shared ones, which each emission moves to the
// car, and its own copies of the sprays and trails, which ride with the car and its rear wheels;
// and its skid clips by terrain. Until the particle area gives emitters their own component, an
// emitter is its holder's transform.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/ArraySlot.h"
#include "Assets/race/control/CarRaceAnswers.h"
#include "Assets/race/car/TerrainType.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

constexpr int32_t kTerrainTypes = 7;

// A copy of the prefab as the parent's child, placed on it and on its layer; none without a prefab.
OrvexEngine::Transform ChildCopy(OrvexEngine::GameObject prefab, OrvexEngine::Transform parent) {
    if (!prefab || !parent)
        return OrvexEngine::Transform();
    const OrvexEngine::GameObject copy =
        OrvexEngine::GameObject::FromManagedReference(OrvexEngine::Object::Instantiate(prefab).ToManagedObject());
    const OrvexEngine::Transform placed = copy.transform();
    placed.SetParent(parent);
    placed.localPosition(OrvexEngine::Vector3{0.0f, 0.0f, 0.0f});
    placed.localRotation(OrvexEngine::Quaternion::identity());
    placed.localScale(OrvexEngine::Vector3{1.0f, 1.0f, 1.0f});
    copy.layer(parent.gameObject().layer());
    return placed;
}

OrvexEngine::GameObject SandSprayFor(const GameSettings& settings, int32_t trackNo) {
    return trackNo == 905 ? settings.rainSand905 : trackNo == 906 ? settings.rainSand906 : settings.rainSand;
}

} // namespace

void CarBaseLogic::TakeSharedEmitters() {
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings == nullptr)
        return;
    particleEmitterHolder = static_cast<ArrayOf<OrvexEngine::Component>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Component>(), kTerrainTypes));
    terrainSkidSound = static_cast<ArrayOf<OrvexEngine::Object>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Object>(), kTerrainTypes));
    for (int32_t terrain = 0; terrain < kTerrainTypes; ++terrain) {
        particleEmitterHolder->begin()[terrain] = Slot(settings->dustEmitters, terrain);
        terrainSkidSound->begin()[terrain] = Slot(settings->skidSounds, terrain);
    }
    nitroBurstEmitter = settings->nitroBurstEmitter;
    skidMarkEmitter = settings->skidMarkEmitter;
    nitroBurstEmitterTransform = nitroBurstEmitter ? nitroBurstEmitter.transform() : OrvexEngine::Transform();
    skidMarkEmitterTransform = skidMarkEmitter ? skidMarkEmitter.transform() : OrvexEngine::Transform();
    const OrvexEngine::Transform car = OrvexEngine::ScriptBehaviour(this).transform();
    rainAsphaltDustEmitter = ChildCopy(
        settings->rainAsphaltDustEmitter ? settings->rainAsphaltDustEmitter.gameObject() : OrvexEngine::GameObject(),
        car);
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    const OrvexEngine::GameObject spray = SandSprayFor(*settings, race != nullptr ? race->trackNo : 0);
    rainSandDustEmitterLeft = ChildCopy(spray, Slot(carTyres, 2));
    rainSandDustEmitterRight = ChildCopy(spray, Slot(carTyres, 3));
    if (static_cast<TerrainType>(CarRaceAnswers::baseTerrainType()) == TerrainType::Electronic) {
        ChildCopy(settings->prefTrailRenderer, Slot(carTyres, 2));
        ChildCopy(settings->prefTrailRenderer, Slot(carTyres, 3));
    }
}

} // namespace Game
