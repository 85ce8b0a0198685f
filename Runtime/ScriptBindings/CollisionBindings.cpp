// Runtime/ScriptBindings/CollisionBindings.cpp
#include "Runtime/ScriptBindings/CollisionBindings.h"

#include "OrvexEngine/Interop/CollisionLayouts.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

// Looks the class up again on each call and keeps nothing between calls, so a Build made before
// the assembly is loaded does not spoil a later one.
ManagedClass* FindCollisionClass(const char* name) {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    return image != nullptr ? image->FindClass("OrvexEngine", name) : nullptr;
}

// The array holds ContactPoint values rather than references, so its elements are filled in place.
// A collision without contacts gets an array of length 0; null means only that the allocation gave
// nothing.
ManagedArray* NewContacts(ManagedClass& contactClass,
                          const std::vector<CollisionScriptBuilder::ContactView>& contacts) {
    ManagedArray* array = ManagedHeap::NewArray(&contactClass, static_cast<int32_t>(contacts.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t index = 0; index < contacts.size(); ++index) {
        // The element size given here must be that of ContactPointLayout, since it sets the
        // stride: contact 2 starts two whole layouts past the first element.
        const CollisionScriptBuilder::ContactView& contact = contacts[index];
        *static_cast<ContactPointLayout*>(
            ManagedArrayElementAddress(array, index, sizeof(ContactPointLayout))) = {
            ToLayout(contact.point), ToLayout(contact.normal),
            WrapperOf(contact.thisCollider), WrapperOf(contact.otherCollider)};
    }
    return array;
}

// The registry is given this object's address, so it needs static storage to outlive
// InstallCollisionScriptBuilder.
ScriptCollisionBuilder g_CollisionBuilder;

} // namespace

ScriptingObject* ScriptCollisionBuilder::Build(const CollisionView& view) {
    ManagedClass* collisionClass = FindCollisionClass("Collision");
    ManagedClass* contactClass = FindCollisionClass("ContactPoint");
    // Both classes are settled before anything is allocated, so a missing ContactPoint class
    // cannot leave a collision half built.
    if (collisionClass == nullptr || contactClass == nullptr)
        return nullptr;
    auto* collision = static_cast<CollisionLayout*>(ManagedHeap::NewObject(collisionClass));
    if (collision == nullptr)
        return nullptr;
    collision->m_RelativeVelocity = ToLayout(view.relativeVelocity);
    collision->m_Rigidbody = WrapperOf(view.otherBody);
    collision->m_Collider = WrapperOf(view.otherCollider);
    // Null when the array could not be allocated; the collision is still returned, with its other
    // fields filled.
    collision->m_Contacts = NewContacts(*contactClass, view.contacts);
    return AsScripting(collision);
}

void InstallCollisionScriptBuilder() {
    InstallModuleInterface<CollisionScriptBuilder>(&g_CollisionBuilder);
}

} // namespace Orvex
