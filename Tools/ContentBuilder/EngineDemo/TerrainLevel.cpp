// Tools/ContentBuilder/EngineDemo/TerrainLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/TerrainLevel.h"

#include "OrvexEngine/TerrainClasses.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/TerrainShaderSources.h"
#include "Runtime/Terrain/Tree.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kGrassTextureSize = 16;

// One level of patches: 33 samples a side, 2 units apart, heights up to 20 units.
constexpr int32_t kTerrainLevels = 1;
// The x and z parts are the spacing of the samples, the y part the height that a full sample value
// stands for.
const Vector3f kTerrainScale(2, 20, 2);

} // namespace

// The height is 1 at the first terrain's western edge and changes with world x alone. Terrain
// samples and the box's drop height both come from here, so they stay in step.
float TerrainLevelGroundHeight(float x) {
    return 1.0f + kTerrainSlope * (x - kTerrainLevelOffsetX);
}

TerrainLevel::~TerrainLevel() {
    // Game objects go first, since their colliders and scripts refer to the terrain data and the
    // assets. The terrain script asset is in m_Assets and goes with them, while the reporter's
    // script is held apart and goes last.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (TerrainData* data : m_Data)
        DestroySingleObject(data);
    for (auto asset = m_Assets.rbegin(); asset != m_Assets.rend(); ++asset)
        DestroySingleObject(*asset);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

bool TerrainLevel::Build() {
    m_Script = m_Objects.AddReporterScript();
    if (m_Script == nullptr)
        return false;
    TerrainData* first = AddTerrainData("Hills West", kTerrainLevelOffsetX);
    TerrainData* second = AddTerrainData("Hills East", kTerrainLevelOffsetX + kTerrainSide);
    // The terrains must be the first two game objects made: the later AddTerrainComponent calls
    // pick them as m_GameObjects[0] and [1].
    if (first == nullptr || second == nullptr || !AddTerrain("Terrain West", *first, kTerrainLevelOffsetX) ||
        !AddTerrain("Terrain East", *second, kTerrainLevelOffsetX + kTerrainSide))
        return false;
    // Measured from the ground under the box, so a change of slope or of place keeps the length of
    // the fall.
    const float dropY = TerrainLevelGroundHeight(kTerrainBoxX) + kTerrainBoxDropHeight;
    GameObject* box = m_Objects.AddGameObject("Box", Vector3f(kTerrainBoxX, dropY, kTerrainBoxZ));
    if (box == nullptr)
        return false;
    m_GameObjects.push_back(box);
    if (m_Objects.Add<BoxCollider>(*box) == nullptr || m_Objects.Add<Rigidbody>(*box) == nullptr ||
        !m_Objects.AddReporter(*box, *m_Script))
        return false;
    // One material serves both terrains as their template.
    Material* material = AddTerrainMaterial();
    if (material == nullptr || !AddTerrainComponent(*m_GameObjects[0], *first, *material) ||
        !AddTerrainComponent(*m_GameObjects[1], *second, *material) || !AddCamera())
        return false;
    // This loop reaches the terrains, the box and the camera.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    // Has to follow the activation loop, because it adds the tree prefab to m_GameObjects. Called
    // earlier, the prefab would be activated too and stand in the level as an object of its own.
    return AddDetailsAndTrees(*first);
}

// The samples follow the level's slope in world x, so the two terrains meet at one height.
TerrainData* TerrainLevel::AddTerrainData(const char* name, float originX) {
    auto* data = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (data == nullptr)
        return nullptr;
    data->SetName(name);
    Heightmap& heightmap = data->GetHeightmap();
    // Reset sets the size of the sample grid, so it comes before the loops that ask for the width
    // and height.
    heightmap.Reset(kTerrainLevels, kTerrainScale);
    for (int32_t x = 0; x < heightmap.GetWidth(); ++x) {
        // The slope has no z part, so one height serves the whole column of samples.
        const float height = TerrainLevelGroundHeight(originX + kTerrainScale.x * float(x));
        // A height is stored as a fraction of the 20 unit range: 1 unit is 0.05 of
        // kMaxHeightValue. Adding 0.5 before the cast rounds to the nearest step, which holds for
        // heights of 0 and up. Heights must stay between 0 and 20 to fit the range.
        for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
            heightmap.SetHeightValue(x, z,
                                     int16_t(height / kTerrainScale.y * Heightmap::kMaxHeightValue + 0.5f));
    }
    // Run once after all samples are set, rather than for each change.
    heightmap.RecomputeInvalidPatches();
    m_Data.push_back(data);
    m_Objects.Append(*data);
    return data;
}

bool TerrainLevel::AddTerrain(const char* name, const TerrainData& data, float originX) {
    // The object stands at height 0, so a sample's height is also its world height.
    GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(originX, 0, 0));
    if (gameObject == nullptr)
        return false;
    // Listed before the collider is added, so the destructor frees it even if that fails.
    m_GameObjects.push_back(gameObject);
    auto* collider = m_Objects.Add<TerrainCollider>(*gameObject);
    if (collider == nullptr)
        return false;
    collider->SetTerrainData(PPtr<TerrainData>(data.GetInstanceID()));
    return true;
}

