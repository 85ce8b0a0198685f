// Tools/ContentBuilder/EngineDemo/ClothLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/ClothLevel.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include <cstdint>

namespace Orvex {

namespace {

// With 10 cells a side a sheet has 11 x 11 = 121 vertices and 10 x 10 x 6 = 600 indices. The
// indices are 16 bits wide, so more than 255 cells a side would overflow them.
constexpr int kSheetCells = 10;
// Unlit and unfogged, both faces: the corner's camera sees the shapes in their own colours.
constexpr const char* kClothShaderText = "Shader \"Demo/Cloth\" {\n"
                                         "    Properties { _Color (\"Color\", Color) = (1,1,1,1) }\n"
                                         "    SubShader { Pass { Cull Off Fog { Mode Off } Color [_Color] } }\n"
                                         "}\n";

} // namespace

ClothLevel::~ClothLevel() {
    // The game objects go before the assets, since their components refer to the meshes and
    // materials.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    // Backwards through the order made, so that the materials go before the shader they are set
    // to.
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(*it);
}

// A square of cells x cells quads centred on the origin, facing up, with normals and uvs; a
// skinned one follows bone 0 at full weight.
Mesh* ClothLevel::AddSheet(const char* name, bool skinned) {
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    const int row = kSheetCells + 1;
    // Vertex (x, z) lands at z * row + x, and the index loop below relies on that order.
    for (int z = 0; z < row; ++z)
        for (int x = 0; x < row; ++x) {
            // The casts keep the division from truncating to whole numbers. At x = 3, u is 0.3 and
            // the vertex lies at -0.2 of the side, so the sheet spans minus half to plus half a
            // side.
            const float u = float(x) / kSheetCells, v = float(z) / kSheetCells;
            vertices.emplace_back(kClothSide * (u - 0.5f), 0.0f, kClothSide * (v - 0.5f));
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.push_back({u, v});
        }
    for (int z = 0; z < kSheetCells; ++z)
        for (int x = 0; x < kSheetCells; ++x) {
            const auto corner = uint16_t(z * row + x);
            // Two triangles share the diagonal. The cell x = 2, z = 1 has corner 13 and gives (13,
            // 24, 14) and (14, 24, 25). Each goes round so that the cross product of its edges
            // points to +y, in line with the stored normals.
            indices.insert(indices.end(), {corner, uint16_t(corner + row), uint16_t(corner + 1), uint16_t(corner + 1),
                                           uint16_t(corner + row), uint16_t(corner + row + 1)});
        }
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    mesh->SetName(name);
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetUv(0, uvs.data(), uvs.size());
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    if (skinned) {
        const std::vector<BoneInfluence> skin(vertices.size(), BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        mesh->SetBoneWeights(skin.data(), skin.size());
        // The bone is the sheet's own transform, so mesh space and bone space are the same and the
        // bind pose is the identity. One pose matches the single bone that Build sets.
        Matrix4x4f pose;
        pose.SetIdentity();
        mesh->SetBindPoses(&pose, 1);
    }
    m_Assets.push_back(mesh);
    m_Objects.Append(*mesh);
    return mesh;
}

// Its colour among the saved properties: no shader is parsed here.
Material* ClothLevel::AddMaterial(const char* name, const float (&rgb)[3]) {
    auto* material =
        static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Assets.push_back(material);
    material->SetName(name);
    // Build has to make the shader before the first call here.
    material->SetShader(m_Shader);
    int32_t colorName = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(colorName, "_Color");
    material->SetSavedColor(colorName, ColorRGBAf(rgb[0], rgb[1], rgb[2], 1.0f));
    m_Objects.Append(*material);
    return material;
}

// The level's game objects have to be made through here, not straight through m_Objects: the list
// kept is what Build sets the layer on and activates, and what the destructor destroys.
GameObject* ClothLevel::AddGameObject(const char* name, const Vector3f& position) {
    GameObject* gameObject = m_Objects.AddGameObject(name, position);
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    return gameObject;
}

// The default sphere mesh fits the collider's default radius.
bool ClothLevel::AddSphere(Mesh& mesh, Material& material) {
    GameObject* sphere = AddGameObject("ClothSphere", Vector3f(kClothOffsetX, kClothSphereHeight, 0));
    // Each step runs only if the one before it succeeded, so a null anywhere reaches the renderer
    // and one check covers them all. The game object is already in the list by then and is
    // destroyed with the level.
    auto* collider = sphere != nullptr ? m_Objects.Add<SphereCollider>(*sphere) : nullptr;
    auto* filter = collider != nullptr ? m_Objects.Add<MeshFilter>(*sphere) : nullptr;
    auto* renderer = filter != nullptr ? m_Objects.Add<MeshRenderer>(*sphere) : nullptr;
    if (renderer == nullptr)
        return false;
    collider->SetRadius(kClothSphereRadius);
    filter->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material.GetInstanceID()), 0);
    return true;
}

