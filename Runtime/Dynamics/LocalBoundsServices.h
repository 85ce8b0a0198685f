// Runtime/Dynamics/LocalBoundsServices.h
#pragma once
// Colliders, joints and the controller size themselves by an object's renderer or mesh, which live
// in the graphics areas beside physics; the area above both installs the query through the
// module-interface registry. The default finds no bounds.
#include "Runtime/Core/Math/AABB.h"

namespace Orvex {

class Component;
class GameObject;

class LocalBoundsServices {
public:
    LocalBoundsServices() = default;
    LocalBoundsServices(const LocalBoundsServices&) = delete;
    LocalBoundsServices& operator=(const LocalBoundsServices&) = delete;
    virtual ~LocalBoundsServices() = default;

    // True with an active renderer's bounds in the object's local space, else its mesh's.
    virtual bool GetLocalBoundsFromRendererOrMesh(const GameObject& /*gameObject*/, AABB& /*bounds*/) {
        return false;
    }
};

// The installed query for the component's game object; the fallback box when it finds no bounds or
// the component is not attached. Each kind picks the fallback that its own formula turns into its
// reset values.
AABB GetLocalBoundsOr(const Component& component, const AABB& fallback);

} // namespace Orvex
