// OrvexEngine/Interop/RigidbodyCalls.h
#pragma once
// The function types of OrvexEngine.Rigidbody's internal calls, shared by the script side and the
// native bodies; vectors cross by reference, force modes as the kit numbers them.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct RigidbodyCalls {
    using INTERNAL_get_velocity = void(EngineObjectLayout* self, Vector3Layout* value);
    using INTERNAL_set_velocity = void(EngineObjectLayout* self, const Vector3Layout* value);
    using set_drag = void(EngineObjectLayout* self, float value);
    using set_angularDrag = void(EngineObjectLayout* self, float value);
    using set_mass = void(EngineObjectLayout* self, float value);
    using set_useGravity = void(EngineObjectLayout* self, bool value);
    using get_isKinematic = bool(EngineObjectLayout* self);
    using set_isKinematic = void(EngineObjectLayout* self, bool value);
    using INTERNAL_CALL_AddForce = void(EngineObjectLayout* self, const Vector3Layout* force, int32_t mode);
    using INTERNAL_CALL_AddRelativeForce = void(EngineObjectLayout* self, const Vector3Layout* force,
                                                int32_t mode);
    using INTERNAL_set_centerOfMass = void(EngineObjectLayout* self, const Vector3Layout* value);
};

} // namespace Orvex
