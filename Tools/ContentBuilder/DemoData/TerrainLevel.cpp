// Tools/ContentBuilder/DemoData/TerrainLevel.cpp
#include "Tools/ContentBuilder/DemoData/TerrainLevel.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"

namespace Orvex {

namespace {

// One level of patches: 33 samples a side, 2 units apart, heights up to 20 units.
constexpr int32_t kTerrainLevels = 1;
const Vector3f kTerrainScale(2, 20, 2);

} // namespace

float TerrainLevelGroundHeight(float x) {
    return 1.0f + kTerrainSlope * (x - kTerrainLevelOffsetX);
}

TerrainLevel::~TerrainLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (TerrainData* data : m_Data)
        DestroySingleObject(data);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

bool TerrainLevel::Build() {
    m_Script = m_Objects.AddReporterScript();
    if (m_Script == nullptr)
        return false;
    TerrainData* first = AddTerrainData("Hills West", kTerrainLevelOffsetX);
    TerrainData* second = AddTerrainData("Hills East", kTerrainLevelOffsetX + kTerrainSide);
    if (first == nullptr || second == nullptr || !AddTerrain("Terrain West", *first, kTerrainLevelOffsetX) ||
        !AddTerrain("Terrain East", *second, kTerrainLevelOffsetX + kTerrainSide))
        return false;
    const float dropY = TerrainLevelGroundHeight(kTerrainBoxX) + kTerrainBoxDropHeight;
    GameObject* box = m_Objects.AddGameObject("Box", Vector3f(kTerrainBoxX, dropY, kTerrainBoxZ));
    if (box == nullptr)
        return false;
    m_GameObjects.push_back(box);
    if (m_Objects.Add<BoxCollider>(*box) == nullptr || m_Objects.Add<Rigidbody>(*box) == nullptr ||
        !m_Objects.AddReporter(*box, *m_Script))
        return false;
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

// The samples follow the level's slope in world x, so the two terrains meet at one height.
TerrainData* TerrainLevel::AddTerrainData(const char* name, float originX) {
    auto* data = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (data == nullptr)
        return nullptr;
    data->SetName(name);
    Heightmap& heightmap = data->GetHeightmap();
    heightmap.Reset(kTerrainLevels, kTerrainScale);
    for (int32_t x = 0; x < heightmap.GetWidth(); ++x) {
        const float height = TerrainLevelGroundHeight(originX + kTerrainScale.x * float(x));
        for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
            heightmap.SetHeightValue(x, z, int16_t(height / kTerrainScale.y * Heightmap::kMaxHeightValue + 0.5f));
    }
    heightmap.RecomputeInvalidPatches();
    m_Data.push_back(data);
    m_Objects.Append(*data);
    return data;
}

bool TerrainLevel::AddTerrain(const char* name, const TerrainData& data, float originX) {
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(originX, 0, 0));
    if (gameObject == nullptr)
        return false;
    m_GameObjects.push_back(gameObject);
    auto* collider = m_Objects.Add<TerrainCollider>(*gameObject);
    if (collider == nullptr)
        return false;
    collider->SetTerrainData(PPtr<TerrainData>(data.GetInstanceID()));
    return true;
}

bool WriteTerrainLevel(const std::string& path) {
    TerrainLevel level;
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
