// Runtime/ScriptBindings/Collision2DBindings.cpp
#include "Runtime/ScriptBindings/Collision2DBindings.h"

#include "OrvexEngine/Interop/Collision2DLayouts.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

// Looks the class up by name on each call, keeping no pointer between calls. A missing assembly
// gives null, the same result callers handle for a missing class.
ManagedClass* FindCollision2DClass(const char* name) {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    return image != nullptr ? image->FindClass("OrvexEngine", name) : nullptr;
}

// The two-component counterpart of the shared vector conversion, local to these bindings.
Vector2Layout ToLayout(const Vector2f& v) {
    return {v.x, v.y};
}

// Builds a managed array of structs, one element per contact in the same order. With no contacts
// it asks for a zero-length array, so null is kept for a failed allocation.
ManagedArray* NewContacts(ManagedClass& contactClass, const std::vector<Collision2DScriptBuilder::ContactView>& contacts) {
    ManagedArray* array = ManagedHeap::NewArray(&contactClass, static_cast<int32_t>(contacts.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t index = 0; index < contacts.size(); ++index) {
        // Elements are written in place inside the array. The braces fill ContactPoint2DLayout by
        // position, so point, normal, collider and otherCollider must stay in the layout's field
        // order; swapping the two colliders would still compile.
        const Collision2DScriptBuilder::ContactView& contact = contacts[index];
        *static_cast<ContactPoint2DLayout*>(ManagedArrayElementAddress(array, index, sizeof(ContactPoint2DLayout))) = {
            ToLayout(contact.point), ToLayout(contact.normal), WrapperOf(contact.collider),
            WrapperOf(contact.otherCollider)};
    }
    return array;
}

// Lives at namespace scope because the registry holds a pointer to it after installation.
ScriptCollision2DBuilder g_Collision2DBuilder;

} // namespace

// Both classes are found before anything is allocated, so a missing one gives null rather than a
// half-filled collision.
ScriptingObject* ScriptCollision2DBuilder::Build(const CollisionView& view) {
    ManagedClass* collisionClass = FindCollision2DClass("Collision2D");
    ManagedClass* contactClass = FindCollision2DClass("ContactPoint2D");
    if (collisionClass == nullptr || contactClass == nullptr)
        return nullptr;
    // The cast is valid only while Collision2DLayout matches the managed class's fields; a field
    // added or moved on one side must follow on the other.
    auto* collision = static_cast<Collision2DLayout*>(ManagedHeap::NewObject(collisionClass));
    if (collision == nullptr)
        return nullptr;
    collision->m_Rigidbody = WrapperOf(view.rigidbody);
    collision->m_Collider = WrapperOf(view.collider);
    // A failed array allocation does not stop the build: the collision is still returned, with
    // null contacts.
    collision->m_Contacts = NewContacts(*contactClass, view.contacts);
    collision->m_RelativeVelocity = ToLayout(view.relativeVelocity);
    return AsScripting(collision);
}

// Registers the one builder under its interface type, so physics code can reach it without
// depending on the script bindings.
void InstallCollision2DScriptBuilder() {
    InstallModuleInterface<Collision2DScriptBuilder>(&g_Collision2DBuilder);
}

} // namespace Orvex