Shader* TerrainLevel::AddShader(const char* name, const char* text) {
    auto* shader =
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (shader == nullptr)
        return nullptr;
    // Owned from here on; the order of AddShader calls also decides the order in the level,
    // through the Append below.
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
    // The references are stored with the first shader, so both others must exist by now. The
    // assignment replaces the whole list, with the add pass ahead of the base map.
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
    // The script asset is made on the first call and reused for the second terrain, so the level
    // holds it once. If making it failed, the next call would try again.
    if (m_TerrainScript == nullptr) {
        m_TerrainScript = m_Objects.AddScriptAsset("OrvexEngine.dll", "OrvexEngine", "Terrain");
        if (m_TerrainScript != nullptr)
            m_Assets.push_back(m_TerrainScript);
    }
    // A missing script asset, component or instance all end in a null here, so one test and one
    // message cover the three cases.
    ScriptBehaviour* component =
        m_TerrainScript != nullptr ? m_Objects.AddScript(gameObject, *m_TerrainScript) : nullptr;
    // The script instance's memory is read as a TerrainLayout, so that struct must match the field
    // layout of the engine's Terrain class.
    auto* terrain =
        component != nullptr ? reinterpret_cast<TerrainLayout*>(component->GetInstance()) : nullptr;
    if (terrain == nullptr) {
        PrintfConsole("%s has no terrain script\n", gameObject.GetName());
        return false;
    }
    // The fields of a script instance hold scripting objects, not native pointers, so each native
    // object is first turned into its scripting counterpart.
    terrain->m_TerrainData = reinterpret_cast<TerrainDataLayout*>(GetOrCreateScriptingObject(&data));
    terrain->m_MaterialTemplate =
        reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(&material));
    return true;
}

// Over the demo's own background, so that the trees' tops stand out against it.
bool TerrainLevel::AddCamera() {
    GameObject* gameObject = m_Objects.AddGameObject(
        "TerrainCamera", Vector3f(kTerrainTreeRingX, kTerrainRingGroundHeight + kTerrainCameraHeight, kTerrainCameraZ));
    auto* camera = gameObject != nullptr ? m_Objects.Add<Camera>(*gameObject) : nullptr;
    // Listed before the camera is tested, so that a game object without its camera is still freed.
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    if (camera == nullptr)
        return false;
    // Clears depth but leaves the colours already on the screen.
    camera->SetClearFlags(Camera::kClearDepth);
    camera->SetFieldOfView(kTerrainFieldOfView);
    camera->SetFar(200.0f);
    camera->SetNormalizedViewportRect(
        Rectf{kTerrainViewportX, kTerrainViewportY, kTerrainViewportWidth, kTerrainViewportHeight});
    return true;
}

// Entered in the script mapper under its name: the renderers find it with Shader::Find.
Shader* TerrainLevel::AddNamedShader(const char* name, const std::string& text) {
    Shader* shader = AddShader(name, text.c_str());
    // If there is no script mapper, the shader is still made and returned, but not entered under
    // its name.
    if (ScriptMapper* mapper = GetScriptMapper(); shader != nullptr && mapper != nullptr)
        mapper->AddShader(*shader, name);
    return shader;
}

