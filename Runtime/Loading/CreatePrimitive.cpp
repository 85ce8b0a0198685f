/*
 * Builds a ready-made game object from one row of a fixed table, which names its components, its
 * built-in mesh and the way its collider is fitted. The object is created first, its filter then
 * takes the mesh by instance ID, FitCollider adjusts the collider, and the renderer gets its
 * material last. Once the object exists, a step that cannot be done does not stop those after it.
 */
#include "Runtime/Loading/CreatePrimitive.h"

#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"

#include <iterator>

namespace Orvex {

namespace {

enum class ColliderFit { kDefaults, kCapsuleHeight, kReset };

struct PrimitiveRow {
    const char* name;
    // Each row ends this list with null, so the four slots leave room for three class names.
    const char* components[4];
    const char* mesh;
    ColliderFit fit;
};

// Indexed directly by the primitive type, so the rows keep the order of PrimitiveType: type 3
// gives Cube, the fourth row.
const PrimitiveRow kPrimitives[] = {
    {"Sphere", {"MeshFilter", "SphereCollider", "MeshRenderer", nullptr}, "New-Sphere.fbx", ColliderFit::kDefaults},
    {"Capsule", {"MeshFilter", "CapsuleCollider", "MeshRenderer", nullptr}, "New-Capsule.fbx",
     ColliderFit::kCapsuleHeight},
    {"Cylinder", {"MeshFilter", "CapsuleCollider", "MeshRenderer", nullptr}, "New-Cylinder.fbx",
     ColliderFit::kCapsuleHeight},
    {"Cube", {"MeshFilter", "BoxCollider", "MeshRenderer", nullptr}, "Cube.fbx", ColliderFit::kReset},
    {"Plane", {"MeshFilter", "MeshCollider", "MeshRenderer", nullptr}, "New-Plane.fbx", ColliderFit::kReset},
    {"Quad", {"MeshFilter", "MeshCollider", "MeshRenderer", nullptr}, "Quad.fbx", ColliderFit::kReset},
};

// Shared by the two kCapsuleHeight rows, since the cylinder carries a capsule collider too.
constexpr float kPrimitiveCapsuleHeight = 2.0f;

void FitCollider(GameObject& gameObject, const PrimitiveRow& row) {
    // Leaves before the lookup, so a kDefaults row never reports a missing collider.
    if (row.fit == ColliderFit::kDefaults)
        return;
    Component* collider = gameObject.QueryComponentDerivedFrom(Collider::kClassID);
    if (collider == nullptr) {
        ReportErrorFormat(0, "The primitive %s has no collider to fit to %s", row.name, row.mesh);
        return;
    }
    if (row.fit == ColliderFit::kReset) {
        ResetObject(*collider);
        return;
    }
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr) {
        ReportErrorFormat(0, "No physics module fits the capsule of the primitive %s", row.name);
        return;
    }
    // The downcast holds because both rows that reach it list CapsuleCollider; a new
    // kCapsuleHeight row must do the same.
    physics->SetCapsuleHeight(static_cast<CapsuleCollider&>(*collider), kPrimitiveCapsuleHeight);
}

} // namespace

GameObject* CreatePrimitive(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(std::size(kPrimitives)))
        return nullptr;
    const PrimitiveRow& row = kPrimitives[type];
    GameObject* gameObject = CreateGameObjectWithComponents(row.name, row.components);
    if (gameObject == nullptr)
        return nullptr;
    auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentExactType(MeshFilter::kClassID));
    Object* mesh = GetBuiltinResourceManager().GetResource(Mesh::kClassID, row.mesh);
    if (mesh == nullptr || filter == nullptr)
        ReportErrorFormat(0, "The built-in mesh %s of the primitive %s is missing", row.mesh, row.name);
    else
        filter->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    // Comes after the mesh is set, so a collider that is reset finds the filter already filled.
    FitCollider(*gameObject, row);
    if (auto* renderer = static_cast<Renderer*>(gameObject->QueryComponentDerivedFrom(Renderer::kClassID))) {
        // Slot 0 has to exist before it is assigned below; existing slots are kept.
        if (renderer->GetMaterialCount() < 1)
            renderer->SetMaterialCount(1);
        Material* material = Material::GetDefaultMaterial();
        renderer->SetMaterial(PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0), 0);
    }
    return gameObject;
}

} // namespace Orvex
