#include "Runtime/ObjectModel/LocalBoundsServices.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Component.h"

namespace Orvex {

AABB GetLocalBoundsOr(const Component& component, const AABB& fallback) {
    const GameObject* gameObject = component.GetGameObject();
    AABB bounds;
    if (gameObject != nullptr &&
        GetModuleInterface<LocalBoundsServices>().GetLocalBoundsFromRendererOrMesh(*gameObject, bounds))
        return bounds;
    return fallback;
}

} // namespace Orvex
