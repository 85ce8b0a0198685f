#pragma once
// The layout of OrvexEngine.ControllerColliderHit, which the engine fills for each shape a
// character controller's move touched; object references are pointer-sized.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ControllerColliderHitLayout : ManagedObject {
    EngineObjectLayout* m_Controller;
    EngineObjectLayout* m_Collider;
    Vector3Layout m_Point;
    Vector3Layout m_Normal;
    Vector3Layout m_MoveDirection;
    float m_MoveLength;
    // Written 0.
    int32_t m_Push;
};

} // namespace Orvex
