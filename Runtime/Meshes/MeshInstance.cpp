/*
 * Gives an owner a mesh that it may edit: one it already owns, a copy of one that has vertex data,
 * or an empty one it takes over. Ownership is the owner's instance ID kept on the mesh, so passing
 * an earlier result back in returns it unchanged.
 */
#include "Runtime/Meshes/MeshInstance.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <string>

namespace Orvex {

namespace {

constexpr int32_t kAwakeFromCode = 4;

Mesh* ProduceMesh() {
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
}

} // namespace

Mesh* CreateMeshInstance(Mesh* shared, Object& owner, bool worldPlaying) {
    const int32_t ownerID = owner.GetInstanceID();
    if (shared != nullptr && shared->GetInstanceOwner() == ownerID)
        return shared;
    if (!worldPlaying)
        ReportError(0,
                    "Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                    "Please use MeshFilter.sharedMesh instead.",
                    ownerID);
    if (shared != nullptr && shared->GetVertexData().GetDataPtr() != nullptr) {
        Mesh* instance = ProduceMesh();
        if (instance == nullptr)
            return nullptr;
        // The in-memory copy carries the raw fields of compressed meshes and ends with OnLoaded.
        CopySerialized(*shared, *instance);
        instance->SetName((std::string(shared->GetName()) + " Instance").c_str());
        // Mesh::Transfer does not carry the owner, so the copy must be given it here; the next
        // call recognises the instance by it.
        instance->SetInstanceOwner(ownerID);
        return instance;
    }
    Mesh* claimed = shared != nullptr ? shared : ProduceMesh();
    if (claimed == nullptr)
        return nullptr;
    claimed->SetName(owner.GetName());
    claimed->SetInstanceOwner(ownerID);
    // The copying branch gets this call from CopySerialized; a claimed mesh needs it made
    // directly.
    claimed->OnLoaded(kAwakeFromCode);
    return claimed;
}

} // namespace Orvex
