// Tools/ContentBuilder/EngineDemo/RampLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/RampLevel.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstdint>

namespace Orvex {

namespace {

// Gives 21 x 21 = 441 vertices. The indices are 16 bits wide, which allows at most 255 cells a
// side (256 x 256 vertices).
constexpr int kRampCells = 20;
constexpr float kRampSide = 40.0f;
constexpr float kCarMass = 1200.0f;

// A square grid centred under the car, its height rising with z.
void RampGeometry(std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices) {
    // 40 / 20 = 2 units a cell, so the grid runs from -20 to 20 on both axes.
    const float step = kRampSide / kRampCells;
    for (int z = 0; z <= kRampCells; ++z)
        for (int x = 0; x <= kRampCells; ++x) {
            // The middle row, z = 10, has pz = 0 and so lies exactly at kRampCentreHeight, the
            // height from which the car's drop is measured.
            const float pz = -kRampSide / 2 + step * float(z);
            vertices.emplace_back(-kRampSide / 2 + step * float(x), kRampCentreHeight + kRampSlope * pz, pz);
        }
    const int row = kRampCells + 1;
    for (int z = 0; z < kRampCells; ++z)
        for (int x = 0; x < kRampCells; ++x) {
            // The corner's neighbour along x is one index on and its neighbour along z a row on.
            // Cell x = 3, z = 2 has corner 2 * 21 + 3 = 45 and gives the triangles 45, 66, 46 and
            // 46, 66, 67. In both, the cross product of the first two edges from the first vertex
            // points up, so the surface faces the car.
            const auto corner = uint16_t(z * row + x);
            indices.insert(indices.end(), {corner, uint16_t(corner + row), uint16_t(corner + 1)});
            indices.insert(indices.end(),
                           {uint16_t(corner + 1), uint16_t(corner + row), uint16_t(corner + row + 1)});
        }
}

// A box of eight corners: 0 to 3 go round the end at -l, and 4 to 7 repeat them at +l. Each side
// is two triangles wound to face outwards. Both vectors are assigned, so the ramp's indices still
// in them are replaced, whereas RampGeometry appends and needs them empty.
void CarGeometry(std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices) {
    const float w = kCarHalfWidth, h = kCarHalfHeight, l = kCarHalfLength;
    vertices = {{-w, -h, -l}, {w, -h, -l}, {w, h, -l}, {-w, h, -l},
                {-w, -h, l},  {w, -h, l},  {w, h, l},  {-w, h, l}};
    indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
               3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}

} // namespace

// The roots take their children with them.
RampLevel::~RampLevel() {
    // The roots are picked out before anything is destroyed, since asking a child for its parent
    // after the parent took it along would read freed memory. After a full build these are the
    // ramp and the car; if the build stopped before the parenting, the collider's object is a root
    // as well.
    std::vector<GameObject*> roots;
    for (GameObject* gameObject : m_GameObjects)
        if (gameObject->GetTransformComponent() == nullptr ||
            gameObject->GetTransformComponent()->GetParent() == nullptr)
            roots.push_back(gameObject);
    for (GameObject* root : roots)
        DestroyObjectHighLevel(root, true);
    // The meshes and the script follow the game objects whose components use them.
    for (Mesh* mesh : m_Meshes)
        DestroySingleObject(mesh);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

bool RampLevel::Build() {
    // Made first, so the script has path ID 1 and the ramp's and car's meshes 2 and 3.
    m_Script = m_Objects.AddReporterScript();
    if (m_Script == nullptr)
        return false;
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    RampGeometry(vertices, indices);
    Mesh* ramp = AddMesh("Ramp", vertices, indices);
    vertices.clear();
    CarGeometry(vertices, indices);
    Mesh* car = AddMesh("Car", vertices, indices);
    // Both are cooked while the level loads: the ramp's triangles and the car's hull.
    ramp->SetMeshUsageFlags(MeshCollisionData::kUsageTriangle);
    car->SetMeshUsageFlags(MeshCollisionData::kUsageConvex);
    const Vector3f start(kRampOffsetX, kRampCentreHeight + kCarDropHeight, 0);
    GameObject* track = AddGameObject("Ramp", Vector3f(kRampOffsetX, 0, 0));
    GameObject* body = AddGameObject("Car", start);
    // The hull gets an object of its own, made a child of the car below, while the body and the
    // reporter sit on the parent.
    GameObject* collider = AddGameObject("CarCollider", start);
    if (track == nullptr || body == nullptr || collider == nullptr || !AddMeshCollider(*track, *ramp, false))
        return false;
    auto* rigidbody = m_Objects.Add<Rigidbody>(*body);
    if (rigidbody == nullptr || !m_Objects.AddReporter(*body, *m_Script) ||
        !collider->GetTransformComponent()->SetParent(body->GetTransformComponent()) ||
        !AddMeshCollider(*collider, *car, true))
        return false;
    rigidbody->SetMass(kCarMass);
    // By now the child is parented and the mass set, so the objects go active in their final
    // arrangement.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

Mesh* RampLevel::AddMesh(const char* name, const std::vector<Vector3f>& vertices,
                         const std::vector<uint16_t>& indices) {
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    mesh->SetName(name);
    // Vertices go in before the indices that refer to them.
    mesh->SetVertices(vertices);
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    m_Meshes.push_back(mesh);
    m_Objects.Append(*mesh);
    return mesh;
}

GameObject* RampLevel::AddGameObject(const char* name, const Vector3f& position) {
    GameObject* gameObject = m_Objects.AddGameObject(name, position);
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    return gameObject;
}

// The convex choice must match the usage flags Build gave the mesh: triangles for the fixed ramp,
// a hull for the car, as a moving body cannot collide with a plain triangle mesh.
bool RampLevel::AddMeshCollider(GameObject& gameObject, const Mesh& mesh, bool convex) {
    auto* collider = m_Objects.Add<MeshCollider>(gameObject);
    if (collider == nullptr)
        return false;
    collider->SetConvexForLoading(convex);
    collider->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    return true;
}

bool WriteRampLevel(const std::string& path) {
    RampLevel level;
    // Nothing is written if the build fails, and the level is destroyed on return in either case.
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
