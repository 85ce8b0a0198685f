// OrvexEngine/ColliderClasses.cpp
#include "OrvexEngine/ColliderClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ColliderMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace ColliderDefinition {

using namespace EngineAssemblyDefinition;

// Registers the script classes Collider, BoxCollider and MeshCollider and attaches their property
// accessors, whose implementations come from the member structs in ColliderMembers.h.
// DefineColliderClasses builds the base and the box together, while the mesh collider has its own
// step because it also needs the Mesh class. Types are looked up by name and used at once, so
// Rigidbody, PhysicMaterial and Vector3 must be defined beforehand. ColliderAttachedRigidbody
// offers one of the properties to C++ code directly.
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

// Adds only what a box has beyond a collider, its centre and size; enabled, trigger and material
// come by inheritance from Collider.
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

// Makes the engine call behind the script property directly, with the collider as an explicit
// receiver.
EngineObjectLayout* ColliderAttachedRigidbody(EngineObjectLayout* collider) {
    static ManagedInternalCallBinding binding("OrvexEngine.Collider::get_attachedRigidbody()");
    return binding.Get<ColliderCalls::get_attachedRigidbody>()(collider);
}

void DefineColliderClasses(ManagedImage& image) {
    using namespace ColliderDefinition;
    // Kept in a local because it is needed twice, as the owner of the common members and as the
    // parent of BoxCollider.
    ManagedClass* collider =
        DefineClass<EngineObjectLayout>(image, "Collider", image.FindClass(kNamespace, "Component"));
    DefineColliderMembers(image, *collider);
    DefineBoxColliderMembers(image, *DefineClass<EngineObjectLayout>(image, "BoxCollider", collider));
}

void DefineMeshColliderClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    // Finds its parent by name, so DefineColliderClasses must have run on the same image.
    ManagedClass* meshCollider =
        DefineClass<EngineObjectLayout>(image, "MeshCollider", image.FindClass(kNamespace, "Collider"));
    const ManagedType* mesh = image.FindClass(kNamespace, "Mesh")->GetType();
    DefineManagedMethod<&MeshColliderMembers::SetSharedMesh>(*meshCollider, "set_sharedMesh", kProperty,
                                                             GetCoreType(kCoreVoid), {mesh});
}

} // namespace Orvex
