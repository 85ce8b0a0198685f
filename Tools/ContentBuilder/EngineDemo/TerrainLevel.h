// Tools/ContentBuilder/EngineDemo/TerrainLevel.h
#pragma once
// Two neighbouring terrains with terrain colliders, their heights one slope across both, and a box
// with a body dropped onto the first; the game's reporter script on the box prints every
// collision it enters.
#include "Game/DemoLevelLayout.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Material;
class Object;
class ScriptAsset;
class Shader;
class TerrainData;
class Texture2D;

// Each terrain is 64 units a side; the second starts where the first ends along x. The ground
// rises along x by kTerrainSlope; the box starts kTerrainBoxDropHeight above it.
constexpr float kTerrainLevelOffsetX = 100.0f;
constexpr float kTerrainSide = 64.0f;
constexpr float kTerrainSlope = 0.05f;
constexpr float kTerrainBoxX = kTerrainLevelOffsetX + 20.0f;
constexpr float kTerrainBoxZ = 30.0f;
constexpr float kTerrainBoxDropHeight = 3.0f;
// The first terrain's grass: 2 x 2 patches of 8 x 8 cells, two tufts a cell; its trees stand on a
// ring round its centre, with a camera looking at them.
constexpr int32_t kTerrainDetailPatches = 2;
constexpr int32_t kTerrainDetailSamples = 8;
static_assert(kTerrainTreeRingX == kTerrainLevelOffsetX + kTerrainSide / 2 &&
              kTerrainRingGroundHeight == 1.0f + kTerrainSlope * (kTerrainTreeRingX - kTerrainLevelOffsetX));

// The ground's height at a world x of the level.
float TerrainLevelGroundHeight(float x);

// The level's objects in path ID order, destroyed with it.
class TerrainLevel {
public:
    TerrainLevel() = default;
    TerrainLevel(const TerrainLevel&) = delete;
    TerrainLevel& operator=(const TerrainLevel&) = delete;
    ~TerrainLevel();

    // The reporter's script asset, the two terrain data, then the two terrains (a game object with
    // its transform and a terrain collider) and the box (its transform, a box collider, a body and
    // the reporter); then the three terrain shaders and their material, the terrain's script asset
    // and the terrains' script components, and the camera looking at the trees, all active; then the detail and tree shaders (the ones
    // the renderers find by name entered in the script mapper when there is one), the grass
    // texture, the tree's mesh, material and inactive prefab, with grass and trees on the first
    // terrain. False, with a line, on failure.
    bool Build();

    const LevelObjects& GetObjects() const { return m_Objects; }

private:
    TerrainData* AddTerrainData(const char* name, float originX);
    bool AddTerrain(const char* name, const TerrainData& data, float originX);
    Shader* AddShader(const char* name, const char* text);
    Material* AddTerrainMaterial();
    bool AddTerrainComponent(GameObject& gameObject, TerrainData& data, Material& material);
    bool AddCamera();
    Shader* AddNamedShader(const char* name, const std::string& text);
    Texture2D* AddGrassTexture();
    GameObject* AddTreePrefab(Texture2D& texture);
    bool AddDetailsAndTrees(TerrainData& data);

    ScriptAsset* m_Script = nullptr;
    ScriptAsset* m_TerrainScript = nullptr;
    std::vector<Object*> m_Assets;
    std::vector<TerrainData*> m_Data;
    std::vector<GameObject*> m_GameObjects;
    LevelObjects m_Objects;
};

// Writes a level file of the two terrains and the box at the path. False, with a line, on failure.
bool WriteTerrainLevel(const std::string& path);

} // namespace Orvex
