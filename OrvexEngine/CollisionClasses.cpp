// OrvexEngine/CollisionClasses.cpp
#include "OrvexEngine/CollisionClasses.h"

#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/CollisionMembers.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace CollisionDefinition {

using namespace EngineAssemblyDefinition;

// Defines the 3D contact point and the collision object that a script receives, each with its
// private fields and the getters that read them. DefineCollisionClasses looks up the shared types
// once, builds the contact first and hands its array type on to the collision. Vector3, Collider,
// Rigidbody and GameObject must be in the image before it runs.
ManagedClass* DefineContactPoint(ManagedImage& image, const ManagedType* vector3,
                                 const ManagedType* collider) {
    using P = ContactPointLayout;
    ManagedClass* contact = image.DefineValueType<P>(kNamespace, "ContactPoint", kSerializableClass);
    contact->AddField("m_Point", &P::m_Point, vector3, kManagedFieldPrivate);
    contact->AddField("m_Normal", &P::m_Normal, vector3, kManagedFieldPrivate);
    contact->AddField("m_ThisCollider", &P::m_ThisCollider, collider, kManagedFieldPrivate);
    contact->AddField("m_OtherCollider", &P::m_OtherCollider, collider, kManagedFieldPrivate);
    DefineManagedMethod<&ContactPointMembers::GetPoint>(*contact, "get_point", kProperty, vector3, {});
    return contact;
}

// Takes the contact array type as a parameter, since that type can only be obtained once
// ContactPoint exists. Unlike the contact, a collision is a reference class derived from Object.
void DefineCollision(ManagedImage& image, const ManagedType* vector3, const ManagedType* collider,
                     const ManagedType* contacts) {
    using C = CollisionLayout;
    ManagedClass* collision = DefineClass<C>(image, "Collision", GetCoreClass(kCoreObject));
    collision->AddField("m_RelativeVelocity", &C::m_RelativeVelocity, vector3, kManagedFieldPrivate);
    collision->AddField("m_Rigidbody", &C::m_Rigidbody, image.FindClass(kNamespace, "Rigidbody")->GetType(),
                        kManagedFieldPrivate);
    collision->AddField("m_Collider", &C::m_Collider, collider, kManagedFieldPrivate);
    collision->AddField("m_Contacts", &C::m_Contacts, contacts, kManagedFieldPrivate);
    using M = CollisionMembers;
    // The fields are private, so scripts read a collision through these getters. m_Rigidbody and
    // m_Collider get no getter of their own here.
    DefineManagedMethod<&M::GetRelativeVelocity>(*collision, "get_relativeVelocity", kProperty, vector3, {});
    DefineManagedMethod<&M::GetContacts>(*collision, "get_contacts", kProperty, contacts, {});
    // No field holds a game object; the property is backed by the member function alone.
    DefineManagedMethod<&M::GetGameObject>(*collision, "get_gameObject", kProperty,
                                           image.FindClass(kNamespace, "GameObject")->GetType(), {});
}

} // namespace CollisionDefinition
} // namespace

void DefineCollisionClasses(ManagedImage& image) {
    using namespace CollisionDefinition;
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* collider = image.FindClass(kNamespace, "Collider")->GetType();
    ManagedClass* contact = DefineContactPoint(image, vector3, collider);
    // The contact class comes back from the previous step for this purpose: its rank-one array
    // type serves both the m_Contacts field and the getter's result.
    DefineCollision(image, vector3, collider, contact->GetArrayClass(1)->GetType());
}

} // namespace Orvex
