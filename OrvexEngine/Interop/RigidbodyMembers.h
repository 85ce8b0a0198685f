// OrvexEngine/Interop/RigidbodyMembers.h
#pragma once
// The bodies of OrvexEngine.Rigidbody's methods: what the engine assembly registers for each, and
// what compiled game code calls directly.
#include "OrvexEngine/Interop/RigidbodyCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Forwards each call on a rigid body to a native internal call found by its full managed
// signature. The object itself serves as the receiver, so this type adds no fields to the engine
// object layout. Each method keeps its own function-local static binding, constructed on the first
// call and reused by later calls for all bodies. The signature text and the function type from
// RigidbodyCalls must describe the same call, since the compiler cannot compare them. The force
// methods with a world vector meet in AddForceInMode, while the relative one has its own call.
struct RigidbodyMembers : EngineObjectLayout {
    // OrvexEngine.ForceMode.
    static constexpr int32_t kForce = 0;
    // These values cross to native code as plain integers, so they must stay equal to the managed
    // enum's.
    static constexpr int32_t kImpulse = 1;
    static constexpr int32_t kVelocityChange = 2;
    // The numbering jumps from 2 to 5, so a mode cannot be found by counting on from the previous
    // one.
    static constexpr int32_t kAcceleration = 5;

    Vector3Layout GetVelocity() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_get_velocity(OrvexEngine.Vector3&)");
        // The native call answers through the pointer, so the local is initialised first and then
        // returned by value.
        Vector3Layout value{};
        binding.Get<RigidbodyCalls::INTERNAL_get_velocity>()(this, &value);
        return value;
    }
    void SetVelocity(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_set_velocity(OrvexEngine.Vector3&)");
        // The address is that of this method's own parameter and is valid only until the call
        // returns.
        binding.Get<RigidbodyCalls::INTERNAL_set_velocity>()(this, &value);
    }
    void SetDrag(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_drag(System.Single)");
        binding.Get<RigidbodyCalls::set_drag>()(this, value);
    }
    void SetAngularDrag(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_angularDrag(System.Single)");
        binding.Get<RigidbodyCalls::set_angularDrag>()(this, value);
    }
    void SetMass(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_mass(System.Single)");
        binding.Get<RigidbodyCalls::set_mass>()(this, value);
    }
    void SetUseGravity(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_useGravity(System.Boolean)");
        binding.Get<RigidbodyCalls::set_useGravity>()(this, value);
    }
    bool GetIsKinematic() {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::get_isKinematic()");
        return binding.Get<RigidbodyCalls::get_isKinematic>()(this);
    }
    void SetIsKinematic(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::set_isKinematic(System.Boolean)");
        binding.Get<RigidbodyCalls::set_isKinematic>()(this, value);
    }
    // The body crosses as the call's first argument, so the native side checks it like any other.
    void AddForceInMode(Vector3Layout force, int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_CALL_AddForce(OrvexEngine.Rigidbody,OrvexEngine.Vector3&,"
            "OrvexEngine.ForceMode)");
        // The mode is handed on unchecked, and the force is passed by address for the length of
        // the call.
        binding.Get<RigidbodyCalls::INTERNAL_CALL_AddForce>()(this, &force, mode);
    }
    void AddForce(Vector3Layout force) { AddForceInMode(force, kForce); }
    // The three components become a temporary vector in x, y, z order; (0, 10, 0) is sent as that
    // vector with mode 0.
    void AddForceXYZ(float x, float y, float z) { AddForceInMode({x, y, z}, kForce); }
    void AddForceXYZInMode(float x, float y, float z, int32_t mode) { AddForceInMode({x, y, z}, mode); }
    void AddRelativeForce(Vector3Layout force) {
        static ManagedInternalCallBinding binding("OrvexEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce("
                                                  "OrvexEngine.Rigidbody,OrvexEngine.Vector3&,"
                                                  "OrvexEngine.ForceMode)");
        // The native call takes a mode, but this method offers no choice and sends kForce.
        binding.Get<RigidbodyCalls::INTERNAL_CALL_AddRelativeForce>()(this, &force, kForce);
    }
    void SetCenterOfMass(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Rigidbody::INTERNAL_set_centerOfMass(OrvexEngine.Vector3&)");
        binding.Get<RigidbodyCalls::INTERNAL_set_centerOfMass>()(this, &value);
    }
};

} // namespace Orvex
