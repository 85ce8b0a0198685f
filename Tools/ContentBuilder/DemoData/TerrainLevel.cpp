// Tools/ContentBuilder/DemoData/TerrainLevel.cpp
#include "Tools/ContentBuilder/DemoData/TerrainLevel.h"

#include "OrvexEngine/TerrainClasses.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainShaderSources.h"

namespace Orvex {

namespace {

// One level of patches: 33 samples a side, 2 units apart, heights up to 20 units.
constexpr int32_t kTerrainLevels = 1;
// x and z are the spacing between samples and y is the height of a full-scale sample, so 33
// samples span 32 * 2 = 64 units a side.
const Vector3f kTerrainScale(2, 20, 2);

} // namespace

// The height depends on x alone: 1 at the level's left edge, then rising by kTerrainSlope per
// unit. The heightmaps and the box's drop height both come from here, so they agree.
float TerrainLevelGroundHeight(float x) {
    return 1.0f + kTerrainSlope * (x - kTerrainLevelOffsetX);
}

// Game objects go first, while the data, material and scripts their components refer to still
// exist. The assets go in reverse order of creation, so the material is destroyed before the
// shaders it uses. A level whose Build stopped halfway is released the same way, as each list
// holds just what was made.
TerrainLevel::~TerrainLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (TerrainData* data : m_Data)
        DestroySingleObject(data);
    for (auto asset = m_Assets.rbegin(); asset != m_Assets.rend(); ++asset)
        DestroySingleObject(*asset);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

// Adds the reporter script, both terrains' data, the terrain objects, the box, the material and
// finally the terrain components. On failure it returns at once and leaves what it made to the
// destructor.
bool TerrainLevel::Build() {
    m_Script = m_Objects.AddReporterScript();
    if (m_Script == nullptr)
        return false;
    TerrainData* first = AddTerrainData("Hills West", kTerrainLevelOffsetX);
    TerrainData* second = AddTerrainData("Hills East", kTerrainLevelOffsetX + kTerrainSide);
    if (first == nullptr || second == nullptr || !AddTerrain("Terrain West", *first, kTerrainLevelOffsetX) ||
        !AddTerrain("Terrain East", *second, kTerrainLevelOffsetX + kTerrainSide))
        return false;
    // The drop height is measured from the ground under the box's own x, so moving the box along
    // the slope keeps the same fall.
    const float dropY = TerrainLevelGroundHeight(kTerrainBoxX) + kTerrainBoxDropHeight;
    GameObject* box = m_Objects.AddGameObject("Box", Vector3f(kTerrainBoxX, dropY, kTerrainBoxZ));
    if (box == nullptr)
        return false;
    m_GameObjects.push_back(box);
    if (m_Objects.Add<BoxCollider>(*box) == nullptr || m_Objects.Add<Rigidbody>(*box) == nullptr ||
        !m_Objects.AddReporter(*box, *m_Script))
        return false;
    Material* material = AddTerrainMaterial();
    // Indices 0 and 1 are the west and east terrains because AddTerrain pushed them before the
    // box; adding another object ahead of them would put the terrain script on the wrong one.
    if (material == nullptr || !AddTerrainComponent(*m_GameObjects[0], *first, *material) ||
        !AddTerrainComponent(*m_GameObjects[1], *second, *material))
        return false;
    // Activation waits until every object has its components and their references are set.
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
        // The sample index becomes a world x. Column 32 of one terrain lies 64 units past its
        // origin, where a neighbour starting there has its column 0, and both get the same height.
        // The loop below stores it as a fraction of full scale: a height of 1 is 1 / 20 = 0.05 of
        // kMaxHeightValue, and adding 0.5 before the cast rounds to nearest. Heights therefore
        // have to stay between 0 and 20.
        const float height = TerrainLevelGroundHeight(originX + kTerrainScale.x * float(x));
        for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
            heightmap.SetHeightValue(x, z, int16_t(height / kTerrainScale.y * Heightmap::kMaxHeightValue + 0.5f));
    }
    // Done once after all samples are set, since the patches' derived data depends on the finished
    // heights.
    heightmap.RecomputeInvalidPatches();
    m_Data.push_back(data);
    m_Objects.Append(*data);
    return data;
}

