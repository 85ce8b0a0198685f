// OrvexEngine/Interop/ControllerColliderHitMembers.h
#pragma once
// The bodies of OrvexEngine.ControllerColliderHit's properties: what the engine assembly registers
// for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/ControllerColliderHitLayout.h"

namespace Orvex {

struct ControllerColliderHitMembers : ControllerColliderHitLayout {
    EngineObjectLayout* GetController() { return m_Controller; }
    EngineObjectLayout* GetCollider() { return m_Collider; }
    Vector3Layout GetPoint() { return m_Point; }
    Vector3Layout GetNormal() { return m_Normal; }
    Vector3Layout GetMoveDirection() { return m_MoveDirection; }
    float GetMoveLength() { return m_MoveLength; }
};

} // namespace Orvex
