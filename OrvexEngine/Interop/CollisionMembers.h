// OrvexEngine/Interop/CollisionMembers.h
#pragma once
// The bodies of OrvexEngine.ContactPoint's and Collision's methods: what the engine assembly registers for
// each, and what compiled game code calls directly.
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/Interop/CollisionLayouts.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace Orvex {

// Runs on the value's address.
struct ContactPointMembers : ContactPointLayout {
    Vector3Layout GetPoint() { return m_Point; }
};

struct CollisionMembers : CollisionLayout {
    // Component.gameObject of the component; a null reference is the script's null dereference.
    static EngineObjectLayout* GameObjectOf(EngineObjectLayout* component) {
        if (component == nullptr)
            RaiseManagedException(ManagedException::NewCore(
                kCoreNullReferenceException, "Object reference not set to an instance of an object"));
        return static_cast<ComponentLayout*>(component)->GetGameObject();
    }
    Vector3Layout GetRelativeVelocity() { return m_RelativeVelocity; }
    // The array itself, not a copy.
    ManagedArray* GetContacts() { return m_Contacts; }
    // The body's game object, else the collider's: a destroyed body counts as none.
    EngineObjectLayout* GetGameObject() {
        return GameObjectOf(ObjectComparison::EqualsNull(m_Rigidbody) ? m_Collider : m_Rigidbody);
    }
};

} // namespace Orvex
