// Runtime/Renderers/RendererLocalBounds.h
#pragma once
// How colliders, joints and controllers size themselves by a game object's renderer or mesh.
#include "Runtime/Core/Math/AABB.h"

namespace Orvex {

class GameObject;

// True with an active renderer's bounds in the object's local space, else with its mesh filter's
// mesh bounds; false, with an empty box at the origin, when there are neither.
bool GetLocalBoundsFromRendererOrMesh(const GameObject& gameObject, AABB& bounds);

} // namespace Orvex
