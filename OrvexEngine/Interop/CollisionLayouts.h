// OrvexEngine/Interop/CollisionLayouts.h
#pragma once
// The layouts of OrvexEngine.ContactPoint and Collision, which the engine fills for each script
// that receives a collision message; object references are pointer-sized.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstddef>

namespace Orvex {

struct ManagedArray;

struct ContactPointLayout {
    Vector3Layout m_Point;
    Vector3Layout m_Normal;
    EngineObjectLayout* m_ThisCollider;
    EngineObjectLayout* m_OtherCollider;
};
static_assert(sizeof(ContactPointLayout) == 40 && offsetof(ContactPointLayout, m_ThisCollider) == 24,
              "two vectors, then two pointer-sized collider words");

struct CollisionLayout : ManagedObject {
    Vector3Layout m_RelativeVelocity;
    EngineObjectLayout* m_Rigidbody;
    EngineObjectLayout* m_Collider;
    // Of ContactPoint.
    ManagedArray* m_Contacts;
};

} // namespace Orvex
