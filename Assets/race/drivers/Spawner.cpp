// Assets/race/drivers/Spawner.cpp
#include "Assets/race/drivers/Spawner.h"

#include "Assets/data/CarPrefabData.h"
#include "Assets/data/CarShader.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/drivers/CarGenerator.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/TransitionManager.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Mesh.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>

namespace Game {
namespace {

constexpr int32_t kGhostLayer = 13;

std::shared_ptr<RaceData> Race() {
    return Orvex::GetModuleInterface<IRaceManager>().raceData();
}

// Children are numbered from 1 but stored from 0: "RaceSpawn1" lands at index 0 and "RaceSpawn8"
// at index 7. What Find returns is stored unchecked, and SpawnAt tests the slot when it is used.
ArrayOf<OrvexEngine::Transform>* Slots(OrvexEngine::Transform parent, const char* name) {
    auto* slots = static_cast<ArrayOf<OrvexEngine::Transform>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Transform>(), Spawner::kGridSlots));
    for (int32_t n = 0; n < Spawner::kGridSlots; ++n)
        slots->begin()[n] = parent.Find(name + std::to_string(n + 1));
    return slots;
}

// An index outside the array gives an empty transform instead of a fault. SpawnCars leans on this
// by passing -1 for a car without a start position, which then ends in Fail.
OrvexEngine::Transform SlotAt(ArrayOf<OrvexEngine::Transform>* slots, int32_t index) {
    if (slots == nullptr || index < 0 || index >= Orvex::ManagedArrayGetLength(slots))
        return OrvexEngine::Transform();
    return slots->begin()[index];
}

// Mode, grid position and car number must all agree. The test for a position above 0 also keeps
// ghostPosition - 1 from going negative when SpawnGhostCars turns it into a slot index.
bool RacesAGhost(const RaceData& race) {
    const bool ghostMode = GameManager::isPlayLeague || GameManager::isPlayChallenge ||
                           race.raceMode == RaceMode::ClanRecord || race.raceMode == RaceMode::ClanAttack ||
                           race.raceMode == RaceMode::ClanDefence || race.raceMode == RaceMode::Practice;
    return ghostMode && race.ghostPosition > 0 &&
           Orvex::GetModuleInterface<IGarageDataManager>().IsValidCarCard(race.ghostCarNo);
}

// The callback does not mark the part as loaded itself. It passes the delegate on with the model,
// so partLoaded stays false until that delegate is invoked.
OnTransformLoaded* ModelOnto(CarGenerator* generator, OnCarPartReady* loaded) {
    return MakeDelegate<OnTransformLoaded>(
        [generator, loaded](OrvexEngine::Transform model) { generator->InitialiseCarMeshes(model, loaded); });
}

OnCarPrefabDataLoaded* MetaDataOnto(CarGenerator* generator, OnCarPartReady* loaded) {
    return MakeDelegate<OnCarPrefabDataLoaded>(
        [generator, loaded](CarPrefabData* data) { generator->InitialiseCarMataData(data, loaded); });
}

// One such delegate serves both the model and the metadata, and the flag cannot tell them apart,
// so LoadCarParts has to clear it before each load.
OnCarPartReady* MarkLoaded(Spawner* spawner) {
    return MakeDelegate<OnCarPartReady>([spawner] { spawner->partLoaded = true; });
}

} // namespace

// Must run before SpawnCars, which reads the count and both slot arrays. The ghost is counted
// among the players but not among totalCars: 6 players with a ghostCarNo above 0 give 5 cars.
// Without race data the count is 0.
void Spawner::Awake() {
    const std::shared_ptr<RaceData> race = Race();
    totalCars = race != nullptr ? race->numOfPlayer - (race->ghostCarNo > 0 ? 1 : 0) : 0;
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(this).transform();
    spawnPoints = Slots(self, "RaceSpawn");
    reverseSpawnPoints = Slots(self, "RaceSpawn_Reverse");
}

OrvexEngine::GameObject Spawner::SpawnAt(OrvexEngine::Transform slot) {
    if (!slot || !carPrefab)
        return OrvexEngine::GameObject();
    return OrvexEngine::GameObject::FromManagedReference(
        OrvexEngine::Object::Instantiate(carPrefab, slot.position(), slot.rotation()).ToManagedObject());
}

