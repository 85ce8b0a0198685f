// Runtime/ScriptBindings/ColliderBindings.cpp
#include "Runtime/ScriptBindings/ColliderBindings.h"

#include "OrvexEngine/Interop/ColliderCalls.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

// Checks against the base class's ID, for the calls declared on Collider itself. The two helpers
// below do the same with a narrower class, so the box and mesh bodies may use members a plain
// collider lacks.
Collider& RequireCollider(EngineObjectLayout* self) {
    return *static_cast<Collider*>(
        SelfCheck<Collider::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Class ID and cast target must change together; checking for Collider here would let a mesh
// collider be read as a box.
BoxCollider& RequireBox(EngineObjectLayout* self) {
    return *static_cast<BoxCollider*>(
        SelfCheck<BoxCollider::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Raises for a null or destroyed wrapper, like the two above, so callers use the reference at
// once.
MeshCollider& RequireMeshCollider(EngineObjectLayout* self) {
    return *static_cast<MeshCollider*>(
        SelfCheck<MeshCollider::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

} // namespace

bool Collider_get_enabled(EngineObjectLayout* self) {
    return RequireCollider(self).GetEnabled();
}

void Collider_set_enabled(EngineObjectLayout* self, bool value) {
    RequireCollider(self).SetEnabled(value);
}

// The rigidbody comes from the native collider on each call and is returned as its wrapper;
// nothing is cached here.
EngineObjectLayout* Collider_get_attachedRigidbody(EngineObjectLayout* self) {
    return WrapperOf(RequireCollider(self).GetAttachedRigidbody());
}

void Collider_set_isTrigger(EngineObjectLayout* self, bool value) {
    RequireCollider(self).SetIsTrigger(value);
}

// A getter that can write: reading it may replace the collider's material with a copy. For
// example, if the collider holds a shared material with ID 40 and the copy gets ID -12, the first
// read stores -12; the next read resolves -12, gets the same object back and stores nothing.
EngineObjectLayout* Collider_get_material(EngineObjectLayout* self) {
    Collider& collider = RequireCollider(self);
    // The collider keeps a reference by instance ID; it is resolved to a pointer here so it can be
    // compared with the instance below.
    PhysicMaterial* material = PPtr<PhysicMaterial>::Resolve(collider.GetMaterial().GetInstanceID());
    // The collider is passed as the owner, which is how a material already made for it can be told
    // from one it merely shares.
    PhysicMaterial* instance = PhysicMaterial::GetInstantiatedMaterial(material, &collider);
    // Stored only when the instance differs, so repeated reads do not set the material again.
    // Without this store the copy would be lost to the collider, and script changes to it would
    // not affect the collider.
    if (instance != material)
        collider.SetMaterial(PPtr<PhysicMaterial>(instance != nullptr ? instance->GetInstanceID() : 0));
    return WrapperOf(instance);
}

// Only the collider goes through the raising check. The material's ID is read straight from its
// wrapper, so a destroyed material does not raise here, and null becomes ID 0.
void Collider_set_material(EngineObjectLayout* self, EngineObjectLayout* material) {
    Collider& collider = RequireCollider(self);
    // By instance ID alone: a wrapper of another class resolves to no material.
    collider.SetMaterial(
        PPtr<PhysicMaterial>(material != nullptr ? material->m_OrvexRuntimeReferenceData.instanceID : 0));
}

// The result goes out through the pointer instead of the return value. The self check runs before
// the assignment, so when it raises, the caller's vector is left as it was.
void BoxCollider_INTERNAL_get_center(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireBox(self).GetCenter());
}

// Converts the script's layout to the native vector and passes it on; no range is applied here.
void BoxCollider_INTERNAL_set_center(EngineObjectLayout* self, const Vector3Layout* value) {
    RequireBox(self).SetCenter(FromLayout(*value));
}

void BoxCollider_INTERNAL_get_size(EngineObjectLayout* self, Vector3Layout* value) {
    *value = ToLayout(RequireBox(self).GetSize());
}

// Like the centre, the size is forwarded unchanged, so zero or negative extents are left to
// SetSize.
void BoxCollider_INTERNAL_set_size(EngineObjectLayout* self, const Vector3Layout* value) {
    RequireBox(self).SetSize(FromLayout(*value));
}

// Two checks with different outcomes: a bad collider raises, a bad mesh does not.
void MeshCollider_set_sharedMesh(EngineObjectLayout* self, EngineObjectLayout* mesh) {
    MeshCollider& collider = RequireMeshCollider(self);
    // kGiveNull turns a failing check into a null pointer, so a null or destroyed mesh clears the
    // shared mesh through ID 0 below. Unlike Collider_set_material, the mesh is checked for its
    // class before its ID is used.
    auto* given = static_cast<Mesh*>(SelfCheck<Mesh::kClassID, SelfCheckFailure::kGiveNull>(AsScripting(mesh)));
    collider.SetSharedMesh(PPtr<Mesh>(given != nullptr ? given->GetInstanceID() : 0));
}

// Enabled state, trigger flag, material and rigidbody are bound under Collider's name; the box and
// mesh registrations below add only what is their own.
void RegisterColliderInternalCalls() {
    using C = ColliderCalls;
    RegisterInternalCall<C::get_enabled>("OrvexEngine.Collider::get_enabled", &Collider_get_enabled);
    RegisterInternalCall<C::set_enabled>("OrvexEngine.Collider::set_enabled", &Collider_set_enabled);
    RegisterInternalCall<C::get_attachedRigidbody>("OrvexEngine.Collider::get_attachedRigidbody",
                                                   &Collider_get_attachedRigidbody);
    RegisterInternalCall<C::set_isTrigger>("OrvexEngine.Collider::set_isTrigger", &Collider_set_isTrigger);
    RegisterInternalCall<C::get_material>("OrvexEngine.Collider::get_material", &Collider_get_material);
    RegisterInternalCall<C::set_material>("OrvexEngine.Collider::set_material", &Collider_set_material);
}

// Getters and setters differ in the constness of the vector pointer, so a getter registered under
// a setter's signature type does not match it.
void RegisterBoxColliderInternalCalls() {
    using C = BoxColliderCalls;
    RegisterInternalCall<C::INTERNAL_get_center>("OrvexEngine.BoxCollider::INTERNAL_get_center",
                                                 &BoxCollider_INTERNAL_get_center);
    RegisterInternalCall<C::INTERNAL_set_center>("OrvexEngine.BoxCollider::INTERNAL_set_center",
                                                 &BoxCollider_INTERNAL_set_center);
    RegisterInternalCall<C::INTERNAL_get_size>("OrvexEngine.BoxCollider::INTERNAL_get_size",
                                               &BoxCollider_INTERNAL_get_size);
    RegisterInternalCall<C::INTERNAL_set_size>("OrvexEngine.BoxCollider::INTERNAL_set_size",
                                               &BoxCollider_INTERNAL_set_size);
}

void RegisterMeshColliderInternalCalls() {
    RegisterInternalCall<MeshColliderCalls::set_sharedMesh>("OrvexEngine.MeshCollider::set_sharedMesh",
                                                            &MeshCollider_set_sharedMesh);
}

// Each class has its own key and function, so the three can be registered independently; a new
// collider class needs its own line here as well as its own function.
void InstallColliderInternalCalls() {
    SetInternalCallClassRegistration("Collider", &RegisterColliderInternalCalls);
    SetInternalCallClassRegistration("BoxCollider", &RegisterBoxColliderInternalCalls);
    SetInternalCallClassRegistration("MeshCollider", &RegisterMeshColliderInternalCalls);
}

} // namespace Orvex
