// Runtime/ObjectModel/LocalBoundsServices.h
#pragma once
// 3D and 2D colliders, joints and the controller size themselves by an object's renderer or mesh, a
// mesh collider takes its object's mesh filter's mesh and a polygon collider its sprite renderer's
// sprite; renderers and filters live in the graphics
// areas above the object model, so the area above them installs the queries through the module-interface
// registry. The default finds no bounds and no filter.
#include "Runtime/Core/Math/AABB.h"

namespace Orvex {

class Component;
class GameObject;
class Mesh;
class Sprite;
template <class T>
class PPtr;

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
    // True with the filter's mesh reference (possibly null) when the object has a mesh filter.
    virtual bool GetMeshFilterSharedMesh(const GameObject& /*gameObject*/, PPtr<Mesh>& /*mesh*/) {
        return false;
    }
    // The sprite of the object's sprite renderer (exactly that class) when its reference resolves.
    virtual const Sprite* GetSpriteRendererSprite(const GameObject& /*gameObject*/) { return nullptr; }
};

// The installed query for the component's game object; the fallback box when it finds no bounds or
// the component is not attached. Each kind picks the fallback that its own formula turns into its
// reset values.
AABB GetLocalBoundsOr(const Component& component, const AABB& fallback);

} // namespace Orvex