// Coroutines here hand back no result, so a failure travels through spawnFailed, which a caller
// reads after its wait. Fail does not stop the coroutine that calls it; that one still has to
// return by itself.
void Spawner::Fail(const std::string& fault) {
    spawnFailed = true;
    OrvexEngine::Debug::LogError(Orvex::ManagedStringFromUTF8(("The race's cars cannot be spawned: " + fault).c_str()));
    if (TransitionManager* transition = TransitionManager::GetInstance())
        transition->TransitionRaceToMain();
}

// Cars are loaded strictly one after another because partLoaded is a single flag shared by all
// loads. The first failure ends the whole spawn and leaves the cars already made in place.
Orvex::ManagedCoroutine Spawner::SpawnCars() {
    const OrvexEngine::ScriptBehaviour self(this);
    const std::shared_ptr<RaceData> race = Race();
    spawnFailed = false;
    if (race == nullptr)
        co_return;
    for (int32_t i = 0; i < totalCars; ++i) {
        // With wrongWay at 1, car 0 keeps the track's direction and the others get the opposite
        // one. On a track that is not reversed, car 0 starts from spawnPoints and cars 1 and up
        // from reverseSpawnPoints.
        bool reverse = race->isReverseTrack;
        if (race->wrongWay == 1 && i != 0)
            reverse = !reverse;
        const auto index = static_cast<size_t>(i);
        // The start position is a slot index counted from 0. A list shorter than the number of
        // cars gives -1, hence no slot and a failed spawn.
        const int32_t start = index < race->startPosition.size() ? race->startPosition[index] : -1;
        const OrvexEngine::Transform slot = SlotAt(reverse ? reverseSpawnPoints : spawnPoints, start);
        const OrvexEngine::GameObject car = SpawnAt(slot);
        CarBaseLogic* logic = car ? car.GetComponent<CarBaseLogic>() : nullptr;
        // Everything the steps below dereference is checked here, the car's record included.
        if (logic == nullptr || index >= race->raceCarData.size() || race->raceCarData[index] == nullptr) {
            Fail("car " + std::to_string(i) + " has no grid slot, prefab or record");
            co_return;
        }
        // Position, id and respawn point are filled in before OnGenerated is called, so that it
        // can rely on them.
        logic->racePosition = i;
        logic->carId = i;
        logic->SetInitRespawnPoint(slot);
        logic->OnGenerated();
        // AtlasGameObjectTextures later finds the car through this record, so it must be set
        // before the skins are packed.
        race->raceCarData[index]->carGO.Reset(car);
        car.name("Car" + std::to_string(i));
        if (Orvex::ManagedObject* loading =
                WaitForCoroutine(self, LoadCarParts(car.GetComponent<CarGenerator>(), race->raceCarData[index]->carNo)))
            co_yield loading;
        // The load reports failure through the flag alone, so it is read once the wait is over and
        // before the next car is started.
        if (spawnFailed)
            co_return;
    }
    if (RacesAGhost(*race)) {
        if (Orvex::ManagedObject* spawning = WaitForCoroutine(self, SpawnGhostCars()))
            co_yield spawning;
        // The ghost gets its skin after its parts have loaded, and not at all when its spawn
        // failed.
        if (!spawnFailed)
            if (Orvex::ManagedObject* atlasing = WaitForCoroutine(self, AtlasGhostCarTextures()))
                co_yield atlasing;
    }
}

Orvex::ManagedCoroutine Spawner::SpawnGhostCars() {
    const OrvexEngine::ScriptBehaviour self(this);
    const std::shared_ptr<RaceData> race = Race();
    if (race == nullptr)
        co_return;
    // The ghost's position counts from 1, unlike the racing cars' start positions: position 3
    // means index 2. The ghost follows the track's direction and takes no account of wrongWay.
    const OrvexEngine::Transform slot =
        SlotAt(race->isReverseTrack ? reverseSpawnPoints : spawnPoints, race->ghostPosition - 1);
    const OrvexEngine::GameObject ghost = SpawnAt(slot);
    CarBaseLogic* logic = ghost ? ghost.GetComponent<CarBaseLogic>() : nullptr;
    if (logic == nullptr) {
        Fail("the ghost has no grid slot or prefab");
        co_return;
    }
    // The ghost is a copy of the racing prefab, so what would drive it as a racing car is switched
    // off: its car logic, its body roll and, further down, the physics of its rigid body.
    OrvexEngine::ScriptBehaviour(logic).enabled(false);
    if (CarBodyRoll* roll = ghost.GetComponent<CarBodyRoll>())
        OrvexEngine::ScriptBehaviour(roll).enabled(false);
    logic->racePosition = race->ghostPosition;
    // Racing cars use the ids 0 to totalCars - 1, so the ghost takes the next free one: 5 when
    // there are 5 cars.
    logic->carId = totalCars;
    logic->isGhostPlayer = true;
    ghost.layer(kGhostLayer);
    // A kinematic body is not moved by forces or collisions, only by whoever sets its transform.
    if (const OrvexEngine::Rigidbody body = ghost.GetComponent<OrvexEngine::Rigidbody>())
        body.isKinematic(true);
    ghost.tag("GhostCar");
    ghost.name("GhostCar");
    race->ghostCarGo.Reset(ghost);
    if (Orvex::ManagedObject* loading = WaitForCoroutine(self, LoadCarParts(ghost.GetComponent<CarGenerator>(), race->ghostCarNo)))
        co_yield loading;
}

