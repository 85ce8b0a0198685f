// OrvexEngine/ColliderClasses.cpp
#include "OrvexEngine/ColliderClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ColliderCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace ColliderDefinition {

using namespace EngineAssemblyDefinition;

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
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Collider::set_material(OrvexEngine.PhysicMaterial)");
        binding.Get<ColliderCalls::set_material>()(this, material);
    }
};

struct BoxColliderMembers : EngineObjectLayout {
    Vector3Layout GetCenter() {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.BoxCollider::INTERNAL_get_center(OrvexEngine.Vector3&)");
        Vector3Layout value{};
        binding.Get<BoxColliderCalls::INTERNAL_get_center>()(this, &value);
        return value;
    }
    void SetCenter(Vector3Layout value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.BoxCollider::INTERNAL_set_center(OrvexEngine.Vector3&)");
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

void DefineColliderMembers(ManagedImage& image, ManagedClass& collider) {
    using M = ColliderMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* body = image.FindClass(kNamespace, "Rigidbody")->GetType();
    const ManagedType* material = image.FindClass(kNamespace, "PhysicMaterial")->GetType();
    DefineManagedMethod<&M::GetEnabled>(collider, "get_enabled", kProperty, boolean, {});
    DefineManagedMethod<&M::SetEnabled>(collider, "set_enabled", kProperty, none, {boolean});
    DefineManagedMethod<&M::GetAttachedRigidbody>(collider, "get_attachedRigidbody", kProperty, body, {});
    DefineManagedMethod<&M::SetIsTrigger>(collider, "set_isTrigger", kProperty, none, {boolean});
    DefineManagedMethod<&M::GetMaterial>(collider, "get_material", kProperty, material, {});
    DefineManagedMethod<&M::SetMaterial>(collider, "set_material", kProperty, none, {material});
}

void DefineBoxColliderMembers(ManagedImage& image, ManagedClass& box) {
    using M = BoxColliderMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    DefineManagedMethod<&M::GetCenter>(box, "get_center", kProperty, vector3, {});
    DefineManagedMethod<&M::SetCenter>(box, "set_center", kProperty, none, {vector3});
    DefineManagedMethod<&M::GetSize>(box, "get_size", kProperty, vector3, {});
    DefineManagedMethod<&M::SetSize>(box, "set_size", kProperty, none, {vector3});
}

} // namespace ColliderDefinition
} // namespace

EngineObjectLayout* ColliderAttachedRigidbody(EngineObjectLayout* collider) {
    static ManagedInternalCallBinding binding("OrvexEngine.Collider::get_attachedRigidbody()");
    return binding.Get<ColliderCalls::get_attachedRigidbody>()(collider);
}

void DefineColliderClasses(ManagedImage& image) {
    using namespace ColliderDefinition;
    ManagedClass* collider =
        DefineClass<EngineObjectLayout>(image, "Collider", image.FindClass(kNamespace, "Component"));
    DefineColliderMembers(image, *collider);
    DefineBoxColliderMembers(image, *DefineClass<EngineObjectLayout>(image, "BoxCollider", collider));
}

} // namespace Orvex
