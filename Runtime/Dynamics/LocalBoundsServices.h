// Runtime/Dynamics/LocalBoundsServices.h
#pragma once
// The joints' anchor reset and the controller's fit-to-bounds size themselves by an object's
// renderer or mesh, which live in the graphics areas beside physics; the area above both installs
// the query through the module-interface registry. The default finds no bounds.
#include "Runtime/Core/Math/AABB.h"

namespace Orvex {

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

} // namespace Orvex