// Works in two stages, each of which clears the flag, starts the load, waits if needed and then
// tests the flag. Failure is not returned: the callers find it in spawnFailed.
Orvex::ManagedCoroutine Spawner::LoadCarParts(CarGenerator* generator, int32_t carNo) {
    const OrvexEngine::ScriptBehaviour self(this);
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (generator == nullptr || bundles == nullptr) {
        Fail("car " + std::to_string(carNo) + " has no generator or no loader");
        co_return;
    }
    OnCarPartReady* loaded = MarkLoaded(this);
    Orvex::ManagedString* number = Orvex::ManagedStringFromUTF8(std::to_string(carNo).c_str());

    // Cleared before the load starts, since the callback may already run inside the call below.
    // Clearing it afterwards would wipe out a success.
    partLoaded = false;
    // A load that ends at once ends on this frame: the race's loads take no frames of their own.
    if (Orvex::ManagedObject* loading = WaitForCoroutine(self, bundles->LoadCarMeshData(number, ModelOnto(generator, loaded))))
        co_yield loading;
    // The loader has ended: one that did not call back never will.
    if (!partLoaded) {
        Fail("the model of car " + std::to_string(carNo) + " did not load");
        co_return;
    }
    // Cleared again, or the model's success would hide metadata that never arrived.
    partLoaded = false;
    if (Orvex::ManagedObject* loading = WaitForCoroutine(self, bundles->LoadCarMetaData(number, MetaDataOnto(generator, loaded))))
        co_yield loading;
    if (!partLoaded)
        Fail("the metadata of car " + std::to_string(carNo) + " did not load");
}

void Spawner::OnDestroy() {
    // The atlas and its material live as long as the race scene.
    if (atlasMaterial)
        OrvexEngine::Object::DestroyImmediate(atlasMaterial);
    if (textureAtlas)
        OrvexEngine::Object::DestroyImmediate(textureAtlas);
}

// Scales first and then shifts. With a rectangle at x 0.25, y 0 that is 0.25 wide and 0.5 high,
// the coordinate (0.5, 0.5) becomes (0.375, 0.25).
OrvexEngine::Vector2 Spawner::AtlasCoordinate(OrvexEngine::Vector2 uv, const Orvex::RectLayout& rect) {
    return OrvexEngine::Vector2{uv.x * rect.width + rect.x, uv.y * rect.height + rect.y};
}

// A part that is not found still takes its place as an empty renderer, so callers must test each
// entry. Without a generator the list ends after the body. The front wheels are looked up beneath
// their steering pivots, while the rear wheels' transforms are used directly.
std::vector<OrvexEngine::Renderer> Spawner::CarRenderers(OrvexEngine::GameObject car) {
    std::vector<OrvexEngine::Renderer> renderers;
    const auto rendererOf = [](OrvexEngine::Transform part) {
        return part ? part.gameObject().GetComponent<OrvexEngine::Renderer>() : OrvexEngine::Renderer();
    };
    renderers.push_back(rendererOf(car.transform().Find("CarBody")));
    const CarGenerator* generator = car.GetComponent<CarGenerator>();
    if (generator == nullptr)
        return renderers;
    renderers.push_back(rendererOf(generator->steerPivotLeft ? generator->steerPivotLeft.Find("WheelFrontLeft")
                                                             : OrvexEngine::Transform()));
    renderers.push_back(rendererOf(generator->steerPivotRight ? generator->steerPivotRight.Find("WheelFrontRight")
                                                              : OrvexEngine::Transform()));
    renderers.push_back(rendererOf(generator->wheelReerLeft));
    renderers.push_back(rendererOf(generator->wheelReerRight));
    return renderers;
}