// Blades of grass: opaque green columns over clear ones, lighter towards the tips.
Texture2D* TerrainLevel::AddGrassTexture() {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    // Owned at once, but appended to the level only when its texels are filled, so a failed
    // texture is freed without becoming one of the level's objects.
    m_Assets.push_back(texture);
    texture->SetName("Grass");
    if (!texture->InitTexture(kGrassTextureSize, kGrassTextureSize, kTexFormatRGBA32, 0, 1) ||
        texture->GetRawImageData() == nullptr)
        return nullptr;
    uint8_t* texels = texture->GetRawImageData();
    for (int32_t y = 0; y < kGrassTextureSize; ++y)
        for (int32_t x = 0; x < kGrassTextureSize; ++x) {
            uint8_t* texel = texels + 4 * (y * kGrassTextureSize + x);
            // Red runs from 40 to 130 and green from 120 to 240 over rows 0 to 15, which fits a
            // byte. A taller texture would not: at row 17 green would be 256 and wrap to 0.
            texel[0] = uint8_t(40 + 6 * y);
            texel[1] = uint8_t(120 + 8 * y);
            texel[2] = 30;
            // Two opaque columns, then two clear ones, which makes four blades across 16 texels.
            texel[3] = x % 4 < 2 ? 255 : 0;
        }
    m_Objects.Append(*texture);
    return texture;
}

// Two crossed quads 2 wide and 4 tall under one leaves material; left inactive, as prefabs are.
GameObject* TerrainLevel::AddTreePrefab(Texture2D& texture) {
    // The shared body leaves the shader's last brace open. This text just closes it, while the
    // leaves shader below first adds a line naming this one as its billboard dependency.
    Shader* renderTex = AddNamedShader(kTreeLeavesRenderTexShaderName,
                                       std::string("Shader \"") + kTreeLeavesRenderTexShaderName + "\"" +
                                           kTreeLeavesShaderBody + "}\n");
    Shader* leaves = AddNamedShader(kTreeLeavesShaderName, std::string("Shader \"") + kTreeLeavesShaderName +
                                                               "\"" + kTreeLeavesShaderBody +
                                                               "    Dependency \"BillboardShader\" = \"" +
                                                               kTreeLeavesRenderTexShaderName + "\"\n}\n");
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* material =
        static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (renderTex == nullptr || leaves == nullptr || mesh == nullptr || material == nullptr)
        return nullptr;
    // The dependency is named in the shader's text and also stored as a reference to the object
    // itself.
    leaves->GetDependencies() = {PPtr<Shader>(renderTex->GetInstanceID())};
    m_Assets.push_back(mesh);
    m_Assets.push_back(material);
    mesh->SetName("Tree");
    // Vertices 0 to 3 are the quad in the plane z 0, and 4 to 7 the one in the plane x 0, each
    // listed as bottom pair, then top pair.
    mesh->SetVertices(std::vector<Vector3f>{
        {-1, 0, 0}, {1, 0, 0}, {-1, 4, 0}, {1, 4, 0}, {0, 0, -1}, {0, 0, 1}, {0, 4, -1}, {0, 4, 1}});
    // The v coordinate is 0 at the ground and 1 at the top, 4 units up, in both quads.
    const std::vector<Vector2f> uvs{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh->SetUv(0, uvs.data(), uvs.size());
    // The second quad repeats the first one's two triangles with 4 added to each index.
    mesh->SetIndices(0, std::vector<uint16_t>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7}, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    m_Objects.Append(*mesh);
    material->SetName("Tree Leaves");
    material->SetShader(leaves);
    // Among the saved properties: no shader is parsed here, so the sheet would drop it.
    material->SetSavedTexture(TerrainPropertyID("_MainTex"), PPtr<Texture>(texture.GetInstanceID()));
    m_Objects.Append(*material);
    // At the origin, since the places of the trees come from the instances in the tree database.
    GameObject* prefab = m_Objects.AddGameObject("Tree", Vector3f::zero);
    if (prefab == nullptr)
        return nullptr;
    m_GameObjects.push_back(prefab);
    auto* filter = m_Objects.Add<MeshFilter>(*prefab);
    auto* renderer = m_Objects.Add<MeshRenderer>(*prefab);
    if (filter == nullptr || renderer == nullptr || m_Objects.Add<Tree>(*prefab) == nullptr)
        return nullptr;
    filter->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), 0);
    return prefab;
}

