// OrvexEngine/Interop/PhysicsMembers.h
#pragma once
// The bodies of OrvexEngine.Physics's and RaycastHit's methods: what the engine assembly registers
// for each, and what compiled game code calls directly.
#include "OrvexEngine/ColliderClasses.h"
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/Interop/PhysicsCalls.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Runs 3D raycasts and sets gravity through engine internal calls, and reads the hit records that
// come back. The ray forms unpack origin and direction and go on to the vector forms, which own
// the bindings. Vectors arrive by value and cross as the addresses of those local copies, so the
// caller's vectors can't be changed. A single raycast fills a record the caller supplies, which
// RaycastHitMembers then interprets.
struct ManagedArray;

// Adds no field, so it keeps the 48-byte layout that the native side writes.
struct RaycastHitMembers : RaycastHitLayout {
    Vector3Layout GetPoint() { return m_Point; }
    Vector3Layout GetNormal() { return m_Normal; }
    float GetDistance() { return m_Distance; }
    // Returns the stored reference untested: null after a miss, and possibly a collider destroyed
    // since the cast.
    EngineObjectLayout* GetCollider() { return m_Collider; }
    // A destroyed collider has no body, and asking it would raise.
    EngineObjectLayout* GetRigidbody() {
        // The null comparison has to come first, so that ColliderAttachedRigidbody is not reached
        // for a miss or a destroyed collider.
        return ObjectComparison::EqualsNull(m_Collider) ? nullptr : ColliderAttachedRigidbody(m_Collider);
    }
};

// Callers pass the layer mask themselves; no method here falls back on kDefaultRaycastLayers. That
// constant is ~4, or -5 as a signed number: bit 2 is clear and the other 31 bits are set.
struct PhysicsMembers {
    // Every layer but 2, "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);

    static void SetGravity(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Physics::INTERNAL_set_gravity(OrvexEngine.Vector3&)");
        binding.Get<PhysicsCalls::INTERNAL_set_gravity>()(&value);
    }

    // Answers just whether something was hit. Use Internal_Raycast when the point, normal or
    // collider is needed.
    static bool Internal_RaycastTest(Vector3Layout origin, Vector3Layout direction, float distance,
                                     int32_t layerMask) {
        static ManagedInternalCallBinding binding("OrvexEngine.Physics::INTERNAL_CALL_Internal_RaycastTest("
                                                  "OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
                                                  "System.Single,System.Int32)");
        return binding.Get<PhysicsCalls::INTERNAL_CALL_Internal_RaycastTest>()(&origin, &direction, distance,
                                                                               layerMask);
    }

    // The record is the caller's own, written in place.
    static bool Internal_Raycast(Vector3Layout origin, Vector3Layout direction, RaycastHitLayout& hitInfo,
                                 float distance, int32_t layerMask) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
            "OrvexEngine.RaycastHit&,System.Single,System.Int32)");
        // Unlike origin and direction, hitInfo is a reference, so its address is that of the
        // caller's record.
        return binding.Get<PhysicsCalls::INTERNAL_CALL_Internal_Raycast>()(&origin, &direction, &hitInfo,
                                                                           distance, layerMask);
    }

    // The ray's direction is used as stored. RayMembers::Construct normalizes it, but a RayLayout
    // filled in another way may hold any length.
    static bool RaycastRay(RayLayout ray, RaycastHitLayout& hitInfo, float distance, int32_t layerMask) {
        return Internal_Raycast(ray.m_Origin, ray.m_Direction, hitInfo, distance, layerMask);
    }

    // Each hit is a RaycastHit element of the returned managed array, which is not null even when
    // nothing was hit.
    static ManagedArray* RaycastAll(Vector3Layout origin, Vector3Layout direction, float distance,
                                    int32_t layerMask) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Physics::INTERNAL_CALL_RaycastAll(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
            "System.Single,System.Int32)");
        return binding.Get<PhysicsCalls::INTERNAL_CALL_RaycastAll>()(&origin, &direction, distance,
                                                                     layerMask);
    }

    static ManagedArray* RaycastAllRay(RayLayout ray, float distance, int32_t layerMask) {
        return RaycastAll(ray.m_Origin, ray.m_Direction, distance, layerMask);
    }
};

} // namespace Orvex