// The result is written through a reference, so the variable must outlive the load. Both callers
// pass a local of their own coroutine and wait for this one to end. If no texture is handed back,
// the variable keeps what it held: nothing for a racing car, a blank texture for the ghost.
Orvex::ManagedCoroutine Spawner::LoadSkin(int32_t carNo, OrvexEngine::Texture2D& skin) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr)
        co_return;
    OrvexEngine::Texture2D* into = &skin;
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([into](OrvexEngine::Texture2D texture) { *into = texture; });
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            OrvexEngine::ScriptBehaviour(this),
            bundles->LoadTexture(OrvexEngine::String(std::to_string(carNo)), OrvexEngine::String("Skin"), loaded)))
        co_yield loading;
}

namespace {

// The skins let go: the engine unloads what nothing holds and the collector runs.
void ReleaseUnusedAssets() {
    OrvexEngine::Resources::UnloadUnusedAssets();
    Orvex::ManagedHeap::Collect();
}

// The scene object "CarShader" is optional. Without it the ambient light and shininess stay as the
// material's shader sets them, while the rim and emission values are set either way.
void SetCarLighting(OrvexEngine::Material material) {
    const OrvexEngine::GameObject lighting = OrvexEngine::GameObject::Find("CarShader");
    if (const CarShader* shader = lighting ? lighting.GetComponent<CarShader>() : nullptr) {
        material.SetFloat("_CustomAmbientLight", shader->_CustomAmbientLight);
        material.SetFloat("_Shininess", shader->_Shininess);
    }
    material.SetFloat("_RimColor", 0.237f);
    material.SetFloat("_RimPower", 6.3f);
    material.SetFloat("_EmissionLM", 0.0f);
}

// Light grey, the plain car of a skin not handed back. Big enough that the bilinear fetches at its
// edges, which reach the neighbouring skins, tint only a rim of each face.
constexpr int32_t kStandInSize = 16;
const Orvex::ColorLayout kStandInColour{0.8f, 0.8f, 0.8f, 1.0f};

OrvexEngine::Texture2D StandInSkin() {
    const OrvexEngine::Texture2D skin =
        OrvexEngine::Texture2D::New(kStandInSize, kStandInSize, OrvexEngine::TextureFormat::RGBA32, false, false);
    for (int32_t y = 0; y < kStandInSize; ++y)
        for (int32_t x = 0; x < kStandInSize; ++x)
            skin.SetPixel(x, y, kStandInColour);
    return skin;
}

// Every texture coordinate of the renderer's mesh moved into the rectangle.
void RemapCoordinates(OrvexEngine::Renderer renderer, const Orvex::RectLayout& rect) {
    const OrvexEngine::MeshFilter filter = renderer.gameObject().GetComponent<OrvexEngine::MeshFilter>();
    // The renderer's own copy of its model's mesh; a part without a model has nothing to move.
    const OrvexEngine::Mesh mesh = filter && filter.sharedMesh() ? filter.mesh() : OrvexEngine::Mesh();
    auto* uvs = mesh ? reinterpret_cast<ArrayOf<OrvexEngine::Vector2>*>(mesh.uv()) : nullptr;
    if (uvs == nullptr)
        return;
    // Moving is not repeatable: a second pass would squeeze coordinates that already lie in the
    // atlas into the rectangle once more. Coordinates outside 0 to 1 end up beyond the rectangle,
    // on a neighbour's share.
    for (OrvexEngine::Vector2& uv : *uvs)
        uv = Spawner::AtlasCoordinate(uv, rect);
    mesh.uv(reinterpret_cast<Orvex::ManagedArray*>(uvs));
}

} // namespace

