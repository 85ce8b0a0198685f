// OrvexEngine/Interop/ColliderMembers.h
#pragma once
// The bodies of OrvexEngine.Collider's, BoxCollider's and MeshCollider's methods: what the engine assembly
// registers for each, and what compiled game code calls directly.
#include "OrvexEngine/ColliderClasses.h"
#include "OrvexEngine/Interop/ColliderCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

// Apart from GetAttachedRigidbody, which goes through ColliderAttachedRigidbody, each method here
// forwards to one internal call named by its script signature. The binding is a function-local
// static, so it is constructed on the method's first call and then shared by every object, while
// Get names the C++ function type the call is made with. The structs add no fields to
// EngineObjectLayout, so this is passed on unchanged as the call's self.
struct ColliderMembers : EngineObjectLayout {
    bool GetEnabled() {
        static ManagedInternalCallBinding binding("OrvexEngine.Collider::get_enabled()");
        return binding.Get<ColliderCalls::get_enabled>()(this);
    }
    void SetEnabled(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Collider::set_enabled(System.Boolean)");
        binding.Get<ColliderCalls::set_enabled>()(this, value);
    }
    EngineObjectLayout* GetAttachedRigidbody() { return ColliderAttachedRigidbody(this); }
    void SetIsTrigger(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Collider::set_isTrigger(System.Boolean)");
        binding.Get<ColliderCalls::set_isTrigger>()(this, value);
    }
    EngineObjectLayout* GetMaterial() {
        static ManagedInternalCallBinding binding("OrvexEngine.Collider::get_material()");
        return binding.Get<ColliderCalls::get_material>()(this);
    }
    void SetMaterial(EngineObjectLayout* material) {
        // The signature text and the alias given to Get are matched by hand: the compiler cannot
        // check one against the other, so a change to either needs the same change in its partner.
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Collider::set_material(OrvexEngine.PhysicMaterial)");
        binding.Get<ColliderCalls::set_material>()(this, material);
    }
};

struct BoxColliderMembers : EngineObjectLayout {
    Vector3Layout GetCenter() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.BoxCollider::INTERNAL_get_center(OrvexEngine.Vector3&)");
        // The call answers through a pointer, so a zeroed local receives the vector and is
        // returned by value; no component is left indeterminate.
        Vector3Layout value{};
        binding.Get<BoxColliderCalls::INTERNAL_get_center>()(this, &value);
        return value;
    }
    void SetCenter(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.BoxCollider::INTERNAL_set_center(OrvexEngine.Vector3&)");
        // The address is that of this method's own copy, so it is good only until the call
        // returns.
        binding.Get<BoxColliderCalls::INTERNAL_set_center>()(this, &value);
    }
    Vector3Layout GetSize() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.BoxCollider::INTERNAL_get_size(OrvexEngine.Vector3&)");
        Vector3Layout value{};
        binding.Get<BoxColliderCalls::INTERNAL_get_size>()(this, &value);
        return value;
    }
    void SetSize(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.BoxCollider::INTERNAL_set_size(OrvexEngine.Vector3&)");
        binding.Get<BoxColliderCalls::INTERNAL_set_size>()(this, &value);
    }
};

struct MeshColliderMembers : EngineObjectLayout {
    void SetSharedMesh(EngineObjectLayout* mesh) {
        static ManagedInternalCallBinding binding("OrvexEngine.MeshCollider::set_sharedMesh(OrvexEngine.Mesh)");
        binding.Get<MeshColliderCalls::set_sharedMesh>()(this, mesh);
    }
};

} // namespace Orvex
