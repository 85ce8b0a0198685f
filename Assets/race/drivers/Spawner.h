// Assets/race/drivers/Spawner.h
#pragma once
// The spawning of the race's cars on "Spawner", whose children are the grid slots "RaceSpawn" and
// "RaceSpawn_Reverse" 1 to 8: car i of the race becomes a copy of the car prefab "Car" + i on its
// start slot, with its model and metadata loaded one car at a time, then the ghost "GhostCar" in
// the modes that race one. A model or metadata that never calls back fails the spawn, logged, and
// the race goes back to the main scene. The racing cars' skins are then packed into one atlas on
// one shared material; the ghost gets its own material and skin.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct CarGenerator;

struct Spawner : Orvex::ScriptBehaviourLayout {
    static constexpr int32_t kGridSlots = 8;

    ArrayOf<OrvexEngine::Transform>* spawnPoints;
    ArrayOf<OrvexEngine::Transform>* reverseSpawnPoints;
    OrvexEngine::GameObject carPrefab;
    int32_t totalCars;
    int32_t thisTexture;
    OrvexEngine::Material atlasMaterial;
    OrvexEngine::Texture2D textureAtlas;
    // The car parts' loads that have called back for the car being spawned.
    bool partLoaded;
    // The spawn failed: the race is on its way back to the main scene.
    bool spawnFailed;

    void Awake();
    Orvex::ManagedCoroutine SpawnCars();
    Orvex::ManagedCoroutine SpawnGhostCars();
    Orvex::ManagedCoroutine AtlasGameObjectTextures();
    Orvex::ManagedCoroutine AtlasGhostCarTextures();
    void OnDestroy();

    static constexpr int32_t kAtlasSize = 1024;
    // A texture coordinate scaled into its rectangle of the atlas.
    static OrvexEngine::Vector2 AtlasCoordinate(OrvexEngine::Vector2 uv, const Orvex::RectLayout& rect);

private:
    // A copy of the prefab at the slot; none without either.
    OrvexEngine::GameObject SpawnAt(OrvexEngine::Transform slot);
    // Model, then metadata, of the car number onto its generator; false when either never called back.
    Orvex::ManagedCoroutine LoadCarParts(CarGenerator* generator, int32_t carNo);
    void Fail(const std::string& fault);
    // The car body's renderer and its four wheels' in their order; missing ones are none.
    static std::vector<OrvexEngine::Renderer> CarRenderers(OrvexEngine::GameObject car);
    // The skin of the car number, from its bundle; none when it never loads.
    Orvex::ManagedCoroutine LoadSkin(int32_t carNo, OrvexEngine::Texture2D& skin);
};

} // namespace Game