// Needs the cars from SpawnCars, since it reaches their objects through the race's records. It
// gathers one skin per car, packs them, builds the shared material, and then moves each car's
// coordinates into its own rectangle. The opening test guarantees a record entry for every index
// below totalCars.
Orvex::ManagedCoroutine Spawner::AtlasGameObjectTextures() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    GameSettings* settings = GameSettings::GetInstance();
    if (race == nullptr || totalCars <= 0 || static_cast<size_t>(totalCars) > race->raceCarData.size())
        co_return;
    auto* skins = static_cast<ArrayOf<OrvexEngine::Texture2D>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Texture2D>(), totalCars));
    // A car whose skin is not handed back (the test bed skins only numbers ending in 1 or 2) packs
    // the stand-in: an empty share of the atlas would put all its coordinates on the atlas's corner.
    OrvexEngine::Texture2D standIn;
    for (int32_t i = 0; i < totalCars; ++i) {
        OrvexEngine::Texture2D skin;
        const RaceCarData* car = race->raceCarData[static_cast<size_t>(i)].get();
        // A load that ends at once takes no frame.
        if (car != nullptr)
            if (Orvex::ManagedObject* loading = WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadSkin(car->carNo, skin)))
                co_yield loading;
        if (!skin && !standIn)
            standIn = StandInSkin();
        // Starting from 0, thisTexture keeps step with i, so skin i belongs to car i. The pairing
        // of rectangles and cars further down depends on that.
        skins->begin()[thisTexture] = skin ? skin : standIn;
        ++thisTexture;
    }
    textureAtlas = OrvexEngine::Texture2D::New(kAtlasSize, kAtlasSize);

    // One rectangle comes back per skin, in the order of the array, with its position and size as
    // fractions of the atlas.
    auto* rects = reinterpret_cast<ArrayOf<Orvex::RectLayout>*>(
        textureAtlas.PackTextures(reinterpret_cast<Orvex::ManagedArray*>(skins), 0, kAtlasSize, true));
    if (settings != nullptr && settings->carShader) {
        atlasMaterial = OrvexEngine::Material::New(settings->carShader);
        atlasMaterial.mainTexture(textureAtlas);
        atlasMaterial.SetColor("_Color", Orvex::ColorLayout{128, 128, 128, 1});
        atlasMaterial.SetColor("_SpecColor", Orvex::ColorLayout{128, 128, 128, 1});
        atlasMaterial.SetColor("_ReflectColor", Orvex::ColorLayout{0, 0, 0, 128});
        SetCarLighting(atlasMaterial);
    }
    // Back to 0, so that another run fills its new array from the start.
    thisTexture = 0;
    // The atlas now holds its own copy of the pixels. The array lets go of the skins here so that
    // they count as unused when ReleaseUnusedAssets runs at the end.
    for (OrvexEngine::Texture2D& skin : *skins)
        skin = OrvexEngine::Texture2D();
    skins = nullptr;
    if (standIn)
        OrvexEngine::Object::DestroyImmediate(standIn);
    // If packing hands back no rectangles the count is 0 and the loop below leaves the cars as
    // they are.
    const int32_t packed = rects != nullptr ? static_cast<int32_t>(rects->end() - rects->begin()) : 0;
    for (int32_t i = 0; i < totalCars && i < packed; ++i) {
        const RaceCarData* car = race->raceCarData[static_cast<size_t>(i)].get();
        const OrvexEngine::GameObject carObject = car != nullptr ? car->carGO.Get() : OrvexEngine::GameObject();
        // Skipping a car does not shift the others, because the rectangle is chosen by the car's
        // index and not by a running count.
        if (!carObject)
            continue;
        for (const OrvexEngine::Renderer renderer : CarRenderers(carObject)) {
            if (!renderer)
                continue;
            if (atlasMaterial)
                renderer.material(atlasMaterial);
            RemapCoordinates(renderer, rects->begin()[i]);
        }
    }
    ReleaseUnusedAssets();
}

// The ghost's skin fills its texture by itself, so no atlas is built and the mesh coordinates stay
// untouched. SpawnCars runs this once the ghost's parts are loaded, as the renderers are looked up
// on the finished car.
Orvex::ManagedCoroutine Spawner::AtlasGhostCarTextures() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    const OrvexEngine::GameObject ghost = race != nullptr ? race->ghostCarGo.Get() : OrvexEngine::GameObject();
    GameSettings* settings = GameSettings::GetInstance();
    if (!ghost)
        co_return;
    // Without its shader the ghost has no material to hold a skin.
    if (settings == nullptr || !settings->ghostCarShader)
        co_return;
    // This blank texture stays on the material if the load hands nothing back; otherwise LoadSkin
    // replaces the reference.
    OrvexEngine::Texture2D skin = OrvexEngine::Texture2D::New(256, 256);
    if (Orvex::ManagedObject* loading = WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadSkin(race->ghostCarNo, skin)))
        co_yield loading;
    atlasMaterial = OrvexEngine::Material::New(settings->ghostCarShader);
    atlasMaterial.mainTexture(skin);
    atlasMaterial.SetColor("_Color", Orvex::ColorLayout{0.5f, 0.5f, 0.5f, 0.0f});
    SetCarLighting(atlasMaterial);
    for (const OrvexEngine::Renderer renderer : CarRenderers(ghost))
        if (renderer)
            renderer.material(atlasMaterial);
    // Called last, when the material already holds the skin, so the skin is in use and is not
    // unloaded with the rest.
    ReleaseUnusedAssets();
}

} // namespace Game
