// OrvexEngine/Interop/Physics2DMembers.h
#pragma once
// The bodies of OrvexEngine.Collider2D's and RaycastHit2D's methods: what the engine assembly
// registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/Physics2DCalls.h"
#include "OrvexEngine/Physics2DClass.h"

namespace Orvex {

struct Collider2DMembers : EngineObjectLayout {
    EngineObjectLayout* GetAttachedRigidbody() { return Collider2DAttachedRigidbody(this); }
};

struct RaycastHit2DMembers : RaycastHit2DLayout {
    Vector2Layout GetPoint() { return m_Point; }
    Vector2Layout GetNormal() { return m_Normal; }
    float GetFraction() { return m_Fraction; }
    EngineObjectLayout* GetCollider() { return m_Collider; }
    EngineObjectLayout* GetRigidbody() { return RaycastHit2DRigidbody(*this); }
    EngineObjectLayout* GetTransform() { return RaycastHit2DTransform(*this); }
};

} // namespace Orvex
