// OrvexEngine/Interop/ColliderCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.Collider, BoxCollider and MeshCollider, shared by the
// script side and the native bodies; vectors cross by reference.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ColliderCalls {
    using get_enabled = bool(EngineObjectLayout* self);
    using set_enabled = void(EngineObjectLayout* self, bool value);
    using get_attachedRigidbody = EngineObjectLayout*(EngineObjectLayout* self);
    using set_isTrigger = void(EngineObjectLayout* self, bool value);
    using get_material = EngineObjectLayout*(EngineObjectLayout* self);
    using set_material = void(EngineObjectLayout* self, EngineObjectLayout* material);
};

struct BoxColliderCalls {
    using GetVector = void(EngineObjectLayout* self, Vector3Layout* value);
    using SetVector = void(EngineObjectLayout* self, const Vector3Layout* value);
    using INTERNAL_get_center = GetVector;
    using INTERNAL_set_center = SetVector;
    using INTERNAL_get_size = GetVector;
    using INTERNAL_set_size = SetVector;
};

struct MeshColliderCalls {
    using set_sharedMesh = void(EngineObjectLayout* self, EngineObjectLayout* mesh);
};

} // namespace Orvex