// The shaders the detail and tree renderers find by name, grass over the whole first terrain and a
// ring of trees round its centre.
bool TerrainLevel::AddDetailsAndTrees(TerrainData& data) {
    // These names are what the renderers search for. Unlike the leaves body, the detail body is
    // used without adding a closing brace.
    for (const char* name : kDetailShaderNames)
        if (AddNamedShader(name, std::string("Shader \"") + name + "\"" + kDetailShaderBody) == nullptr)
            return false;
    // Each step runs only if the one before it succeeded, so a null prefab stands for a failure at
    // any of them and one message is enough.
    Texture2D* grass =
        AddNamedShader("Hidden/TerrainEngine/BillboardTree", kBillboardTreeShaderSource) != nullptr
            ? AddGrassTexture()
            : nullptr;
    GameObject* prefab = grass != nullptr ? AddTreePrefab(*grass) : nullptr;
    if (prefab == nullptr) {
        PrintfConsole("The terrain's grass and trees cannot be made\n");
        return false;
    }
    DetailDatabase& details = data.GetDetailDatabase();
    DetailPrototype tuft;
    tuft.prototypeTexture = PPtr<Texture2D>(grass->GetInstanceID());
    // Crossed quads the fixed-function detail shaders draw as they stand.
    tuft.renderMode = kDetailGrass;
    details.GetDetailPrototypes().push_back(tuft);
    // The layout's two numbers must agree with the arrays filled below: kTerrainDetailPatches
    // squared patches, each with kTerrainDetailSamples squared counts.
    details.SetPatchLayout(kTerrainDetailPatches, kTerrainDetailSamples);
    DetailPatch patch;
    // Index 0 is the tuft prototype pushed above, the only one in the list.
    patch.layerIndices = {0};
    // Every sample of the patch holds the count 2, and the patch is then copied over the whole
    // terrain.
    patch.numberOfObjects.assign(size_t(kTerrainDetailSamples * kTerrainDetailSamples), 2);
    details.GetPatches().assign(size_t(kTerrainDetailPatches * kTerrainDetailPatches), patch);

    TreeDatabase& trees = data.GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = PPtr<GameObject>(prefab->GetInstanceID());
    trees.GetTreePrototypes().push_back(prototype);
    for (int32_t i = 0; i < kTerrainTreeCount; ++i) {
        // The trees are spread evenly over a full turn, the first of them on the ring's +x side.
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(kTerrainTreeCount);
        // The ring's x is given in world units, so the terrain's own x is taken off. The z needs
        // no such step, because the terrain starts at z 0.
        const float ringX = kTerrainTreeRingX - kTerrainLevelOffsetX + kTerrainTreeRingRadius * std::cos(angle);
        const float ringZ = kTerrainTreeRingZ + kTerrainTreeRingRadius * std::sin(angle);
        TreeInstance tree;
        // Tree positions are fractions of the terrain's side: a tree halfway along it has 0.5. The
        // height is left at 0 here.
        tree.position = Vector3f(ringX / kTerrainSide, 0, ringZ / kTerrainSide);
        tree.widthScale = tree.heightScale = 1;
        // All bits set is opaque white, which leaves the leaves' colour untinted.
        tree.color = tree.lightmapColor = ColorRGBA32(0xffffffffu);
        trees.GetInstances().push_back(tree);
    }
    // Called once, after the last instance is in the list.
    trees.RecalculateTreePositions();
    return true;
}

bool WriteTerrainLevel(const std::string& path) {
    TerrainLevel level;
    // Nothing is written if Build fails; the level's objects live until the function returns, so
    // they are all there for the write.
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
