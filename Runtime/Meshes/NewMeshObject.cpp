/*
 * Produces a mesh, resets it and only then wakes it, giving back null if production fails.
 */
#include "Runtime/Meshes/NewMeshObject.h"

#include "Runtime/Meshes/Mesh.h"

namespace Orvex {

Mesh* NewMeshObject(int32_t mode, MemLabelId label) {
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, label, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->OnLoaded(mode);
    return mesh;
}

} // namespace Orvex