bool TerrainLevel::AddTerrain(const char* name, const TerrainData& data, float originX) {
    // The object sits at y = 0, so the stored heights are world heights, and at the same origin x
    // its samples were computed from.
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(originX, 0, 0));
    if (gameObject == nullptr)
        return false;
    m_GameObjects.push_back(gameObject);
    auto* collider = m_Objects.Add<TerrainCollider>(*gameObject);
    if (collider == nullptr)
        return false;
    // The collider refers to the data by instance ID and does not own it; m_Data keeps it for the
    // destructor.
    collider->SetTerrainData(PPtr<TerrainData>(data.GetInstanceID()));
    return true;
}

Shader* TerrainLevel::AddShader(const char* name, const char* text) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (shader == nullptr)
        return nullptr;
    // Recorded before anything else is done with it, so the destructor releases it whatever
    // happens later.
    m_Assets.push_back(shader);
    shader->SetName(name);
    // The text alone is stored: the player parses it on load, against its device.
    shader->TextAsset::SetScript(text);
    m_Objects.Append(*shader);
    return shader;
}

// The splat shaders, the first listing the other two as its stored dependencies, and the template
// that makes the terrains draw with them.
Material* TerrainLevel::AddTerrainMaterial() {
    Shader* first = AddShader("TerrainFirstPass", kTerrainFirstPassShaderSource);
    Shader* add = AddShader("TerrainAddPass", kTerrainAddPassShaderSource);
    Shader* base = AddShader("TerrainBaseMap", kTerrainBaseMapShaderSource);
    if (first == nullptr || add == nullptr || base == nullptr)
        return nullptr;
    // The references are instance IDs, so the list can be filled only once all three shaders
    // exist.
    first->GetDependencies() = {PPtr<Shader>(add->GetInstanceID()), PPtr<Shader>(base->GetInstanceID())};
    auto* material =
        static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    m_Assets.push_back(material);
    material->SetName("Terrain");
    material->SetShader(first);
    m_Objects.Append(*material);
    return material;
}

// The engine's terrain script on the game object, its stored fields naming the data and the template.
bool TerrainLevel::AddTerrainComponent(GameObject& gameObject, TerrainData& data, Material& material) {
    // The script asset is made on the first call and reused for the second terrain, so both
    // components share one asset and it enters m_Assets once.
    if (m_TerrainScript == nullptr) {
        m_TerrainScript = m_Objects.AddScriptAsset("OrvexEngine.dll", "OrvexEngine", "Terrain");
        if (m_TerrainScript != nullptr)
            m_Assets.push_back(m_TerrainScript);
    }
    ScriptBehaviour* component = m_TerrainScript != nullptr ? m_Objects.AddScript(gameObject, *m_TerrainScript) : nullptr;
    // The component's managed instance is viewed through its field layout, so the stores below set
    // the script's fields directly. A missing asset, component or instance all end in the same
    // null.
    auto* terrain = component != nullptr ? reinterpret_cast<TerrainLayout*>(component->GetInstance()) : nullptr;
    if (terrain == nullptr) {
        PrintfConsole("%s has no terrain script\n", gameObject.GetName());
        return false;
    }
    // Script fields hold managed objects, so each native object is given through its managed
    // counterpart, created here if it has none yet.
    terrain->m_TerrainData = reinterpret_cast<TerrainDataLayout*>(GetOrCreateScriptingObject(&data));
    terrain->m_MaterialTemplate = reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(&material));
    return true;
}

bool WriteTerrainLevel(const std::string& path) {
    // The level has to outlive the write, because its destructor destroys the objects being
    // written.
    TerrainLevel level;
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
