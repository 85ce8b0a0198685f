/*
 * Measures a game object in its own space: a renderer's box is carried there through world space,
 * while the mesh box of a filter is taken as it stands.
 */
#include "Runtime/Renderers/RendererLocalBounds.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"

namespace Orvex {

bool GetLocalBoundsFromRendererOrMesh(const GameObject& gameObject, AABB& bounds) {
    Renderer* renderer = static_cast<Renderer*>(gameObject.QueryComponentDerivedFrom(Renderer::kClassID));
    if (renderer != nullptr && gameObject.IsActive() && renderer->GetVisible()) {
        const TransformInfo& info = renderer->GetUpdatedTransformInfo();
        // The renderer may draw with another transform, such as a static batch's root.
        Matrix4x4f toLocal = gameObject.GetTransformComponent()->GetWorldToLocalMatrix();
        // The product leads from the renderer's draw space straight to the object's; when both use
        // the same transform it cancels to about the identity.
        toLocal.MultiplyBy(info.worldMatrix);
        TransformAABB(info.localAABB, toLocal, bounds);
        return true;
    }
    // An inactive object, or one whose renderer is switched to not visible, is still sized by its
    // mesh here.
    const auto* filter = static_cast<const MeshFilter*>(gameObject.QueryComponentDerivedFrom(MeshFilter::kClassID));
    const Mesh* mesh = filter != nullptr ? PPtr<Mesh>::Resolve(filter->GetSharedMesh().GetInstanceID()) : nullptr;
    if (mesh != nullptr) {
        bounds = mesh->GetLocalAABB();
        return true;
    }
    bounds = AABB::zero;
    return false;
}

} // namespace Orvex
