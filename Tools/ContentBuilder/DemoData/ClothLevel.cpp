// Tools/ContentBuilder/DemoData/ClothLevel.cpp
#include "Tools/ContentBuilder/DemoData/ClothLevel.h"

#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <cstdint>

namespace Orvex {

namespace {

// Ten cells need eleven vertices along each side, so a sheet has 121 vertices and 200 triangles.
// Indices are 16-bit, so a finer grid must stay within 65536 vertices.
constexpr int kSheetCells = 10;

} // namespace

// The game objects go first because their cloths and renderers refer to the meshes.
ClothLevel::~ClothLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    for (Mesh* mesh : m_Meshes)
        DestroySingleObject(mesh);
}

// A square of cells x cells quads centred on the origin, facing up, with normals and uvs; a
// skinned one follows bone 0 at full weight.
Mesh* ClothLevel::AddSheet(const char* name, bool skinned) {
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    const int row = kSheetCells + 1;
    for (int z = 0; z < row; ++z)
        for (int x = 0; x < row; ++x) {
            const float u = float(x) / kSheetCells, v = float(z) / kSheetCells;
            // Subtracting a half centres the sheet: with a side of 2, column 0 lies at -1, column
            // 5 at 0 and column 10 at 1.
            vertices.emplace_back(kClothSide * (u - 0.5f), 0.0f, kClothSide * (v - 0.5f));
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(u, v);
        }
    for (int z = 0; z < kSheetCells; ++z)
        for (int x = 0; x < kSheetCells; ++x) {
            // Vertices are numbered row by row, eleven to a row. The cell at z 1, x 2 has corner
            // 13 and gives the triangles 13, 24, 14 and 14, 24, 25. Both wind the same way, in
            // agreement with the upward normals; reversing the order would turn the faces down.
            const auto corner = uint16_t(z * row + x);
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
        // The four weights come first and add up to 1, all of it on bone 0. The single identity
        // bind pose belongs to that bone and places the sheet in the bone's own space without an
        // offset.
        const std::vector<BoneInfluence> skin(vertices.size(), BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        mesh->SetBoneWeights(skin.data(), skin.size());
        Matrix4x4f pose;
        pose.SetIdentity();
        mesh->SetBindPoses(&pose, 1);
    }
    // The two lists serve different ends: m_Meshes is what the destructor frees, while m_Objects
    // keeps the order in which the level is written.
    m_Meshes.push_back(mesh);
    m_Objects.Append(*mesh);
    return mesh;
}

GameObject* ClothLevel::AddGameObject(const char* name, const Vector3f& position) {
    GameObject* gameObject = m_Objects.AddGameObject(name, position);
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    return gameObject;
}

bool ClothLevel::Build() {
    // The sheets are made before the game objects, and this order of calls sets the objects' path
    // IDs; moving a call renumbers what follows it.
    Mesh* free = AddSheet("ClothSheet", false);
    Mesh* skinned = AddSheet("SkinnedSheet", true);
    // The sphere's top is at 1 + 0.5 = 1.5, so the free sheet, starting at 2, falls half a unit
    // before it touches. The skinned sheet is centred at x -40 + 4 = -36 and spans -37 to -35,
    // clear of the free one's -41 to -39.
    GameObject* sphere = AddGameObject("ClothSphere", Vector3f(kClothOffsetX, kClothSphereHeight, 0));
    GameObject* sheet = AddGameObject("Cloth", Vector3f(kClothOffsetX, kClothDropHeight, 0));
    GameObject* hanging =
        AddGameObject("SkinnedCloth", Vector3f(kClothOffsetX + kSkinnedClothOffsetX, kClothDropHeight, 0));
    if (sphere == nullptr || sheet == nullptr || hanging == nullptr)
        return false;
    auto* collider = m_Objects.Add<SphereCollider>(*sphere);
    auto* cloth = m_Objects.Add<InteractiveCloth>(*sheet);
    if (collider == nullptr || cloth == nullptr || m_Objects.Add<ClothRenderer>(*sheet) == nullptr)
        return false;
    collider->SetRadius(kClothSphereRadius);
    cloth->SetMesh(PPtr<Mesh>(free->GetInstanceID()));
    auto* renderer = m_Objects.Add<SkinnedMeshRenderer>(*hanging);
    if (renderer == nullptr || m_Objects.Add<SkinnedCloth>(*hanging) == nullptr)
        return false;
    renderer->SetMesh(PPtr<Mesh>(skinned->GetInstanceID()));
    // One bone matches the mesh's one bind pose, and it is the object's own transform, so the
    // skinned sheet follows the object it hangs on.
    renderer->SetBones({PPtr<Transform>(hanging->GetTransformComponent()->GetInstanceID())});
    // None of the three objects is a child of another, so each is activated by itself, after its
    // components have their meshes, radius and bones.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

bool WriteClothLevel(const std::string& path) {
    // Nothing is written when the build fails. The level lives until the function returns, so its
    // objects still exist while the file is written and are destroyed afterwards.
    ClothLevel level;
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