bool ClothLevel::AddCamera() {
    // Halfway between the two sheets in x and level with the sphere, moved back along z to take in
    // both.
    GameObject* gameObject =
        AddGameObject("ClothCamera", Vector3f(kClothOffsetX + kSkinnedClothOffsetX / 2, kClothSphereHeight,
                                              -kClothCameraDistance));
    auto* camera = gameObject != nullptr ? m_Objects.Add<Camera>(*gameObject) : nullptr;
    if (camera == nullptr)
        return false;
    // Colours already drawn stay behind the cloth; only the depth is cleared.
    camera->SetClearFlags(Camera::kClearDepth);
    // One bit for one layer, which has to be the layer Build gives the game objects, or the camera
    // draws none of them.
    camera->SetCullingMask(1u << kClothLayer);
    camera->SetFieldOfView(kClothFieldOfView);
    camera->SetNormalizedViewportRect(
        Rectf{kClothViewportX, kClothViewportY, kClothViewportWidth, kClothViewportHeight});
    return true;
}

bool ClothLevel::Build() {
    Mesh* free = AddSheet("ClothSheet", false);
    Mesh* skinned = AddSheet("SkinnedSheet", true);
    Mesh* ball = ProduceSphereMesh("ClothSphere", 0);
    m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (ball == nullptr || m_Shader == nullptr)
        return false;
    // Unlike AddSheet's meshes, this one is not yet kept or appended, so both are done here.
    m_Assets.push_back(ball);
    m_Objects.Append(*ball);
    m_Assets.push_back(m_Shader);
    m_Shader->SetName("Demo/Cloth");
    // The text alone is stored: the player parses it on load, against its device.
    m_Shader->TextAsset::SetScript(kClothShaderText);
    m_Objects.Append(*m_Shader);
    // Both sheets share this material; the sphere has its own.
    Material* sheetMaterial = AddMaterial("Cloth", kClothColor);
    Material* sphereMaterial = AddMaterial("ClothSphere", kClothSphereColor);
    if (!AddSphere(*ball, *sphereMaterial))
        return false;
    GameObject* sheet = AddGameObject("Cloth", Vector3f(kClothOffsetX, kClothDropHeight, 0));
    GameObject* hanging =
        AddGameObject("SkinnedCloth", Vector3f(kClothOffsetX + kSkinnedClothOffsetX, kClothDropHeight, 0));
    if (sheet == nullptr || hanging == nullptr)
        return false;
    auto* cloth = m_Objects.Add<InteractiveCloth>(*sheet);
    auto* clothRenderer = cloth != nullptr ? m_Objects.Add<ClothRenderer>(*sheet) : nullptr;
    if (clothRenderer == nullptr)
        return false;
    // The mesh goes to the cloth, while its renderer is given only the material.
    cloth->SetMesh(PPtr<Mesh>(free->GetInstanceID()));
    clothRenderer->SetMaterialCount(1);
    clothRenderer->SetMaterial(PPtr<Material>(sheetMaterial->GetInstanceID()), 0);
    auto* renderer = m_Objects.Add<SkinnedMeshRenderer>(*hanging);
    if (renderer == nullptr || m_Objects.Add<SkinnedCloth>(*hanging) == nullptr)
        return false;
    renderer->SetMesh(PPtr<Mesh>(skinned->GetInstanceID()));
    // The only bone is the object's own transform, the bone 0 that the skinned sheet's weights
    // name.
    renderer->SetBones({PPtr<Transform>(hanging->GetTransformComponent()->GetInstanceID())});
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(sheetMaterial->GetInstanceID()), 0);
    if (!AddCamera())
        return false;
    // Left until all components are attached and set, and taking in the camera's object too.
    for (GameObject* gameObject : m_GameObjects) {
        gameObject->SetLayer(kClothLayer);
        gameObject->SetActive(true);
    }
    return true;
}

bool WriteClothLevel(const std::string& path) {
    ClothLevel level;
    // Nothing is written when the build fails. The level lives until the write is done, and its
    // objects are destroyed on return either way.
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
