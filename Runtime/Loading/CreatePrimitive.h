// Runtime/Loading/CreatePrimitive.h
#pragma once
#include <cstdint>

namespace Orvex {

class GameObject;

// The scripts' primitive types.
enum PrimitiveType : int32_t {
    kPrimitiveSphere = 0,
    kPrimitiveCapsule,
    kPrimitiveCylinder,
    kPrimitiveCube,
    kPrimitivePlane,
    kPrimitiveQuad,
};

// A new active game object of the primitive: its built-in mesh in a mesh filter, a collider fitted
// to it and a mesh renderer with the shared default material; null for a type outside 0 to 5. A
// missing mesh, collider or physics module skips its step with an error; the object still comes.
GameObject* CreatePrimitive(int32_t type);

} // namespace Orvex
