// OrvexEngine/Interop/Collision2DLayouts.h
#pragma once
// The layouts of OrvexEngine.ContactPoint2D and Collision2D, which the engine fills for each script
// that receives a 2D collision message; object references are pointer-sized.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstddef>

namespace Orvex {

struct ManagedArray;

struct ContactPoint2DLayout {
    Vector2Layout m_Point;
    Vector2Layout m_Normal;
    EngineObjectLayout* m_Collider;
    EngineObjectLayout* m_OtherCollider;
};
static_assert(sizeof(ContactPoint2DLayout) == 32 && offsetof(ContactPoint2DLayout, m_Collider) == 16,
              "two vectors, then two pointer-sized collider words");

struct Collision2DLayout : ManagedObject {
    EngineObjectLayout* m_Rigidbody;
    EngineObjectLayout* m_Collider;
    // Of ContactPoint2D.
    ManagedArray* m_Contacts;
    Vector2Layout m_RelativeVelocity;
};

} // namespace Orvex
